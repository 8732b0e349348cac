// SkriptWeltFunktionenTest.cpp -- scripts query areas, teams, the clock, the map and the path grid, move and copy map
// blocks, set markers and shake, and signal the game mode.
#include <gtest/gtest.h>

#include "Inhalte/PartikelVerwaltung.h"
#include "Levelobjekte/FleckObjekt.h"
#include "Objekte/MitbewegungKomponente.h"
#include "Profil/ProfilOptionen.h"
#include "SkriptWeltHilfe.h"
#include "Welt/MonsterTestHilfe.h"
#include "WeltTestHilfe.h"

using namespace Logik;
using namespace WeltTest;

namespace
{
using AngelScript::asEXECUTION_FINISHED;

// Counts by walking the iterators, and the tests read the result as the number of occupied slots.
// It says nothing about indexes: a slot keeps its index when others are removed.
template <class T> size_t Belegt(const TSlotVektor<T>& v)
{
    size_t n = 0;
    for (auto it = v.begin(); it != v.end(); ++it)
        ++n;
    return n;
}

class SkriptWeltFunktionenTest : public SkriptWeltTest
{
protected:
    // Returns a raw pointer that no test deletes; constructing with the world is what makes the
    // object findable there. Ids follow creation order from 0, and several tests rely on that. An
    // empty name skips SetEigename, leaving the object unnamed.
    BasisObjekt* Objekt(const TVektor& p, const std::string& name = "")
    {
        auto* o = new BasisObjekt(welt.get());
        o->SetPosition(p);
        if (!name.empty())
            o->SetEigename(name);
        return o;
    }

