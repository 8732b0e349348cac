// WeltTest.cpp -- the world's registry and names, update order, deactivation, deletions, clock, teams and shake.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "Skript/SkriptSpeicher.h"
#include "WeltTestHilfe.h"

using namespace Logik;
using namespace WeltTest;

namespace
{
TEST(WeltRegistry, IdsAreSlotsAndFreedSlotsAreReused)
{
    Welt welt;
    auto* a = new ProtokollObjekt(&welt, nullptr, "a");
    auto* b = new ProtokollObjekt(&welt, nullptr, "b");
    auto* c = new ProtokollObjekt(&welt, nullptr, "c");
    EXPECT_EQ(a->GetId(), 0);
    EXPECT_EQ(b->GetId(), 1);
    EXPECT_EQ(c->GetId(), 2);
    EXPECT_EQ(welt.GetObjekt(1), b);
    EXPECT_EQ(a->GetWelt(), &welt);

    delete b;
    EXPECT_EQ(welt.GetObjekt(1), nullptr);
    auto* d = new ProtokollObjekt(&welt, nullptr, "d");
    EXPECT_EQ(d->GetId(), 1);
    EXPECT_EQ(welt.GetObjekt(1), d);

    for (int id : {-1, 3, 64, 100000})
        EXPECT_EQ(welt.GetObjekt(id), nullptr) << id;
}

TEST(WeltRegistry, ObjectWithoutWorldJoinsLater)
{
    Welt welt;
    new ProtokollObjekt(&welt, nullptr, "platz");
    auto* frei = new ProtokollObjekt(nullptr, nullptr, "frei");
    EXPECT_EQ(frei->GetId(), -1);
    frei->SetEigename("spaeter");
    EXPECT_EQ(welt.FindeObjekt("spaeter"), nullptr);

    EXPECT_EQ(welt.RegistriereObjekt(frei), 1);
    EXPECT_EQ(frei->GetId(), 1);
    EXPECT_EQ(frei->GetWelt(), &welt);
    EXPECT_EQ(welt.FindeObjekt("spaeter"), frei);
}

// The system has no memory for one allocation of the object's registration: whichever fails, the world lists no half
// registered object (its slot is free for the next) and goes on as before.
TEST(WeltRegistry, AFailedAllocationLeavesNoHalfRegisteredObject)
{
    if (!SkriptSpeicher::NeuHier())
        GTEST_SKIP() << "new does not go through the game's allocator in this build";
    int gescheitert = 0;
    bool gelungen = false;
    for (uint64_t n = 1; n <= 64 && !gelungen; ++n)
    {
        SCOPED_TRACE(n);
        Welt welt;
        auto* da = new ProtokollObjekt(&welt, nullptr, "da");
        {
            ScheiterndeZuteilung scheitern(n);
            try
            {
                new ProtokollObjekt(&welt, nullptr, "neu");
                gelungen = !scheitern.Gescheitert();
            }
            catch (const std::bad_alloc&)
            {
                ++gescheitert;
            }
        }
        if (gelungen)
            break;
        EXPECT_EQ(welt.GetObjekt(0), da);
        EXPECT_EQ(welt.GetObjekt(1), nullptr);
        auto* danach = new ProtokollObjekt(&welt, nullptr, "danach");
        EXPECT_EQ(danach->GetId(), 1);
        // Both stand in the cell the failed one was to be filed in: an area query finds each of them once.
        std::vector<BasisObjekt*> gefunden;
        welt.SammleObjekteImRechteck(gefunden, TVektor(-1, -1, 0), TVektor(1, 1, 0), "");
        EXPECT_EQ(gefunden, (std::vector<BasisObjekt*>{da, danach}));
        ZeichenDurchgang ansicht(1.0f, ZeichenDurchgang::FARBE, TVektor(0, 0, 0));
        welt.Bewege(ansicht);
    }
    // Every allocation of the registration failed once before one took place without any failing.
    EXPECT_TRUE(gelungen);
    EXPECT_GE(gescheitert, 3);
}

TEST(WeltRegistry, NamesFollowRenamingAndDeletion)
{
    Welt welt;
    auto* a = new ProtokollObjekt(&welt, nullptr, "a");
    auto* b = new ProtokollObjekt(&welt, nullptr, "b");
    a->SetEigename("tor");
    EXPECT_EQ(welt.FindeObjekt("tor"), a);
    EXPECT_EQ(welt.FindeObjekt("Tor"), nullptr);
    EXPECT_EQ(welt.FindeObjekt(""), nullptr);

    a->SetEigename("tuer");
    EXPECT_EQ(welt.FindeObjekt("tor"), nullptr);
    EXPECT_EQ(welt.FindeObjekt("tuer"), a);
    EXPECT_EQ(a->GetEigename(), "tuer");

    // The later holder wins the name; deleting either erases it.
    b->SetEigename("tuer");
    EXPECT_EQ(welt.FindeObjekt("tuer"), b);
    delete a;
    EXPECT_EQ(welt.FindeObjekt("tuer"), nullptr);

    b->SetEigename("");
    EXPECT_EQ(b->GetEigename(), "");
    EXPECT_EQ(welt.FindeObjekt("tuer"), nullptr);
    b->SetEigename(b->GetEigename() + "x");
    EXPECT_EQ(welt.FindeObjekt("x"), b);
}

TEST(WeltUpdate, ObjectsRunInSlotOrderIncludingNewOnes)
{
    Protokoll p;
    Welt welt;
    auto* a = new ProtokollObjekt(&welt, &p, "a");
    auto* b = new ProtokollObjekt(&welt, &p, "b");
    auto* c = new ProtokollObjekt(&welt, &p, "c");
    delete b; // slot 1 free
    p.clear();
    // a fills the free slot 1 (visited after a) and c deletes nothing; a also deletes nothing.
    a->beimBewegen = [&] {
        if (!welt.GetObjekt(1))
            new ProtokollObjekt(&welt, &p, "neu1");
        return true;
    };
    // c creates an object in an earlier free slot? None free below it, so it lands after c: visited too.
    c->beimBewegen = [&] {
        if (!welt.GetObjekt(3))
            new ProtokollObjekt(&welt, &p, "neu3");
        return true;
    };
    welt.Bewege(Ansicht(0, 0, 10, 10));
    EXPECT_EQ(p, (Protokoll{"a:bewege", "neu1:bewege", "c:bewege", "neu3:bewege"}));
}

TEST(WeltUpdate, ObjectDeletedDuringTheWalkIsNotVisited)
{
    Protokoll p;
    Welt welt;
    auto* a = new ProtokollObjekt(&welt, &p, "a");
    auto* b = new ProtokollObjekt(&welt, &p, "b");
    new ProtokollObjekt(&welt, &p, "c");
    a->beimBewegen = [&] {
        delete b;
        return true;
    };
    welt.Bewege(Ansicht(0, 0, 10, 10));
    EXPECT_EQ(p, (Protokoll{"a:bewege", "b:weg", "c:bewege"}));
}

TEST(WeltUpdate, ObjectsFarOutsideTheViewAreDeactivatedOnce)
{
    struct Fall
    {
        TVektor position;
        unsigned flags;
        bool bewegt;
    };
    // The view is (0, 0) - (20, 10); the rule allows 10 tiles on every side.
    const Fall faelle[] = {
        {TVektor(30.0f, 5, 0), 0, true},     {TVektor(30.001f, 5, 0), 0, false},
        {TVektor(-10.0f, 5, 0), 0, true},    {TVektor(-10.001f, 5, 0), 0, false},
        {TVektor(5, 20.0f, 0), 0, true},     {TVektor(5, 20.001f, 0), 0, false},
        {TVektor(5, -10.001f, 0), 0, false}, {TVektor(500, -500, 0), Objekt_IstAllzeitAktiv, true},
    };
    for (const Fall& f : faelle)
    {
        Protokoll p;
        Welt welt;
        auto* o = new ProtokollObjekt(&welt, &p, "o", f.flags);
        o->SetPosition(TVektor(5, 5, 0));
        welt.Bewege(Ansicht(0, 0, 20, 10)); // active now
        o->SetPosition(f.position);
        p.clear();
        welt.Bewege(Ansicht(0, 0, 20, 10));
        welt.Bewege(Ansicht(0, 0, 20, 10));
        if (f.bewegt)
            EXPECT_EQ(p, (Protokoll{"o:bewege", "o:bewege"})) << f.position.x << "," << f.position.y;
        else
        {
            EXPECT_EQ(p, (Protokoll{"o:deaktiviere"})) << f.position.x << "," << f.position.y;
            EXPECT_FALSE(o->IstAktiv());
        }
    }
}

TEST(WeltUpdate, ObjectBackInViewIsUpdatedAgain)
{
    Protokoll p;
    Welt welt;
    auto* o = new ProtokollObjekt(&welt, &p, "o");
    o->SetPosition(TVektor(100, 0, 0));
    welt.Bewege(Ansicht(0, 0, 10, 10)); // never active: no deactivation either
    o->SetPosition(TVektor(5, 5, 0));
    welt.Bewege(Ansicht(0, 0, 10, 10));
    EXPECT_EQ(p, (Protokoll{"o:bewege"}));
    EXPECT_TRUE(o->IstAktiv());
}

TEST(WeltLoeschen, FalseFromTheUpdateDeletesAtOnceAndFreesTheSlot)
{
    Protokoll p;
    Welt welt;
    auto* a = new ProtokollObjekt(&welt, &p, "a");
    new ProtokollObjekt(&welt, &p, "b");
    a->beimBewegen = [] { return false; };
    welt.Bewege(Ansicht(0, 0, 10, 10));
    EXPECT_EQ(p, (Protokoll{"a:bewege", "a:weg", "b:bewege"}));
    EXPECT_EQ(welt.GetObjekt(0), nullptr);
    EXPECT_EQ((new ProtokollObjekt(&welt, &p, "c"))->GetId(), 0);
}

TEST(WeltLoeschen, QueuedObjectsGoOnceAtTheEndOfTheUpdate)
{
    Protokoll p;
    Welt welt;
    auto* a = new ProtokollObjekt(&welt, &p, "a");
    auto* b = new ProtokollObjekt(&welt, &p, "b");
    a->beimBewegen = [&] {
        welt.VernichteObjektSpaeter(b);
        welt.VernichteObjektSpaeter(b);
        welt.VernichteObjektSpaeter(a);
        return true;
    };
    welt.Bewege(Ansicht(0, 0, 10, 10));
    EXPECT_EQ(p, (Protokoll{"a:bewege", "b:bewege", "b:weg", "a:weg"}));
    EXPECT_EQ(welt.GetObjekt(0), nullptr);
    EXPECT_EQ(welt.GetObjekt(1), nullptr);
    p.clear();
    welt.Bewege(Ansicht(0, 0, 10, 10));
    EXPECT_TRUE(p.empty());
}

TEST(WeltLoeschen, ObjectDeletedWhileQueuedIsNotDeletedTwice)
{
    Protokoll p;
    Welt welt;
    auto* a = new ProtokollObjekt(&welt, &p, "a");
    auto* b = new ProtokollObjekt(&welt, &p, "b");
    auto* c = new ProtokollObjekt(&welt, &p, "c");
    welt.VernichteObjektSpaeter(a);
    welt.VernichteObjektSpaeter(b);
    welt.VernichteObjektSpaeter(c);
    a->beimBewegen = [] { return false; }; // deleted by its own update
    delete c;                              // deleted by other code
    p.clear();
    welt.Bewege(Ansicht(0, 0, 10, 10));
    EXPECT_EQ(p, (Protokoll{"a:bewege", "a:weg", "b:bewege", "b:weg"}));
}

// Mass destruction in one frame: every object destroyed and queued twice over, a few deleted by other means or by
// their own update meanwhile. Each leaves the registry at once and is deleted exactly once, at the end, in the
// order first asked; ids are free again at once.
TEST(WeltLoeschen, TwentyThousandDestroyedInOneFrameGoOnceInOrder)
{
    constexpr int Anzahl = 20000;
    Protokoll p;
    Welt welt;
    auto* abraeumer = new ProtokollObjekt(&welt, nullptr, "abraeumer", Objekt_IstAllzeitAktiv);
    std::vector<ProtokollObjekt*> opfer;
    for (int i = 0; i < Anzahl; ++i)
        opfer.push_back(new ProtokollObjekt(&welt, &p, std::to_string(i), Objekt_IstAllzeitAktiv));
    // The last one deletes itself by its own update, which it still gets.
    opfer.back()->beimBewegen = [] { return false; };
    bool geraeumt = false;
    abraeumer->beimBewegen = [&] {
        if (std::exchange(geraeumt, true))
            return true;
        for (int runde = 0; runde < 2; ++runde)
            for (int i = Anzahl - 1; i >= 0; --i)
            {
                if (i == Anzahl - 1)
                    welt.VernichteObjektSpaeter(opfer[size_t(i)]);
                else
                    welt.Vernichte(opfer[size_t(i)]);
                welt.VernichteObjektSpaeter(opfer[size_t(i)]);
            }
        delete opfer[7];
        int nochDa = 0;
        for (const BasisObjekt* o : welt.GetObjekte())
            nochDa += o != abraeumer;
        EXPECT_EQ(nochDa, 1);
        return true;
    };
    welt.Bewege(Ansicht(0, 0, 10, 10));
    // Only the one still in the game was updated; then the rest went once each, in the order asked.
    Protokoll erwartet = {std::to_string(Anzahl - 1) + ":bewege", std::to_string(Anzahl - 1) + ":weg"};
    erwartet.insert(erwartet.begin(), "7:weg");
    for (int i = Anzahl - 2; i >= 0; --i)
        if (i != 7)
            erwartet.push_back(std::to_string(i) + ":weg");
    EXPECT_EQ(p, erwartet);
    EXPECT_EQ(p.size(), size_t(Anzahl + 1));
    p.clear();
    welt.Bewege(Ansicht(0, 0, 10, 10));
    EXPECT_TRUE(p.empty());
}

TEST(WeltLoeschen, WorldDeletesItsObjectsInSlotOrder)
{
    Protokoll p;
    {
        Welt welt;
        new ProtokollObjekt(&welt, &p, "a");
        auto* b = new ProtokollObjekt(&welt, &p, "b");
        new ProtokollObjekt(&welt, &p, "c");
        welt.VernichteObjektSpaeter(b);
    }
    EXPECT_EQ(p, (Protokoll{"a:weg", "b:weg", "c:weg"}));
}

class WeltUhrTest : public ::testing::Test
{
protected:
    TestUhr uhr;
    Protokoll p;
    // Constructed after the counter is in place.
    std::unique_ptr<Welt> welt = std::make_unique<Welt>();

