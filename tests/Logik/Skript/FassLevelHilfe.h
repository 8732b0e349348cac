// FassLevelHilfe.h -- a level of barrels whose scripts the game runs: the barrel's definition, the level written as a
// file in the test's folder and loaded from it as the game loads it, and the frames of the world.
#pragma once

#include <string>
#include <vector>

#include "../WeltTestHilfe.h"
#include "Objekte/KreaturTestWelt.h"
#include "Skript/SkriptWeltHilfe.h"
#include "TestOrdner.h"

class FassLevelTest : public SkriptWeltTest
{
protected:
    void SetUp() override
    {
        SkriptWeltTest::SetUp();
        Logik::ObjektDef& fass = grafik.Def("fass");
        fass.SetFloat("kollBreite", 0.6f);
        fass.SetFloat("kollHoehe", 0.6f);
    }
    // Writes the world with the films as the level file of that name, and loads it as the game does.
    void SchreibeUndLade(const std::string& name, const std::vector<Logik::FilmDef>& filme)
    {
        LadeFilme(filme);
        TSpeicher s;
        welt->Speichere(s);
        pfad = (ordner.pfad / name).string();
        ASSERT_TRUE(s.SpeichereDatei(pfad, 0));
        LadeDatei();
    }
    // Loads the written level file into a fresh current world, as the game does.
    void LadeDatei()
    {
        FrischeWelt();
        welt->Lade(pfad);
    }
    void Bild()
    {
        Logik::ZeichenDurchgang ansicht(1.0f, Logik::ZeichenDurchgang::FARBE, TVektor(0, 0, 0));
        ansicht.rechtsUnten = TVektor(10, 10, 0);
        uhr.Weiter(0.05);
        welt->Bewege(ansicht);
    }

    WeltTest::TestUhr uhr;
    TestOrdner ordner;
    std::string pfad;
    kreaturtest::TestGrafik grafik;
    kreaturtest::TestTiles tiles;
};
