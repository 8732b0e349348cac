// InhaltModusTest.h -- the modes' fixture on the shipped data as the game's start-up loads it: links to Daten/ (the
// caches land there), the content loader, the catalogues with English current and the application folder, the log
// recorded; each level is started in the mode that reads it.
#pragma once

#include <algorithm>
#include <memory>

#include "../Spiel/Modi/ModiTestHilfe.h"
#include "InhaltTest.h"
#include "Kern/Quarn_System.h"
#include "Modi/ArcadeSurvivalModus.h"
#include "Modi/DeathMatchModus.h"
#include "Modi/MultiFussballModus.h"

namespace Inhalt
{
class InhaltModusTest : public ::ModiTest::ModiTest
{
protected:
    void SetUp() override
    {
        ModiTest::SetUp();
        mitschnitt = std::make_unique<LogMitschnitt>();
        VerlinkeDaten(daten.pfad);
        // The game's own start-up loading replaces the fixture's empty graphics manager.
        Logik::gGrafikVerwaltung = nullptr;
        grafik.reset();
        lader = std::make_unique<Logik::InhalteLader>();
        lader->Starte();
        LadeKataloge();
        vorherOrdner = gSystem.anwendungsOrdner;
        gSystem.anwendungsOrdner = gQuelle;
    }
    void TearDown() override
    {
        besitzer.reset();
        Spiel::EntferneModusWelt(freieWelt);
        freieWelt = nullptr;
        lader.reset();
        gSystem.anwendungsOrdner = vorherOrdner;
        mitschnitt.reset();
        ModiTest::TearDown();
    }

    // The world the running mode plays now (a mode may load its level anew).
    static Logik::Welt* AktuelleWelt() { return Logik::aktuelleWelt; }

    // The story level in a campaign handed to the owner, as a new story starts it; its world.
    Logik::Welt* StarteStoryLevel(uint32_t nummer)
    {
        besitzer = std::make_unique<::KampagneTest::Besitzer>();
        auto* modus = new Spiel::KampagneModus();
        modus->owner = besitzer.get();
        modus->LadeLevel(nummer, true);
        besitzer->SetzeModus(modus);
        return modus->GetWelt();
    }

    // The level in the mode that reads it; multitest, which only the multiplayer page shows, runs on its own and
    // is stepped by the test.
    Logik::Welt* StarteLevel(const std::string& datei)
    {
        const std::string stamm = std::filesystem::path(datei).stem().string();
        if (Beginnt(stamm, "story_"))
            return StarteStoryLevel(uint32_t(std::stoul(stamm.substr(6))));
        if (Beginnt(stamm, "surv_"))
            return Starte<Spiel::ArcadeSurvivalModus>(stamm).GetWelt();
        if (Beginnt(stamm, "dm_"))
        {
            Spiel::DeathMatchEinstellungen e;
            const auto karten = Spiel::ListeModusLevel("dm_");
            e.zufallsKarte = false;
            e.kartenIndex = int32_t(std::find(karten.begin(), karten.end(), datei) - karten.begin());
            return Starte<Spiel::DeathMatchModus>(e).GetWelt();
        }
        if (stamm == "fussball")
        {
            Spiel::FussballEinstellungen e;
            e.levelDatei = datei;
            e.mitteVon = 13.0f;
            e.mitteBis = 17.0f;
            return Starte<Spiel::MultiFussballModus>(e).GetWelt();
        }
        freieWelt = Spiel::LadeModusWelt(datei);
        return freieWelt;
    }

    std::unique_ptr<LogMitschnitt> mitschnitt;
    std::unique_ptr<Logik::InhalteLader> lader;
    std::filesystem::path vorherOrdner;
    Logik::Welt* freieWelt = nullptr;
};
}