    // Runs the body as a script function returning bool. AngelScript hands a bool back as a byte,
    // hence GetReturnByte. The result starts as false, so a script whose result is never read
    // cannot pass EXPECT_TRUE.
    bool Ja(const std::string& koerper)
    {
        bool wert = false;
        Fuehre("bool", koerper, [&](AngelScript::asIScriptContext* k) { wert = k->GetReturnByte() != 0; });
        return wert;
    }
};

// Measured from (5, 5), ids 0 to 3 lie at distance 0, 2, about 2.83 and 1. Radius 2 therefore
// finds ids 0 and 3.
TEST_F(SkriptWeltFunktionenTest, KreisUndRechteckAufDemRand)
{
    Objekt(TVektor(5, 5, 0));
    Objekt(TVektor(7, 5, 0), "rand");
    Objekt(TVektor(3, 3, 0));
    new TestMonster(welt.get(), TVektor(5, 6, 0));
    // Strictly inside the circle: (7, 5) at distance 2 is not.
    EXPECT_EQ(UInt("SammleObjekte(TVektor(5, 5, 0), 2); return GetSammelObjektAnzahl();"), 2u);
    // A slightly larger radius lets id 1 in, so the list is 0, 1, 3 and index 2 holds the monster.
    // The check thus covers the ascending order as well as the count.
    EXPECT_EQ(UInt("SammleObjekte(TVektor(5, 5, 0), 2.01f); return GetSammelObjekt(2).GetId();"), 3u);
    // The closed rectangle takes both corners' edges.
    EXPECT_EQ(UInt("SammleObjekte(TVektor(3, 3, 0), TVektor(7, 7, 0)); return GetSammelObjektAnzahl();"), 4u);
    // The monster was one of the four hits without a class name, so a count of 3 shows that the
    // filter drops it.
    EXPECT_EQ(UInt("SammleObjekte(TVektor(3, 3, 0), TVektor(7, 7, 0), \"BasisObjekt\"); return "
                   "GetSammelObjektAnzahl();"),
              3u);
    // A creature query leaves the object list as it was.
    EXPECT_EQ(UInt("SammleObjekte(TVektor(5, 5, 0), 2);\n"
                   "SammleMonster(TVektor(5, 5, 0), 1);\n"
                   "if (GetSammelMonsterAnzahl() != 1 || GetSammelMonster(0).GetId() != 3) return 99;\n"
                   "return GetSammelObjektAnzahl();"),
              2u);
    // The rectangle covers (5, 6), so the filter arguments cause the empty result, not the
    // position.
    EXPECT_EQ(UInt("SammleMonster(TVektor(0, 0, 0), TVektor(9, 9, 0), 1, 0xFFFFFFFF); return "
                   "GetSammelMonsterAnzahl();"),
              0u);
    EXPECT_EQ(UInt("SammleMonster(TVektor(0, 0, 0), TVektor(9, 9, 0), 0, Objekt_KannBrennen); return "
                   "GetSammelMonsterAnzahl();"),
              1u);
    // Here position decides: (5, 6) is 5 away from (9, 9), far outside radius 0.5.
    EXPECT_EQ(UInt("SammleMonster(TVektor(9, 9, 0), 0.5f, 0, 0xFFFFFFFF); return GetSammelMonsterAnzahl();"), 0u);
}

TEST_F(SkriptWeltFunktionenTest, SammellisteLiefertVernichteteObjekteAlsNull)
{
    Objekt(TVektor(1, 1, 0), "a");
    Objekt(TVektor(1, 2, 0), "b");
    // The new object is created right after the destruction and at the same place, so the list
    // must not hand it out in place of the dead one. The count stays 2, the dead entry reads null,
    // and so do an index past the end and the creature list that was never filled.
    EXPECT_TRUE(Ja("SammleObjekte(TVektor(0, 0, 0), TVektor(3, 3, 0));\n"
                   "VernichteObjekt(GetSammelObjekt(0));\n"
                   "ErstelleObjekt(\"Basis\", TVektor(1, 1, 0), 0);\n"
                   "return GetSammelObjektAnzahl() == 2 && GetSammelObjekt(0) is null && GetSammelObjekt(1) !is null "
                   "&& GetSammelObjekt(2) is null && GetSammelMonster(0) is null;"));
}

TEST_F(SkriptWeltFunktionenTest, TeamsUndZeit)
{
    EXPECT_TRUE(Ja("return !IstVerfeindet(3, 3) && IstVerfeindet(3, 4) && IstVerfeindet(4, 3);"));
    // Set for one order of the pair, read in both: hostility is symmetric.
    EXPECT_TRUE(Ja("SetVerfeindet(2, 5, false); return !IstVerfeindet(2, 5) && !IstVerfeindet(5, 2);"));
    // Team 40 cannot be made hostile. The call still returns true, so a script cannot take that as
    // proof that the setting took hold.
    EXPECT_TRUE(Ja("return SetVerfeindet(40, 1, true) && !IstVerfeindet(40, 1) && !IstVerfeindet(1, 40);"));
    welt->zeit.Weiter(TZeit::AusSekunden(1.5f));
    // The expected values come from the world's clock rather than from the 1.5 passed in, so the
    // script is checked against what the world really holds.
    EXPECT_FLOAT_EQ(Zahl("return GetZeit();"), welt->zeit.jetzt.Sekunden());
    EXPECT_FLOAT_EQ(Zahl("return GetZeitDiff();"), welt->zeit.letzterSchritt.Sekunden());
}

TEST_F(SkriptWeltFunktionenTest, TileAenderungMarkiertDasWegenetz)
{
    welt->wegenetz.Initialisiere(*welt);
    ASSERT_FALSE(welt->wegenetz.IstGeaendert());
    // Column 10 and layer 8 lie outside the map. The writes are dropped and the reads give 0; had
    // either landed, the sum would be at least 2. A dropped write must not mark the path grid
    // either.
    EXPECT_EQ(UInt("SetTile(10, 0, 4, 2); SetTile(0, 0, 8, 2); return GetTile(10, 0, 4) + GetTile(0, 0, 8);"), 0u);
    EXPECT_FALSE(welt->wegenetz.IstGeaendert());
    EXPECT_EQ(UInt("SetTile(3, 4, 5, 2); return GetTile(3, 4, 5);"), 2u);
    EXPECT_EQ(welt->karte.GetZelle(3, 4).tile[5], 2u);
    EXPECT_TRUE(welt->wegenetz.IstGeaendert());
    // A world step works off the pending change and clears the mark, which the next check needs as
    // its starting point.
    welt->Bewege(Ansicht(0, 0, 10, 10));
    EXPECT_FALSE(welt->wegenetz.IstGeaendert());
    // Marks the grid on request for an area, without any tile having changed.
    ASSERT_EQ(Lauf("AktualisiereWegenetz(TVektor(1, 1, 0), TVektor(2.5f, 2, 0));"), asEXECUTION_FINISHED);
    EXPECT_TRUE(welt->wegenetz.IstGeaendert());
}

TEST_F(SkriptWeltFunktionenTest, KarteKopierenKlontObjekteMitKindernUndNamen)
{
    welt->karte.GetZelle(1, 1).tile[4] = 7;
    BasisObjekt* lampe = Objekt(TVektor(1.5f, 1.5f, 0.25f), "lampe");
    BasisObjekt* schirm = Objekt(TVektor(1.5f, 2.5f, 0));
    schirm->SetVater(lampe);
    Objekt(TVektor(8, 8, 0), "fern");
    // Copies the block from (0, 0) to (3, 3) with an offset of (5, 6), so cell (1, 1) lands in (6,
    // 7).
    ASSERT_EQ(Lauf("KopiereKarte(0, 0, 3, 3, 5, 6);"), asEXECUTION_FINISHED);
    EXPECT_EQ(welt->karte.GetZelle(6, 7).tile[4], 7u);
    // A clone gets the source's name with "k" appended, so both can be looked up separately.
    BasisObjekt* klon = welt->FindeObjekt("lampek");
    ASSERT_NE(klon, nullptr);
    EXPECT_NE(klon, lampe);
    EXPECT_EQ(klon->GetPosition(), TVektor(6.5f, 7.5f, 0.25f));
    ASSERT_EQ(klon->GetKinder().size(), 1u);
    // The child lies inside the block too, yet it must be cloned once, under the cloned parent,
    // and shifted once: (1.5, 2.5) becomes (6.5, 8.5).
    EXPECT_EQ(klon->GetKinder()[0]->GetPosition(), TVektor(6.5f, 8.5f, 0));
    EXPECT_EQ(welt->FindeObjekt("fernk"), nullptr);
    // The source stays where it was.
    EXPECT_EQ(lampe->GetPosition(), TVektor(1.5f, 1.5f, 0.25f));
    EXPECT_EQ(lampe->GetKinder().size(), 1u);
}

TEST_F(SkriptWeltFunktionenTest, KarteVerschiebenVernichtetWasDenBlockVerlaesst)
{
    Partikeleffektdefinition definition;
    const uint32_t defId = PartikelVerwaltung::AddDefinition("glut", definition);
    welt->karte.GetZelle(0, 1).tile[4] = 3;
    Objekt(TVektor(2, 2, 0), "raus");
    BasisObjekt* bleibt = Objekt(TVektor(0.5f, 1, 0), "bleibt");
    auto* plattform = new MitbewegungKomponente;
    bleibt->AddKomponente(plattform, 0);
    // Switched off before the move, so the later check can only pass if the move itself switches
    // it on.
    plattform->aktiv = false;
    Objekt(TVektor(6, 1, 0), "aussen");
    Partikel innen, weg;
    innen.position = TVektor(0.5f, 0.5f, 0.3f);
    weg.position = TVektor(3.5f, 0.5f, 0);
    welt->partikelWelt.AddPartikel(innen);
    welt->partikelWelt.AddPartikel(weg);
    const uint32_t effektInnen = welt->partikelWelt.StarteEffekt(defId, 1, 1, 0.7f, TVektor(0, 0, 0));
    const uint32_t effektWeg = welt->partikelWelt.StarteEffekt(defId, 3, 3, 0, TVektor(0, 0, 0));

    // Shifts by 3 in x within the block from 0 to 4. "raus" would go from 2 to 5 and is destroyed,
    // "bleibt" goes from 0.5 to 3.5 and survives, and "aussen" at 6 was never in the block.
    ASSERT_EQ(Lauf("VerschiebeKarte(0, 0, 4, 4, 3, 0);"), asEXECUTION_FINISHED);
    EXPECT_EQ(welt->karte.GetZelle(3, 1).tile[4], 3u);
    EXPECT_EQ(welt->FindeObjekt("raus"), nullptr);
    EXPECT_EQ(bleibt->GetPosition(), TVektor(3.5f, 1, 0));
    // The platform carries again after the move, even though it did not before.
    EXPECT_TRUE(plattform->aktiv);
    EXPECT_EQ(welt->FindeObjekt("aussen")->GetPosition(), TVektor(6, 1, 0));
    // One particle goes from 0.5 to 3.5; the other would reach 6.5 and is removed.
    ASSERT_EQ(Belegt(welt->partikelWelt.GetPartikel()), 1u);
    EXPECT_EQ(welt->partikelWelt.GetPartikel().begin()->position, TVektor(3.5f, 0.5f, 0.3f));
    ASSERT_NE(welt->partikelWelt.GetEffekt(effektInnen), nullptr);
    // 1 + 3 = 4 still counts as inside for an effect, while the one starting at 3 would reach 6
    // and is gone. Height is kept.
    EXPECT_EQ(welt->partikelWelt.GetEffekt(effektInnen)->position, TVektor(4, 1, 0.7f));
    EXPECT_EQ(welt->partikelWelt.GetEffekt(effektWeg), nullptr);
    // The definitions are held statically, not by the world, so they are emptied here to keep
    // "glut" out of later tests.
    PartikelVerwaltung::Leere();
}

// The map copies and moves decals itself: a decal object is neither cloned (a second decal) nor moved again.
TEST_F(SkriptWeltFunktionenTest, FleckObjekteBleibenDerKarteUeberlassen)
{
    auto* fleck = new FleckObjekt(welt.get());
    fleck->SetPosition(TVektor(1, 1, 0));
    ASSERT_EQ(Belegt(welt->karte.flecken), 1u);
    ASSERT_EQ(Lauf("KopiereKarte(0, 0, 3, 3, 5, 5);"), asEXECUTION_FINISHED);
    EXPECT_EQ(Belegt(welt->karte.flecken), 2u);
    size_t fleckObjekte = 0;
    for (BasisObjekt* o : welt->GetObjekte())
        fleckObjekte += dynamic_cast<FleckObjekt*>(o) != nullptr;
    EXPECT_EQ(fleckObjekte, 1u);
    ASSERT_EQ(Lauf("VerschiebeKarte(0, 0, 3, 3, 1, 0);"), asEXECUTION_FINISHED);
    // The object's index leads to its decal in the map. 1 + 1 = 2 means one shift; a second one
    // through the object would give 3.
    EXPECT_EQ(welt->karte.flecken[uint32_t(fleck->GetIndex())].px, 2.0f);
    EXPECT_EQ(fleck->GetPosition(), TVektor(1, 1, 0));
}

// The option decides how far in the future a target starts. The world is not stepped here, so the
// clock still equals jetzt at each comparison.
TEST_F(SkriptWeltFunktionenTest, ZieleStartenNachDerPfeilOption)
{
    const TZeit jetzt = welt->zeit.jetzt;
    const std::pair<unsigned, float> faelle[] = {{0, 0.002f}, {1, 3.0f}, {2, 19998.0f}};
    uint32_t slot = 0;
    for (const auto& [option, sekunden] : faelle)
    {
        SetKonfigPfeil(option);
        ASSERT_EQ(Lauf("AddZiel(TVektor(1, 2, 0), TVektor(2, 2, 0), TAlphaFarbe(1, 0, 0, 1), 2.0f);"),
                  asEXECUTION_FINISHED);
        const ZielAnzeige::Ziel& ziel = welt->zielAnzeige.GetZiele()[slot++];
        // The tolerance is relative because the delays span seven orders of magnitude: about 2
        // seconds for 19998, but 0.0000002 for 0.002.
        EXPECT_NEAR((ziel.start - jetzt).Sekunden(), sekunden, sekunden * 1e-4f) << option;
    }
    // The first call gets a null object and must take up no slot. The created object's target
    // therefore lands in slot 3 and the arrow in slot 4, five in all.
    ASSERT_EQ(Lauf("AddZiel(FindeObjekt(\"keins\"), TVektor(1, 1, 0), TAlphaFarbe(1, 1, 1, 1));\n"
                   "AddZiel(ErstelleObjekt(\"Basis\", TVektor(4, 4, 0), 0), TVektor(1, 1, 0), TAlphaFarbe(1, 1, 1, 1), "
                   "0, \"hier\");\n"
                   "AddZielPfeil(TVektor(5, 5, 0), 3, 0.5f, TAlphaFarbe(1, 1, 1, 1));"),
              asEXECUTION_FINISHED);
    const auto& ziele = welt->zielAnzeige.GetZiele();
    ASSERT_EQ(Belegt(ziele), 5u);
    EXPECT_EQ(ziele[3].objekt, 0);
    EXPECT_EQ(ziele[3].text, "hier");
    EXPECT_EQ(ziele[4].groesse, TVektor(1.2f, 0.5f, 1));
    // Option 2 is still set from the loop, so an immediate start shows that the arrow ignores it.
    EXPECT_EQ(ziele[4].start, jetzt);
    // Removing an index that holds nothing must not abort the script.
    ASSERT_EQ(Lauf("EntferneZiel(4); EntferneZiel(77);"), asEXECUTION_FINISHED);
    EXPECT_FALSE(ziele.IstBelegt(4));
    ASSERT_EQ(Lauf("EntferneAlleZiele();"), asEXECUTION_FINISHED);
    EXPECT_EQ(Belegt(ziele), 0u);
}

TEST_F(SkriptWeltFunktionenTest, BildGewackelHatEinenBoden)
{
    // A small amount is raised to 15.
    ASSERT_EQ(Lauf("AddBildGewackel(0.5f);"), asEXECUTION_FINISHED);
    EXPECT_FLOAT_EQ(welt->bildGewackel, 15.0f);
    welt->bildGewackel = 3.0f;
    // 20 is above the floor and is added to the 3 already present, giving 23 instead of replacing
    // it.
    ASSERT_EQ(Lauf("AddBildGewackel(20);"), asEXECUTION_FINISHED);
    EXPECT_FLOAT_EQ(welt->bildGewackel, 23.0f);
}

TEST_F(SkriptWeltFunktionenTest, SignaleAnDenSpielmodus)
{
    // All handlers append to one list, so the final comparison checks the order and the arguments
    // together.
    std::vector<std::string> empfangen;
    welt->signale.WechsleWelt.connect(
        [&](unsigned nr, bool ohne) { empfangen.push_back("welt " + std::to_string(nr) + (ohne ? " ohne" : "")); });
    welt->signale.MachSpielstand.connect([&] { empfangen.push_back("speichern"); });
    welt->signale.OeffneDialog.connect([&](const std::string& n) { empfangen.push_back("dialog " + n); });
    welt->signale.FokusKamera.connect([&](unsigned id, const TVektor& p, float zoom) {
        empfangen.push_back("kamera " + std::to_string(id) + " " + std::to_string(int(p.x)) + " " +
                            std::to_string(int(zoom)));
    });
    welt->signale.ZeigeGesundheit.connect([&](const MonsterObjekt* m, const std::string& text, bool weiss, float g) {
        empfangen.push_back("gesundheit " + std::string(m ? "m " : "null ") + text + (weiss ? " weiss " : " ") +
                            std::to_string(int(g * 10)));
    });
    // Must run before the handler is connected: with nobody answering, the focus is the zero
    // vector.
    EXPECT_FLOAT_EQ(Zahl("return GetKameraFokus().x;"), 0.0f);
    welt->signale.GetKameraFokus.connect([] { return TVektor(4, 5, 6); });
    new TestMonster(welt.get(), TVektor(1, 1, 0));
    // The "fehler" dialogs appear in the list only if a check inside the script fails, and then
    // break the comparison. Without a catalogue, a text translates to itself.
    ASSERT_EQ(Lauf("WechsleWelt(3);\nWechsleWelt(4, true);\nMachSpielstand();\nOeffneDialog(\"laden\");\n"
                   "FokusKamera(-1, TVektor(7, 0, 0), 2);\n"
                   "ZeigeGesundheit(FindeMonster(0), \"Boss\");\nZeigeGesundheit(null, \"\", true, 1);\n"
                   "if (GetKameraFokus().y != 5) OeffneDialog(\"fehler\");\n"
                   "if (UebersetzeText(\"Ohne Katalog\") != \"Ohne Katalog\") OeffneDialog(\"fehler\");"),
              asEXECUTION_FINISHED);
    // The id -1 arrives unsigned as 4294967295. The omitted size of the first health display
    // arrives as 0.5, printed as 5. A null monster is passed on, and its empty text leaves two
    // spaces in a row.
    EXPECT_EQ(empfangen,
              (std::vector<std::string>{"welt 3", "welt 4 ohne", "speichern", "dialog laden", "kamera 4294967295 7 2",
                                        "gesundheit m Boss 5", "gesundheit null  weiss 10"}));
}
}
