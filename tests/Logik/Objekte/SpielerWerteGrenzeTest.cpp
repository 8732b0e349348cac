// SpielerWerteGrenzeTest.cpp -- the carried equipment's reader takes a player's values only within their bound: at
// each edge of it (a name's length, the depth, the count, the bytes) the record is read back whole, one past it is
// refused with its line and leaves the equipment as it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Kern/Quarn_Ausnahme.h"
#include "LogMitschnitt.h"
#include "Objekte/SpielerAusruestung.h"
#include "Speicher/TEigenschaften_Serialisierung.h"
#include "Speicher/TSpeicher.h"

using Logik::SpielerAusruestung;
using G = Logik::SpielerWerteGrenze;

namespace
{
std::string Kette(size_t teile)
{
    std::string pfad = "t";
    for (size_t i = 1; i < teile; ++i)
        pfad += ".t";
    return pfad;
}

// Values of `anzahl` names of `laenge` bytes each, side by side.
void Viele(TEigenschaften& w, size_t anzahl, size_t laenge)
{
    for (size_t i = 0; i < anzahl; ++i)
    {
        std::string name = std::to_string(i);
        name.resize(std::max(laenge, name.size()), 'n');
        w.Set<float>(name, 1.0f);
    }
}

struct Fall
{
    const char* name;
    std::function<void(TEigenschaften&)> baue;
    bool lesbar;
};
}

TEST(SpielerWerteGrenze, DerLeserNimmtDieWerteNurInIhrerGrenze)
{
    // Names of the longest path, each its own node: how many fill the bytes.
    constexpr uint64_t JeLangem = 16 + 4 + 4 + 10 + 12 + G::MaxPfad;
    constexpr size_t LangeBisZurGrenze = size_t((G::MaxBytes - 25) / JeLangem);
    const Fall faelle[] = {
        {"name at the bound", [](TEigenschaften& w) { w.Set<float>(std::string(G::MaxPfad, 'n'), 1.0f); }, true},
        {"name past it", [](TEigenschaften& w) { w.Set<float>(std::string(G::MaxPfad + 1, 'n'), 1.0f); }, false},
        {"depth at the bound", [](TEigenschaften& w) { w.Set<float>(Kette(G::MaxTiefe), 1.0f); }, true},
        {"depth past it", [](TEigenschaften& w) { w.Set<float>(Kette(G::MaxTiefe + 1), 1.0f); }, false},
        {"count at the bound", [](TEigenschaften& w) { Viele(w, G::MaxWerte, 1); }, true},
        {"count past it", [](TEigenschaften& w) { Viele(w, G::MaxWerte + 1, 1); }, false},
        {"bytes at the bound", [](TEigenschaften& w) { Viele(w, LangeBisZurGrenze, G::MaxPfad); }, true},
        {"bytes past it", [](TEigenschaften& w) { Viele(w, LangeBisZurGrenze + 1, G::MaxPfad); }, false},
        {"megabytes past it", [](TEigenschaften& w) { Viele(w, 8, 1 << 20); }, false},
    };
    int gelesen = 0;
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        SpielerAusruestung a;
        f.baue(a.SpielerWerte);
        EXPECT_EQ(G::Verletzt(a.SpielerWerte) == nullptr, f.lesbar);
        TSpeicher s;
        if (!f.lesbar)
        {
            // The writer refuses what its reader would.
            EXPECT_THROW(a.Speichere(s), Quarn_Ausnahme);
            ++gelesen;
            continue;
        }
        a.Speichere(s);
        s.Zurueckspulen();
        SpielerAusruestung b;
        b.SpielerWerte.Set<float>("vorher", 2.0f);
        LogMitschnitt log;
        if (f.lesbar)
        {
            ASSERT_NO_THROW(b.Lade(s));
            EXPECT_EQ(TEigenschaften_Serialisierung::Miss(b.SpielerWerte).bytes,
                      TEigenschaften_Serialisierung::Miss(a.SpielerWerte).bytes);
            EXPECT_EQ(b.SpielerWerte.FindeKnoten("vorher"), nullptr);
        }
        else
        {
            EXPECT_THROW(b.Lade(s), Quarn_Ausnahme);
            EXPECT_EQ(b.SpielerWerte.Get<float>("vorher", 0.0f), 2.0f) << "the equipment stays as it was";
            EXPECT_EQ(b.SpielerWerte.GetKinder().size(), 1u);
            EXPECT_FALSE(log.zeilen.empty());
        }
        ++gelesen;
    }
    EXPECT_EQ(gelesen, 9);
}
