// MitbewegungTest.cpp -- moving platforms: what rides on one is found through the world's cells exactly as by a walk
// over every object, and a thousand platforms hung on one carrier among thousands of objects cost their own cells.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <vector>

#include "Kern/Zufall.h"
#include "Kreiszahl.h"
#include "LogMitschnitt.h"
#include "Objekte/GetrageneMarken.h"
#include "Objekte/MitbewegungKomponente.h"
#include "VektorTestHilfe.h"
#include "Welt/Welt.h"

using namespace Logik;
// Named, not anonymous: the test files of a folder are built as one unit.
namespace mitbewegungtest
{
constexpr float Unendlich = std::numeric_limits<float>::infinity();

BasisObjekt* Objekt(Welt& welt, float x, float y)
{
    auto* o = new BasisObjekt(&welt);
    o->SetPosition(TVektor(x, y, 0));
    return o;
}

// An object whose first component carries what lies in the area of that half size.
MitbewegungKomponente* Plattform(Welt& welt, float x, float y, float winkel, TVektor halb)
{
    BasisObjekt* o = Objekt(welt, x, y);
    o->SetWinkel(winkel);
    auto* k = new MitbewegungKomponente;
    o->AddKomponente(k, 0);
    k->halbeGroesse = halb;
    return k;
}

void NaechsterTick(Welt& welt) { welt.zeit.jetzt += TZeit::AusSekunden(0.02f); }

// Each row a platform and the objects around it, each marked whether it rides (worked out by hand from the area);
// the platform is then moved and turned, and exactly the riders follow.
TEST(Mitbewegung, WasAufDerPlattformLiegtFaehrtMit)
{
    struct Ort
    {
        float x, y;
        bool faehrt;
    };
    struct Fall
    {
        const char* name;
        float x, y, winkel;
        TVektor halb;
        std::vector<Ort> orte;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Fall faelle[] = {
        {"drauf, davor und am Rand",
         10,
         10,
         0,
         TVektor(2, 1, 0),
         {{10, 10, true},
          {11.99f, 10.99f, true},
          {12, 10, false},
          {10, 11, false},
          {8.01f, 9.01f, true},
          {12.01f, 10, false},
          {40, 10, false}}},
        // The area reaches over the corner of four cells (cells are 4 wide): objects in each ride.
        {"über vier Zellen",
         8,
         8,
         0,
         TVektor(1, 1, 0),
         {{7.5f, 7.5f, true}, {8.5f, 7.5f, true}, {7.5f, 8.5f, true}, {8.5f, 8.5f, true}, {9.5f, 9.5f, false}}},
        // Turned by 45 degrees: along its own axis, not along the map's.
        {"gedreht",
         20,
         20,
         Pi / 4,
         TVektor(3, 0.5f, 0),
         {{20 + 2.5f * 0.70710678f, 20 + 2.5f * 0.70710678f, true},
          {20 - 2.5f * 0.70710678f, 20 - 2.5f * 0.70710678f, true},
          {22.5f, 20, false},
          {20, 17.6f, false}}},
        {"eine Viertelwendung",
         30,
         30,
         Pi / 2,
         TVektor(3, 0.5f, 0),
         {{30, 32.9f, true}, {30.4f, 27.2f, true}, {32.9f, 30, false}}},
        {"links unter null",
         -10.3f,
         -0.2f,
         0.3f,
         TVektor(1.5f, 1.5f, 0),
         {{-10.3f, -0.2f, true}, {-11.5f, 0.9f, true}, {-8.5f, -0.2f, false}}},
        // Wider than all cells: every free object is asked.
        {"so groß wie die Welt", 0, 0, 0, TVektor(1e9f, 1e9f, 0), {{1e6f, -1e6f, true}, {-5e8f, 3, true}}},
        {"unendlich lang",
         0,
         5,
         0,
         TVektor(Unendlich, 1, 0),
         {{1e30f, 5.5f, true}, {-3e7f, 4.5f, true}, {0, 7, false}}},
        {"ohne Fläche", 50, 50, 0, TVektor(0, 1, 0), {{50, 50, false}}},
        {"an keinem Ort", 50, 50, nan, TVektor(1, 1, 0), {{50, 50, false}}},
        {"was an keinem Ort ist",
         60,
         60,
         0,
         TVektor(1e9f, 1e9f, 0),
         {{nan, 60, false}, {Unendlich, 60, false}, {60, 60, true}}},
    };
    size_t gefahren = 0, gedreht = 0;
    for (const Fall& fall : faelle)
        // Moved in one world, turned in another.
        for (const bool drehen : {false, true})
        {
            SCOPED_TRACE(std::string(fall.name) + (drehen ? ", gedreht" : ", geschoben"));
            Welt welt;
            MitbewegungKomponente* k = Plattform(welt, fall.x, fall.y, fall.winkel, fall.halb);
            BasisObjekt* traeger = k->GetTraeger();
            std::vector<BasisObjekt*> objekte;
            for (const Ort& o : fall.orte)
                objekte.push_back(Objekt(welt, o.x, o.y));
            // Never carried: a child (it follows its parent) and a platform (it follows its own carrier), both in the
            // middle; the parent is a platform far off.
            BasisObjekt* vater = Plattform(welt, 1000, 1000, 0, TVektor(0.1f, 0.1f, 0))->GetTraeger();
            BasisObjekt* kind = Objekt(welt, fall.x, fall.y);
            kind->SetVater(vater);
            MitbewegungKomponente* andere = Plattform(welt, fall.x, fall.y, 0, TVektor(0.1f, 0.1f, 0));

            std::vector<BasisObjekt*> erwartet;
            for (size_t i = 0; i < objekte.size(); ++i)
                if (fall.orte[i].faehrt)
                    erwartet.push_back(objekte[i]);
            const TVektor p = traeger->GetPosition();
            EXPECT_EQ(k->ObjekteInnen(welt, p, fall.winkel), erwartet);
            EXPECT_EQ(k->ObjekteInnenSchlicht(welt, p, fall.winkel), erwartet);

            std::vector<TVektor> vorher;
            for (BasisObjekt* o : objekte)
                vorher.push_back(o->GetPosition());
            NaechsterTick(welt);
            if (drehen)
                traeger->SetWinkel(fall.winkel + 0.25f);
            else
                traeger->SetPosition(p + TVektor(0.5f, -0.25f, 0));
            const float c = std::cos(0.25f), s = std::sin(0.25f);
            for (size_t i = 0; i < objekte.size(); ++i)
            {
                const TVektor a = vorher[i];
                // Turned far from the pivot, rounding parts from the test's own turn.
                if (!std::isfinite(a.x) || !std::isfinite(a.y) || (drehen && std::fabs(a.x - p.x) > 1e4f))
                    continue;
                const bool faehrt = fall.orte[i].faehrt && !std::isnan(fall.winkel);
                TVektor soll = a + (faehrt ? TVektor(0.5f, -0.25f, 0) : TVektor(0, 0, 0));
                if (drehen)
                    soll = faehrt ? TVektor(p.x + (a.x - p.x) * c - (a.y - p.y) * s,
                                            p.y + (a.x - p.x) * s + (a.y - p.y) * c, 0)
                                  : a;
                ErwarteNahe(objekte[i]->GetPosition(), soll.x, soll.y);
                EXPECT_NEAR(objekte[i]->GetWinkel(), drehen && faehrt ? 0.25f : 0.0f, 1e-6f);
                (drehen ? gedreht : gefahren) += faehrt;
            }
            ErwarteNahe(kind->GetPosition(), fall.x, fall.y);
            ErwarteNahe(andere->GetTraeger()->GetPosition(), fall.x, fall.y);
        }
    EXPECT_EQ(gefahren, 18u);
    EXPECT_EQ(gedreht, 14u);
}

// An object on two platforms that move in one tick rides once; in the next tick, with the second.
TEST(Mitbewegung, AufZweiPlattformenEinmalJeTick)
{
    Welt welt;
    MitbewegungKomponente* a = Plattform(welt, 10, 10, 0, TVektor(2, 2, 0));
    MitbewegungKomponente* b = Plattform(welt, 12, 10, 0.5f, TVektor(2, 2, 0));
    BasisObjekt* beide = Objekt(welt, 11, 10);
    NaechsterTick(welt);
    a->GetTraeger()->SetPosition(TVektor(10, 11, 0));
    b->GetTraeger()->SetPosition(TVektor(12, 11, 0));
    ErwarteNahe(beide->GetPosition(), 11, 11);
    NaechsterTick(welt);
    b->GetTraeger()->SetPosition(TVektor(13, 11, 0));
    ErwarteNahe(beide->GetPosition(), 12, 11);

    // Turned in one tick, it turns with the first about its carrier; in the next tick with the second.
    const auto UmDrehen = [](const TVektor& o, const TVektor& p, float w) {
        const float c = std::cos(w), s = std::sin(w);
        return TVektor(p.x + (o.x - p.x) * c - (o.y - p.y) * s, p.y + (o.x - p.x) * s + (o.y - p.y) * c, 0);
    };
    // The first moves on alone: the object lies on its area's edge.
    NaechsterTick(welt);
    a->GetTraeger()->SetPosition(TVektor(11, 11, 0));
    ErwarteNahe(beide->GetPosition(), 12, 11);
    NaechsterTick(welt);
    a->GetTraeger()->SetWinkel(0.3f);
    b->GetTraeger()->SetWinkel(0.5f + 0.4f);
    TVektor soll = UmDrehen(TVektor(12, 11, 0), TVektor(11, 11, 0), 0.3f);
    ErwarteNahe(beide->GetPosition(), soll.x, soll.y);
    EXPECT_NEAR(beide->GetWinkel(), 0.3f, 1e-6f);
    NaechsterTick(welt);
    b->GetTraeger()->SetWinkel(0.5f + 0.6f);
    soll = UmDrehen(soll, b->GetTraeger()->GetPosition(), 0.2f);
    ErwarteNahe(beide->GetPosition(), soll.x, soll.y);
    EXPECT_NEAR(beide->GetWinkel(), 0.5f, 1e-6f);
    // Moved and turned in one tick (a platform that drives and steers), it is moved and turned, and the other
    // platform's turn in that tick leaves it alone.
    NaechsterTick(welt);
    a->GetTraeger()->SetPosition(TVektor(11, 12, 0));
    a->GetTraeger()->SetWinkel(0.1f);
    b->GetTraeger()->SetWinkel(0.5f + 0.8f);
    soll = UmDrehen(soll + TVektor(0, 1, 0), TVektor(11, 12, 0), -0.2f);
    ErwarteNahe(beide->GetPosition(), soll.x, soll.y);
    EXPECT_NEAR(beide->GetWinkel(), 0.3f, 1e-6f);
}

// A platform hung in a tree whose root stands in its area, and two trees each carrying the other's root: moved and
// turned, every root goes exactly its own way once, what the platforms carry goes it once, and no platform carries
// the tree it hangs in. Before, the turn went round carrier and platform without end.
TEST(Mitbewegung, EinePlattformTraegtNieDenBaumAnDemSieHaengt)
{
    struct Fall
    {
        const char* name;
        // Objects between the root and the platform.
        int tiefe;
        // A second tree whose platform carries the first root, and which the first platform carries.
        bool gekreuzt;
    };
    const Fall faelle[] = {{"am Träger", 0, false}, {"drei tief", 2, false}, {"gekreuzt", 0, true}};
    const TVektor d(0.5f, -0.25f, 0);
    const float delta = 0.25f;
    for (const Fall& fall : faelle)
        for (const bool drehen : {false, true})
        {
            SCOPED_TRACE(std::string(fall.name) + (drehen ? ", gedreht" : ", geschoben"));
            Welt welt;
            BasisObjekt* wurzel = Objekt(welt, 10, 10);
            BasisObjekt* oben = wurzel;
            for (int i = 0; i < fall.tiefe; ++i)
            {
                BasisObjekt* mitte = Objekt(welt, 10.5f, 10);
                mitte->SetVater(oben);
                oben = mitte;
            }
            BasisObjekt* plattform = Plattform(welt, 10, 10, 0, TVektor(3, 3, 0))->GetTraeger();
            plattform->SetVater(oben);
            BasisObjekt* drauf = Objekt(welt, 11, 11);
            BasisObjekt* andere = nullptr;
            if (fall.gekreuzt)
            {
                // Its root in the first platform's area, its platform's area around the first root.
                andere = Objekt(welt, 12, 10);
                BasisObjekt* zweite = Plattform(welt, 12, 10, 0, TVektor(3, 3, 0))->GetTraeger();
                zweite->SetVater(andere);
            }
            const TVektor vorher = drauf->GetPosition();
            NaechsterTick(welt);
            if (drehen)
                wurzel->SetWinkel(delta);
            else
                wurzel->SetPosition(TVektor(10, 10, 0) + d);
            const float c = std::cos(delta), s = std::sin(delta);
            const auto Soll = [&](const TVektor& a) {
                return drehen ? TVektor(10 + (a.x - 10) * c - (a.y - 10) * s, 10 + (a.x - 10) * s + (a.y - 10) * c, 0)
                              : a + d;
            };
            const TVektor wurzelSoll = drehen ? TVektor(10, 10, 0) : TVektor(10, 10, 0) + d;
            ErwarteNahe(wurzel->GetPosition(), wurzelSoll.x, wurzelSoll.y);
            EXPECT_NEAR(wurzel->GetWinkel(), drehen ? delta : 0.0f, 1e-6f);
            ErwarteNahe(plattform->GetPosition(), wurzelSoll.x, wurzelSoll.y);
            const TVektor draufSoll = Soll(vorher);
            ErwarteNahe(drauf->GetPosition(), draufSoll.x, draufSoll.y);
            EXPECT_NEAR(drauf->GetWinkel(), drehen ? delta : 0.0f, 1e-6f);
            if (andere)
            {
                const TVektor andereSoll = Soll(TVektor(12, 10, 0));
                ErwarteNahe(andere->GetPosition(), andereSoll.x, andereSoll.y);
                EXPECT_NEAR(andere->GetWinkel(), drehen ? delta : 0.0f, 1e-6f);
            }
        }
}

// A line of trees, each with a platform whose area holds the next tree's root: a move of the first carries every one
// of them once, in one tick, with the carrying lined up rather than nested a tree deeper each.
TEST(Mitbewegung, EineLangeReiheVonPlattformenTraegtJedeEinmal)
{
    constexpr int Anzahl = 3000;
    Welt welt;
    std::vector<BasisObjekt*> wurzeln;
    for (int i = 0; i < Anzahl; ++i)
    {
        BasisObjekt* w = Objekt(welt, float(i), 0);
        Plattform(welt, float(i) + 0.5f, 0, 0, TVektor(0.6f, 0.6f, 0))->GetTraeger()->SetVater(w);
        wurzeln.push_back(w);
    }
    NaechsterTick(welt);
    wurzeln[0]->SetPosition(TVektor(0, 1, 0));
    for (int i = 0; i < Anzahl; ++i)
        ASSERT_EQ(wurzeln[size_t(i)]->GetPosition(), TVektor(float(i), 1, 0)) << i;
}


// Platforms and objects at random places, among them children, platforms and objects on the cells' edges: the cells
// answer what the walk over all answers, for every platform, in the same order.
TEST(Mitbewegung, DieZellenFindenWasDerGangUeberAlleFindet)
{
    SetzeZufallsZustand(7411);
    Welt welt;
    std::vector<MitbewegungKomponente*> plattformen;
    for (int i = 0; i < 60; ++i)
    {
        const TVektor halb(ZufallXY(0.05f, 6), ZufallXY(0.05f, 6), 0);
        plattformen.push_back(Plattform(welt, ZufallXY(-30, 30), ZufallXY(-30, 30), ZufallXY(-7, 7), halb));
    }
    std::vector<BasisObjekt*> objekte;
    for (int i = 0; i < 3000; ++i)
    {
        // Every third on a cell's edge (a multiple of 4) or a hair from it.
        float x = ZufallXY(-36, 36), y = ZufallXY(-36, 36);
        if (i % 3 == 0)
            x = std::round(x / 4) * 4 + float(int(Zufall() % 3) - 1) * 1e-5f;
        BasisObjekt* o = Objekt(welt, x, y);
        if (i % 7 == 0 && !objekte.empty())
            o->SetVater(objekte[Zufall() % objekte.size()]);
        objekte.push_back(o);
    }
    // Some children let go again, others moved: the cells follow both.
    for (size_t i = 0; i < objekte.size(); i += 14)
        objekte[i]->LoeseVomVater();
    for (size_t i = 5; i < objekte.size(); i += 11)
        objekte[i]->SetPosition(objekte[i]->GetPosition() + TVektor(ZufallM11() * 4, ZufallM11() * 4, 0));

    size_t gefunden = 0;
    for (MitbewegungKomponente* k : plattformen)
    {
        const BasisObjekt* t = k->GetTraeger();
        const std::vector<BasisObjekt*> schnell = k->ObjekteInnen(welt, t->GetPosition(), t->GetWinkel());
        ASSERT_EQ(schnell, k->ObjekteInnenSchlicht(welt, t->GetPosition(), t->GetWinkel()));
        gefunden += schnell.size();
    }
    // The platforms found enough to have been tested.
    EXPECT_GT(gefunden, 1000u);
}

// A script may hang a thousand platforms on one moving object, here stacked on one spot among 2,000 objects: each
// move of the carrier moves every platform. Each platform looked at every object of the world (3 million a move), and
// one asking only its cells still looked at the 999 others hung there; now it looks at the free objects of its
// cells. What rides on them still rides.
TEST(Mitbewegung, TausendPlattformenAnEinemTraegerSehenNurIhreZellen)
{
    Welt welt;
    BasisObjekt* traeger = Objekt(welt, 80, 80);
    constexpr unsigned Plattformen = 1000;
    for (unsigned i = 0; i < Plattformen; ++i)
        Plattform(welt, 20, 20, 0, TVektor(1, 1, 0))->GetTraeger()->SetVater(traeger);
    // A grid of 2,000 free objects, two apart; the one at (20, 20) stands on the stack.
    std::vector<BasisObjekt*> objekte;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 50; ++x)
            objekte.push_back(Objekt(welt, float(2 * x), float(2 * y)));
    BasisObjekt* drauf = objekte[10 * 50 + 10];
    ASSERT_EQ(drauf->GetPosition().x, 20.0f);

    const uint64_t vorher = MitbewegungKomponente::Angesehen();
    NaechsterTick(welt);
    traeger->SetPosition(TVektor(80.5f, 80, 0));
    const uint64_t beimSchieben = MitbewegungKomponente::Angesehen() - vorher;
    ErwarteNahe(drauf->GetPosition(), 20.5f, 20);
    ErwarteNahe(objekte[10 * 50 + 11]->GetPosition(), 22, 20);

    NaechsterTick(welt);
    traeger->SetWinkel(0.1f);
    const uint64_t beimDrehen = MitbewegungKomponente::Angesehen() - vorher - beimSchieben;
    RecordProperty("angesehen_schieben", std::to_string(beimSchieben));
    RecordProperty("angesehen_drehen", std::to_string(beimDrehen));
    // Every platform moved and asked. A platform's box touches four cells of four objects each: twice that is the
    // bound, far below the thousand stacked platforms and the three thousand objects of the world.
    EXPECT_GE(beimSchieben, Plattformen);
    EXPECT_LE(beimSchieben, 32u * Plattformen);
    EXPECT_LE(beimDrehen, 2u * 32u * Plattformen);
    // The turn about the carrier took the stack, and what stands on it, along.
    const float c = std::cos(0.1f), s = std::sin(0.1f);
    ErwarteNahe(drauf->GetPosition(), 80.5f + (20.5f - 80.5f) * c - (20 - 80) * s,
                80 + (20.5f - 80.5f) * s + (20 - 80) * c);
}

// A level may hang a thousand platforms with large areas on a walking creature over thousands of objects: every move
// and every turn of it had each platform look at every object of its area, platforms times objects. What the
// platforms of one tick look at together is bounded, said once in the log; what lies on them still rides.
TEST(Mitbewegung, VielePlattformenUeberVielenObjektenSehenBegrenztVielAn)
{
    LogMitschnitt log;
    Welt welt;
    welt.name = "TXT_PLATTFORMEN";
    BasisObjekt* traeger = Objekt(welt, 60, 40);
    constexpr unsigned Plattformen = 1023, Objekte = 2000;
    for (unsigned i = 0; i < Plattformen; ++i)
        Plattform(welt, 20 + float(i % 7) * 0.1f, 15 + float(i % 5) * 0.1f, 0, TVektor(20, 15, 0))
            ->GetTraeger()
            ->SetVater(traeger);
    // Inside every area.
    std::vector<BasisObjekt*> objekte;
    for (unsigned i = 0; i < Objekte; ++i)
        objekte.push_back(Objekt(welt, 5 + float(i % 50) * 0.6f, 5 + float(i / 50) * 0.5f));
    // Without a bound each move would look at each object once per platform.
    ASSERT_GT(uint64_t(Plattformen) * Objekte, 10 * GetrageneMarken::PruefungenJeTick);

    const auto Tick = [&](const char* was, const std::function<void()>& schritt) {
        SCOPED_TRACE(was);
        std::vector<TVektor> vorher;
        for (BasisObjekt* o : objekte)
            vorher.push_back(o->GetPosition());
        NaechsterTick(welt);
        const uint64_t angesehen = MitbewegungKomponente::Angesehen();
        schritt();
        EXPECT_LE(MitbewegungKomponente::Angesehen() - angesehen, GetrageneMarken::PruefungenJeTick);
        EXPECT_GE(MitbewegungKomponente::Angesehen() - angesehen, uint64_t(Objekte));
        return vorher;
    };
    // A step: every object rides along, once.
    std::vector<TVektor> vorher = Tick("geschoben", [&] { traeger->SetPosition(TVektor(60.5f, 40, 0)); });
    for (unsigned i = 0; i < Objekte; ++i)
        ErwarteNahe(objekte[i]->GetPosition(), vorher[i].x + 0.5f, vorher[i].y);
    // A turn: every object turns with the platform that carries it, once.
    vorher = Tick("gedreht", [&] { traeger->SetWinkel(0.01f); });
    size_t gedreht = 0;
    for (unsigned i = 0; i < Objekte; ++i)
        gedreht += std::fabs(objekte[i]->GetWinkel() - 0.01f) < 1e-6f;
    EXPECT_EQ(gedreht, Objekte);
    // Walking and turning in one tick, again and again.
    for (int i = 0; i < 5; ++i)
        Tick("gegangen", [&] {
            traeger->SetPosition(traeger->GetPosition() + TVektor(0, 0.25f, 0));
            traeger->SetWinkel(traeger->GetWinkel() + 0.01f);
        });
    ASSERT_EQ(log.zeilen.size(), 1u);
    EXPECT_EQ(log.zeilen[0].rfind("?MitbewegungKomponente: Die Plattformen von Level \"TXT_PLATTFORMEN\" sehen in einem "
                                  "Schritt mehr als 131072 Objekte",
                                  0),
              0u)
        << log.zeilen[0];
}
}
