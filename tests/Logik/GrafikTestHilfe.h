// GrafikTestHilfe.h -- a data folder of its own with small pictures, a graphics manager over it and the log.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Bild/Quarn_Bild.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Inhalte/InhalteLader.h"
#include "Inhalte/PartikelVerwaltung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "LogMitschnitt.h"
#include "Logik.h"
#include "Speicher/TSpeicher.h"
#include "SpeicherTestHilfe.h"
#include "TestDatei.h"
#include "TestOrdner.h"

// Pixel (x, y) of the picture is 0xFF000000 | seed << 16 | y << 8 | x.
inline void SchreibeMusterPng(const std::filesystem::path& pfad, uint32_t w, uint32_t h, uint32_t seed)
{
    Quarn_Bild bild(w, h, PXFMT_A8R8G8B8, 1);
    // Rows lie pitch bytes apart, so the row's address is taken in bytes before the cast to 32-bit
    // pixels. Only the low 8 bits of seed, y and x go in: pixel (5, 2) with seed 0x10 is
    // 0xFF100205.
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x)
            reinterpret_cast<uint32_t*>(bild.pixel + size_t(y) * bild.pitch)[x] =
                0xFF000000u | (seed & 0xFF) << 16 | (y & 0xFF) << 8 | (x & 0xFF);
    bild.SpeicherePNG(pfad);
}

inline uint32_t AtlasPixel(Quarn_GfxAtlas& atlas, uint32_t id, uint32_t x, uint32_t y)
{
    // x and y count from the start of the area returned for this id and are not checked against
    // its size, so the caller must stay inside the picture.
    const TBereich b = atlas.GetGrafikdaten(id);
    return reinterpret_cast<const uint32_t*>(b.pixel + size_t(y) * b.pitch)[x];
}

// The message of the Quarn_Ausnahme the call throws, or "" when it throws none.
template <class F> std::string Fehlertext(F&& f)
{
    // An exception of another type passes through and fails the test. A Quarn_Ausnahme with an
    // empty message would look like success.
    try
    {
        f();
    }
    catch (const Quarn_Ausnahme& a)
    {
        return a.meldung;
    }
    return "";
}

class GrafikTest : public ::testing::Test
{
protected:
    std::unique_ptr<LogMitschnitt> log;
    TestOrdner ordner;
    std::string altesVerzeichnis;
    std::unique_ptr<Logik::GrafikVerwaltung> grafik;

    void SetUp() override
    {
        log = std::make_unique<LogMitschnitt>();
        // The directory is a global that outlives the test, so its old value is kept here for
        // TearDown to put back.
        altesVerzeichnis = Logik::gDatenVerzeichnis;
        Logik::gDatenVerzeichnis = ordner.pfad.string() + "/";
        // Small: the fixed rectangles lie partly outside, and only their inside part is copied.
        SchreibeMusterPng(ordner.pfad / "Grafiken.png", 64, 64, 1);
        SchreibeMusterPng(ordner.pfad / "Grafiken_nm.png", 64, 64, 2);
        SchreibeMusterPng(ordner.pfad / "Grafiken_rl.png", 64, 64, 3);
        // Each file has its own seed, so the red byte of a pixel tells its source: 0x10 is the
        // colour picture, 0x20 its _nm and 0x30 its _rl.
        SchreibeMusterPng(ordner.pfad / "teile.png", 32, 32, 0x10);
        SchreibeMusterPng(ordner.pfad / "teile_nm.png", 32, 32, 0x20);
        SchreibeMusterPng(ordner.pfad / "teile_rl.png", 32, 32, 0x30);
        SchreibeMusterPng(ordner.pfad / "mehr.v2.png", 32, 32, 0x40);
        SchreibeMusterPng(ordner.pfad / "mehr.v2_nm.png", 32, 32, 0x50);
        SchreibeMusterPng(ordner.pfad / "mehr.v2_rl.png", 32, 32, 0x60);
        Partikel("<partikel/>");
        NeueVerwaltung();
    }
    void TearDown() override
    {
        Logik::PartikelVerwaltung::Leere();
        // The callback is static and may capture locals of the test by reference, so it must not
        // survive into the next one.
        Logik::PartikelVerwaltung::beendeLaufendeEffekte = nullptr;
        grafik.reset();
        Logik::gDatenVerzeichnis = altesVerzeichnis;
        log.reset();
    }
    void NeueVerwaltung()
    {
        // Without this reset the new manager would be built while the old one still lived.
        // Pointers taken from the old manager, such as an ObjektDef, are invalid from here on.
        grafik.reset();
        grafik = std::make_unique<Logik::GrafikVerwaltung>(64);
        Logik::gGrafikVerwaltung = grafik.get();
    }
    // The game's own "Grafiken.xml", "Partikel.xml" and pictures from Daten/, read into a fresh manager.
    void LadeBeispielDaten()
    {
        const std::filesystem::path daten = std::filesystem::path(TELLWICK_QUELLE) / "Daten";
        for (const auto& eintrag : std::filesystem::directory_iterator(daten))
            if (eintrag.path().extension() == ".png" || eintrag.path().extension() == ".xml")
                std::filesystem::copy_file(eintrag.path(), ordner.pfad / eintrag.path().filename(),
                                           std::filesystem::copy_options::overwrite_existing);
        // Only pictures and XML were copied, over the patterns of the same name; the fresh manager
        // holds nothing read from the patterns.
        NeueVerwaltung();
        Logik::InhalteLader::LadeGrafiken(*grafik, false);
        // Effects refer to sequences by name, so the graphics have to be loaded first.
        Logik::InhalteLader::LadePartikel();
    }
    void Grafiken(const std::string& xml) { SchreibeTestDatei(ordner.pfad / "Grafiken.xml", xml); }
    void Partikel(const std::string& xml) { SchreibeTestDatei(ordner.pfad / "Partikel.xml", xml); }
    // Reads "Grafiken.xml" from the XML and answers the error message, "" on success.
    std::string LadeXml(const std::string& xml)
    {
        Grafiken(xml);
        // The true forces the XML to be read even where a cache with fitting times lies beside it.
        return Fehlertext([&] { Logik::InhalteLader::LadeGrafiken(*grafik, true); });
    }
    void SetzeZeit(const char* datei, std::filesystem::file_time_type zeit)
    {
        std::filesystem::last_write_time(ordner.pfad / datei, zeit);
    }
    std::filesystem::file_time_type Zeit(const char* datei)
    {
        return std::filesystem::last_write_time(ordner.pfad / datei);
    }
};
