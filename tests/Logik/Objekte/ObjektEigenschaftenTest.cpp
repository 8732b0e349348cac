// ObjektEigenschaftenTest.cpp -- the editor entries of objects and components, and how changed entries apply.
#include <gtest/gtest.h>

#include <typeinfo>

#include "Objekte/MitbewegungKomponente.h"
#include "Objekte/ObjektEigenschaften.h"
#include "Objekte/ObjekteHelfer.h"
#include "Objekte/PartikelKomponente.h"
#include "Objekte/TileAnhangKomponente.h"
#include "WeltTestHilfe.h"

using namespace Logik;

namespace
{
// A component that lists the entries A and B and remembers what it was handed.
class AbKomponente : public BasisKomponente
{
public:
    // The base is called first and adds the entry for removing the component, so A and B follow
    // it. The names carry no slot prefix here; the carrier puts it in front when it collects the
    // lists.
    void GetEigenschaften(EigenschaftsListe& liste) const override
    {
        BasisKomponente::GetEigenschaften(liste);
        liste.FuegeEigenschaftAn(new ObjektIntEigenschaft("A", traeger, 1, false));
        liste.FuegeEigenschaftAn(new ObjektFloatEigenschaft("B", traeger, 2.0f));
    }
    // Nothing is applied. The name is kept as it arrives, which shows whether the prefix was taken
    // off on the way.
    void SetEigenschaft(const ObjektBasisEigenschaft& e) override { erhalten.push_back(e.name); }
    std::vector<std::string> erhalten;
};

// Names the kind by trying one cast after the other. A null pointer fails every cast and ends at
// "?", as does a kind not listed here.
std::string Art(const ObjektBasisEigenschaft* e)
{
    if (dynamic_cast<const ObjektIntEigenschaft*>(e))
        return "int";
    if (dynamic_cast<const ObjektFloatEigenschaft*>(e))
        return "float";
    if (dynamic_cast<const ObjektBoolEigenschaft*>(e))
        return "bool";
    if (dynamic_cast<const ObjektStringEigenschaft*>(e))
        return "string";
    if (dynamic_cast<const ObjektSkriptEigenschaft*>(e))
        return "skript";
    if (dynamic_cast<const ObjektKompAddEigenschaft*>(e))
        return "add";
    if (dynamic_cast<const ObjektKompEntfEigenschaft*>(e))
        return "entf";
    return "?";
}

TEST(ObjektEigenschaften, TheBaseListsSeventeenEntriesInOrder)
{
    Welt welt;
    BasisObjekt* o = ObjekteHelfer::ErstelleObjekt("BasisObjekt", &welt);
    o->SetPosition(TVektor(1, 2, 0));
    o->SetWinkel(0.5f);
    o->SetEigename("tor");
    // Only two of these three flags have an entry of their own in the list; the one for
    // destruction by monsters appears nowhere in it.
    o->SetFlags(Objekt_KollidiertMitWesen | Objekt_KannBrennen | Objekt_ZerstoerbarDurchMonster);
    EigenschaftsListe liste;
    o->GetEigenschaften(liste);

    struct Erwartet
    {
        const char* name;
        const char* art;
        bool nurLesen;
    };
    const std::vector<Erwartet> erwartet = {
        {"ID", "int", true},
        {"Klasse", "string", true},
        {"Position X", "float", false},
        {"Position Y", "float", false},
        {"Richtung", "float", false},
        {"Vater-ID", "int", false},
        {"DauerSkript", "skript", false},
        {"Eigenname", "string", false},
        {"Ist Lebendig", "bool", false},
        {"Kollision mit Schuss", "bool", false},
        {"Kollision mit Wesen", "bool", false},
        {"Blockiert Sicht", "bool", false},
        {"Fackelkleber", "bool", false},
        {"Allzeit aktiv", "bool", false},
        {"Blockiert Explosionen", "bool", false},
        {"Kann brennen", "bool", false},
        {"Neue Komponente", "add", false},
    };
    // The loop indexes both lists by the same counter, so unequal lengths must stop the test
    // first.
    ASSERT_EQ(liste.eintraege.size(), erwartet.size());
    for (size_t i = 0; i < erwartet.size(); ++i)
    {
        SCOPED_TRACE(erwartet[i].name);
        EXPECT_EQ(liste.eintraege[i]->name, erwartet[i].name);
        EXPECT_EQ(Art(liste.eintraege[i]), erwartet[i].art);
        EXPECT_EQ(liste.eintraege[i]->nurLesen, erwartet[i].nurLesen);
        EXPECT_EQ(liste.eintraege[i]->besitzer, o);
        EXPECT_FALSE(liste.eintraege[i]->beschreibung.empty());
    }
    EXPECT_EQ(static_cast<ObjektIntEigenschaft*>(liste.eintraege[0])->wert, o->GetId());
    EXPECT_EQ(static_cast<ObjektStringEigenschaft*>(liste.eintraege[1])->wert, "BasisObjekt");
    EXPECT_EQ(static_cast<ObjektFloatEigenschaft*>(liste.eintraege[3])->wert, 2.0f);
    // An object without a father shows -1 as its father's ID.
    EXPECT_EQ(static_cast<ObjektIntEigenschaft*>(liste.eintraege[5])->wert, -1);
    EXPECT_EQ(static_cast<ObjektStringEigenschaft*>(liste.eintraege[7])->wert, "tor");
    // The eight switches are entries 8 to 15, read into one string. "00100001" has ones at places
    // 2 and 7, which are "Kollision mit Wesen" and "Kann brennen".
    std::string flags;
    for (size_t i = 8; i < 16; ++i)
        flags += static_cast<ObjektBoolEigenschaft*>(liste.eintraege[i])->wert ? '1' : '0';
    EXPECT_EQ(flags, "00100001");
    EXPECT_EQ(liste.eintraege[6]->beschreibung,
              "Dauerskript des Objekts - bekommt das Objekt und die seit Skriptstart abgelaufene Zeit, muss Zeit bis "
              "zum nächsten Aufruf zurückgeben.");
    EXPECT_EQ(liste.eintraege[16]->beschreibung, "Neue Komponente hinzufügen");
    delete o;
}

TEST(ObjektEigenschaften, ComponentEntriesArePrefixedAndRoutedBackByTheirSlot)
{
    Welt welt;
    BasisObjekt o(&welt);
    auto* ab = new AbKomponente;
    auto* weit = new AbKomponente;
    // Slots 3 and 12 leave gaps and mix one and two digits, since the prefix carries the slot
    // number.
    o.AddKomponente(ab, 3);
    o.AddKomponente(weit, 12);
    EigenschaftsListe liste;
    o.GetEigenschaften(liste);
    std::vector<std::string> namen;
    // Entries 0 to 15 belong to the object itself. The component entries are inserted after them
    // by rising slot, and "Neue Komponente" moves from place 16 to the end.
    for (size_t i = 16; i < liste.eintraege.size(); ++i)
        namen.push_back(liste.eintraege[i]->name);
    EXPECT_EQ(namen, (std::vector<std::string>{"K!3 Komponente 3", "K!3 A", "K!3 B", "K!12 Komponente 12", "K!12 A",
                                               "K!12 B", "Neue Komponente"}));
    const auto* entf = dynamic_cast<const ObjektKompEntfEigenschaft*>(liste.eintraege[16]);
    ASSERT_NE(entf, nullptr);
    EXPECT_EQ(entf->slot, 3);
    EXPECT_EQ(entf->beschreibung, "Klick entfernt die Komponente aus dem Objekt.");

    // "K!3 A" reaches slot 3 as "A" and no one else; object entries reach every component.
    o.SetEigenschaft(*liste.Finde("K!3 A"));
    EXPECT_EQ(ab->erhalten, std::vector<std::string>{"A"});
    EXPECT_TRUE(weit->erhalten.empty());
    ObjektFloatEigenschaft px("Position X", &o, 5.0f);
    // A name without a prefix changes the object and is then passed on to all its components, so
    // they can react to it.
    o.SetEigenschaft(px);
    EXPECT_EQ(ab->erhalten.back(), "Position X");
    EXPECT_EQ(weit->erhalten.back(), "Position X");
    // Slot 12 cannot be named by one digit; action entries, empty slots and broken names are dropped.
    const size_t vorher = ab->erhalten.size() + weit->erhalten.size();
    // In turn: a two-digit slot, a slot with no component, a missing blank after the digit,
    // nothing after the prefix, and a letter in place of the digit.
    for (const char* name : {"K!12 A", "K!5 A", "K!3A", "K!", "K!x A"})
        o.SetEigenschaft(ObjektIntEigenschaft(name, &o, 1, false));
    // An entry of this kind stands for a click in the editor. Handing it to SetEigenschaft neither
    // reaches the component nor changes the count.
    o.SetEigenschaft(*liste.Finde("K!3 Komponente 3"));
    EXPECT_EQ(ab->erhalten.size() + weit->erhalten.size(), vorher);
}

TEST(ObjektEigenschaften, ChangedEntriesApplyAndWrongKindsOrNamesChangeNothing)
{
    Welt welt;
    auto* vater = new BasisObjekt(&welt);
    auto* o = new BasisObjekt(&welt);
    auto* kind = new BasisObjekt(&welt);
    o->SetPosition(TVektor(1, 2, 0.5f));
    kind->SetPosition(TVektor(2, 2, 0));
    kind->SetVater(o);
    // All eight low bits are set, so switching one off shows which bit the entry controls.
    o->SetFlags(0xFFu);

    // Position X keeps y, drops the height and carries the child.
    o->SetEigenschaft(ObjektFloatEigenschaft("Position X", o, 5.0f));
    EXPECT_EQ(o->GetPosition().x, 5.0f);
    EXPECT_EQ(o->GetPosition().y, 2.0f);
    EXPECT_EQ(o->GetPosition().z, 0.0f);
    EXPECT_NEAR(kind->GetPosition().x, 6.0f, 1e-6f);
    o->SetEigenschaft(ObjektFloatEigenschaft("Position Y", o, -1.0f));
    EXPECT_EQ(o->GetPosition().y, -1.0f);
    o->SetEigenschaft(ObjektFloatEigenschaft("Richtung", o, 0.25f));
    EXPECT_EQ(o->GetWinkel(), 0.25f);

    // Clearing takes away 0x80 and leaves 0x7F. The next two lines set it again and clear bit 0,
    // which gives 0xFE; the other bits must never move.
    o->SetEigenschaft(ObjektBoolEigenschaft("Kann brennen", o, false));
    EXPECT_EQ(o->GetFlags(), 0x7Fu);
    o->SetEigenschaft(ObjektBoolEigenschaft("Kann brennen", o, true));
    o->SetEigenschaft(ObjektBoolEigenschaft("Ist Lebendig", o, false));
    EXPECT_EQ(o->GetFlags(), 0xFEu);

    o->SetEigenschaft(ObjektStringEigenschaft("Eigenname", o, "tor", false));
    // The new name has to reach the world's look-up too, not just the object.
    EXPECT_EQ(welt.FindeObjekt("tor"), o);
    // A script entry is a kind of its own, built empty and filled by hand, because a plain string
    // entry does not change the script.
    ObjektSkriptEigenschaft skript;
    skript.name = "DauerSkript";
    skript.wert = "return -1.0;";
    welt.laedt = true;
    o->SetEigenschaft(skript);
    EXPECT_EQ(o->GetDauerSkript(), "return -1.0;");

    // The parent by id: joining and leaving keep the world pose; a loop is refused.
    o->SetEigenschaft(ObjektIntEigenschaft("Vater-ID", o, vater->GetId(), false));
    EXPECT_EQ(o->GetVater(), vater);
    // The chain is already vater, o, kind. Making the grandchild the father of the topmost object
    // would close it to a ring, so the request is dropped and vater stays without a father.
    vater->SetEigenschaft(ObjektIntEigenschaft("Vater-ID", vater, kind->GetId(), false));
    EXPECT_EQ(vater->GetVater(), nullptr);
    // -1 releases the object from its father, the same value the list shows for none.
    o->SetEigenschaft(ObjektIntEigenschaft("Vater-ID", o, -1, false));
    EXPECT_EQ(o->GetVater(), nullptr);
    EXPECT_EQ(o->GetPosition().x, 5.0f);

    // A known name of the wrong kind, and unknown names, change nothing.
    const TVektor p = o->GetPosition();
    o->SetEigenschaft(ObjektIntEigenschaft("Position X", o, 9, false));
    o->SetEigenschaft(ObjektStringEigenschaft("Richtung", o, "1", false));
    o->SetEigenschaft(ObjektFloatEigenschaft("Kann brennen", o, 0.0f));
    o->SetEigenschaft(ObjektStringEigenschaft("DauerSkript", o, "return 5.0;", false));
    o->SetEigenschaft(ObjektFloatEigenschaft("Position Z", o, 3.0f));
    // Names are compared with regard to case: a small k makes this an unknown entry.
    o->SetEigenschaft(ObjektBoolEigenschaft("kann brennen", o, false));
    EXPECT_EQ(o->GetPosition().x, p.x);
    EXPECT_EQ(o->GetWinkel(), 0.25f);
    EXPECT_EQ(o->GetFlags(), 0xFEu);
    EXPECT_EQ(o->GetDauerSkript(), "return -1.0;");
    // The child is deleted before the object it hangs on.
    delete kind;
    delete o;
    delete vater;
}

// The components' own lists, after the remove entry, and how their entries apply through the carrier.
TEST(KomponentenEigenschaften, ParticleAndPlatformEntries)
{
    Welt welt;
    BasisObjekt o(&welt);
    auto* park = new PartikelKomponente;
    auto* mbek = new MitbewegungKomponente;
    // With slots 0 to 2 filled, the list shows each component's own entries right after its remove
    // entry. TileAnhangKomponente adds none, so only its remove entry appears.
    o.AddKomponente(park, 0);
    o.AddKomponente(mbek, 1);
    o.AddKomponente(new TileAnhangKomponente, 2);
    EigenschaftsListe liste;
    o.GetEigenschaften(liste);
    std::vector<std::string> namen;
    // Joining name and kind checks both, and the order, in one comparison.
    for (size_t i = 16; i < liste.eintraege.size(); ++i)
        namen.push_back(liste.eintraege[i]->name + ":" + Art(liste.eintraege[i]));
    EXPECT_EQ(namen, (std::vector<std::string>{"K!0 Komponente 0:entf", "K!0 Effekt:string", "K!0 Aktiv ab Start:bool",
                                               "K!0 rel. Position X:float", "K!0 rel. Position Y:float",
                                               "K!0 rel. Richtung:float", "K!0 Bonus-Starttempo:float",
                                               "K!1 Komponente 1:entf", "K!1 Bereichbreite:float",
                                               "K!1 Bereichhöhe:float", "K!1 Fleck-ID 0:int", "K!1 Fleck-ID 1:int",
                                               "K!1 Fleck-ID 2:int", "K!1 Fleck-ID 3:int", "K!1 Fleck-ID 4:int",
                                               "K!2 Komponente 2:entf", "Neue Komponente:add"}));
    EXPECT_EQ(static_cast<ObjektFloatEigenschaft*>(liste.Finde("K!1 Bereichbreite"))->wert, 2.0f);
    EXPECT_EQ(static_cast<ObjektKompEntfEigenschaft*>(liste.Finde("K!2 Komponente 2"))->komponentenKlasse,
              "TileAnhangKomponente");

    o.SetEigenschaft(ObjektStringEigenschaft("K!0 Effekt", &o, "funken", false));
    o.SetEigenschaft(ObjektBoolEigenschaft("K!0 Aktiv ab Start", &o, false));
    o.SetEigenschaft(ObjektFloatEigenschaft("K!0 rel. Position Y", &o, 1.5f));
    o.SetEigenschaft(ObjektFloatEigenschaft("K!0 Bonus-Starttempo", &o, 4.0f));
    // "Effekt" expects a string, so the float is ignored and "funken" from above survives.
    o.SetEigenschaft(ObjektFloatEigenschaft("K!0 Effekt", &o, 1.0f)); // wrong kind
    EXPECT_EQ(park->effekt, "funken");
    EXPECT_FALSE(park->aktivAbStart);
    EXPECT_EQ(park->relPosition.y, 1.5f);
    EXPECT_EQ(park->bonusStarttempo, 4.0f);

    // The editor shows full width and height while the component stores halves: 4 becomes 2 and 3
    // becomes 1.5. The default width of 2 seen above is thus a stored 1.
    o.SetEigenschaft(ObjektFloatEigenschaft("K!1 Bereichbreite", &o, 4.0f));
    o.SetEigenschaft(ObjektFloatEigenschaft("K!1 Bereichhöhe", &o, 3.0f));
    o.SetEigenschaft(ObjektIntEigenschaft("K!1 Fleck-ID 4", &o, 12, false));
    // A negative ID is stored as -1, the value that the untouched places hold as well.
    o.SetEigenschaft(ObjektIntEigenschaft("K!1 Fleck-ID 0", &o, -7, false));
    // Place 1 gets its own value so that a name like "Fleck-ID 10", if read only up to its first
    // digit, would be noticed by overwriting it.
    mbek->fleckIds[1] = 3;
    // Only one digit from 0 to 4 names a place; 5, two digits, nothing and a lone minus sign are
    // refused.
    for (const char* fremd : {"K!1 Fleck-ID 5", "K!1 Fleck-ID 10", "K!1 Fleck-ID ", "K!1 Fleck-ID -"})
        o.SetEigenschaft(ObjektIntEigenschaft(fremd, &o, 99, false));
    EXPECT_EQ(mbek->halbeGroesse.x, 2.0f);
    EXPECT_EQ(mbek->halbeGroesse.y, 1.5f);
    EXPECT_EQ(mbek->fleckIds, (std::array<int32_t, 5>{-1, 3, -1, -1, 12}));
}

TEST(EigenschaftsFabrik, FiveKindsAreRegisteredWithTheirDefaults)
{
    // The factory has to be filled before the first look-up by name.
    ObjekteHelfer::FuelleFabrik();
    for (const char* name : {"ObjektBoolEigenschaft", "ObjektFloatEigenschaft", "ObjektIntEigenschaft",
                             "ObjektStringEigenschaft", "ObjektSkriptEigenschaft"})
    {
        SCOPED_TRACE(name);
        const auto* helfer = EigenschaftsFabrik::FindeNamen(name);
        ASSERT_NE(helfer, nullptr);
        // Erstelle hands over a new object that the caller must delete.
        ObjektBasisEigenschaft* e = helfer->Erstelle();
        EXPECT_FALSE(e->nurLesen);
        EXPECT_TRUE(e->name.empty());
        EXPECT_EQ(e->besitzer, nullptr);
        delete e;
    }
    // The entry for adding a component cannot be created by name, since it is not registered.
    EXPECT_EQ(EigenschaftsFabrik::FindeNamen("ObjektKompAddEigenschaft"), nullptr);
    ObjektFloatEigenschaft f;
    // The limits always hold a number, but hatMin says whether the lower one counts, so this value
    // alone restricts nothing.
    EXPECT_EQ(f.min, -1.2e34f);
    EXPECT_FALSE(f.hatMin);
    ObjektIntEigenschaft i("x", nullptr, 3, true);
    EXPECT_EQ(i.max, INT32_MAX);
    // The copy keeps kind and value.
    ObjektBasisEigenschaft* kopie = ObjekteHelfer::ErstelleKopieVon(i);
    ASSERT_NE(dynamic_cast<ObjektIntEigenschaft*>(kopie), nullptr);
    EXPECT_EQ(static_cast<ObjektIntEigenschaft*>(kopie)->wert, 3);
    delete kopie;
    // A kind that is not registered cannot be copied, so callers have to expect null.
    EXPECT_EQ(ObjekteHelfer::ErstelleKopieVon(ObjektKompAddEigenschaft("n", nullptr)), nullptr);
}
}
