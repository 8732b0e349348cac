// SpielerObjektTest.cpp -- the player character: construction, player slots, weapon choice and firing, walking
// relative to the view, the walking animation, collecting, healing, damage and death, editor and copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Inhalte/PartikelVerwaltung.h"
#include "LogMitschnitt.h"
#include "Objekte/ObjektEigenschaften.h"
#include "Objekte/ObjekteHelfer.h"
#include "PlattformTestHilfe.h"
#include "ProfilUmgebung.h"
#include "SpielerTestHilfe.h"
#include "VektorTestHilfe.h"
#include "Waffen/WaffeWurffackel.h"

using namespace Logik;
using namespace kreaturtest;

namespace
{
// Called first by the tests that count effects, so that the names LaufendeEffekte looks for are
// defined before a hit or a blood trail starts one.
void DefiniereSpielerEffekte()
{
    DefiniereEffekte({"schmBlutKlein1", "schmBlutKlein2", "schmSpieler1", "schmSpieler2"});
}

// Built with the world alone, the player lands in slot 0. The slot belongs to the first player who
// takes it, and a later one with the same index must neither displace him nor free his slot when
// he goes.
TEST_F(SpielerTest, ANewPlayerAndItsSlot)
{
    SpielerObjekt s(&w.welt);
    EXPECT_EQ(s.Gesundheit, 100.0f);
    EXPECT_EQ(s.MaxGesundheit, 100.0f);
    EXPECT_EQ(s.team, 0u);
    EXPECT_EQ(s.GetFlags(), 179u);
    EXPECT_EQ(s.GetAktWaffe(), SpielerObjekt::KeineWaffe);
    EXPECT_EQ(s.GetDef(), grafik.grafik->GetObjektDef("spieler_x"));
    EXPECT_EQ(s.GetWaffen().size(), 7u);
    EXPECT_EQ(s.GetModus(), uint32_t(Aktion_Alles));
    EXPECT_EQ(s.LaufKollRadius, 0.35f);
    EXPECT_EQ(s.GetKollisionsRadius(), 0.35f);
    EXPECT_EQ(s.anim.sequenz, lauf);
    EXPECT_EQ(s.GetPunkteZielSpieler(), 0);
    EXPECT_EQ(w.welt.spieler[0], &s);

    {
        // A second player 1 finds the slot taken; indices beyond the four players are held to the last.
        SpielerObjekt zweiter(&w.welt, 0);
        EXPECT_EQ(w.welt.spieler[0], &s);
        SpielerObjekt vierter(&w.welt, 9);
        EXPECT_EQ(vierter.GetSpielerIndex(), 3u);
        EXPECT_EQ(w.welt.spieler[3], &vierter);
    }
    // Both inner players are destroyed by now. vierter held slot 3 and gave it back as nullptr;
    // zweiter was made with index 0 but did not hold that slot, so his destruction must leave s in
    // it.
    EXPECT_EQ(w.welt.spieler[3], nullptr);
    EXPECT_EQ(w.welt.spieler[0], &s);
}

TEST_F(SpielerTest, ArmourPartsOfTheProfileAddHealth)
{
    ProfilUmgebung profile;
    profile.StarteVerwaltung();
    ASSERT_NE(AktuellesProfil(), nullptr);
    // The value has to be in the profile before the player is built, since health is read right
    // after construction with no frame between. 0b10110 has three bits set: 100 + 3 * 10 = 130.
    AktuellesProfil()->GetWerte().Set<unsigned int>("waffe.ruestung", 0b10110u);
    SpielerObjekt s(&w.welt);
    EXPECT_EQ(s.Gesundheit, 130.0f);
    EXPECT_EQ(s.MaxGesundheit, 130.0f);
}

// Two weapons are present, at index 0 and 1, so next and previous have to skip the absent slots
// and wrap around the list. The expected definition follows the choice: index 1 gives "spieler_1".
TEST_F(SpielerTest, WeaponChoiceBySelectNextAndPrevious)
{
    SlotSpieler s(&w.welt);
    TestWaffe* pistole = s.Ersetze(0);
    TestWaffe* schrot = s.Ersetze(1);
    pistole->Vorhanden = schrot->Vorhanden = true;
    schrot->Muni = 5;
    SpielerEingabe& e = Eingabe();

    // The rows run on the same player and build on one another: danach of one row is the weapon
    // the next row starts from. Reordering or removing a row changes what the later ones must
    // expect.
    struct Fall
    {
        const char* name;
        int aktion;
        bool feuerGehalten;
        uint32_t danach;
    } const faelle[] = {
        {"select the shotgun", SPIELER_WAFFE1 + 1, false, 1},
        {"a held trigger keeps it", SPIELER_WAFFE1, true, 1},
        {"select the pistol", SPIELER_WAFFE1, false, 0},
        {"an absent weapon is not chosen", SPIELER_WAFFE1 + 4, false, 0},
        {"next", SPIELER_WAFFEWEITER, false, 1},
        {"next wraps to the pistol", SPIELER_WAFFEWEITER, false, 0},
        {"previous wraps to the shotgun", SPIELER_WAFFEZURUECK, false, 1},
        {"previous", SPIELER_WAFFEZURUECK, false, 0},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        // Clears what the row before pressed. Otherwise the trigger held in the second row would
        // still block the choice of the pistol in the third.
        LoescheEingaben();
        // The actions for choosing a weapon are consecutive, so SPIELER_WAFFE1 plus the weapon's
        // index is the entry to press.
        e.aktionen[f.aktion] = AKTION_RUNTER | AKTION_GEHALTEN;
        if (f.feuerGehalten)
            e.aktionen[SPIELER_SCHUSS] = AKTION_GEHALTEN;
        Frame(s);
        EXPECT_EQ(s.GetAktWaffe(), f.danach);
        EXPECT_EQ(s.GetDef(), grafik.grafik->GetObjektDef("spieler_" + std::to_string(f.danach)));
    }

    // A weapon that cannot fire is passed over; when none can, the search keeps the current one.
    schrot->bereit = false;
    LoescheEingaben();
    e.aktionen[SPIELER_WAFFEWEITER] = AKTION_RUNTER;
    Frame(s);
    EXPECT_EQ(s.GetAktWaffe(), 0u);
    pistole->bereit = false;
    // The input is not cleared, so SPIELER_WAFFEWEITER is still set and this frame searches again,
    // now with neither weapon ready.
    Frame(s);
    EXPECT_EQ(s.GetAktWaffe(), 0u);

    // Without any weapon the player holds none, and the definition shows empty hands.
    pistole->Vorhanden = schrot->Vorhanden = false;
    LoescheEingaben();
    Frame(s);
    EXPECT_EQ(s.GetAktWaffe(), SpielerObjekt::KeineWaffe);
    EXPECT_EQ(s.GetDef(), grafik.grafik->GetObjektDef("spieler_x"));
}

// The test weapons record the control they are given in aufrufe, one entry for each update. 3 is
// pressed and held together, 2 is held alone and 0 is no control.
TEST_F(SpielerTest, FiringDrivesTheWeaponAndAnEmptyOneGivesWay)
{
    SlotSpieler s(&w.welt);
    TestWaffe* pistole = s.Ersetze(0);
    TestWaffe* schrot = s.Ersetze(1);
    TestWaffe* smg = s.Ersetze(2);
    pistole->Vorhanden = schrot->Vorhanden = smg->Vorhanden = true;
    schrot->Muni = 1;

    // No weapon chosen: nothing is driven (and no slot beyond the list is read).
    s.SetModus(Aktion_Alles & ~Aktion_WaffenWechsel);
    Eingabe().aktionen[SPIELER_SCHUSS] = AKTION_RUNTER | AKTION_GEHALTEN;
    Frame(s);
    EXPECT_TRUE(pistole->aufrufe.empty());

    // The SMG is empty: it gives way to the shotgun before the update, which fires its last round.
    s.SetAktWaffe(2);
    // One frame does both steps in order: index 2 has no rounds and is replaced by 1, then 1 is
    // updated with the press still set and goes from one round to none. Were the order reversed,
    // smg would have recorded a call.
    Frame(s);
    EXPECT_EQ(s.GetAktWaffe(), 1u);
    EXPECT_TRUE(smg->aufrufe.empty());
    EXPECT_EQ(schrot->aufrufe, std::vector<uint32_t>{3});
    EXPECT_EQ(schrot->Muni, 0u);
    // Next frame the empty shotgun gives way to the pistol, which is never tested for ammunition.
    Eingabe().aktionen[SPIELER_SCHUSS] = AKTION_GEHALTEN;
    Frame(s);
    EXPECT_EQ(s.GetAktWaffe(), 0u);
    EXPECT_EQ(pistole->aufrufe, std::vector<uint32_t>{2});

    // The weapon runs every frame; without the right to fire it sees no control.
    s.SetModus(Aktion_Alles & ~Aktion_Schiessen & ~Aktion_WaffenWechsel);
    Frame(s);
    // The 2 is left over from the frame before. The new entry is 0 although the trigger is still
    // held, because the right to fire is missing.
    EXPECT_EQ(pistole->aufrufe, (std::vector<uint32_t>{2, 0}));
    // A script's index beyond the list fires nothing.
    s.SetAktWaffe(9);
    Frame(s);
    // The list has seven weapons, so index 9 selects none. The count stays at 2, which shows that
    // the pistol was not driven in its place.
    EXPECT_EQ(pistole->aufrufe.size(), 2u);
    EXPECT_EQ(s.GetDef(), grafik.grafik->GetObjektDef("spieler_x"));
}

// The flare is driven from SPIELER_WURF and needs no chosen weapon. Its definition serves as the
// trace: it is still null after a frame in which the flare was absent, and set after one in which
// it was present.
TEST_F(SpielerTest, TheFlareIsThrownWithItsOwnControl)
{
    SpielerObjekt s(&w.welt);
    WaffeWurffackel* fackel = s.GetWurffackel();
    Eingabe().aktionen[SPIELER_WURF] = AKTION_RUNTER | AKTION_GEHALTEN;
    Frame(s);
    EXPECT_EQ(fackel->GetDef(), nullptr); // absent: never driven
    fackel->Vorhanden = true;
    Frame(s);
    EXPECT_EQ(fackel->GetDef(), grafik.grafik->GetObjektDef("wurffackel"));
}

TEST_F(SpielerTest, TheStickIsCappedAndCanFollowTheView)
{
    // The first row has length 1.414 and is cut to 1, so it must walk exactly like the second,
    // which already has length 1. The last row, at 0.5, is below the cap and keeps its half speed.
    struct Fall
    {
        float x, y;
        bool nachBlick;
        TVektor richtung;
    } const faelle[] = {
        {1.0f, 1.0f, false, {0.70710678f, 0.70710678f, 0}},
        {0.70710678f, 0.70710678f, false, {0.70710678f, 0.70710678f, 0}},
        {0.0f, 1.0f, true, {-1, 0, 0}}, // at angle 0, "up" on the stick walks along -x
        {0.5f, 0.0f, false, {0.5f, 0, 0}},
    };
    for (const Fall& f : faelle)
    {
        // A new player for each row starts at rest, so Tempo after one frame comes from that row's
        // input alone. The factor is 20 * 0.05 * 0.5477 = 0.5477, which makes the first row expect
        // about 0.387 on both axes.
        SpielerObjekt s(&w.welt);
        s.SetPosition(TVektor(10, 10, 0));
        Eingabe().ziel = TVektor(1, 0, 0);
        Eingabe().bewegung = {f.x, f.y};
        Eingabe().nachBlick = f.nachBlick;
        Frame(s, 0.05f);
        // laufTempo 20 over 0.05 s, then friction 0.3^(10 s).
        const float faktor = 20.0f * 0.05f * std::pow(0.3f, 0.5f);
        EXPECT_NEAR(s.Tempo.x, f.richtung.x * faktor, 1e-4f) << f.x << "," << f.y;
        EXPECT_NEAR(s.Tempo.y, f.richtung.y * faktor, 1e-4f) << f.x << "," << f.y;
        EXPECT_EQ(s.GetWinkel(), 0.0f);
    }
}

TEST_F(SpielerTest, TheWalkingCycleFollowsTheDirectionOfMotion)
{
    SpielerObjekt s(&w.welt);
    s.SetPosition(TVektor(10, 10, 0));
    Eingabe().ziel = TVektor(0, 1, 0); // facing +y
    Eingabe().bewegung = {0.0f, 1.0f};
    Frame(s);
    EXPECT_EQ(s.anim.sequenz, lauf);
    // The playing speed is the walking speed divided by the definition's reference speed, here 2,
    // so that the steps match the ground covered.
    EXPECT_NEAR(s.anim.geschwindigkeit, s.Tempo.y / 2.0f, 1e-5f);
    // Sideways: the side cycle at its own reference speed; to the left it plays backward.
    s.Tempo = TVektor(0, 0, 0);
    Eingabe().bewegung = {1.0f, 0.0f};
    Frame(s);
    EXPECT_EQ(s.anim.sequenz, seit);
    EXPECT_LT(s.anim.geschwindigkeit, 0.0f);
    // Standing.
    Eingabe().bewegung = {0.0f, 0.0f};
    // Letting go of the stick does not stop him at once; friction does. At 0.1 s a frame it leaves
    // 0.3 of the speed, so after ten frames about 0.000006 of it remains and the standing sequence
    // takes over.
    for (int i = 0; i < 10; ++i)
        Frame(s);
    EXPECT_EQ(s.anim.sequenz, steh);
    EXPECT_EQ(s.anim.modus, uint32_t(AnimZustand::SCHLEIFE));

    // A definition without a reference speed plays the cycle at the walking speed, not infinitely fast.
    grafik.Def("spieler_x").floats.erase("vorRefTempo");
    Eingabe().bewegung = {0.0f, 1.0f};
    Frame(s);
    EXPECT_EQ(s.anim.sequenz, lauf);
    // With the reference speed missing the divisor is in effect 1, so the playing speed equals
    // Tempo.y itself.
    EXPECT_NEAR(s.anim.geschwindigkeit, s.Tempo.y, 1e-5f);
}

// Taking away Aktion_Laufen stops movement from the stick and from speed he already had, here 3
// along x. Turning is a separate right and still follows the aim.
TEST_F(SpielerTest, WithoutWalkingThePlayerStaysButTurnsAndStandsAfterTheCycle)
{
    SpielerObjekt s(&w.welt);
    s.SetPosition(TVektor(10, 10, 0));
    s.SetModus(Aktion_Alles & ~Aktion_Laufen);
    Eingabe().ziel = TVektor(0, -1, 0);
    Eingabe().bewegung = {1.0f, 0.0f};
    s.Tempo = TVektor(3, 0, 0);
    Frame(s);
    EXPECT_EQ(s.GetPosition(), TVektor(10, 10, 0));
    EXPECT_NEAR(s.GetWinkel(), -1.5707964f, 1e-6f);
    // The walking sequence is not cut off: it remains the current one, with standing entered as
    // what follows when it has run out.
    EXPECT_EQ(s.anim.sequenz, lauf);
    EXPECT_EQ(s.anim.danach, steh);
}

TEST_F(SpielerTest, ADeadOrPausedPlayer)
{
    SpielerObjekt s(&w.welt);
    s.SetPosition(TVektor(10, 10, 0));
    s.MachAktivitaet(10.0f);
    w.welt.zeit.pausiert = true;
    Eingabe().bewegung = {1.0f, 0.0f};
    // Bewege is called directly with a full second while the world is paused. Movement and
    // animation must ignore that second, yet the activity still falls, from 10 to 2.
    EXPECT_TRUE(s.Bewege(TZeit::AusSekunden(1.0f), w.ansicht));
    EXPECT_EQ(s.Tempo, TVektor(0, 0, 0));
    EXPECT_EQ(s.anim.zeit, TZeit());
    EXPECT_NEAR(s.GetAktivitaet(), 2.0f, 1e-5f);
    w.welt.zeit.pausiert = false;
    s.Gesundheit = 0.0f;
    // The return value false tells the caller to remove the player; the paused update above
    // returned true because he was alive.
    EXPECT_FALSE(Frame(s));
}

TEST_F(SpielerTest, HealingStartsAfterThePauseAndStopsAtTheLimit)
{
    grafik.Def("spieler_x").SetZeit("heilPause", TZeit::AusSekunden(3.0f));
    grafik.Def("spieler_x").SetFloat("heilGrenze", 50.0f);
    grafik.Def("spieler_x").SetFloat("heilTempo", 5.0f);
    SpielerObjekt s(&w.welt);
    s.SetPosition(TVektor(10, 10, 0));
    s.Gesundheit = 20.0f;
    // The pause before healing counts from the last damage, so setting it to the present puts the
    // start of the three seconds here.
    s.letzterSchaden = w.welt.zeit.jetzt;
    std::vector<float> verlauf;
    for (int i = 1; i <= 20; ++i)
    {
        Frame(s, 0.5f);
        // Entry i holds the health after (i + 1) * 0.5 s. Index 5 is exactly 3.0 s and still
        // unhealed, so the pause has to be exceeded. From index 6 on each step adds 5 * 0.5 = 2.5,
        // which reaches 50 at index 17; the last two entries show the limit holding.
        verlauf.push_back(s.Gesundheit);
    }
    EXPECT_EQ(verlauf[5], 20.0f);           // 3.0 s: not yet
    EXPECT_NEAR(verlauf[6], 22.5f, 1e-4f);  // 3.5 s
    EXPECT_NEAR(verlauf[9], 30.0f, 1e-4f);  // 5.0 s: 5 per second
    EXPECT_NEAR(verlauf[19], 50.0f, 1e-4f); // held at the limit
    // A rate of 0 heals nothing and ends.
    grafik.Def("spieler_x").SetFloat("heilTempo", 0.0f);
    // letzterSchaden is left alone, so the pause is long over and the rate of 0 is the one reason
    // why nothing heals.
    s.Gesundheit = 20.0f;
    Frame(s, 0.5f);
    EXPECT_EQ(s.Gesundheit, 20.0f);
}

TEST_F(SpielerTest, CollectingRunsTheTileScriptOnceAndKeepsTheTileGone)
{
    TestSkripte skripte;
    LogMitschnitt log;
    w.tiles.tv->tiles[SAMMEL].sammelSkript = "Zaehle();\n";
    // The script text takes effect through compiling, which fills sammleEin. A changed text needs
    // this call again, as further down.
    w.tiles.tv->KompiliereSkripte();
    ASSERT_NE(w.tiles.tv->tiles[SAMMEL].sammleEin, nullptr);
    w.Fuelle(10, 10, 1, 1, 5, SAMMEL);
    w.Fuelle(11, 10, 1, 1, 6, SAMMEL);
    w.Fuelle(12, 10, 1, 1, 5, SAMMEL);
    SpielerObjekt s(&w.welt);
    // With the radius of 0.35 he covers x from 10.45 to 11.15, which touches cells 10 and 11 and
    // stays clear of 12. The tiles lie on layers 5 and 6, so collecting is not tied to one layer.
    s.SetPosition(TVektor(10.8f, 10.5f, 0)); // reaches cells 10 and 11, not 12
    Frame(s);
    EXPECT_EQ(TestSkripte::zaehler, 2);
    EXPECT_EQ(w.welt.karte.GetZelle(10, 10).tile[5], 0u);
    EXPECT_EQ(w.welt.karte.GetZelle(11, 10).tile[6], 0u);
    EXPECT_EQ(w.welt.karte.GetZelle(12, 10).tile[5], uint32_t(SAMMEL));
    // He has not moved, but the tiles were taken out of the map, so a second frame finds nothing
    // to run.
    Frame(s);
    EXPECT_EQ(TestSkripte::zaehler, 2);

    // A script that fails is reported; its tile stays collected.
    w.tiles.tv->tiles[SAMMEL].sammelSkript = "int n = 0;\nint m = 1 / n;\n";
    w.tiles.tv->KompiliereSkripte();
    s.SetPosition(TVektor(12.5f, 10.5f, 0));
    Frame(s);
    EXPECT_TRUE(log.Enthaelt("Ausführung des EinsammelSkripts für Tile 3 gescheitert."));
    EXPECT_EQ(w.welt.karte.GetZelle(12, 10).tile[5], 0u);
}

TEST_F(SpielerTest, DamagePushesCappedAndIsIgnoredWhileProtected)
{
    // The push is a tenth of the damage times the direction, limited to 8. 30 gives 3; 100 would
    // give 10 and is held to 8; 100 along a direction of length 0.6 gives 6, so the direction is
    // not normalised and the limit applies to the product. A health of 200 lets him survive the
    // hits of 100.
    struct Fall
    {
        float gesundheit, menge;
        TVektor richtung, tempo;
    } const faelle[] = {
        {100.0f, 30.0f, {1, 0, 0}, {3, 0, 0}},
        {200.0f, 100.0f, {1, 0, 0}, {8, 0, 0}},
        {200.0f, 100.0f, {0, -0.6f, 0}, {0, -6, 0}},
    };
    for (const Fall& f : faelle)
    {
        SpielerObjekt s(&w.welt);
        s.Gesundheit = f.gesundheit;
        EXPECT_EQ(s.NimmSchaden(nullptr, TVektor(0, 0, 0), f.menge, f.richtung, Schaden_Schuss, false),
                  SchadenReaktion_Blut);
        EXPECT_EQ(s.Gesundheit, f.gesundheit - f.menge);
        EXPECT_NEAR(s.Tempo.x, f.tempo.x, 1e-5f);
        EXPECT_NEAR(s.Tempo.y, f.tempo.y, 1e-5f);
        EXPECT_EQ(s.letzterSchaden, w.welt.zeit.jetzt);
    }

    SpielerObjekt s(&w.welt);
    s.SetUnverwundbarFuer(TZeit::AusSekunden(2.0f));
    EXPECT_EQ(s.NimmSchaden(nullptr, TVektor(0, 0, 0), 30.0f, TVektor(1, 0, 0), Schaden_Schuss, true),
              SchadenReaktion_Stein);
    EXPECT_EQ(s.Gesundheit, 100.0f);
    EXPECT_EQ(s.Tempo, TVektor(0, 0, 0));
    // Moves the clock exactly to the end of the protection. The hit below draws blood, so the
    // protection no longer holds at its end time itself.
    w.Schritt(2.0f);
    EXPECT_EQ(s.NimmSchaden(nullptr, TVektor(0, 0, 0), 30.0f, TVektor(1, 0, 0), Schaden_Schuss, true),
              SchadenReaktion_Blut);
}

TEST_F(SpielerTest, BloodOncePerTenthOfASecondAndTheComboOfPlayerOne)
{
    DefiniereSpielerEffekte();
    SpielerObjekt eins(&w.welt, 0);
    SpielerObjekt zwei(&w.welt, 1);
    w.welt.punkteZaehler[0].serie = 4.0f;
    w.Schritt(1.0f);
    zwei.NimmSchaden(nullptr, TVektor(0, 0, 0), 1.0f, TVektor(1, 0, 0), Schaden_Schuss, false);
    // A hit on player two must leave the combo of counter 0 standing; the hits on player one below
    // reset it.
    EXPECT_EQ(w.welt.punkteZaehler[0].serie, 4.0f);
    eins.NimmSchaden(nullptr, TVektor(0, 0, 0), 1.0f, TVektor(1, 0, 0), Schaden_Schuss, true);
    eins.NimmSchaden(nullptr, TVektor(0, 0, 0), 1.0f, TVektor(1, 0, 0), Schaden_Schuss, true);
    EXPECT_EQ(w.welt.punkteZaehler[0].serie, 0.0f);
    EXPECT_EQ(w.welt.punkteZaehler[0].letzterSchaden, w.welt.zeit.jetzt);
    // One hit is worth five effects, as the rise to 10 below shows. The second hit on eins fell at
    // the same moment and added none, nor did the one on zwei, which passed false as its last
    // argument.
    EXPECT_EQ(LaufendeEffekte(w.welt, "schmBlutKlein"), 5);
    w.Schritt(0.11f);
    eins.NimmSchaden(nullptr, TVektor(0, 0, 0), 1.0f, TVektor(1, 0, 0), Schaden_Schuss, true);
    EXPECT_EQ(LaufendeEffekte(w.welt, "schmBlutKlein"), 10);
}

// A badly hurt player leaves a blood trail, a drop at most every 0.1 s on his own clock: two hurt players drip at the
// same steps, and a player of a later world (the next story) starts his clock afresh.
TEST_F(SpielerTest, EachBadlyHurtPlayerDripsOnHisOwnClock)
{
    DefiniereSpielerEffekte();
    auto Tropfen = [](Welt& welt) { return LaufendeEffekte(welt, "schmBlutKlein"); };
    std::vector<int> zuerst;
    {
        SpielerObjekt eins(&w.welt, 0);
        SpielerObjekt zwei(&w.welt, 1);
        eins.Gesundheit = zwei.Gesundheit = 10.0f;
        for (int i = 0; i < 7; ++i)
        {
            // The world steps once and both players get the same d, so their clocks run alike.
            // Drops are due at 0.12 s and 0.24 s, the first steps more than 0.1 s after the start
            // and after the last drop, and the count rises by two each time.
            const TZeit d = w.Schritt(0.04f);
            eins.Bewege(d, w.ansicht);
            zwei.Bewege(d, w.ansicht);
            zuerst.push_back(Tropfen(w.welt));
        }
    }
    EXPECT_EQ(zuerst, (std::vector<int>{0, 0, 2, 2, 2, 4, 4}));

    // The last drop came one step ago.
    TestWelt spaeter{20, 20};
    // A clock shared between players would let the drop from the first world shift this one. The
    // first drop must again fall in the third step, at 0.12 s.
    SpielerObjekt neu(&spaeter.welt, 0);
    neu.Gesundheit = 10.0f;
    std::vector<int> danach;
    for (int i = 0; i < 4; ++i)
    {
        neu.Bewege(spaeter.Schritt(0.04f), spaeter.ansicht);
        danach.push_back(Tropfen(spaeter.welt));
    }
    EXPECT_EQ(danach, (std::vector<int>{0, 0, 1, 1}));
}

TEST_F(SpielerTest, TheKillingHitReactsOnceAndTheNextUpdateRemovesThePlayer)
{
    DefiniereSpielerEffekte();
    SpielerObjekt s(&w.welt);
    BasisObjekt taeter(&w.welt);
    int tode = 0;
    // The handler counts the deaths and checks who died by whose hand. It captures local variables
    // by reference, so the signal may be raised only while this test runs.
    w.welt.signale.MonsterGestorben.connect([&](MonsterObjekt* o, BasisObjekt* t) {
        EXPECT_EQ(o, &s);
        EXPECT_EQ(t, &taeter);
        ++tode;
    });
    s.Gesundheit = 10.0f;
    EXPECT_EQ(s.NimmSchaden(&taeter, TVektor(0, 0, 0), 20.0f, TVektor(-1, 0, 0), Schaden_Schuss, false),
              SchadenReaktion_Blut);
    // The first hit took 20 from a health of 10. He still exists, as removal waits for the next
    // update, so a further hit can reach him; it must answer like stone and raise no second death.
    EXPECT_EQ(s.NimmSchaden(&taeter, TVektor(0, 0, 0), 20.0f, TVektor(-1, 0, 0), Schaden_Schuss, false),
              SchadenReaktion_Stein);
    EXPECT_EQ(tode, 1);
    EXPECT_EQ(LaufendeEffekte(w.welt, "schmSpieler1"), 1); // pushed backward
    EXPECT_EQ(LaufendeEffekte(w.welt, "schmSpieler2"), 0);
    EXPECT_FALSE(Frame(s));

    // In a scripted scene (no walking) the player falls without the reaction.
    SpielerObjekt szene(&w.welt);
    // Aktion_Drehen alone leaves out Aktion_Laufen, which marks the scripted scene. The 200 damage
    // kills him, but tode stays at 1 because the signal is not sent either.
    szene.SetModus(Aktion_Drehen);
    szene.NimmSchaden(&taeter, TVektor(0, 0, 0), 200.0f, TVektor(1, 0, 0), Schaden_Schuss, false);
    EXPECT_EQ(tode, 1);
    EXPECT_FALSE(Frame(szene));
}

TEST_F(SpielerTest, TheEditorMovesThePlayerToAnotherSlot)
{
    SpielerObjekt s(&w.welt);
    EigenschaftsListe liste;
    s.GetEigenschaften(liste);
    // The test relies on the order of the list: the slot is the last entry and "Sterbefilm" the
    // one before. The cast gives nullptr if the last entry is of another type.
    const auto* id = dynamic_cast<const ObjektIntEigenschaft*>(liste.eintraege.back());
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(id->name, "Spieler-ID");
    EXPECT_TRUE(id->hatMin && id->hatMax);
    EXPECT_EQ(id->min, 0);
    EXPECT_EQ(id->max, 10);
    EXPECT_EQ(liste.eintraege[liste.eintraege.size() - 2]->name, "Sterbefilm");

    // Setting the number moves him: the old slot is emptied, the new one filled, and his points go
    // to the new index. The 10 set further down is held to 3, the last slot.
    s.SetEigenschaft(ObjektIntEigenschaft("Spieler-ID", &s, 2, false));
    EXPECT_EQ(w.welt.spieler[0], nullptr);
    EXPECT_EQ(w.welt.spieler[2], &s);
    EXPECT_EQ(s.GetPunkteZielSpieler(), 2);
    s.SetEigenschaft(ObjektIntEigenschaft("Spieler-ID", &s, 10, false));
    EXPECT_EQ(s.GetSpielerIndex(), 3u);
    EXPECT_EQ(w.welt.spieler[3], &s);
}

// The source gets values unlike those of a new player, so a field the copy failed to take would
// show its default. Equipment, flashlight, colour and SpielerWerte must stay behind.
TEST_F(SpielerTest, ACopyTakesChoiceAndStateButNotEquipment)
{
    SpielerObjekt s(&w.welt, 1);
    s.GetWaffen()[2]->Vorhanden = true;
    s.GetWaffen()[2]->Muni = 40;
    s.SetAktWaffe(2);
    s.SetModus(Aktion_Drehen | Aktion_Laufen);
    s.GibTaschenlampe(true);
    s.MitSpielerFarbe = true;
    s.SpielerWerte.Set<float>("punkte", 3.0f);
    s.letzterSchaden = TZeit(123);
    s.trefferWucht = 0.7f;
    s.geschuetztBis = TZeit(456);
    s.anim.SetAnim(seit, AnimZustand::HALTEN);

    BasisObjekt* kopie = ObjekteHelfer::ErstelleKopieVon(s);
    auto* k = dynamic_cast<SpielerObjekt*>(kopie);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->GetSpielerIndex(), 1u);
    EXPECT_EQ(k->GetAktWaffe(), 2u);
    EXPECT_EQ(k->GetModus(), uint32_t(Aktion_Drehen | Aktion_Laufen));
    EXPECT_EQ(k->letzterSchaden, TZeit(123));
    EXPECT_EQ(k->trefferWucht, 0.7f);
    EXPECT_EQ(k->geschuetztBis, TZeit(456));
    EXPECT_EQ(k->anim.sequenz, seit);
    EXPECT_EQ(k->anim.modus, uint32_t(AnimZustand::HALTEN));
    EXPECT_FALSE(k->GetWaffen()[2]->Vorhanden);
    EXPECT_EQ(k->GetDef(), grafik.grafik->GetObjektDef("spieler_x")); // the copy's own weapon is absent
    EXPECT_FALSE(k->HatTaschenlampe());
    EXPECT_FALSE(k->MitSpielerFarbe);
    EXPECT_EQ(k->SpielerWerte.FindeKnoten("punkte"), nullptr);
    // The copy belongs to the test, which has to delete it.
    delete kopie;
}

