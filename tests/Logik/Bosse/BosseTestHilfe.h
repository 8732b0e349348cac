// BosseTestHilfe.h -- the bosses' arena: the creatures' enclosure with chains built by hand, a record round trip
// for any object class, and a worm renderer that only queues.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "Bosse/WurmKopfObjekt.h"
#include "Bosse/WurmSegmentObjekt.h"
#include "Kreaturen/KreaturenTestHilfe.h"
#include "Objekte/ObjektRecordHilfe.h"
#include "Speicher/TSpeicher.h"
#include "Zeichnen/WurmRenderer.h"

namespace bossetest
{
using recordtest::Bytes;

// A head for tests: the factory has none, the bosses are heads with behaviour on top.
class TestKopf : public Logik::WurmKopfObjekt
{
public:
    using WurmKopfObjekt::WurmKopfObjekt;
};

class Arena : public kreaturentest::Gehege
{
protected:
    void SetUp() override
    {
        Gehege::SetUp();
        for (const char* name : {"tentakel_1", "tentakel_2", "tentakel_spitze"})
            KreaturDef(name, {"normal"}).SetFloat("gesundheit", 50.0f);
        // Without a draw context the renderer only queues, which is what the drawing tests read.
        grafik.grafik->wurmRenderer = std::make_unique<Logik::WurmRenderer>();
    }
    // n segments of length 0.4 and width 0.3 trailing behind the predecessor along its facing, linked one by one.
    std::vector<Logik::WurmSegmentObjekt*> Kette(Logik::WurmSegmentObjekt* vor, int n, float laenge = 0.4f)
    {
        std::vector<Logik::WurmSegmentObjekt*> aus;
        for (int i = 0; i < n; ++i)
        {
            auto* s = new Logik::WurmSegmentObjekt(&w.welt);
            s->SetGroesse(TVektor(laenge, 0.3f, 0.0f));
            const TVektor r(std::cos(vor->GetWinkel()), std::sin(vor->GetWinkel()), 0.0f);
            s->SetPosition(vor->HinterEnde() - r * (0.5f * laenge));
            s->SetWinkel(vor->GetWinkel());
            EXPECT_TRUE(s->VerbindeMit(vor));
            aus.push_back(s);
            vor = s;
        }
        return aus;
    }
    TestKopf* Kopf(const TVektor& p, float winkel = 0.0f)
    {
        auto* k = new TestKopf(&w.welt);
        k->SetPosition(p);
        k->SetWinkel(winkel);
        return k;
    }
};

inline Bytes Record(const Logik::BasisObjekt& o, bool mitZustand)
{
    TSpeicher s;
    o.Speichere(s, mitZustand);
    return recordtest::Von(s);
}

// The record read into a fresh object and written again gives the same bytes.
template <class T>
void PruefeRundreise(const T& original, bool mitZustand, const std::function<T*()>& neu,
                     const std::function<void(const T&)>& pruefe = {})
{
    const Bytes eins = Record(original, mitZustand);
    TSpeicher s = recordtest::Speicher(eins);
    std::unique_ptr<T> gelesen(neu());
    gelesen->Lade(s, mitZustand);
    EXPECT_EQ(s.GetPosition(), s.GetGroesse());
    EXPECT_EQ(Record(*gelesen, mitZustand), eins);
    if (pruefe)
        pruefe(*gelesen);
}
}
