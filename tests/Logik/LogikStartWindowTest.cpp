// LogikStartWindowTest.cpp -- the logic layer brought up and taken down in a real window over a copy of the
// game's data: the order of the steps, the globals, the audio failure path and the graphics cache.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Grafik/Quarn_Screen3D.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Inhalte/TileVerwaltung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Kern/Quarn_System.h"
#include "Klang/Quarn_Audio.h"
#include "LogMitschnitt.h"
#include "Logik.h"
#include "OnlineDienst.h"
#include "Profil/ProfilVerwaltung.h"
#include "Quarn_GlfwFensterSystem.h"
#include "Schrift/Quarn_Font3D.h"
#include "Schrift/Quarn_FontSammlung.h"
#include "Skript/SkriptVerwaltung.h"
#include "Sprache/Quarn_Lokalisierung.h"

namespace
{
namespace fs = std::filesystem;

class LogikStartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The caches the start-up writes land in this copy, never in the sources.
        for (const char* ordner : {"Daten", "Sprachen"})
            fs::copy(fs::path(TELLWICK_QUELLE) / ordner, anwendung.pfad / ordner, fs::copy_options::recursive);
        // A game run from the build folder leaves its caches beside the sources.
        for (const char* cache : {"Grafik.defs", "Grafik.bgfx", "Grafik_nm.bgfx", "Grafik_rl.bgfx", "Partikel.defs"})
            fs::remove(anwendung.pfad / "Daten" / cache);
        vorherAnwendung = gSystem.anwendungsOrdner;
        vorherBenutzer = gSystem.benutzerOrdner;
        vorherDaten = Logik::gDatenVerzeichnis;
        gSystem.anwendungsOrdner = anwendung.pfad;
        gSystem.benutzerOrdner = anwendung.pfad / "benutzer";
        fs::create_directories(gSystem.benutzerOrdner);
        Quarn_Lokalisierung::Wechsle(0);
        gScreen.SetFensterSystem(&gGlfwFensterSystem);
        ASSERT_TRUE(gScreen.Init("Logik", {320, 240, 0, 0}, 2));
    }
    void TearDown() override
    {
        gScreen.Schliessen();
        Logik::gDatenVerzeichnis = vorherDaten;
        gSystem.anwendungsOrdner = vorherAnwendung;
        gSystem.benutzerOrdner = vorherBenutzer;
    }

    // Index of the first line holding the text; the line count when there is none.
    static size_t Zeile(const LogMitschnitt& log, const std::string& text, size_t ab = 0)
    {
        for (size_t i = ab; i < log.zeilen.size(); ++i)
            if (log.zeilen[i].find(text) != std::string::npos)
                return i;
        return log.zeilen.size();
    }
    // The texts appear in this order, each after the one before.
    static void PruefeReihenfolge(const LogMitschnitt& log, const std::vector<std::string>& texte)
    {
        size_t ab = 0;
        for (const std::string& text : texte)
        {
            const size_t i = Zeile(log, text, ab);
            ASSERT_LT(i, log.zeilen.size()) << "fehlt nach Zeile " << ab << ": " << text;
            ab = i + 1;
        }
    }
    static void PruefeAllesWeg()
    {
        EXPECT_EQ(Logik::gProfilVerwaltung, nullptr);
        EXPECT_EQ(Logik::gTileVerwaltung, nullptr);
        EXPECT_EQ(Logik::gGrafikVerwaltung, nullptr);
        EXPECT_EQ(Logik::SkriptVerwaltung::GetEngine(), nullptr);
        EXPECT_EQ(Logik::gSchriftKlein, nullptr);
        EXPECT_EQ(Logik::gSchriftMittel, nullptr);
        EXPECT_EQ(Logik::gSchriftGross, nullptr);
        EXPECT_EQ(Logik::gPartikelSchrift, nullptr);
        EXPECT_TRUE(gFontSammlung.schriftarten.empty());
        EXPECT_EQ(gFontSammlung.standard, nullptr);
        EXPECT_FALSE(Logik::audioBereit);
        EXPECT_FALSE(OnlineDienst::IstAktiv());
    }

    TestOrdner anwendung;

private:
    fs::path vorherAnwendung, vorherBenutzer;
    std::string vorherDaten;
};