TEST_F(SpielerTest, TheFlashlightShinesInTheLightPass)
{
    SpielerObjekt s(&w.welt);
    s.SetPosition(TVektor(4, 5, 0));
    ZeichenDurchgang licht(1.0f, ZeichenDurchgang::LICHTER, TVektor(0, 0, 0));
    s.Zeichne(licht);
    // The same pass is used for both drawings and collects lights, so it must be empty here for
    // the later count of 1 to stand for the flashlight alone.
    EXPECT_TRUE(licht.lichter.empty());
    s.GibTaschenlampe(true);
    s.Zeichne(licht);
    ASSERT_EQ(licht.lichter.size(), 1u);
    EXPECT_EQ(licht.lichter[0].position, TVektor(4, 5, 0.6f));
    EXPECT_EQ(licht.lichter[0].richtung, s.lampenRichtung);
    EXPECT_EQ(licht.lichter[0].farbe, TVektor(2.4f, 2.2f, 2.0f));
    EXPECT_EQ(licht.lichter[0].kegel, TVektor(10.0f, 0.3f, 0.5f));
    EXPECT_EQ(licht.lichter[0].schatten, 1);
}

// A level's script may hang a platform on the player whose area holds him (it was placed on his spot). Turning to his
// aim and walking, he goes exactly as his twin without one, the platform stays on him and what lies on it rides along:
// the platform never carries the one who carries it.
TEST_F(SpielerTest, APlatformHungOnHimAroundHimselfNeverCarriesHim)
{
    SpielerObjekt s(&w.welt, 0), zwilling(&w.welt, 1);
    s.SetPosition(TVektor(14, 13, 0));
    zwilling.SetPosition(TVektor(5, 5, 0));
    BasisObjekt* q = plattformtest::HaengePlattformAn(s, 6, 6);
    auto* kiste = new BasisObjekt(&w.welt);
    kiste->SetPosition(TVektor(15.5f, 13.5f, 0));
    // Taken before the first step and compared after each one. He faces along angle 0, so the
    // crate starts at (1.5, 0.5) in his frame.
    const TVektor kisteAufIhm = plattformtest::ImTraeger(s, *kiste);
    struct Schritt
    {
        TVektor ziel;
        float x, y;
    };
    // Turns on the spot to aims all round, then walks while he turns.
    const Schritt schritte[] = {{{0, -1, 0}, 0, 0},  {{-1, 0, 0}, 0, 0}, {{0, 1, 0}, 0, 0},   {{1, 1, 0}, 0, 0},
                                {{-1, -1, 0}, 0, 0}, {{1, 0, 0}, 1, 0},  {{0, 1, 0}, 0, 1},   {{-1, 1, 0}, -1, 0},
                                {{1, -2, 0}, 0, -1}, {{2, 1, 0}, 1, 1},  {{-1, 0, 0}, -1, -1}};
    float gedreht = 0.0f, gegangen = 0.0f;
    for (const Schritt& schritt : schritte)
    {
        const TVektor vorher = s.GetPosition(), zwillingVorher = zwilling.GetPosition();
        const float winkelVorher = s.GetWinkel();
        // The two players read separate input slots, 0 and 1, so the same step is written to both.
        for (int i : {0, 1})
        {
            Eingabe(i).ziel = schritt.ziel;
            Eingabe(i).bewegung = {schritt.x, schritt.y};
        }
        Frame(s);
        // The twin gets the same 0.1 s that Frame gives s, otherwise their paths could not be
        // compared.
        zwilling.Bewege(TZeit::AusSekunden(0.1f), w.ansicht);
        // Summing absolute turns keeps left and right from cancelling out. The aims listed add up
        // to about 20.4 radians, well over the 6 asked for below, so the comparison cannot pass
        // with a player who stood still.
        gedreht += std::fabs(WinkelDiff(winkelVorher, s.GetWinkel()));
        gegangen += std::hypot(s.GetPosition().x - vorher.x, s.GetPosition().y - vorher.y);
        // WinkelDiff is used instead of a plain subtraction because an aim along -x may come out
        // as plus or minus pi, which is the same direction.
        EXPECT_NEAR(WinkelDiff(std::atan2(schritt.ziel.y, schritt.ziel.x), s.GetWinkel()), 0.0f, 1e-5f);
        EXPECT_EQ(s.GetWinkel(), zwilling.GetWinkel());
        const TVektor weg = s.GetPosition() - vorher, zwillingsWeg = zwilling.GetPosition() - zwillingVorher;
        // The angles must match exactly, but the paths only closely: the two stand at different
        // coordinates, where float positions round differently.
        EXPECT_NEAR(weg.x, zwillingsWeg.x, 1e-4f);
        EXPECT_NEAR(weg.y, zwillingsWeg.y, 1e-4f);
        // The platform was hung on his own spot, so in his frame it must remain at the origin
        // however he turns and walks.
        ErwarteNahe(plattformtest::ImTraeger(s, *q), 0, 0);
        plattformtest::ErwarteStarr(kisteAufIhm, plattformtest::ImTraeger(s, *kiste), "the crate on the platform");
    }
    // He did turn and walk.
    EXPECT_GT(gedreht, 6.0f);
    EXPECT_GT(gegangen, 0.25f);
}
}
