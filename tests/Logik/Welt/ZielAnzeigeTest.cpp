// ZielAnzeigeTest.cpp -- objective markers: arrow scale, start pause by option, fading, following objects, 'ZANZ'.
#include <gtest/gtest.h>

#include <vector>

#include "Kern/Quarn_Ausnahme.h"
#include "LogMitschnitt.h"
#include "Mutationen.h"
#include "Profil/ProfilOptionen.h"
#include "ProfilUmgebung.h"
#include "Speicher/TSpeicher.h"
#include "SpeicherTestHilfe.h"
#include "Welt/Welt.h"
#include "Welt/ZielAnzeige.h"
#include "WeltTestHilfe.h"

using namespace Logik;

namespace
{
const TAlphaFarbe kRot(1, 0, 0, 1);

// Each test gets a fresh Welt, so the first marker added takes slot 0 and the tests can name ids
// by counting from there.
class ZielAnzeigeTest : public ::testing::Test
{
protected:
    ZielAnzeige& Ziele() { return welt.zielAnzeige; }
    // The id is the slot index and occupancy is not checked here. Where a marker may be gone, the
    // tests ask Belegt() or IstBelegt() first.
    const ZielAnzeige::Ziel& Ziel(uint32_t id) { return Ziele().GetZiele()[id]; }
    std::vector<uint32_t> Belegt()
    {
        // The iterator visits occupied slots, so gaps left by removed markers do not appear in the
        // list. The tests compare it with ids in ascending order.
        std::vector<uint32_t> ids;
        for (auto it = Ziele().GetZiele().begin(); it != Ziele().GetZiele().end(); ++it)
            ids.push_back(it.GetIndex());
        return ids;
    }
    // The world clock forward, then the markers' update.
    void Weiter(double sekunden)
    {
        // The clock goes first so that Bewege() sees the new time. Weiter(0.0) therefore runs an
        // update without any time passing.
        welt.zeit.Weiter(Sekunden(sekunden));
        Ziele().Bewege();
    }
    void AddFest(const TVektor& groesse, double pause = 0.0)
    {
        // Uses the overload with a fixed position, so the marker follows no object and its objekt
        // stays -1.
        Ziele().AddZiel(TVektor(2, 3, 0), groesse, kRot, "", Sekunden(pause));
    }

    Welt welt;
};
}

TEST_F(ZielAnzeigeTest, PfeilSkalierungIstBegrenzt)
{
    // Width 3.0 with z 1 is cut to 1.2, width 0.8 with z 1 is below the limit and stays, and width
    // 3.0 with z 0 is left as given.
    AddFest(TVektor(3.0f, 0.5f, 1.0f));
    AddFest(TVektor(0.8f, 0.5f, 1.0f));
    AddFest(TVektor(3.0f, 2.0f, 0.0f));
    EXPECT_EQ(Ziel(0).groesse.x, 1.2f);
    EXPECT_EQ(Ziel(0).groesse.y, 0.5f);
    EXPECT_EQ(Ziel(1).groesse.x, 0.8f);
    EXPECT_EQ(Ziel(2).groesse.x, 3.0f); // an area keeps its width
    EXPECT_EQ(Ziel(0).objekt, -1);
}