    // The clock steps by the mean of the last two frame intervals: two frames of 0.05 s settle it.
    void SetUp() override
    {
        Schritt(0.05);
        Schritt(0.05);
    }

    TZeit Schritt(double sekunden)
    {
        uhr.Weiter(sekunden);
        welt->Bewege(Ansicht(0, 0, 10, 10));
        return welt->zeit.letzterSchritt;
    }
};

void ErwarteSekunden(TZeit t, double sekunden) { EXPECT_NEAR(double(t.ticks), sekunden * double(gZeitFrequenz), 2.0); }

TEST_F(WeltUhrTest, StepsAreCappedScaledAndStopWhilePaused)
{
    auto* o = new ProtokollObjekt(welt.get(), &p, "o");
    ErwarteSekunden(Schritt(0.05), 0.05);
    ErwarteSekunden(o->letztesDelta, 0.05);
    // The world clock never steps more than 0.05 s.
    Schritt(1.0);
    ErwarteSekunden(Schritt(1.0), 0.05);
    Schritt(0.02);
    ErwarteSekunden(Schritt(0.02), 0.02);

    welt->SetZeitSkalierung(0.5f);
    EXPECT_EQ(welt->zeit.tempo, 0.5);
    ErwarteSekunden(Schritt(0.02), 0.01);

    welt->SetPausiert(true);
    const TZeit vorher = welt->zeit.jetzt;
    EXPECT_EQ(Schritt(0.02).ticks, 0);
    EXPECT_EQ(o->letztesDelta.ticks, 0);
    EXPECT_EQ(welt->zeit.jetzt, vorher);
    EXPECT_EQ(p.back(), "o:bewege"); // still updated, with a zero step

    welt->SetPausiert(false);
    ErwarteSekunden(Schritt(0.02), 0.01);
}

TEST_F(WeltUhrTest, AnExclusiveFilmHoldsThePauseUntilResumed)
{
    welt->SetPausiert(true);
    welt->globalerFilm = true;
    welt->SetPausiert(false);
    EXPECT_TRUE(welt->IstPausiert());
    EXPECT_EQ(Schritt(0.05).ticks, 0);
    welt->SetzeFort();
    EXPECT_FALSE(welt->IstPausiert());
    EXPECT_FALSE(welt->globalerFilm);
}

TEST_F(WeltUhrTest, ShakeHalvesEveryTenthOfASecond)
{
    welt->AddBildGewackel(3.0f);
    EXPECT_FLOAT_EQ(welt->bildGewackel, 15.0f); // a floor of 15, not a cap
    Schritt(0.05);
    Schritt(0.05);
    EXPECT_NEAR(welt->bildGewackel, 7.5f, 1e-4);

    welt->bildGewackel = 0.15f;
    Schritt(0.05);
    EXPECT_GT(welt->bildGewackel, 0.1f);
    Schritt(0.05);
    EXPECT_EQ(welt->bildGewackel, 0.0f); // 0.075 is calm

    welt->bildGewackel = 40.0f;
    welt->AddBildGewackel(5.0f);
    EXPECT_FLOAT_EQ(welt->bildGewackel, 45.0f);
}

TEST(WeltTeams, EveryTeamIsHostileToEveryOtherByDefault)
{
    Welt welt;
    for (unsigned a = 0; a < 32; ++a)
        for (unsigned b = 0; b < 32; ++b)
            ASSERT_EQ(welt.IstVerfeindet(a, b), a != b) << a << " " << b;

    welt.SetVerfeindet(3, 3, true);
    EXPECT_TRUE(welt.IstVerfeindet(3, 3));
    welt.SetVerfeindet(0, 31, false);
    EXPECT_FALSE(welt.IstVerfeindet(0, 31));
    EXPECT_FALSE(welt.IstVerfeindet(31, 0));
    EXPECT_TRUE(welt.IstVerfeindet(0, 30));

    // Teams outside 0..31 are never hostile and change nothing.
    const auto vorher = welt.feindschaft;
    welt.SetVerfeindet(32, 1, true);
    welt.SetVerfeindet(1, 0xFFFFFFFFu, false);
    EXPECT_EQ(welt.feindschaft, vorher);
    EXPECT_FALSE(welt.IstVerfeindet(32, 1));
    EXPECT_FALSE(welt.IstVerfeindet(1, 0xFFFFFFFFu));
}

TEST(WeltModul, EveryLiveWorldHasItsOwnModuleName)
{
    Welt a, b;
    EXPECT_EQ(a.GetModulName().size(), 12u);
    EXPECT_EQ(a.GetModulName().rfind("welt", 0), 0u);
    EXPECT_EQ(a.GetModulName().find_first_not_of("0123456789abcdef", 4), std::string::npos);
    EXPECT_NE(a.GetModulName(), b.GetModulName());
}
}

namespace
{
TEST(WeltSignale, CameraFocusAnswersWithTheLastSlotOrZero)
{
    Welt welt;
    const TVektor ohne = welt.signale.GetKameraFokus();
    EXPECT_EQ(ohne.x, 0.0f);
    EXPECT_EQ(ohne.y, 0.0f);
    EXPECT_EQ(ohne.z, 0.0f);
    welt.signale.GetKameraFokus.connect(1, [] { return TVektor(1, 2, 3); });
    welt.signale.GetKameraFokus.connect(0, [] { return TVektor(4, 5, 6); });
    EXPECT_EQ(welt.signale.GetKameraFokus().x, 1.0f); // group 1 runs last

    // Unconnected notifications do nothing; connected ones reach their slot.
    welt.signale.MachSpielstand();
    unsigned nummer = 0;
    bool ohneDialog = false;
    welt.signale.WechsleWelt.connect([&](unsigned nr, bool ohne) { nummer = nr, ohneDialog = ohne; });
    welt.signale.WechsleWelt(7, true);
    EXPECT_EQ(nummer, 7u);
    EXPECT_TRUE(ohneDialog);
}
}
