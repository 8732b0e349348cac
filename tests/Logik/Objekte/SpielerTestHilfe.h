// SpielerTestHilfe.h -- a player test bench: definitions with walking sequences, clean input records, a weapon
// that records what its carrier asks of it, and a player whose weapons can be exchanged.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KreaturTestWelt.h"
#include "Objekte/ObjektDef.h"
#include "Objekte/SpielerObjekt.h"
#include "Spieler/SpielerEingabe.h"
#include "Waffen/BasisWaffe.h"

namespace kreaturtest
{
// Fires when asked to with the fire control down or held, one round per shot, and answers readiness as set.
class TestWaffe : public Logik::BasisWaffe
{
public:
    TestWaffe() : BasisWaffe("test_", "") {}
    bool KannSchiessen(Logik::MonsterObjekt*) override { return bereit; }
    void Bewege(Logik::MonsterObjekt* traeger, const TVektor* ziel, uint32_t flags) override
    {
        BasisWaffe::Bewege(traeger, ziel, flags);
        aufrufe.push_back(flags);
        if ((flags & 3) && Muni > 0)
            --Muni;
    }
    void Zeichne(Logik::ZeichenDurchgang&) override {}

    bool bereit = true;
    std::vector<uint32_t> aufrufe;
};

// A player whose weapon slots a test can fill with its own weapons.
class SlotSpieler : public Logik::SpielerObjekt
{
public:
    using SpielerObjekt::SpielerObjekt;
    TestWaffe* Ersetze(unsigned slot)
    {
        auto* neu = new TestWaffe;
        delete waffen[slot];
        waffen[slot] = neu;
        return neu;
    }
};

class SpielerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LoescheEingaben();
        lauf = grafik.Sequenz("lauf", 4);
        seit = grafik.Sequenz("seit", 4);
        steh = grafik.Sequenz("steh", 2);
        for (const char* name :
             {"spieler_x", "spieler_0", "spieler_1", "spieler_2", "spieler_3", "spieler_4", "spieler_5", "spieler_6"})
        {
            Logik::ObjektDef& d = grafik.Def(name);
            d.SetFloat("laufTempo", 20.0f);
            d.SetFloat("vorRefTempo", 2.0f);
            d.SetFloat("seitRefTempo", 4.0f);
            d.SetSequenz("laufen", lauf);
            d.SetSequenz("seitlauf", seit);
            d.SetSequenz("stehen", steh);
        }
    }
    void TearDown() override { LoescheEingaben(); }

    static void LoescheEingaben()
    {
        for (Logik::SpielerEingabe& e : Logik::gSpielerEingabe)
            e = Logik::SpielerEingabe{};
    }
    static Logik::SpielerEingabe& Eingabe(int spieler = 0) { return Logik::gSpielerEingabe[spieler]; }
    // One update of the player after the world clock moved on.
    bool Frame(Logik::SpielerObjekt& s, float sekunden = 0.1f) { return s.Bewege(w.Schritt(sekunden), w.ansicht); }

    TestGrafik grafik;
    TestWelt w{20, 20};
    const Logik::AnimSequenz* lauf = nullptr;
    const Logik::AnimSequenz* seit = nullptr;
    const Logik::AnimSequenz* steh = nullptr;
};
}