TEST_F(ZielAnzeigeTest, StartpauseNachPfeilOption)
{
    // Without a profile the option is 1: the pause counts one and a half times.
    const TZeit jetzt = welt.zeit.jetzt;
    // The pause of 2.0 s becomes 2.0 * 1.5 = 3.0 s after the current time.
    AddFest(TVektor(1, 1, 0), 2.0);
    EXPECT_EQ(Ziel(0).start, jetzt + Sekunden(3.0));

    // The profile is created only now because the marker above has to be added without one.
    ProfilUmgebung profile;
    profile.StarteVerwaltung();
    SetKonfigPfeil(0);
    AddFest(TVektor(1, 1, 0), 2.0);
    // With option 0 the pause of 2.0 s shrinks to 2 ms. The time taken at the start still holds,
    // since the clock has not moved yet.
    EXPECT_EQ(Ziel(1).start, jetzt + Sekunden(0.002));
    // Option 0 shows pending markers at once.
    Weiter(0.0);
    EXPECT_EQ(Ziel(0).start, welt.zeit.jetzt);

    SetKonfigPfeil(2);
    AddFest(TVektor(1, 1, 0), 2.0);
    // At creation only a lower bound is checked; the exact distance is set by the next update.
    EXPECT_GT(Ziel(2).start, jetzt + Sekunden(19000));
    Weiter(1.0);
    // The update pushes back all three markers, including 0, whose start had already been reached
    // under option 0.
    for (uint32_t id : {0u, 1u, 2u})
        EXPECT_EQ(Ziel(id).start, welt.zeit.jetzt + Sekunden(99999)) << id;
    // A second step shows that the distance is renewed with every update: the start moves along
    // with the clock and stays 99999 s ahead.
    Weiter(1.0);
    EXPECT_EQ(Ziel(0).start, welt.zeit.jetzt + Sekunden(99999));

    // Back to 1: the hidden ones show 30 s later.
    SetKonfigPfeil(1);
    Weiter(0.0);
    EXPECT_EQ(Ziel(0).start, welt.zeit.jetzt + Sekunden(30));
}

TEST_F(ZielAnzeigeTest, EntfernenVorDemStartOhneVerblassen)
{
    // The clock does not move after this, so the marker is still waiting when it is removed. It
    // leaves its slot at once, without a fading copy.
    AddFest(TVektor(1, 1, 0), 1.0);
    Ziele().EntferneZiel(0);
    EXPECT_TRUE(Belegt().empty());
    // Ids not in use are ignored.
    Ziele().EntferneZiel(0);
    Ziele().EntferneZiel(12345);
    EXPECT_TRUE(Belegt().empty());
}

TEST_F(ZielAnzeigeTest, EntfernenWaehrendDerAnzeigeVerblasstInAnderemSlot)
{
    // Without a pause both markers start now, so after 0.1 s they count as shown and a removal has
    // to fade.
    AddFest(TVektor(1, 1, 0));
    AddFest(TVektor(1, 1, 0));
    Weiter(0.1);
    Ziele().EntferneZiel(0);
    // Slot 0 is free and the fading copy sits in slot 2, the first one behind the occupied slot 1.
    ASSERT_EQ(Belegt(), (std::vector<uint32_t>{1, 2}));
    EXPECT_TRUE(Ziel(2).verblassen);
    EXPECT_EQ(Ziel(2).verblassStart, welt.zeit.jetzt);
    EXPECT_FALSE(Ziel(1).verblassen);
    // The freed id is the next marker's.
    AddFest(TVektor(5, 5, 0));
    EXPECT_EQ(Belegt(), (std::vector<uint32_t>{0, 1, 2}));
    // Removing the fading copy again does not restart its fade.
    const TZeit verblasst = Ziel(2).verblassStart;
    // The fade lasts 0.5 s from the first removal: 0.2 s here and 0.3 s below reach the limit
    // exactly, where the copy still exists, and another 0.01 s ends it. A restarted fade would
    // outlive that last step.
    Weiter(0.2);
    Ziele().EntferneZiel(2);
    ASSERT_TRUE(Ziele().GetZiele().IstBelegt(2));
    EXPECT_EQ(Ziel(2).verblassStart, verblasst);
    Weiter(0.3);
    EXPECT_TRUE(Ziele().GetZiele().IstBelegt(2)); // exactly 0.5 s
    Weiter(0.01);
    EXPECT_FALSE(Ziele().GetZiele().IstBelegt(2));

    // Slots 0 and 1 hold shown markers here, and both turn into fading copies. The copies may sit
    // under other ids, so the loop asks for the occupied slots instead of naming them.
    Ziele().EntferneAlleZiele();
    for (uint32_t id : Belegt())
        EXPECT_TRUE(Ziel(id).verblassen) << id;
    EXPECT_EQ(Belegt().size(), 2u);
    Weiter(0.6);
    EXPECT_TRUE(Belegt().empty());
}

