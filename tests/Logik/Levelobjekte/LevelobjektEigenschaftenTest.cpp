// LevelobjektEigenschaftenTest.cpp -- the level objects' editor entries: names in order after their base's, kinds,
// ranges and the values of a fresh object; values beyond a range are clamped into it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <variant>

#include "Inhalte/TileVerwaltung.h"
#include "LevelobjektTestHilfe.h"
#include "Levelobjekte/BlockerObjekt.h"
#include "Levelobjekte/GeschuetzObjekt.h"
#include "Levelobjekte/LichtObjekt.h"
#include "Levelobjekte/NebelObjekt.h"
#include "Levelobjekte/NebelPustObjekt.h"
#include "Levelobjekte/TriggerObjekt.h"
#include "Levelobjekte/WirkObjekt.h"
#include "Objekte/ObjektEigenschaften.h"
#include "Objekte/ObjekteHelfer.h"

using namespace Logik;
using namespace levelobjekttest;

namespace
{
// Cut to nine digits, which is enough because the table's numbers are compared with a tolerance of
// 1e-6; the angle of a float object differs from this by about 1e-7.
constexpr double PiDouble = 3.14159265;
// NaN marks a missing limit because 0 is a real one in many rows. It is unequal even to itself, so
// the marker has to be tested with std::isnan and not with ==.
constexpr double Keine = std::numeric_limits<double>::quiet_NaN();

// One entry: name, value of a fresh object (a number, a flag or a text) and range (NaN: no limit).
struct Eintrag
{
    const char* name;
    // A double stands for float and int entries alike. Texts are given as std::string and not as
    // bare literals, which under the older conversion rule of std::variant would turn into bool.
    std::variant<double, bool, std::string> wert;
    // Rows may stop early: {"Lichtradius", 3.0, 0} has a lower limit and no upper one, {"HängePos
    // X", 0.0} has neither.
    double min = Keine;
    double max = Keine;
};

// One row of the table. The name goes to the factory as it stands; an empty list, as for
// BlitzObjekt, means that the class adds nothing to its base's entries.
struct LevelobjektKlasse
{
    const char* name;
    std::vector<Eintrag> eintraege;
};

class EigenschaftenTest : public Levelstand
{
protected:
    // Counts what an object lists, so that the length of a base's part is measured and new base
    // entries don't shift the table.
    static size_t Laenge(const BasisObjekt& o)
    {
        EigenschaftsListe liste;
        o.GetEigenschaften(liste);
        return liste.eintraege.size();
    }
    // The entries the class adds after its base's, compared with the table.
    void Pruefe(const LevelobjektKlasse& k)
    {
        SCOPED_TRACE(k.name);
        BasisObjekt* o = ObjekteHelfer::ErstelleObjekt(k.name, &w.welt);
        // The offset is either MonsterObjekt's or BasisObjekt's count. Entries that a class gets
        // from any other class between must therefore stand in its own row.
        const size_t basis = o->AlsMonster() ? Laenge(MonsterObjekt(nullptr)) : Laenge(BasisObjekt(nullptr));
        EigenschaftsListe liste;
        o->GetEigenschaften(liste);
        // Has to be an ASSERT: the loop indexes the list at basis + i and would run past its end
        // if the object listed fewer entries than the table.
        ASSERT_EQ(liste.eintraege.size(), basis + k.eintraege.size());
        for (size_t i = 0; i < k.eintraege.size(); ++i)
        {
            const Eintrag& soll = k.eintraege[i];
            const ObjektBasisEigenschaft* e = liste.eintraege[basis + i];
            SCOPED_TRACE(soll.name);
            EXPECT_EQ(e->name, soll.name);
            // The entry must point back to the object that listed it, not to a temporary or a
            // copy.
            EXPECT_EQ(e->besitzer, o);
            // Wrapped in std::string to compare the characters; two const char* would compare
            // addresses. This one name may come without a description, the others may not.
            if (std::string(soll.name) != "Obere Kante")
            {
                EXPECT_FALSE(e->beschreibung.empty());
            }
            // The entry's dynamic type picks the comparison. A kind that none of the four casts
            // recognises ends in ADD_FAILURE, so a new kind needs its own branch here.
            if (const auto* f = dynamic_cast<const ObjektFloatEigenschaft*>(e))
            {
                // Stops before std::get, which would throw on a variant that holds another type.
                ASSERT_TRUE(std::holds_alternative<double>(soll.wert));
                EXPECT_NEAR(f->wert, std::get<double>(soll.wert), 1e-6);
                // The flags are compared before the limits, so an entry that lost its limit fails
                // here even though its stored number is not looked at.
                EXPECT_EQ(f->hatMin, !std::isnan(soll.min));
                EXPECT_EQ(f->hatMax, !std::isnan(soll.max));
                if (f->hatMin)
                {
                    EXPECT_NEAR(f->min, soll.min, 1e-6);
                }
                if (f->hatMax)
                {
                    EXPECT_NEAR(f->max, soll.max, 1e-6);
                }
            }
            else if (const auto* n = dynamic_cast<const ObjektIntEigenschaft*>(e))
            {
                ASSERT_TRUE(std::holds_alternative<double>(soll.wert));
                // The table's numbers for int entries are whole, so the cast loses nothing:
                // 10000.0 becomes 10000 and -1.0 becomes -1.
                EXPECT_EQ(n->wert, int32_t(std::get<double>(soll.wert)));
                EXPECT_EQ(n->hatMin, !std::isnan(soll.min));
                EXPECT_EQ(n->hatMax, !std::isnan(soll.max));
                if (n->hatMin)
                {
                    EXPECT_EQ(n->min, int32_t(soll.min));
                }
                if (n->hatMax)
                {
                    EXPECT_EQ(n->max, int32_t(soll.max));
                }
            }
            else if (const auto* b = dynamic_cast<const ObjektBoolEigenschaft*>(e))
            {
                ASSERT_TRUE(std::holds_alternative<bool>(soll.wert));
                EXPECT_EQ(b->wert, std::get<bool>(soll.wert));
            }
            else if (const auto* s = dynamic_cast<const ObjektStringEigenschaft*>(e))
            {
                ASSERT_TRUE(std::holds_alternative<std::string>(soll.wert));
                EXPECT_EQ(s->wert, std::get<std::string>(soll.wert));
            }
            else
                ADD_FAILURE() << "unexpected kind";
        }
        delete o;
    }
};

// The light's colour entries show the root of the stored colour: 0.7071 stands for 0.5. The
// clamping test below sees the other direction, where an entry of 5 is stored as 25.
const double Wurzel05 = std::sqrt(0.5);

TEST_F(EigenschaftenTest, EveryClassListsItsEntries)
{
    FleckDaten fleck;
    // Fills a slot before the capacity is read, because the upper limit of "Grafik" is the last
    // index of this table, capacity minus one.
    w.tiles.tv->flecken.SetzeAn(0, fleck);
    const double sorten = double(w.tiles.tv->flecken.GetKapazitaet());
    const std::string s;
    // The order within a row is part of the test, since entries are matched by position and not
    // looked up by name. A new entry belongs at the place where GetEigenschaften adds it.
    const std::vector<LevelobjektKlasse> klassen = {
        {"LichtObjekt",
         {{"Parallellicht", false},
          {"Wirft Schatten", false},
          {"Lichtfarbe Rot", Wurzel05, 0, 5},
          {"Lichtfarbe Grün", Wurzel05, 0, 5},
          {"Lichtfarbe Blau", Wurzel05, 0, 5},
          {"Lichtradius", 3.0, 0},
          {"Lichthöhe", 2.0, 0, 10},
          {"Lichtanimationstyp", 0.0, 0, 2},
          {"Streckengröße X", 0.0, 0, 1},
          {"Streckengröße Y", 0.0, 0, 1},
          {"Radiusgröße", 0.1, 0, 1},
          {"Kegelradius innen", PiDouble, 0, PiDouble},
          {"Kegelradius außen", PiDouble, 0, PiDouble},
          {"Kegel-Bodenwinkel", 0.0, -PiDouble / 2, PiDouble / 2},
          {"Angstwirkung", 0.0, 0, 5},
          {"Angstschein-Größe", 1.0, 0, 5},
          {"Angstschein-Farbe", 1.0, 0, 5}}},
        {"DekoObjekt",
         {{"ObjektDef", s},
          {"Farbe Rot", 1.0, 0, 2},
          {"Farbe Grün", 1.0, 0, 2},
          {"Farbe Blau", 1.0, 0, 2},
          {"Farbe Alpha", 1.0, 0, 2},
          {"Skalierung Größe", 1.0, 0.2, 5},
          {"Skalierung Schatten", 1.0, 0.2, 5}}},
        {"GeschuetzObjekt", {{"ObjektDef", std::string("geschuetz_lvl2")}, {"Modus", 1.0, 0, 2}}},
        {"FahrzeugObjekt", {{"ObjektDef", std::string("auto_lvl2")}}},
        {"FahrzeugAnhangObjekt",
         {{"ObjektDef", std::string("auto_lvl2")}, {"Vorgänger", -1.0}, {"HängePos X", 0.0}, {"HängePos Y", 0.0}}},
        {"FahrbarObjekt",
         {{"ObjektDef", std::string("maehdrescher")}, {"Film bei Kollision", s}, {"Film bei AltFeuer", s}}},
        {"BlockerObjekt",
         {{"Linke Kante", 0.0, 0, 40},
          {"Obere Kante", 0.0, 0, 40},
          {"Rechte Kante", 0.0, 0, 40},
          {"Untere Kante", 0.0, 0, 40},
          {"Aktiv ab Start", true},
          {"Zugang - Linke Kante", 0.0, 0, 40},
          {"Zugang - Oberkante", 0.0, 0, 40},
          {"Zugang - Rechte Kante", 0.0, 0, 40},
          {"Zugang - Unterkante", 0.0, 0, 40},
          {"Automatisch", true},
          {"Aktivierungsfilm", s}}},
        {"TriggerObjekt",
         {{"Trigger-Film", s},
          {"Breite", 1.0, 0, 10},
          {"Höhe", 1.0, 0, 10},
          {"Einmalig", true},
          {"Film exklusiv", false},
          {"Sichtbar", false}}},
        {"WirkObjekt",
         {{"Wirkradius", 0.0, 0}, {"Zeitabstand", 0.5, 0, 2}, {"Schadensart", 0.0, 0, 3}, {"Schadensmenge", 0.0, 0}}},
        {"BlitzObjekt", {}},
        {"BrrzlObjekt",
         {{"ObjektDef", std::string("brrzl")}, {"Gebietbreite", 4.0, 0, 10}, {"Gebiethoehe", 6.0, 0, 10}}},
        {"PartikelObjekt", {{"Effekt", s}, {"Tempo", 0.0}}},
        {"NebelObjekt",
         {{"Breite", 8.0, 1, 20},
          {"Höhe", 8.0, 1, 20},
          {"Partikelanzahl", 10000.0, 10, 100000},
          {"Partikel Rot", 0.5, 0, 2},
          {"Partikel Grün", 0.5, 0, 2},
          {"Partikel Blau", 0.5, 0, 2},
          {"Partikel Alpha", 0.1, 0, 2}}},
        {"NebelPustObjekt", {{"NebelID", -1.0, -1}, {"Aktiv", true}, {"Radius", 0.3, 0, 2}, {"Tempo", 2.0, -10, 10}}},
        {"FleckObjekt",
         {{"Index", 0.0},
          {"Grafik", 0.0, 0, sorten - 1},
          {"Größe", 1.0, 0, 5},
          {"Seitenverhältnis", 1.0, 0, 5},
          {"Farbe Rot", 1.0, 0, 2},
          {"Farbe Grün", 1.0, 0, 2},
          {"Farbe Blau", 1.0, 0, 2},
          {"Farbe Alpha", 1.0, 0, 2},
          {"Extra zeichnen", false}}},
    };
    for (const LevelobjektKlasse& k : klassen)
        Pruefe(k);
}

TEST_F(EigenschaftenTest, ValuesBeyondARangeAreClampedIntoIt)
{
    auto* licht = new LichtObjekt(&w.welt);
    // 9 is first clamped to 5 and then squared, which gives 25. The base colour and the current
    // colour must both follow.
    licht->SetEigenschaft(ObjektFloatEigenschaft("Lichtfarbe Rot", licht, 9.0f));
    EXPECT_EQ(licht->basisFarbe.r, 25.0f);
    EXPECT_EQ(licht->farbe.r, 25.0f);
    // NaN must land on the lower limit. Every ordered comparison with it is false, so a clamp that
    // merely asks "below min?" and "above max?" would let it through.
    licht->SetEigenschaft(ObjektFloatEigenschaft("Lichthöhe", licht, std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(licht->hoehe, 0.0f);
    licht->SetEigenschaft(ObjektIntEigenschaft("Lichtanimationstyp", licht, 3, false));
    EXPECT_EQ(licht->animTyp, 2);
    // The cone keeps its inner angle within the outer one.
    licht->SetEigenschaft(ObjektFloatEigenschaft("Kegelradius außen", licht, 1.0f));
    // The inner angle starts at pi, so narrowing the outer one to 1 has to pull it down.
    EXPECT_EQ(licht->kegelInnen, 1.0f);
    // The other direction: 2 exceeds the outer angle of 1, and the outer one is widened instead of
    // the new value being cut. The angle set last wins.
    licht->SetEigenschaft(ObjektFloatEigenschaft("Kegelradius innen", licht, 2.0f));
    EXPECT_EQ(licht->kegelAussen, 2.0f);

    auto* geschuetz = new GeschuetzObjekt(&w.welt);
    geschuetz->SetEigenschaft(ObjektIntEigenschaft("Modus", geschuetz, 3, false));
    EXPECT_EQ(geschuetz->modus, 2u);
    auto* blocker = new BlockerObjekt(&w.welt);
    // The block is stored as two corners; the right edge is the x of the lower one. 50 is cut to
    // 40.
    blocker->SetEigenschaft(ObjektFloatEigenschaft("Rechte Kante", blocker, 50.0f));
    EXPECT_EQ(blocker->blockUnten.x, 40.0f);
    auto* trigger = new TriggerObjekt(&w.welt);
    trigger->SetEigenschaft(ObjektFloatEigenschaft("Breite", trigger, -1.0f));
    EXPECT_EQ(trigger->ausdehnung.x, 0.0f);
    auto* wirkung = new WirkObjekt(&w.welt);
    // The entry counts in seconds while the field holds a TZeit, so the clamp to 2 applies before
    // the conversion.
    wirkung->SetEigenschaft(ObjektFloatEigenschaft("Zeitabstand", wirkung, 5.0f));
    EXPECT_EQ(wirkung->Zeitabstand, TZeit::AusSekunden(2.0f));
    auto* nebel = new NebelObjekt(&w.welt);
    // The entry is the whole width, the field half of it: 50 is clamped to 20 and stored as 10.
    // The grid has to follow with 8 cells per unit of width, 20 * 8 = 160.
    nebel->SetEigenschaft(ObjektIntEigenschaft("Breite", nebel, 50, false));
    EXPECT_EQ(nebel->ausdehnung.x, 10.0f);
    EXPECT_EQ(nebel->GetGitterBreite(), 160u);
    auto* pust = new NebelPustObjekt(&w.welt);
    pust->SetEigenschaft(ObjektFloatEigenschaft("Tempo", pust, -20.0f));
    EXPECT_EQ(pust->tempo, -10.0f);
    // A known name of the wrong kind changes nothing.
    pust->SetEigenschaft(ObjektIntEigenschaft("Radius", pust, 2, false));
    EXPECT_EQ(pust->radius, 0.3f);
}
}
