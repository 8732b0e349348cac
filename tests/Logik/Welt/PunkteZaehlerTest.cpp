// PunkteZaehlerTest.cpp -- combos and multipliers over time, achievements, the world's score calls and 'PUZA'.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Kern/Quarn_Ausnahme.h"
#include "LogMitschnitt.h"
#include "Mutationen.h"
#include "Profil/Errungenschaft.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TEigenschaften.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Speicher/TSpeicher.h"
#include "SpeicherTestHilfe.h"
#include "Welt/PunkteZaehler.h"
#include "Welt/Welt.h"
#include "WeltTestHilfe.h"

using namespace Logik;

namespace
{
// Records awarded achievements while it lives.
struct Errungenschaften
{
    // The target captures this, so the recorder has to stay in place while it is registered. It
    // keeps duplicates, which lets the tests count how often an id was announced.
    Errungenschaften()
    {
        gErrungenschaftsZiel = [this](const std::string& id) { ids.push_back(id); };
    }
    // Clears the global target, because the lambda would otherwise point into a destroyed object
    // when a later test scores.
    ~Errungenschaften() { gErrungenschaftsZiel = nullptr; }
    std::vector<std::string> ids;
};

// Copies the filled front part of the fixed array, oldest amount first. Entries from anzahlLetzte
// onwards are left out, so a comparison does not depend on leftovers there.
std::vector<int32_t> Letzte(const Punktestand& p)
{
    return std::vector<int32_t>(p.letztePunkte.begin(), p.letztePunkte.begin() + p.anzahlLetzte);
}
}

// A kill is paid with the multiplier reached before it and raises the multiplier afterwards. After
// n combo kills it is trunc(sqrt(3n - 2)): kill 6 gives sqrt(16) = 4, so kill 7 is the first one
// paid 40.
TEST(PunkteZaehler, SchnelleAbschuesseSteigernDenMultiplikator)
{
    PunkteZaehler z;
    const std::vector<int32_t> erwartet = {10, 10, 20, 20, 30, 30, 40};
    int32_t summe = 0;
    for (size_t i = 0; i < erwartet.size(); ++i)
    {
        // Steps of 0.1 s stay well inside the shortest combo window here, 15 / (4 + 5) = 1.67 s,
        // so the combo does not run out between kills.
        z.SetZeit(Sekunden(0.1 * double(i)));
        const int32_t vorher = z.punkte;
        z.AddPunkte(10, true);
        EXPECT_EQ(z.punkte - vorher, erwartet[i]) << i;
        summe += erwartet[i];
    }
    EXPECT_EQ(z.punkte, summe);
    EXPECT_EQ(z.kombiWert, summe);
    EXPECT_EQ(z.abschuesse, 7);
    EXPECT_EQ(z.multiplikator, 4); // trunc(sqrt(19))
    // Points without a kill keep the multiplier and count towards the combo without extending it.
    const TZeit ende = z.kombiEnde;
    z.AddPunkte(5, false);
    // 5 points at the standing multiplier 4 make 20.
    EXPECT_EQ(z.punkte, summe + 20);
    EXPECT_EQ(z.kombiWert, summe + 20);
    EXPECT_EQ(z.kombiEnde, ende);
    EXPECT_EQ(z.abschuesse, 7);
}