TEST_F(ZielAnzeigeTest, MarkeFolgtObjektUndVerblasstOhneEs)
{
    auto* objekt = new WeltTest::ProtokollObjekt(&welt, nullptr, "o");
    objekt->SetPosition(TVektor(3, 4, 0));
    Ziele().AddZiel(objekt, TVektor(1, 1, 0), kRot, "", TZeit(0));
    // The cast picks the overload that takes an object. A null object adds no marker, which is why
    // slot 0 alone is occupied below.
    Ziele().AddZiel(static_cast<const BasisObjekt*>(nullptr), TVektor(1, 1, 0), kRot, "", TZeit(0));
    ASSERT_EQ(Belegt(), (std::vector<uint32_t>{0}));
    EXPECT_EQ(Ziel(0).objekt, objekt->GetId());
    // Adding the marker does not read the object's position; the first update does.
    EXPECT_EQ(Ziel(0).position.x, 0.0f);
    Weiter(0.1);
    EXPECT_EQ(Ziel(0).position.x, 3.0f);
    objekt->SetPosition(TVektor(6, 7, 0));
    Weiter(0.1);
    EXPECT_EQ(Ziel(0).position.y, 7.0f);
    // The next update finds no object behind the id and starts the fade. The marker keeps the last
    // position it copied, x = 6.
    delete objekt;
    Weiter(0.1);
    EXPECT_TRUE(Ziel(0).verblassen);
    EXPECT_EQ(Ziel(0).position.x, 6.0f);
    Weiter(0.6);
    EXPECT_TRUE(Belegt().empty());
}

TEST_F(ZielAnzeigeTest, NeuesObjektUnterAlterIdWirdNichtVerfolgt)
{
    auto* erstes = new WeltTest::ProtokollObjekt(&welt, nullptr, "a");
    erstes->SetPosition(TVektor(1, 1, 0));
    Ziele().AddZiel(erstes, TVektor(1, 1, 0), kRot, "", TZeit(0));
    Weiter(0.1);
    // The id has to be read before the object is deleted.
    const int id = erstes->GetId();
    delete erstes;
    // Deletion and creation in one frame: the new object takes the freed slot.
    auto* zweites = new WeltTest::ProtokollObjekt(&welt, nullptr, "b");
    zweites->SetPosition(TVektor(9, 9, 0));
    // Precondition of the test: without the reused id the checks below would prove nothing.
    ASSERT_EQ(zweites->GetId(), id);
    Weiter(0.1);
    // The marker fades at x = 1 instead of jumping to 9, so a matching id alone is not enough to
    // be followed.
    EXPECT_TRUE(Ziel(0).verblassen);
    EXPECT_EQ(Ziel(0).position.x, 1.0f);
}

