// SkriptObjekteTest.cpp -- scripts create, destroy, attach, find, cast and equip objects of a small world.
#include <gtest/gtest.h>

#include <algorithm>

#include "Geschosse/FlammenwerferSchussObjekt.h"
#include "Geschosse/LichtGranateObjekt.h"
#include "Objekte/GeraeuschKomponente.h"
#include "Objekte/PartikelKomponente.h"
#include "SkriptWeltHilfe.h"
#include "Welt/MonsterTestHilfe.h"
#include "WeltTestHilfe.h"

using namespace Logik;
using namespace WeltTest;

namespace
{
// The whole log line for a failed search by name. Tests compare complete lines, so the prefix and
// the punctuation count as well as the name.
const std::string kNichtGefunden = "?SkriptHelfer::FindeObjektAnhandId( \"%s\"): Objekt nicht gefunden";

std::string NichtGefunden(const std::string& name)
{
    // replace() changes the string in place, so it works on a copy and the shared constant keeps
    // its placeholder for the next call.
    std::string zeile = kNichtGefunden;
    // The 2 is the length of the placeholder itself: the two characters are cut out and the name,
    // of whatever length, goes in. For "weg" the line reads ...FindeObjektAnhandId( "weg"): Objekt
    // nicht gefunden.
    return zeile.replace(zeile.find("%s"), 2, name);
}

class SkriptObjekteTest : public SkriptWeltTest
{
protected:
    // Order matters here: the crate is created first and gets id 0, the creature gets id 1, and
    // the scripts below use these numbers directly. Whatever a test creates next starts at id 2.
    // An object added before or between these two would shift the ids in nearly every test.
    void SetUp() override
    {
        // Has to come first, since the objects below are created in the world that the base class
        // provides.
        SkriptWeltTest::SetUp();
        kiste = new BasisObjekt(welt.get());
        kiste->SetEigename("kiste");
        kiste->SetPosition(TVektor(2, 2, 0));
        zombie = new TestMonster(welt.get(), TVektor(5, 5, 0));
        zombie->SetEigename("zombie");
        // Several tests compare the whole log with an exact list, so nothing written during the
        // setup may remain in it.
        log.zeilen.clear();
    }

    // Plain pointers to objects that live in welt. A test whose script destroys one of them asks
    // the world by name or id afterwards and leaves the pointer alone.
    BasisObjekt* kiste = nullptr;
    TestMonster* zombie = nullptr;
};

// Covers both overloads, with and without a name. Neither call passes a flag, yet the new object
// is expected to carry Objekt_IstAllzeitAktiv.
TEST_F(SkriptObjekteTest, ErstelleObjektNachKlassennamenImmerAktiv)
{
    // The script cannot raise a test failure itself, so it reports through state: if one of the
    // names is wrong it turns the first object to -1, and the check for 1.5 below fails.
    ASSERT_EQ(Lauf("BasisObjekt@ o = ErstelleObjekt(\"Basis\", \"neu\", TVektor(30, 40, 1), 1.5f);\n"
                   "BasisObjekt@ p = ErstelleObjekt(\"Basis\", TVektor(7, 8, 0), 0);\n"
                   "if (o.GetEigename() != \"neu\" || p.GetEigename() != \"\") o.SetWinkel(-1);"),
              AngelScript::asEXECUTION_FINISHED);
    BasisObjekt* neu = welt->FindeObjekt("neu");
    ASSERT_NE(neu, nullptr);
    EXPECT_EQ(neu->GetPosition(), TVektor(30, 40, 1));
    EXPECT_FLOAT_EQ(neu->GetWinkel(), 1.5f);
    EXPECT_TRUE(neu->GetFlags() & Objekt_IstAllzeitAktiv);
    // The second object has no name to search for, so it is fetched by id: 0 and 1 come from
    // SetUp, 2 is the object "neu", 3 is this one.
    BasisObjekt* p = welt->GetObjekt(3);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetPosition(), TVektor(7, 8, 0));

    // Far outside the view it is still updated.
    welt->Bewege(Ansicht(0, 0, 5, 5));
    // The view covers 5 by 5 from the origin while the object stands at (30, 40), so only the flag
    // can have kept it active.
    EXPECT_TRUE(neu->IstAktiv());
}

