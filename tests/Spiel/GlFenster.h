// GlFenster.h -- a fixture that draws on GL at the window size of its parameter, with the shipped graphics cut into
// the game's atlas and a profile: a frame's back buffer is what a player sees, kept as a picture beside the test
// program.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../Logik/ProfilUmgebung.h"
#include "../Logik/WurmTestHilfe.h"
#include "Bild/Quarn_Bild.h"
#include "Datenlader.h"
#include "FensterTest.h"
#include "GlKontextHilfe.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Logik.h"
#include "SpielAtlas.h"

class GlFenster : public FensterTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bildschirm.kontext) << "no surfaceless EGL context";
        profile.StarteVerwaltung();
        grafik = std::make_unique<Logik::GrafikVerwaltung>();
        Logik::gGrafikVerwaltung = grafik.get();
        grafik->LadeXml();
        Spiel::SpielAtlas = new Quarn_ZeichenAtlas(0, 0u, 0u);
        Spiel::Datenlader::LiesGrafikenEin();
    }
    void TearDown() override
    {
        delete Spiel::SpielAtlas;
        Spiel::SpielAtlas = nullptr;
        Logik::SpielDefs = nullptr;
        Logik::gGrafikVerwaltung = nullptr;
        grafik.reset();
        profile.BeendeVerwaltung();
    }

    Quarn_ZeichenKontext& Kontext() { return *bildschirm.kontext; }
    // The back buffer's pixels row by row from the top, also kept as the picture of that name.
    std::vector<uint32_t> Rueckseite(const std::string& datei)
    {
        std::vector<uint32_t> pixel = LiesRueckseite(Kontext(), b, h);
        Quarn_Bild bild(b, h, PXFMT_A8R8G8B8, 1);
        for (int y = 0; y < h; ++y)
            std::memcpy(bild.pixel + size_t(y) * bild.pitch, &pixel[size_t(y) * size_t(b)], size_t(b) * 4);
        bild.SpeicherePNG(std::filesystem::path(TELLWICK_TESTBIN) / datei);
        return pixel;
    }

    AnwendungsOrdner anwendung;
    GlSpielBildschirm bildschirm{b, h};
    ProfilUmgebung profile;
    std::unique_ptr<Logik::GrafikVerwaltung> grafik;
};