// The end time itself already counts as expired: one tick earlier the multiplier still holds.
// Expiry resets the combo's count, value, multiplier and list of amounts.
TEST(PunkteZaehler, KomboEndetGenauBeiKombiEnde)
{
    PunkteZaehler z;
    z.SetZeit(Sekunden(10));
    z.AddPunkte(10, true);
    // 15 / (1 + 5) seconds at multiplier 1.
    EXPECT_EQ(z.kombiEnde, Sekunden(10) + Sekunden(2.5));
    EXPECT_EQ(z.letzteAenderung, Sekunden(10));
    z.AddPunkte(10, true);
    EXPECT_EQ(z.multiplikator, 2);
    // The window restarts from the current time with the new multiplier, 15 / (2 + 5) = 2.14 s,
    // cut to whole ticks. A higher multiplier therefore leaves less time, and this second kill
    // even moves the end forward from 2.5 s.
    EXPECT_EQ(z.kombiEnde, Sekunden(10) + TZeit(int64_t(15.0 / 7.0 * double(gZeitFrequenz))));
    z.SetZeit(z.kombiEnde - TZeit(1));
    EXPECT_EQ(z.multiplikator, 2);
    z.SetZeit(z.kombiEnde);
    EXPECT_EQ(z.multiplikator, 1);
    EXPECT_EQ(z.kombiAnzahl, 0);
    EXPECT_EQ(z.kombiWert, 0);
    EXPECT_TRUE(Letzte(z).empty());
    EXPECT_EQ(z.punkte, 20); // the score itself stays
}

// A combo with value 0 does not expire, however late it gets. The kill is still counted, so the
// next one is the second of the same combo.
TEST(PunkteZaehler, AbschussOhnePunkteLaesstDieKomboOffen)
{
    PunkteZaehler z;
    z.AddPunkte(0, true);
    EXPECT_EQ(z.kombiAnzahl, 1);
    EXPECT_EQ(z.kombiWert, 0);
    z.SetZeit(Sekunden(100));
    EXPECT_EQ(z.kombiAnzahl, 1);
    // The next kill with points is multiplied by 1 (the value before it) and then expires normally.
    z.AddPunkte(10, true);
    EXPECT_EQ(z.multiplikator, 2);
    EXPECT_EQ(z.kombiWert, 10);
    z.SetZeit(z.kombiEnde);
    EXPECT_EQ(z.kombiAnzahl, 0);
}

TEST(PunkteZaehler, NurDieLetztenDreiBetraegeBleiben)
{
    PunkteZaehler z;
    for (int32_t p : {1, 2, 3})
        z.AddPunkte(p, false);
    // Without kills the multiplier stays 1 and the amounts arrive in order; a fourth pushes out
    // the oldest.
    EXPECT_EQ(Letzte(z), (std::vector<int32_t>{1, 2, 3}));
    z.AddPunkte(4, false);
    EXPECT_EQ(Letzte(z), (std::vector<int32_t>{2, 3, 4}));
}

TEST(PunkteZaehler, ErrungenschaftenBeiSerieUndMultiplikator)
{
    Errungenschaften e;
    PunkteZaehler z;
    // The time is not moved in this test, so all kills belong to one combo, while the series is
    // counted separately from it.
    for (int i = 0; i < 49; ++i)
        z.AddPunkte(1, true);
    // Damage (the player's handling writes these) delays the series.
    z.serie = 0.0f;
    for (int i = 0; i < 49; ++i)
        z.AddPunkte(1, true);
    // 98 kills have been made, but just 49 since the series was set to zero; the next one is the
    // 50th and earns the award.
    EXPECT_EQ(std::count(e.ids.begin(), e.ids.end(), "skill01"), 0);
    z.AddPunkte(1, true);
    EXPECT_EQ(std::count(e.ids.begin(), e.ids.end(), "skill01"), 1);
    // Multiplier 10 holds for combo kills 34-40 and is announced on each of them; 20 for kills 134-147.
    EXPECT_EQ(std::count(e.ids.begin(), e.ids.end(), "skill14_1"), 7);
    EXPECT_EQ(std::count(e.ids.begin(), e.ids.end(), "skill14_2"), 0);
    // Running to 150 passes the end of the range: kill 147 gives sqrt(439), still 20, and kill 148
    // gives sqrt(442), which is 21.
    while (z.kombiAnzahl < 150)
        z.AddPunkte(1, true);
    EXPECT_EQ(std::count(e.ids.begin(), e.ids.end(), "skill14_2"), 14);
}