TEST_F(SkriptObjekteTest, UnbekannteKlasseEndetDenLaufMitDerMeldungDerFabrik)
{
    EXPECT_EQ(Lauf("ErstelleObjekt(\"Gibtsnicht\", TVektor(1, 1, 0), 0);"), AngelScript::asEXECUTION_EXCEPTION);
    EXPECT_EQ(ausnahme, "Unbekannte Objektklasse.");
    // Id 2 is the next one after the two from SetUp; null there shows that the failed call left no
    // half-made object in the world.
    EXPECT_EQ(welt->GetObjekt(2), nullptr);
}

TEST_F(SkriptObjekteTest, VernichtenSofortSpaeterUndNachName)
{
    // Checks inside a script write a number to "fehler", and a later failure overwrites an earlier
    // one. The immediate form removes the crate before the next statement, so id 0 is already
    // null. The deferred form, asked for twice on purpose, leaves the creature findable until the
    // run is over. Destroying null is accepted and does not end the run.
    ASSERT_EQ(Lauf("BasisObjekt@ k = FindeObjekt(\"kiste\");\n"
                   "VernichteObjekt(k);\n"
                   "if (FindeObjekt(0) !is null) SetProfilFloat(\"fehler\", 1);\n"
                   "VernichteObjekt(null);\n"
                   "VernichteObjektSpaeter(FindeObjekt(1));\n"
                   "VernichteObjektSpaeter(FindeObjekt(1));\n"
                   "if (FindeObjekt(1) is null) SetProfilFloat(\"fehler\", 2);\n"
                   "VernichteObjekt(\"weg\");"),
              AngelScript::asEXECUTION_FINISHED);
    EXPECT_EQ(LevelWert("fehler"), 0.0f);
    EXPECT_EQ(welt->FindeObjekt("kiste"), nullptr);
    // Exactly one line: the unknown name. The null handle, the repeated deferred request and the
    // search for the vacated id 0 all stay silent.
    EXPECT_EQ(log.zeilen, std::vector<std::string>{NichtGefunden("weg")});
    // The deferred destruction is carried out by this update, not by the end of the script.
    welt->Bewege(Ansicht(0, 0, 10, 10));
    EXPECT_EQ(welt->GetObjekt(1), nullptr);
}

