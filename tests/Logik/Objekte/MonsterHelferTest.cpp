// MonsterHelferTest.cpp -- the parts creatures embed: blood drops and bursting bodies, crowd separation, the
// pack alert and paths with their records.
#include <gtest/gtest.h>

#include <string>

#include "Inhalte/PartikelVerwaltung.h"
#include "KreaturTestWelt.h"
#include "ObjektRecordHilfe.h"
#include "Objekte/BlutHelfer.h"
#include "Objekte/MonsterAbstand.h"
#include "Objekte/RudelAlarm.h"
#include "Objekte/Weg.h"

using namespace Logik;
using namespace kreaturtest;
using namespace recordtest;

namespace
{
// The definitions the blood helper starts, so that its effects run and can be counted by name.
void DefiniereBlutEffekte()
{
    // Each kind has nine numbered names. LaufendeEffekte matches by prefix, so the tests count
    // drops and pieces whichever number was started.
    for (int i = 1; i <= 9; ++i)
        DefiniereEffekte({"schmBlut" + std::to_string(i), "schmLeiche" + std::to_string(i)});
    DefiniereEffekte({"holzwolke"});
}

// Counts by walking the effects whatever their definition, so a comparison before and after a hit
// also notices effects the name prefixes would miss.
size_t AlleEffekte(Welt& welt)
{
    size_t n = 0;
    for ([[maybe_unused]] const Partikeleffekt& e : welt.partikelWelt.GetEffekte())
        ++n;
    return n;
}

TEST(BlutHelfer, DropsCarryTheirRemainderFromHitToHit)
{
    DefiniereBlutEffekte();
    TestWelt w;
    TestKreatur m(&w.welt, TVektor(5, 5, 0));
    BlutHelfer blut(&m);
    w.Schritt(0.1f);
    // 9 damage asks for 1.5 drops, so one drop stands for 6 damage. Two are started, and the half
    // drop given too much stays as -0.5 for the next hit.
    EXPECT_EQ(blut.NimmSchaden(TVektor(1, 0, 0), Schaden_Schuss, true, 9.0f), BlutHelfer::GETROFFEN);
    EXPECT_EQ(LaufendeEffekte(w.welt, "schmBlut"), 2); // 1.5 rounds to 2
    EXPECT_FLOAT_EQ(blut.blutRest, -0.5f);
    w.Schritt(0.1f);
    blut.NimmSchaden(TVektor(1, 0, 0), Schaden_Explosion, true, 3.0f);
    EXPECT_EQ(LaufendeEffekte(w.welt, "schmBlut"), 2); // 0.5 - 0.5 = 0
    EXPECT_FLOAT_EQ(blut.blutRest, 0.0f);

    // Fire, poison and hits without blood leave everything as it was.
    const TZeit zeit = blut.schadenZeit;
    w.Schritt(0.1f);
    // At 60 damage each of these would add ten drops if it were counted. The unchanged time shows
    // that they do not touch the damage record either.
    for (const auto& [art, bluten] : {std::pair{Schaden_Feuer, true}, {Schaden_Gift, true}, {Schaden_Schuss, false}})
        EXPECT_EQ(blut.NimmSchaden(TVektor(1, 0, 0), art, bluten, 60.0f), BlutHelfer::GETROFFEN);
    EXPECT_EQ(LaufendeEffekte(w.welt, "schmBlut"), 2);
    EXPECT_EQ(blut.schadenZeit, zeit);
}

// The helper is asked after the creature lowered its health: 50 health, two hits of 30.
uint32_t ZweiTreffer(TestWelt& w, TestKreatur& m, BlutHelfer& blut, bool gleicherFrame)
{
    // Health goes 50, 20, -10, so the second hit kills in both variants and only the timing
    // differs.
    m.Gesundheit = 50.0f;
    w.Schritt(0.1f);
    m.Gesundheit -= 30.0f;
    blut.NimmSchaden(TVektor(0, 1, 0), Schaden_Schuss, true, 30.0f);
    // The world clock is what tells frames apart. Without this step both hits share one time and
    // add up to 60; with it the sum starts again at the second 30.
    if (!gleicherFrame)
        w.Schritt(0.1f);
    m.Gesundheit -= 30.0f;
    return blut.NimmSchaden(TVektor(0, 1, 0), Schaden_Schuss, true, 30.0f);
}

TEST(BlutHelfer, ABodyBurstsWhenOneFrameTookMoreThanHalfItsHealth)
{
    DefiniereBlutEffekte();
    TestWelt w;
    TestKreatur m(&w.welt, TVektor(5, 5, 0));
    BlutHelfer blut(&m);
    EXPECT_EQ(ZweiTreffer(w, m, blut, true), BlutHelfer::GEPLATZT);
    EXPECT_FLOAT_EQ(blut.schadenSumme, 60.0f);
    const int teile = LaufendeEffekte(w.welt, "schmLeiche");
    EXPECT_GE(teile, 10);
    EXPECT_LT(teile, 20);
    // Asserted first because the loop below checks only matching effects and would pass silently
    // if there were none.
    ASSERT_EQ(LaufendeEffekte(w.welt, "holzwolke"), 1);
    for (const Partikeleffekt& e : w.welt.partikelWelt.GetEffekte())
        if (e.definition ==
            PartikelVerwaltung::GetDefinition(uint32_t(PartikelVerwaltung::FindeDefinition("holzwolke"))))
        {
            EXPECT_EQ(e.groesseSkalierung, TVektor(1, 1, 1));
            EXPECT_EQ(e.farbSkalierung, TAlphaFarbe(0.8f, 0.3f, 0.2f, 1.0f));
            EXPECT_EQ(e.bonusTempo, TVektor(0, 0.5f, 0)); // the push's bonus share on a standing body
        }

    // After death nothing more happens.
    const size_t effekte = AlleEffekte(w.welt);
    // The helper keeps its death state, so even a far larger hit returns the old result and starts
    // no effect.
    EXPECT_EQ(blut.NimmSchaden(TVektor(0, 1, 0), Schaden_Schuss, true, 500.0f), BlutHelfer::GEPLATZT);
    EXPECT_EQ(AlleEffekte(w.welt), effekte);

    TestKreatur zweite(&w.welt, TVektor(3, 3, 0));
    BlutHelfer normal(&zweite);
    // This body also ends at -10 health, but its last frame took only 30, so it dies without
    // bursting.
    EXPECT_EQ(ZweiTreffer(w, zweite, normal, false), BlutHelfer::GESTORBEN);
    EXPECT_FLOAT_EQ(normal.schadenSumme, 30.0f);
}

TEST(BlutHelfer, SmpfIsWrittenOnlyInSaveGames)
{
    TestKreatur m(nullptr, TVektor(0, 0, 0));
    BlutHelfer blut(&m);
    blut.todesZustand = BlutHelfer::GESTORBEN;
    blut.schadenSumme = 12.5f;
    // The time is built from ticks, seven times the frequency. The record holds the frequency next
    // to the tick count.
    blut.schadenZeit = TZeit(int64_t(7) * gZeitFrequenz);
    blut.blutRest = -0.25f;
    TSpeicher ebene;
    // Without the save game flag not even an empty segment is written, so Lade has to be given the
    // same flag as Speichere.
    blut.Speichere(ebene, false);
    EXPECT_EQ(ebene.GetGroesse(), 0u);

    TSpeicher s;
    blut.Speichere(s, true);
    EXPECT_EQ(Von(s),
              Segment("SMPF", 256,
                      Bauer{}.Wort(2).Float(12.5f).Zeit(uint64_t(gZeitFrequenz), 7 * gZeitFrequenz).Float(-0.25f).b));
    s.Zurueckspulen();
    // A fresh helper, so the values compared below can only have come from the record.
    BlutHelfer gelesen(&m);
    gelesen.Lade(s, true);
    EXPECT_EQ(gelesen.todesZustand, 2u);
    EXPECT_EQ(gelesen.schadenSumme, 12.5f);
    EXPECT_EQ(gelesen.schadenZeit, blut.schadenZeit);
    EXPECT_EQ(gelesen.blutRest, -0.25f);
}

TEST(MonsterAbstand, PushesAwayFromOverlappingCreaturesOfItsOwnTeam)
{
    TestWelt w;
    TestKreatur m(&w.welt, TVektor(5, 5, 0));
    TestKreatur nah(&w.welt, TVektor(5.6f, 5, 0));
    TestKreatur fremd(&w.welt, TVektor(5, 5.5f, 0));
    fremd.team = 2;
    // On exactly the same spot there is no direction to push in, so this one must add nothing to
    // the result.
    TestKreatur gleichAuf(&w.welt, TVektor(5, 5, 0));
    TestKreatur fern(&w.welt, TVektor(6.5f, 5, 0));
    MonsterAbstand abstand(&m);
    // Not before its first time, between 0.14 and 0.26 s from now.
    EXPECT_GE(abstand.naechsterLauf, w.welt.zeit.jetzt + TZeit::AusSekunden(0.14f));
    EXPECT_LE(abstand.naechsterLauf, w.welt.zeit.jetzt + TZeit::AusSekunden(0.26f));
    w.Schritt(0.1f);
    abstand.Bewege();
    EXPECT_EQ(abstand.schub, TVektor(0, 0, 0));
    // 0.3 s have now passed, beyond the latest possible first run at 0.26 s, so the random start
    // cannot make the test fail.
    w.Schritt(0.2f);
    abstand.Bewege();
    // Both radii are 0.5 and the distance is 0.6, so the overlap is 1.0 - 0.6 = 0.4, pointing away
    // from the neighbour. The foreign creature would have added a push in y, and the far one at
    // distance 1.5 does not touch.
    EXPECT_NEAR(abstand.schub.x, -0.4f, 1e-5f);
    EXPECT_NEAR(abstand.schub.y, 0.0f, 1e-6f);
    // Kept until the next refresh, 0.1 to 0.3 s later.
    nah.SetPosition(TVektor(5.8f, 5, 0));
    abstand.Bewege();
    EXPECT_NEAR(abstand.schub.x, -0.4f, 1e-5f);
    // Longer than the greatest interval of 0.3 s, so the push is surely worked out anew: 1.0 - 0.8
    // = 0.2.
    w.Schritt(0.31f);
    abstand.Bewege();
    EXPECT_NEAR(abstand.schub.x, -0.2f, 1e-5f);
}

TEST(RudelAlarm, WakesTheCalmMembersThatSeeIt)
{
    TestWelt w;
    // The line from the boss to (6.5, 7.2) enters this wall at x = 6, y about 6.47, while the line
    // to (6.5, 5) passes below it.
    w.Wand(6, 6, 1, 1);
    TestKreatur boss(&w.welt, TVektor(5, 5, 0));
    TestKreatur sieht(&w.welt, TVektor(6.5f, 5, 0));
    TestKreatur hinterWand(&w.welt, TVektor(6.5f, 7.2f, 0));
    TestKreatur fremd(&w.welt, TVektor(4, 5, 0));
    fremd.team = 2;
    TestKreatur wach(&w.welt, TVektor(5, 4, 0));
    // Any enemy other than 0xFFFFFFFF makes IstAggressiv true, so this member counts as awake and
    // must keep its own enemy.
    wach.feind = 3;
    RudelAlarm alarm(&boss);

    alarm.Bewege(0xFFFFFFFFu);
    EXPECT_EQ(alarm.naechsterLauf, TZeit()); // nothing without an enemy, not even the timer
    // The first call with an enemy only sets the timer, at least 0.4 s ahead; nobody is woken yet.
    alarm.Bewege(7);
    EXPECT_GE(alarm.naechsterLauf, w.welt.zeit.jetzt + TZeit::AusSekunden(0.4f));
    EXPECT_EQ(sieht.feind, 0xFFFFFFFFu);
    // The test relies on the drawn wait being over after 0.81 s.
    w.Schritt(0.81f);
    alarm.Bewege(7);
    EXPECT_EQ(sieht.feind, 7u);
    EXPECT_EQ(hinterWand.feind, 0xFFFFFFFFu);
    // It stands one unit from the boss with a clear view, so only its team keeps it calm.
    EXPECT_EQ(fremd.feind, 0xFFFFFFFFu);
    EXPECT_EQ(wach.feind, 3u);
    EXPECT_EQ(boss.feind, 0xFFFFFFFFu);
}

TEST(Weg, RecordRoundTripAndAnEmptyPathIsNoPath)
{
    Weg weg;
    weg.punkte = {TVektor(1, 2, 0), TVektor(3.5f, 4, 0.5f)};
    weg.zustand = Weg::Gefunden;
    TSpeicher s;
    weg.Speichere(s);
    // The point count comes first, then x, y and z of each point. The state is not part of the
    // record, so Lade has to derive it from the count.
    const Bytes erwartet =
        Segment("WEG ", 256, Bauer{}.Wort(2).Float(1).Float(2).Float(0).Float(3.5f).Float(4).Float(0.5f).b);
    EXPECT_EQ(Von(s), erwartet);
    s.Zurueckspulen();
    Weg gelesen;
    gelesen.Lade(s);
    EXPECT_TRUE(gelesen.IstGueltig());
    EXPECT_EQ(gelesen.punkte, weg.punkte);

    TSpeicher leer = Speicher(Segment("WEG ", 256, Bauer{}.Wort(0).b));
    // Loaded into the object that just held a valid path, which shows that an empty record also
    // replaces the old points and state.
    gelesen.Lade(leer);
    EXPECT_EQ(gelesen.zustand, Weg::KeinWeg);
    EXPECT_FALSE(gelesen.IstGueltig());

    // The points move over and the source must stop counting as a path. A plain enum member would
    // keep its value through a default move, so this is checked separately.
    Weg genommen = std::move(weg);
    EXPECT_TRUE(genommen.IstGueltig());
    EXPECT_TRUE(weg.punkte.empty());
    EXPECT_FALSE(weg.IstGueltig());
}

TEST(Weg, AWordListIsItsMarkerCountAndWords)
{
    TSpeicher s;
    // Unlike the path, the list has a bare marker without a segment around it and a 64-bit count.
    // The second word checks that the largest value survives unchanged.
    SchreibeWortListe(s, {1u, 0xFFFFFFFFu});
    EXPECT_EQ(Von(s), Bauer{}.Kennung("VCTR").Wort64(2).Wort(1).Wort(0xFFFFFFFFu).b);
}
}