TEST(PunkteZaehler, HoechsteKomboInDenFilmvariablen)
{
    Welt welt;
    TEigenschaften variablen;
    variablen.Set<unsigned int>("lvl.maxkombo", 3u);
    // Answers the variables for this one world, so the record is found only if the counter asks
    // with aktuelleWelt.
    gFilmVariablen = [&](Welt& w) { return &w == &welt ? &variablen : nullptr; };
    aktuelleWelt = &welt;
    PunkteZaehler z;
    for (int i = 0; i < 4; ++i)
        z.AddPunkte(1, true);
    EXPECT_EQ(variablen.Get<unsigned int>("lvl.maxkombo", 0u), 3u); // multiplier 3 does not raise it
    z.AddPunkte(1, true);
    z.AddPunkte(1, true);
    // Kill 6 lifts the multiplier to sqrt(16) = 4, above the stored 3, and the record follows.
    EXPECT_EQ(variablen.Get<unsigned int>("lvl.maxkombo", 0u), 4u);
    aktuelleWelt = nullptr;
    // Both globals refer to locals of this test and must be cleared before those go out of scope.
    gFilmVariablen = nullptr;
}

TEST(PunkteZaehler, WeltVerteiltZeitUndPunkte)
{
    WeltTest::TestUhr uhr;
    Welt welt;
    auto* taeter = new WeltTest::ProtokollObjekt(&welt, nullptr, "t");
    GibPunkte(taeter, 10, true); // no score player: nothing
    GibPunkte(nullptr, 10, true);
    // A player number outside 0 to 3 is ignored: none of the four counters changes.
    taeter->SetPunkteZielSpieler(7);
    GibPunkte(taeter, 10, true);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(welt.GetPunkteZaehler(i).punkte, 0);
    taeter->SetPunkteZielSpieler(2);
    GibPunkte(taeter, 10, true);
    EXPECT_EQ(welt.GetPunkteZaehler(2).punkte, 10);
    // Indices just outside the range still answer a readable counter, without points and at
    // multiplier 1.
    EXPECT_EQ(welt.GetPunkteZaehler(-1).punkte, 0);
    EXPECT_EQ(welt.GetPunkteZaehler(4).multiplikator, 1);

    // The update hands the world time to every counter, which ends the combo after 2.5 s.
    for (int i = 0; i < 100 && welt.GetPunkteZaehler(2).kombiAnzahl != 0; ++i)
    {
        // The clock has to move before the update, which takes the world time from it. The limit
        // of 100 rounds ends the loop even if the combo does not expire.
        uhr.Weiter(0.1);
        welt.Bewege(WeltTest::Ansicht(0, 0, 10, 10));
    }
    EXPECT_EQ(welt.GetPunkteZaehler(2).kombiAnzahl, 0);
    EXPECT_GE(welt.punkteZaehler[2].jetzt, welt.GetPunkteZaehler(2).kombiEnde);
    EXPECT_EQ(welt.punkteZaehler[0].jetzt, welt.zeit.jetzt);
}

TEST(PunkteZaehler, SegmentHinUndZurueck)
{
    PunkteZaehler a;
    a.SetZeit(Sekunden(3));
    for (int32_t p : {5, 6, 7, 8})
        a.AddPunkte(p, true);
    // Set by hand to values that differ from a fresh counter, so that a field lost in saving or
    // loading shows up.
    a.serie = 2.5f;
    a.letzterSchaden = Sekunden(1.5);
    TSpeicher s;
    a.Speichere(s);
    s.Zurueckspulen();
    PunkteZaehler b;
    b.Lade(s);
    EXPECT_EQ(s.GetPosition(), s.GetGroesse());
    EXPECT_EQ(b.punkte, a.punkte);
    EXPECT_EQ(b.abschuesse, 4);
    // The list holds the amounts before multiplication; the last two kills were paid double, yet 7
    // and 8 are stored.
    EXPECT_EQ(Letzte(b), (std::vector<int32_t>{6, 7, 8}));
    EXPECT_EQ(b.letzteAenderung, a.letzteAenderung);
    EXPECT_EQ(b.kombiEnde, a.kombiEnde);
    EXPECT_EQ(b.kombiWert, a.kombiWert);
    EXPECT_EQ(b.kombiAnzahl, a.kombiAnzahl);
    EXPECT_EQ(b.multiplikator, a.multiplikator);
    EXPECT_EQ(b.jetzt, a.jetzt);
    EXPECT_EQ(b.serie, 2.5f);
    EXPECT_EQ(b.letzterSchaden, Sekunden(1.5));
}