// During the update a script destroys an object later in the walk, and then its own: both leave the game at once
// (no further update, name, query or hit), and their memory goes only at the end of the update.
TEST_F(SkriptObjekteTest, VernichtetImUpdateIstSofortAusDemSpielUndGehtAmEnde)
{
    Protokoll p;
    // The creation order taeter, opfer, letzter gives rising ids and so the order of the walk: the
    // victim's turn is still to come when the culprit's script runs, and the last object shows
    // that the walk goes on.
    auto* taeter = new ProtokollObjekt(welt.get(), &p, "taeter", Objekt_IstAllzeitAktiv);
    taeter->SetEigename("taeter");
    auto* opfer = new TestMonster(welt.get(), TVektor(8, 2, 0));
    opfer->SetEigename("opfer");
    // Always active, so that a missing update later can only come from the destruction and not
    // from the view.
    opfer->SetFlags(opfer->GetFlags() | Objekt_IstAllzeitAktiv);
    opfer->AddKomponente(new ProtokollKomponente(&p, "opfer"), -1);
    auto* letzter = new ProtokollObjekt(welt.get(), &p, "letzter", Objekt_IstAllzeitAktiv);
    // Kept in advance because a destroyed object answers -1 for its id, and the checks below still
    // need the old numbers.
    const int taeterId = taeter->GetId(), opferId = opfer->GetId();
    ASSERT_LT(taeterId, opferId);
    ASSERT_LT(opferId, letzter->GetId());
    // A shot along y = 2 hits the victim while it is in the game.
    auto schuss = [&] {
        Treffer t;
        // The segment starts at x = 6 and runs 4 to the right, so it ends at x = 10 and crosses
        // the victim at x = 8.
        welt->TesteStrecke(t, TVektor(6, 2, 0), TVektor(4, 0, 0), Schuss, 99, -1, -1);
        return t;
    };
    // The counter-check: the same shot must hit now, or the miss expected after the destruction
    // would prove nothing.
    ASSERT_EQ(schuss().objekt, opfer);

    // The victim is destroyed first and the script's own object second; the order in which their
    // memory goes, checked at the end, follows from this.
    taeter->SetDauerSkript("VernichteObjekt(\"opfer\");\nVernichteObjekt(obj);\nreturn 0;");
    int geprueft = 0;
    // The hook runs inside the culprit's own update, between the script and the next object's
    // turn. That is the only moment when both objects are out of the game but still in memory.
    taeter->beimBewegen = [&] {
        // Right after the script, still inside the walk.
        p.push_back("nach dem Skript");
        for (const char* name : {"taeter", "opfer"})
            EXPECT_EQ(welt->FindeObjekt(name), nullptr) << name;
        EXPECT_EQ(welt->GetObjekt(taeterId), nullptr);
        EXPECT_EQ(welt->GetObjekt(opferId), nullptr);
        std::vector<BasisObjekt*> objekte;
        welt->SammleObjekteImRechteck(objekte, TVektor(-100, -100, 0), TVektor(100, 100, 0), "");
        // Only the pointers are compared. The rectangle reaches from -100 to 100 on both axes, so
        // position cannot be the reason for an absence.
        EXPECT_EQ(std::count(objekte.begin(), objekte.end(), opfer), 0);
        EXPECT_EQ(std::count(objekte.begin(), objekte.end(), taeter), 0);
        std::vector<MonsterObjekt*> monster;
        welt->SammleMonsterImKreis(2.0f, monster, TVektor(8, 2, 0), 99, 0xFFFFFFFFu);
        EXPECT_TRUE(monster.empty());
        const Treffer t = schuss();
        EXPECT_EQ(t.objekt, nullptr);
        // A fraction of 1 means that the segment was travelled to its end: nothing else stands in
        // the way either.
        EXPECT_EQ(t.anteil, 1.0f);
        // Reading the two objects here is allowed only because their memory is kept until the
        // update ends; after Bewege returns, neither pointer may be used.
        EXPECT_TRUE(opfer->IstVernichtet() && taeter->IstVernichtet());
        EXPECT_EQ(opfer->GetId(), -1);
        ++geprueft;
        return true;
    };
    // Drops the entries from the setup, so that the protocol starts with the update under test.
    p.clear();
    welt->Bewege(Ansicht(0, 0, 10, 10));
    // Without this count the test would pass even if the hook, and with it every check inside it,
    // had never run.
    ASSERT_EQ(geprueft, 1);
    // The victim's components ran no update; both went after the last object's update, in the order asked.
    Protokoll wichtig;
    // Keeps only updates, removals and the marker from the hook; other notices that the protocol
    // objects write would make the expected list depend on details not tested here.
    for (const std::string& zeile : p)
        if (zeile.find(":bewege") != std::string::npos || zeile.find(":weg") != std::string::npos ||
            zeile == "nach dem Skript")
            wichtig.push_back(zeile);
    // The list has no "opfer:bewege", although the victim was always active and its turn came
    // after the script. Both ":weg" entries stand behind "letzter:bewege", the victim before the
    // culprit.
    EXPECT_EQ(wichtig, (Protokoll{"taeter:bewege", "nach dem Skript", "letzter:bewege", "opfer:weg", "taeter:weg"}));
    // Their ids are free again.
    EXPECT_EQ(welt->GetRegistrierNummer(taeterId), 0u);
    // A second update shows that nothing of the two is left in the walk: only the last object
    // still reports.
    p.clear();
    welt->Bewege(Ansicht(0, 0, 10, 10));
    EXPECT_EQ(p, Protokoll{"letzter:bewege"});
    // The last object outlives this function together with the world, while the protocol is a
    // local variable. Unhooking it keeps its destructor from writing into a protocol that is gone.
    letzter->protokoll = nullptr;
}

