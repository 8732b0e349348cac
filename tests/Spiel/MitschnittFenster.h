// MitschnittFenster.h -- a fixture that draws into a recording device at the window size of its parameter, with the
// game's own data folder, profile and catalogues: what a page or a panel draws there is what a player sees.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../Logik/ProfilUmgebung.h"
#include "../Logik/WurmTestHilfe.h"
#include "../Logik/ZeichnenTestHilfe.h"
#include "FensterTest.h"
#include "Grafik/Quarn_Screen3D.h"
#include "KonsolenVariablenSicherung.h"
#include "Logik.h"
#include "Sprache/Quarn_Lokalisierung.h"

class MitschnittFenster : public FensterTest
{
protected:
    inline static const std::filesystem::path Quelle = TELLWICK_QUELLE;

    void SetUp() override
    {
        auto g = std::make_unique<MitschnittGeraet>();
        geraet = g.get();
        kontext = std::make_unique<Quarn_ZeichenKontext>(std::move(g), Quarn_Darstellungsmodus{b, h, 0, 0}, 8);
        SetZeichenKontext(kontext.get());
        vorherModus = gScreen.modus;
        gScreen.modus = {b, h, 0, 0};
        vorherDaten = Logik::gDatenVerzeichnis;
        Logik::gDatenVerzeichnis = (Quelle / "Daten").string() + "/";
        profile.StarteVerwaltung();
        Quarn_Lokalisierung::Init(Quelle / "Sprachen");
    }
    void TearDown() override
    {
        Logik::GibFontsFrei();
        Quarn_Lokalisierung::Init(Quelle / "tests/keine-sprachen");
        profile.BeendeVerwaltung();
        gScreen.modus = vorherModus;
        Logik::gDatenVerzeichnis = vorherDaten;
        SetZeichenKontext(nullptr);
        kontext.reset();
    }

    AnwendungsOrdner anwendung;
    KonsolenVariablenSicherung variablen;
    MitschnittGeraet* geraet = nullptr;
    std::unique_ptr<Quarn_ZeichenKontext> kontext;
    ProfilUmgebung profile;

private:
    Quarn_Darstellungsmodus vorherModus;
    std::string vorherDaten;
};
