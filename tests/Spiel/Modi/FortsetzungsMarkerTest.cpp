// FortsetzungsMarkerTest.cpp -- the resume markers: standstill and speed ramp, who is marked in which colour, and
// when each marker starts.
#include <gtest/gtest.h>

#include "../../Logik/WeltTestHilfe.h"
#include "Kern/Quarn_Zeit.h"
#include "Modi/FortsetzungsMarker.h"
#include "Objekte/MonsterObjekt.h"
#include "Objekte/SpielerObjekt.h"
#include "Welt/Welt.h"

namespace
{
// A creature whose team, radius and aggression are chosen by the test, the values on which its
// marker depends.
class Wesen : public Logik::MonsterObjekt
{
public:
    Wesen(Logik::Welt* welt, unsigned team, bool aggressiv, float radius = 0.5f)
        : MonsterObjekt(welt, 0), aggressiv(aggressiv)
    {
        this->team = team;
        form.SetzeKreis(radius);
    }
    bool IstAggressiv() const override { return aggressiv; }
    bool aggressiv;
};

class MarkerTest : public ::testing::Test
{
protected:
    // Moves the global clock without waiting. The clock is not set back between tests, so they
    // measure from the start of the marker.
    void Weiter(double sekunden) { gGlobaleZeit.Weiter(TZeit(int64_t(sekunden * double(gZeitFrequenz)))); }
    const Spiel::FortsetzungsMarker::Eintrag* Finde(const Logik::MonsterObjekt* m)
    {
        // Entries are matched by their exact position, so every creature a test looks up needs a
        // place of its own.
        for (const auto& e : marker.eintraege)
            if (e.position == m->GetPosition())
                return &e;
        return nullptr;
    }

    // Declared before the marker and so destroyed after it, since a running marker keeps a pointer
    // to the world.
    Logik::Welt welt;
    Spiel::FortsetzungsMarker marker;
};

float Sekunden(TZeit t) { return t.Sekunden(); }
}

TEST_F(MarkerTest, StillstandUndAnlauf)
{
    welt.SetZeitSkalierung(1.0f);
    marker.Starte(&welt, false);
    EXPECT_EQ(welt.zeit.tempo, 0.0);
    // Times count from the start of the marker. The world stands still up to 2 s and is at full
    // tempo at 4 s; 3 s lies half way, hence 0.5. The marker ends as full tempo is reached.
    const struct
    {
        double bis;
        double tempo;
        bool aktiv;
    } schritte[] = {{1.0, 0.0, true}, {2.0, 0.0, true}, {3.0, 0.5, true}, {4.0, 1.0, false}};
    double zeit = 0.0;
    for (const auto& s : schritte)
    {
        // The table holds absolute times, so only the difference to the last step is added.
        Weiter(s.bis - zeit);
        zeit = s.bis;
        marker.Bewege();
        EXPECT_NEAR(welt.zeit.tempo, s.tempo, 1e-4) << s.bis;
        EXPECT_EQ(marker.aktiv, s.aktiv) << s.bis;
    }
}

TEST_F(MarkerTest, PauseEndetMitDemAnlaufAusserUnterEinemFilm)
{
    for (bool film : {false, true})
    {
        welt.zeit.pausiert = true;
        welt.globalerFilm = film;
        marker.Starte(&welt, false);
        // 2.5 s is past the standstill but still within the ramp. The tempo rises in both cases,
        // while the pause is lifted only if no film is running.
        Weiter(2.5);
        marker.Bewege();
        EXPECT_EQ(welt.IstPausiert(), film);
        EXPECT_GT(welt.zeit.tempo, 0.0);
    }
}

TEST_F(MarkerTest, FreundeFeindeUndFarben)
{
    auto* spieler = new Logik::SpielerObjekt(&welt, 0);
    spieler->SetPosition(TVektor(1, 1, 0));
    auto* freund = new Wesen(&welt, 0, false, 1.0f);
    freund->SetPosition(TVektor(2, 1, 0));
    auto* ruhig = new Wesen(&welt, 1, false);
    ruhig->SetPosition(TVektor(3, 1, 0));
    auto* wuetend = new Wesen(&welt, 1, true);
    wuetend->SetPosition(TVektor(4, 1, 0));
    auto* stein = new Wesen(&welt, 1, true);
    stein->SetPosition(TVektor(5, 1, 0));
    // Aggressive but no longer living, so it must stay without a marker in every run below.
    stein->SetFlags(stein->GetFlags() & ~uint32_t(Logik::Objekt_IstLebendig));
    new Logik::BasisObjekt(&welt);

    marker.Starte(&welt, false);
    const TZeit start = marker.startZeit;
    ASSERT_EQ(marker.eintraege.size(), 3u);
    ASSERT_NE(Finde(spieler), nullptr);
    ASSERT_NE(Finde(freund), nullptr);
    ASSERT_NE(Finde(wuetend), nullptr);
    EXPECT_EQ(Finde(freund)->r, 0.6f);
    EXPECT_EQ(Finde(freund)->groesse, 1.5f);
    EXPECT_NEAR(Sekunden(Finde(freund)->start - start), 0.5f + 0.02f * float(freund->GetId()), 1e-4f);
    EXPECT_EQ(Finde(wuetend)->r, 1.0f);
    EXPECT_EQ(Finde(wuetend)->g, 0.4f);
    // Foes wait 1.1 s plus 0.02 s for each step of the id's remainder: an id of 3 gives 1.16 s.
    EXPECT_NEAR(Sekunden(Finde(wuetend)->start - start), 1.1f + 0.02f * float(wuetend->GetId() % 23), 1e-4f);

    // Player colours: every counting creature, the players by number, the rest dark red.
    marker.Starte(&welt, true);
    // The calm creature joins the three from before; the lifeless one is still left out.
    EXPECT_EQ(marker.eintraege.size(), 4u);
    EXPECT_EQ(Finde(spieler)->b, 1.0f);
    EXPECT_EQ(Finde(ruhig)->r, 0.7f);
    EXPECT_EQ(Finde(ruhig)->b, 0.04f);
    EXPECT_NEAR(Sekunden(Finde(spieler)->start - marker.startZeit), 1.1f, 1e-4f);

    // Without player 1 only the aggressive ones, all as foes.
    delete spieler;
    marker.Starte(&welt, false);
    // The former friend loses its marker as well, because it is not aggressive and there is no
    // player left to be a friend of.
    ASSERT_EQ(marker.eintraege.size(), 1u);
    EXPECT_EQ(marker.eintraege[0].position, wuetend->GetPosition());
}

TEST_F(MarkerTest, VerzoegerungNachIdModulo23)
{
    std::vector<Wesen*> wesen;
    // 47 creatures reach index 46, which is twice 23 steps after the first and so shares its
    // delay.
    for (int i = 0; i < 47; ++i)
    {
        wesen.push_back(new Wesen(&welt, 1, true));
        wesen.back()->SetPosition(TVektor(float(i), 0, 0));
    }
    marker.Starte(&welt, false);
    EXPECT_EQ(Finde(wesen[46])->start, Finde(wesen[0])->start);
    // 22 steps of 0.02 s. This needs consecutive ids and a first id with remainder 0: with a first
    // remainder of 1, number 22 would wrap to 0 and the difference would be -0.02 s. An object
    // made before the loop would shift it.
    EXPECT_NEAR(Sekunden(Finde(wesen[22])->start - Finde(wesen[0])->start), 0.44f, 1e-4f);
    marker.Stoppe();
    EXPECT_FALSE(marker.aktiv);
    EXPECT_EQ(marker.welt, nullptr);
}