// The script's own object ends its update with the script: its components do not run, and nothing but the walk
// holds it any more.
TEST_F(SkriptObjekteTest, EinObjektDasSichImEigenenSkriptVernichtetHoertAufUndGehtAmEndeDesUpdates)
{
    Protokoll p;
    auto* o = new BasisObjekt(welt.get(), Objekt_IstAllzeitAktiv);
    o->AddKomponente(new ProtokollKomponente(&p, "selbst"), -1);
    o->SetDauerSkript("VernichteObjekt(obj);\nreturn 0;");
    auto* danach = new ProtokollObjekt(welt.get(), &p, "danach", Objekt_IstAllzeitAktiv);
    // Creating the objects may already have left entries; only those of the two updates count.
    p.clear();
    welt->Bewege(Ansicht(0, 0, 10, 10));
    // The second update would reveal a repeated removal or a late update of the destroyed object.
    welt->Bewege(Ansicht(0, 0, 10, 10));
    // There is no "selbst:bewege" at all. The component reports the loss of its world and then its
    // own end, both before the next object's first update; "danach" then appears once per update.
    EXPECT_EQ(p, (Protokoll{"selbst:keine welt", "selbst:weg", "danach:bewege", "danach:bewege"}));
    // As in the test before: the object lives on with the world, the protocol does not.
    danach->protokoll = nullptr;
}

TEST_F(SkriptObjekteTest, AnhaengenUndAbkoppeln)
{
    ASSERT_EQ(Lauf("HaengeAn(FindeObjekt(\"kiste\"), FindeObjekt(\"zombie\"));"), AngelScript::asEXECUTION_FINISHED);
    EXPECT_EQ(kiste->GetVater(), zombie);
    // Attaching leaves the child's position as it was; it is not moved to the parent or converted.
    EXPECT_EQ(kiste->GetPosition(), TVektor(2, 2, 0));
    // An index past the last child gives null instead of ending the run, so a script may probe for
    // the end of the list.
    ASSERT_EQ(Lauf("if (GetKinderAnzahl(FindeObjekt(\"zombie\")) != 1 || GetKind(FindeObjekt(\"zombie\"), 0) !is "
                   "FindeObjekt(0) || GetKind(FindeObjekt(\"zombie\"), 1) !is null) SetProfilFloat(\"fehler\", 1);\n"
                   "KoppleAb(\"kiste\");"),
              AngelScript::asEXECUTION_FINISHED);
    EXPECT_EQ(LevelWert("fehler"), 0.0f);
    EXPECT_EQ(kiste->GetVater(), nullptr);

    // By name: each unknown name is logged; an unknown parent detaches.
    kiste->SetVater(zombie);
    // The crate hangs on the creature before the first call, so the unknown parent has something
    // to undo. In the second call only the child is unknown, which logs one line and changes
    // nothing here.
    ASSERT_EQ(Lauf("HaengeAn(\"kiste\", \"niemand\");\nHaengeAn(\"keiner\", \"zombie\");"),
              AngelScript::asEXECUTION_FINISHED);
    EXPECT_EQ(kiste->GetVater(), nullptr);
    EXPECT_EQ(log.zeilen, (std::vector<std::string>{NichtGefunden("niemand"), NichtGefunden("keiner")}));
}

TEST_F(SkriptObjekteTest, EinKreisAusVaetern)
{
    kiste->SetVater(zombie);
    // Two ways to close a circle: the parent is hung on its own child, then an object on itself.
    // Both are refused with a log line, and the run goes on.
    ASSERT_EQ(Lauf("HaengeAn(FindeObjekt(\"zombie\"), FindeObjekt(\"kiste\"));\n"
                   "HaengeAn(FindeObjekt(\"kiste\"), FindeObjekt(\"kiste\"));"),
              AngelScript::asEXECUTION_FINISHED);
    // The refusal leaves the existing link alone: the crate keeps the parent it had, even after
    // the attempt to hang it on itself.
    EXPECT_EQ(zombie->GetVater(), nullptr);
    EXPECT_EQ(kiste->GetVater(), zombie);
    ASSERT_EQ(log.zeilen.size(), 2u);
    // rfind with position 0 tests whether the line starts with this text. The rest, which names
    // the place in the script, is left open.
    EXPECT_EQ(log.zeilen[0].rfind("?SkriptHelfer::HaengeAn(): Objekt 1 kann nicht an Objekt 0 hängen, es wäre sein "
                                  "eigener Vorfahre (Skript in ",
                                  0),
              0u)
        << log.zeilen[0];
}