TEST(PunkteZaehler, AeltereVersionenUndLangeListen)
{
    // Written by hand: version 257 without letzterSchaden, a list of five, of which three are kept.
    auto Segment = [](uint32_t version, uint64_t eintraege) {
        TSpeicher s;
        TSegmentSchreiber w(s, SegmentKennung("PUZA"), version);
        // The order of writing is the format. The list goes straight into the storage between two
        // writes through the segment writer, with its own tag and a 64-bit count ahead of the
        // 32-bit entries.
        w << int32_t(100) << int32_t(4) << Sekunden(1) << Sekunden(2) << int32_t(30) << int32_t(2) << int32_t(2);
        s.SchreibeUInt(SegmentKennung("TARR"));
        s.SchreibeUInt64(eintraege);
        for (uint64_t i = 0; i < eintraege; ++i)
            s.SchreibeUInt(uint32_t(i + 1));
        w << Sekunden(5);
        if (version >= 257)
            w << 7.0f;
        w.Ende();
        s.Zurueckspulen();
        return s;
    };
    PunkteZaehler z;
    z.serie = 1.0f;
    z.letzterSchaden = Sekunden(9);
    TSpeicher v257 = Segment(257, 5);
    z.Lade(v257);
    EXPECT_EQ(z.punkte, 100);
    // Loading keeps the first three entries of a longer list, whereas adding points keeps the
    // latest three.
    EXPECT_EQ(Letzte(z), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(z.jetzt, Sekunden(5));
    EXPECT_EQ(z.serie, 7.0f);
    // A field absent from the older version keeps the value it had before loading; the same holds
    // for serie in version 256.
    EXPECT_EQ(z.letzterSchaden, Sekunden(9));
    TSpeicher v256 = Segment(256, 0);
    z.serie = 1.0f;
    z.Lade(v256);
    EXPECT_EQ(z.serie, 1.0f);
    EXPECT_TRUE(Letzte(z).empty());
}

// Loading is all or nothing: when it throws, the old score must still be there. Another kind of
// exception is not caught and fails the test.
TEST(PunkteZaehler, BeschaedigteSegmenteWerfenUndAendernNichts)
{
    PunkteZaehler a;
    for (int32_t p : {5, 6})
        a.AddPunkte(p, true);
    TSpeicher gut;
    a.Speichere(gut);
    LogMitschnitt log;
    size_t geworfen = 0;
    FuehreMutationenAus(BytesAus(gut), {0xFFFFFFFFu, 0x7FFFFFFFu, 0x00000100u},
                        [&](const std::vector<uint8_t>& bytes, size_t n) {
                            TSpeicher s;
                            // Writes just the first n bytes, so shortened segments are tried as
                            // well.
                            s.SchreibeDaten(bytes.data(), uint32_t(n));
                            s.Zurueckspulen();
                            PunkteZaehler z;
                            z.punkte = 4711;
                            try
                            {
                                z.Lade(s);
                            }
                            catch (const Quarn_Ausnahme&)
                            {
                                ++geworfen;
                                ASSERT_EQ(z.punkte, 4711);
                            }
                            // Whatever loaded, the counter still runs without undefined arithmetic.
                            z.AddPunkte(1, true);
                            z.SetZeit(z.jetzt + TZeit(1));
                        });
    EXPECT_GE(geworfen, BytesAus(gut).size()); // every prefix at least
    EXPECT_FALSE(log.zeilen.empty());
}