// Runs first in this executable, while the audio output may still come up.
TEST_F(LogikStartTest, InitUndSchlussInIhrerReihenfolge)
{
    const std::string daten = (anwendung.pfad / "Daten" / "").string();
    const fs::path cache = anwendung.pfad / "Daten" / "Grafik.defs";
    ASSERT_FALSE(fs::exists(cache));
    {
        LogMitschnitt log;
        Logik::Init();
        const bool audio = Logik::audioBereit;
        EXPECT_EQ(audio, gAudio.IstInitialisiert());
        PruefeReihenfolge(log,
                          {"Creating audio output", audio ? "Creating audio channels" : "!Audio initialisation failed",
                           "Creating font collection", "Creating fonts, reduced character set",
                           "Creating script environment", "Skriptverwaltung wird initialisiert.",
                           "Loading tiles graphics", "Loading graphics"});
        EXPECT_EQ(Logik::gDatenVerzeichnis, daten);
        EXPECT_TRUE(OnlineDienst::IstAktiv());
        ASSERT_NE(Logik::gProfilVerwaltung, nullptr);
        ASSERT_NE(Logik::gTileVerwaltung, nullptr);
        ASSERT_NE(Logik::gGrafikVerwaltung, nullptr);
        EXPECT_NE(Logik::SkriptVerwaltung::GetEngine(), nullptr);
        EXPECT_FALSE(Logik::gGrafikVerwaltung->ausCache);
        // Built, but written only when asked (after the game's first frame), by the writer's thread; each frame
        // asks whether it is done.
        EXPECT_FALSE(fs::exists(cache));
        Logik::SchreibeCaches();
        const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        bool uebergeben = false;
        while (!(uebergeben = Logik::PruefeCaches()) && std::chrono::steady_clock::now() < frist)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_TRUE(uebergeben);
        EXPECT_TRUE(fs::exists(cache));
        EXPECT_NE(Logik::gTileVerwaltung->GetTile(1), nullptr);
        // The default font from the data folder, the shared fonts generated from its TrueType files.
        ASSERT_NE(gFontSammlung.standard, nullptr);
        EXPECT_FALSE(gFontSammlung.standard->buchstaben.empty());
        EXPECT_EQ(Logik::gSchriftKlein, gFontSammlung.schriftarten.at({daten + "guifont.ttf", 20}));
        EXPECT_EQ(Logik::gSchriftMittel, gFontSammlung.schriftarten.at({daten + "guifont.ttf", 28}));
        EXPECT_EQ(Logik::gSchriftGross, gFontSammlung.schriftarten.at({daten + "guifont.ttf", 128}));
        EXPECT_EQ(Logik::gPartikelSchrift, gFontSammlung.schriftarten.at({daten + "uptown.ttf", 32}));

        log.zeilen.clear();
        Logik::Schluss();
        PruefeReihenfolge(log, {"Shutting down font collection", "Skriptverwaltung wird geschlossen."});
        EXPECT_EQ(Zeile(log, "Shutting down audio") < log.zeilen.size(), audio);
        if (audio)
            PruefeReihenfolge(log, {"Shutting down audio", "Shutting down font collection"});
    }
    PruefeAllesWeg();

    // The second start reads the graphics from the cache the first one wrote.
    LogMitschnitt log;
    Logik::Init();
    ASSERT_NE(Logik::gGrafikVerwaltung, nullptr);
    EXPECT_TRUE(Logik::gGrafikVerwaltung->ausCache);
    Logik::Schluss();
    PruefeAllesWeg();
}

TEST_F(LogikStartTest, OhneAudioLaeuftDasSpielStumm)
{
    // An output that is already open refuses a second Init, like a machine without sound.
    if (!gAudio.IstInitialisiert())
        gAudio.Init();
    LogMitschnitt log;
    Logik::Init();
    EXPECT_FALSE(Logik::audioBereit);
    PruefeReihenfolge(log, {"Creating audio output", "!Audio initialisation failed", "Creating font collection"});
    EXPECT_EQ(Zeile(log, "Creating audio channels"), log.zeilen.size());
    Logik::Schluss();
    EXPECT_EQ(Zeile(log, "Shutting down audio"), log.zeilen.size());
    EXPECT_LT(Zeile(log, "Shutting down font collection"), log.zeilen.size());
    PruefeAllesWeg();
}

TEST_F(LogikStartTest, OhneOnlineDienstKeinAbbruch)
{
    OnlineDienst::SetOhneDienst(true);
    LogMitschnitt log;
    Logik::Init();
    OnlineDienst::SetOhneDienst(false);
    EXPECT_LT(Zeile(log, "?Online services unavailable"), log.zeilen.size());
    EXPECT_NE(Logik::gProfilVerwaltung, nullptr);
    EXPECT_NE(Logik::gGrafikVerwaltung, nullptr);
    Logik::Schluss();
    PruefeAllesWeg();
}

TEST_F(LogikStartTest, OhneStandardschriftWirftInit)
{
    fs::remove(anwendung.pfad / "Daten" / "font16.fnt");
    try
    {
        Logik::Init();
        FAIL() << "keine Ausnahme";
    }
    catch (const Quarn_Ausnahme& a)
    {
        EXPECT_EQ(a.meldung, "Font collection initialisation failed");
        EXPECT_EQ(a.funktion, "Logik::Init");
    }
    // The process would end here; the test tidies up what had been made.
    Logik::Schluss();
    PruefeAllesWeg();
}
}