// A chain past its bound is refused, by handle and by name, with a line that names the script and its level; the object
// stays as it was.
TEST_F(SkriptObjekteTest, EineZuLangeKetteWirdMitSkriptUndLevelAbgewiesen)
{
    // The level's name is part of the expected log line, so it is set before the script runs.
    welt->name = "TXT_KETTE";
    BasisObjekt* ende = kiste;
    // Counting starts at 1 because the crate is already the first link. With the bound of 64 the
    // loop adds 63 objects, ids 2 to 64, and "ende" is the 64th and lowest link. The chain is
    // exactly full, and one more object would make it 65.
    for (unsigned i = 1; i < BasisObjekt::MaxKette; ++i)
    {
        auto* o = new BasisObjekt(welt.get());
        o->SetVater(ende);
        ende = o;
    }
    ende->SetEigename("ende");
    ende->GetVater()->SetEigename("davor");
    ASSERT_EQ(Lauf("HaengeAn(\"zombie\", \"ende\");\n"
                   "HaengeAn(FindeObjekt(\"zombie\"), FindeObjekt(\"ende\"));"),
              AngelScript::asEXECUTION_FINISHED);
    EXPECT_EQ(zombie->GetVater(), nullptr);
    // The refused object must not appear on the parent's side either, or the two directions of the
    // link would disagree.
    EXPECT_TRUE(ende->GetKinder().empty());
    ASSERT_EQ(log.zeilen.size(), 2u);
    // The call by name and the call by handle must give the same message, so both lines pass the
    // same checks.
    for (const std::string& zeile : log.zeilen)
    {
        EXPECT_EQ(zeile.rfind("?SkriptHelfer::HaengeAn(): Objekt 1 kann nicht an Objekt " +
                                  std::to_string(ende->GetId()) +
                                  " hängen, die Kette angehängter Objekte wäre länger als 64 (Skript in Sektion ",
                              0),
                  0u)
            << zeile;
        EXPECT_NE(zeile.find("Level \"TXT_KETTE\")"), std::string::npos) << zeile;
    }
    // One object further up, it hangs.
    ASSERT_EQ(Lauf("HaengeAn(\"zombie\", \"davor\");"), AngelScript::asEXECUTION_FINISHED);
    EXPECT_EQ(zombie->GetVater(), ende->GetVater());
}

TEST_F(SkriptObjekteTest, CastsInBeideRichtungen)
{
    // Up: implicitly, wherever a BasisObjekt@ is expected. Down: only through the casts.
    ASSERT_EQ(Lauf("MonsterObjekt@ m = FindeMonster(\"zombie\");\n"
                   "BasisObjekt@ b = m;\n"
                   "if (b is null || CastZuMonster(b) !is m || b.GetId() != 1) SetProfilFloat(\"fehler\", 1);\n"
                   "if (CastZuMonster(FindeObjekt(\"kiste\")) !is null || CastZuMonster(null) !is null) "
                   "SetProfilFloat(\"fehler\", 2);\n"
                   "if (GetKinderAnzahl(m) != 0) SetProfilFloat(\"fehler\", 3);"),
              AngelScript::asEXECUTION_FINISHED);
    EXPECT_EQ(LevelWert("fehler"), 0.0f);
    EXPECT_TRUE(Baut("void f() { BasisObjekt@ b = FindeMonster(1); }"));
    // Clears what the builds before may have written, so that the first matching line belongs to
    // the failing build below.
    log.zeilen.clear();
    EXPECT_FALSE(Baut("void f() { MonsterObjekt@ m = FindeObjekt(1); }"));
    EXPECT_EQ(Zeilen("!  Can't implicitly convert").at(0),
              "!  Can't implicitly convert from 'BasisObjekt@&' to 'MonsterObjekt@&'.");
}

