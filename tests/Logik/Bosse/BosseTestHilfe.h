// BosseTestHilfe.h -- the bosses' arena: the creatures' enclosure with chains built by hand, a record round trip
// for any object class, and a worm renderer that only queues.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Bosse/WurmKopfObjekt.h"
#include "Bosse/WurmSegmentObjekt.h"
#include "Kreaturen/KreaturenTestHilfe.h"
#include "Objekte/ObjektRecordHilfe.h"
#include "Speicher/TSpeicher.h"
#include "Zeichnen/WurmRenderer.h"

namespace bossetest
{
using kreaturentest::TestKreatur;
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
        Logik::ObjektDef& fackel = KreaturDef("wurffackel", {"anim"});
        fackel.SetZeit("lebensdauer", TZeit::AusSekunden(60.0f));
        fackel.SetZeit("enddauer", TZeit::AusSekunden(1.0f));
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

// The first differing byte, for messages.
inline size_t ErsterUnterschied(const Bytes& a, const Bytes& b)
{
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    return i;
}

// Sixteen bytes from a little before the position, in hex.
inline std::string Hex(const Bytes& b, size_t ab)
{
    std::string aus;
    const char* ziffern = "0123456789abcdef";
    for (size_t i = ab < 8 ? 0 : ab - 8; i < b.size() && i < ab + 8; ++i)
        aus += std::string{ziffern[b[i] >> 4], ziffern[b[i] & 15], ' '};
    return aus;
}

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
    const Bytes zwei = Record(*gelesen, mitZustand);
    EXPECT_TRUE(zwei == eins) << "first difference at byte " << ErsterUnterschied(zwei, eins) << " of " << eins.size()
                              << ": " << Hex(eins, ErsterUnterschied(zwei, eins)) << " / "
                              << Hex(zwei, ErsterUnterschied(zwei, eins));
    if (pruefe)
        pruefe(*gelesen);
}
}