TEST_F(ZielAnzeigeTest, SegmentBehaeltDieSlots)
{
    auto* objekt = new WeltTest::ProtokollObjekt(&welt, nullptr, "o");
    objekt->SetPosition(TVektor(3, 4, 0));
    Ziele().AddZiel(TVektor(1, 2, 3), TVektor(0.8f, 0.3f, 1.0f), TAlphaFarbe(0.1f, 0.2f, 0.3f, 0.4f), "Hallo",
                    Sekunden(1));
    AddFest(TVektor(1, 1, 0), 5.0);
    Ziele().AddZiel(objekt, TVektor(2, 2, 0), kRot, "", TZeit(0));
    // Marker 1 is still waiting, so it vanishes at once and leaves a gap between 0 and 2 that the
    // segment has to preserve.
    Ziele().EntferneZiel(1);
    // Lets marker 2 copy its object's position (3, 4) before it is saved.
    Weiter(0.1);
    TSpeicher s;
    Ziele().Speichere(s);
    s.Zurueckspulen();

    Welt zweite;
    // This object gets the same id in its own world but stands elsewhere, so a loaded position (3)
    // can be told from a followed one (8).
    auto* gleich = new WeltTest::ProtokollObjekt(&zweite, nullptr, "o");
    gleich->SetPosition(TVektor(8, 8, 0));
    ZielAnzeige& geladen = zweite.zielAnzeige;
    geladen.AddZiel(TVektor(0, 0, 0), TVektor(1, 1, 0), kRot, "", TZeit(0)); // replaced by the load
    geladen.Lade(s);
    // The load has to consume exactly the bytes that were written.
    EXPECT_EQ(s.GetPosition(), s.GetGroesse());
    ASSERT_TRUE(geladen.GetZiele().IstBelegt(0));
    EXPECT_FALSE(geladen.GetZiele().IstBelegt(1));
    ASSERT_TRUE(geladen.GetZiele().IstBelegt(2));
    const ZielAnzeige::Ziel& a = geladen.GetZiele()[0];
    EXPECT_EQ(a.objekt, -1);
    EXPECT_EQ(a.position.z, 3.0f);
    EXPECT_EQ(a.groesse.x, 0.8f);
    EXPECT_EQ(a.farbe.a, 0.4f);
    EXPECT_EQ(a.text, "Hallo");
    // The start time comes back unchanged although the clock of the second world was not advanced.
    EXPECT_EQ(a.start, Ziel(0).start);
    EXPECT_FALSE(a.verblassen);
    const ZielAnzeige::Ziel& b = geladen.GetZiele()[2];
    EXPECT_EQ(b.objekt, objekt->GetId());
    EXPECT_EQ(b.position.x, 3.0f);
    // After loading, the id is resolved afresh and followed.
    geladen.Bewege();
    EXPECT_EQ(geladen.GetZiele()[2].position.x, 8.0f);
    EXPECT_FALSE(geladen.GetZiele()[2].verblassen);
}

TEST_F(ZielAnzeigeTest, BeschaedigteSegmenteWerfenUndAendernNichts)
{
    AddFest(TVektor(1, 1, 0), 5.0);
    Ziele().AddZiel(TVektor(1, 2, 3), TVektor(0.8f, 0.3f, 1.0f), kRot, "Text", TZeit(0));
    TSpeicher gut;
    Ziele().Speichere(gut);
    const std::vector<uint8_t> bytes = BytesAus(gut);
    LogMitschnitt log;
    size_t geworfen = 0;
    FuehreMutationenAus(bytes, {0xFFFFFFFFu, 0x7FFFFFFFu, 0x00000100u}, [&](const std::vector<uint8_t>& b, size_t n) {
        TSpeicher s;
        // Writes only the first n bytes, so a mutation can also be a shortened segment.
        s.SchreibeDaten(b.data(), uint32_t(n));
        s.Zurueckspulen();
        Welt w;
        // This marker is the witness: after a failed load it must still be in slot 0 at x = 9.
        w.zielAnzeige.AddZiel(TVektor(9, 9, 9), TVektor(1, 1, 0), kRot, "", TZeit(0));
        try
        {
            w.zielAnzeige.Lade(s);
        }
        catch (const Quarn_Ausnahme&)
        {
            ++geworfen;
            ASSERT_TRUE(w.zielAnzeige.GetZiele().IstBelegt(0));
            ASSERT_EQ(w.zielAnzeige.GetZiele()[0].position.x, 9.0f);
        }
        // Runs after a failed load as well as a successful one, so whatever a damaged segment left
        // behind has to survive an update.
        w.zielAnzeige.Bewege();
    });
    EXPECT_GE(geworfen, bytes.size());
    EXPECT_FALSE(log.zeilen.empty());
}