TEST_F(SkriptObjekteTest, SucheNachIdUndNameMitIhrenZeilen)
{
    // Searches by id that find nothing are silent, even for 0xFFFFFFFF, while a search by an
    // unknown name logs a line. GetPos answers an unknown name with (-100, -100, 0) and logs as
    // well, which accounts for the first of the three expected lines.
    ASSERT_EQ(Lauf("if (FindeObjekt(1) !is FindeMonster(1) || FindeObjekt(2) !is null || FindeObjekt(0xFFFFFFFF) !is "
                   "null) SetProfilFloat(\"fehler\", 1);\n"
                   "if (FindeMonster(0) !is null || FindeMonster(\"kiste\") !is null) SetProfilFloat(\"fehler\", 2);\n"
                   "if (FindeMonster(\"zombie\") is null || FindeObjekt(\"zombie\").GetId() != 1) "
                   "SetProfilFloat(\"fehler\", 3);\n"
                   "TVektor p = GetPos(\"kiste\");\n"
                   "TVektor q = GetPos(\"nirgends\");\n"
                   "if (p.x != 2 || q.x != -100 || q.y != -100 || q.z != 0) SetProfilFloat(\"fehler\", 4);\n"
                   "FindeObjekt(\"niemand\");\n"
                   "FindeMonster(\"keiner\");"),
              AngelScript::asEXECUTION_FINISHED);
    EXPECT_EQ(LevelWert("fehler"), 0.0f);
    // A found object of another class gives null without a line.
    EXPECT_EQ(log.zeilen,
              (std::vector<std::string>{NichtGefunden("nirgends"), NichtGefunden("niemand"), NichtGefunden("keiner")}));
}

TEST_F(SkriptObjekteTest, MethodenDerGemeinsamenSaetze)
{
    // Starts with one flag that the script will clear and one that it sets again, so that setting
    // is shown to add to the flags and clearing to touch only the flag named.
    kiste->SetFlags(Objekt_IstLebendig | Objekt_IstAllzeitAktiv);
    // A target player that was never set reads as 0xFFFFFFFF in the script. The creature's health
    // is set to 5 before it takes 3 damage, which leaves the 2 checked at the end.
    ASSERT_EQ(Lauf("BasisObjekt@ k = FindeObjekt(\"kiste\");\n"
                   "k.SetFlag(Objekt_KannBrennen | Objekt_IstAllzeitAktiv, true);\n"
                   "k.SetFlag(Objekt_IstLebendig, false);\n"
                   "k.SetPosition(TVektor(4, 4, 0));\n"
                   "k.SetWinkel(0.5f);\n"
                   "k.SetEigename(\"truhe\");\n"
                   "if (k.GetPunkteZielSpieler() != 0xFFFFFFFF) SetProfilFloat(\"fehler\", 1);\n"
                   "k.SetPunkteZielSpieler(2);\n"
                   "MonsterObjekt@ m = FindeMonster(\"zombie\");\n"
                   "m.SetGesundheit(5);\n"
                   "m.SetMaxGesundheit(50);\n"
                   "m.SetTeam(7);\n"
                   "if (m.GetGesundheit() != 5 || m.GetMaxGesundheit() != 50 || m.GetTeam() != 7) "
                   "SetProfilFloat(\"fehler\", 2);\n"
                   "if (m.NimmSchaden(k, TVektor(5, 5, 0), 3, TVektor(1, 0, 0), 2, false) != SchadenReaktion_Blut) "
                   "SetProfilFloat(\"fehler\", 3);"),
              AngelScript::asEXECUTION_FINISHED);
    EXPECT_EQ(LevelWert("fehler"), 0.0f);
    // IstLebendig and IstAllzeitAktiv, plus KannBrennen, minus IstLebendig: exactly these two
    // remain.
    EXPECT_EQ(kiste->GetFlags(), uint32_t(Objekt_KannBrennen | Objekt_IstAllzeitAktiv));
    EXPECT_EQ(kiste->GetPosition(), TVektor(4, 4, 0));
    EXPECT_FLOAT_EQ(kiste->GetWinkel(), 0.5f);
    // Renaming takes effect in the search at once: the new name finds the object and the old one
    // no longer does.
    EXPECT_EQ(welt->FindeObjekt("truhe"), kiste);
    EXPECT_EQ(welt->FindeObjekt("kiste"), nullptr);
    EXPECT_EQ(kiste->GetPunkteZielSpieler(), 2);
    // The virtual damage operation reached the creature's own class.
    ASSERT_EQ(zombie->schaeden.size(), 1u);
    EXPECT_EQ(zombie->schaeden[0].taeter, kiste);
    EXPECT_EQ(zombie->schaeden[0].art, 2u);
    EXPECT_FLOAT_EQ(zombie->Gesundheit, 2.0f);
    EXPECT_FLOAT_EQ(zombie->MaxGesundheit, 50.0f);
}

