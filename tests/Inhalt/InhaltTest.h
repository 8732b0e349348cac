// InhaltTest.h -- a test on the shipped data loaded as the game's start-up loads it: tiles, graphics and particle
// definitions from a folder of links to Daten/ (the caches land there, not in the sources), the script engine with
// the game's interface, the catalogues with English current, and the log recorded.
#pragma once

#include <memory>

#include "InhaltUmgebung.h"
#include "Inhalte/InhalteLader.h"
#include "Kern/Quarn_Ausnahme.h"
#include "LogMitschnitt.h"
#include "Logik.h"
#include "Skript/SkriptHelfer.h"
#include "Skript/SkriptVerwaltung.h"
#include "TestOrdner.h"

namespace Inhalt
{
// Links every file of Daten/ into the folder; the game writes its caches beside them.
inline void VerlinkeDaten(const std::filesystem::path& ziel)
{
    for (const auto& eintrag : std::filesystem::directory_iterator(gQuelle / "Daten"))
        if (eintrag.is_regular_file())
            std::filesystem::create_symlink(eintrag.path(), ziel / eintrag.path().filename());
}

class InhaltTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        log = std::make_unique<LogMitschnitt>();
        vorherDaten = Logik::gDatenVerzeichnis;
        VerlinkeDaten(daten.pfad);
        Logik::gDatenVerzeichnis = daten.pfad.string() + "/";
        Logik::SkriptVerwaltung::Init();
        Logik::SkriptHelfer::RegistriereSpielSchnittstelle();
        LadeKataloge();
        lader = std::make_unique<Logik::InhalteLader>();
        lader->Starte();
    }
    void TearDown() override
    {
        lader.reset();
        Logik::SkriptVerwaltung::Schluss();
        Logik::gDatenVerzeichnis = vorherDaten;
        log.reset();
    }

    TestOrdner daten;
    std::unique_ptr<LogMitschnitt> log;
    std::unique_ptr<Logik::InhalteLader> lader;
    std::string vorherDaten;
};
}