TEST_F(SkriptObjekteTest, KomponentenHinzufuegenUndFinden)
{
    // Particle components are numbered in the order they were added, and carriers may be given by
    // handle or by name. An index past the end and a null carrier both give null.
    ASSERT_EQ(Lauf(
                  "BasisObjekt@ k = FindeObjekt(\"kiste\");\n"
                  "PartikelKomponente@ a = AddPartikelKomp(k);\n"
                  "PartikelKomponente@ b = AddPartikelKomp(k);\n"
                  "b.SetEffekt(\"funken\");\n"
                  "b.SetAktiv(false);\n"
                  "if (GetPartikelKomp(k, 0) !is a || GetPartikelKomp(\"kiste\", 1) !is b || GetPartikelKomp(k, 2) !is "
                  "null || GetPartikelKomp(null, 0) !is null) SetProfilFloat(\"fehler\", 1);\n"
                  "if (b.IstAktiv() || !a.IstAktiv()) SetProfilFloat(\"fehler\", 2);"),
              AngelScript::asEXECUTION_FINISHED);
    EXPECT_EQ(LevelWert("fehler"), 0.0f);
    auto* b = dynamic_cast<PartikelKomponente*>(kiste->GetKomponente(1));
    ASSERT_NE(dynamic_cast<PartikelKomponente*>(kiste->GetKomponente(0)), nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetTraeger(), kiste);
    EXPECT_EQ(b->effekt, "funken");
    // The script's SetAktiv(false) lands in this field, which is also what IstAktiv reported back
    // to the script.
    EXPECT_FALSE(b->aktivAbStart);

    // The n-th of a class counts only that class: [other, particle, particle] gives the second for 1.
    auto* zweite = new BasisObjekt(welt.get());
    zweite->SetEigename("zweite");
    // A component of another class goes in front, so that the position in the whole list (1 and 2)
    // differs from the position among the particle components (0 and 1).
    zweite->AddKomponente(new ProtokollKomponente, -1);
    zweite->AddKomponente(new PartikelKomponente, -1);
    zweite->AddKomponente(new PartikelKomponente, -1);
    // If the same search gave two different handles, the script would return before setting the
    // effect, and the check for "rauch" would fail.
    ASSERT_EQ(Lauf("if (GetPartikelKomp(\"zweite\", 1) !is GetPartikelKomp(\"zweite\", 1)) return;\n"
                   "GetPartikelKomp(\"zweite\", 1).SetEffekt(\"rauch\");"),
              AngelScript::asEXECUTION_FINISHED);
    EXPECT_EQ(static_cast<PartikelKomponente*>(zweite->GetKomponente(2))->effekt, "rauch");
    // Counting over all components would have set the effect on this one; that it stayed empty
    // tells the two ways of counting apart.
    EXPECT_EQ(static_cast<PartikelKomponente*>(zweite->GetKomponente(1))->effekt, "");
}

TEST_F(SkriptObjekteTest, FackelUndFlammeSteuern)
{
    auto* fackel = new LichtGranateObjekt(welt.get());
    fackel->SetEigename("fackel");
    auto* flamme = new FlammenwerferSchussObjekt(welt.get());
    flamme->SetEigename("flamme");
    // The @ before b rebinds the handle to the torch instead of assigning a value to the object it
    // refers to. From then on b holds a torch, so the cast to the flame must give null.
    ASSERT_EQ(Lauf("LichtGranateObjekt@ l = CastZuLichtGranate(FindeObjekt(\"fackel\"));\n"
                   "l.SetTempo(TVektor(2, -1, 0));\n"
                   "if (l.GetTempo().x != 2 || l.GetTempo().y != -1) SetProfilFloat(\"fehler\", 1);\n"
                   "FlammenwerferSchussObjekt@ f = CastZuFlammenwerferSchuss(FindeObjekt(\"flamme\"));\n"
                   "f.SetWerte(2, TVektor(0, 3, 0));\n"
                   "BasisObjekt@ b = f;\n"
                   "@b = l;\n"
                   "if (CastZuLichtGranate(FindeObjekt(\"flamme\")) !is null || CastZuFlammenwerferSchuss(b) !is null "
                   "|| CastZuLichtGranate(null) !is null) SetProfilFloat(\"fehler\", 2);"),
              AngelScript::asEXECUTION_FINISHED);
    EXPECT_EQ(LevelWert("fehler"), 0.0f);
    EXPECT_EQ(fackel->GetTempo(), TVektor(2, -1, 0));
    // The level's definition and the velocity, turned along it.
    EXPECT_EQ(flamme->tempo, TVektor(0, 3, 0));
    // The velocity (0, 3) points straight along y, which is a quarter turn: pi / 2, about 1.5708.
    EXPECT_FLOAT_EQ(flamme->GetWinkel(), 1.5707964f);
    // Neither is a creature.
    log.zeilen.clear();
    // These functions are only built, never run. Taking the object as a parameter lets the
    // conversion alone decide whether the build fails.
    EXPECT_FALSE(Baut("void f(LichtGranateObjekt@ l) { MonsterObjekt@ m = l; }"));
    EXPECT_FALSE(Baut("void f(FlammenwerferSchussObjekt@ s) { MonsterObjekt@ m = s; }"));
}

TEST_F(SkriptObjekteTest, GeraeuscheHinzufuegenFindenUndEinstellen)
{
    // The particle component is added first, so the sound is component 1 of the crate but number 0
    // among its sounds.
    ASSERT_EQ(Lauf("BasisObjekt@ k = FindeObjekt(\"kiste\");\n"
                   "AddPartikelKomp(k);\n"
                   "GeraeuschKomponente@ g = AddGeraeuschKomp(k);\n"
                   "g.SetSoundDatei(\"brummen.ogg\");\n"
                   "g.SetLautstaerke(0.25f);\n"
                   "g.SetMaxEntfernung(6);\n"
                   "g.SetFrequenz(22050);\n"
                   "g.SetAktiv(false);\n"
                   "if (g.IstAktiv() || g.GetLautstaerke() != 0.25f) SetProfilFloat(\"fehler\", 1);\n"
                   "if (GetGeraeuschKomp(k, 0) !is g || GetGeraeuschKomp(\"kiste\", 0) !is g || GetGeraeuschKomp(k, 1) "
                   "!is null || GetGeraeuschKomp(null, 0) !is null || GetGeraeuschKomp(\"keine\", 0) !is null) "
                   "SetProfilFloat(\"fehler\", 2);"),
              AngelScript::asEXECUTION_FINISHED);
    EXPECT_EQ(LevelWert("fehler"), 0.0f);
    // Only the unknown name writes a line; the null carrier and the index past the end are
    // answered with null in silence.
    EXPECT_EQ(log.zeilen, std::vector<std::string>{NichtGefunden("keine")});
    auto* g = dynamic_cast<GeraeuschKomponente*>(kiste->GetKomponente(1));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->GetTraeger(), kiste);
    EXPECT_EQ(g->soundDatei, "brummen.ogg");
    EXPECT_EQ(g->maxEntfernung, 6.0f);
    EXPECT_EQ(g->frequenz, 22050.0f);
    EXPECT_FALSE(g->aktiv);
    // A null carrier ends the run as a null handle does.
    EXPECT_EQ(Lauf("AddGeraeuschKomp(null);"), AngelScript::asEXECUTION_EXCEPTION);
    EXPECT_EQ(ausnahme, "Null pointer access");
}
}
