// WeltAnzeigeKomponenteTest.cpp -- the preview world in a GUI element: stepped by its timer, mouse aim relative to
// the players, players kept inside, the drawn size and the players' labels.
#include "HudTestHilfe.h"

#include "GuiRenderer.h"
#include "Hud/WeltAnzeigeKomponente.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Objekte/SpielerObjekt.h"
#include "Speicher/TSpeicher.h"
#include "Spieler/SpielerEingabe.h"
#include "TestOrdner.h"
#include "Welt/Welt.h"

namespace
{
// Records the pages begun.
class SeitenRenderer : public Gui::Renderer
{
public:
    void BeginneSeite(Gui::Basis&, const TVektor& position, const TVektor& groesse) override
    {
        seiten.push_back({position, groesse});
    }
    std::vector<std::pair<TVektor, TVektor>> seiten;
};

class WeltAnzeigeTest : public HudTest
{
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        for (Logik::SpielerEingabe& e : Logik::gSpielerEingabe)
            e = Logik::SpielerEingabe{};
    }
    void TearDown() override
    {
        for (Logik::SpielerEingabe& e : Logik::gSpielerEingabe)
            e = Logik::SpielerEingabe{};
        HudTest::TearDown();
    }
    // A map of the size with players in the given slots.
    std::string Level(uint32_t breite, uint32_t hoehe, std::vector<std::pair<unsigned, TVektor>> spieler)
    {
        Logik::Welt w;
        w.karte.SetGroesse(breite, hoehe);
        for (const auto& [slot, wo] : spieler)
            (new Logik::SpielerObjekt(&w, slot))->SetPosition(wo);
        TSpeicher s;
        w.Speichere(s);
        const std::string pfad = (ordner.pfad / "vorschau.lvl").string();
        EXPECT_TRUE(s.SpeichereDatei(pfad, 0));
        return pfad;
    }
    TestOrdner ordner;
};
}

TEST_F(WeltAnzeigeTest, KleinesElementLaeuftZeichnetAberNicht)
{
    Spiel::WeltAnzeigeKomponente e(Level(10, 8, {{0, TVektor(9, 7, 0)}}));
    e.SetGroesse(TVektor(80, 80, 0), false);
    const TZeit vorher = e.welt->zeit.jetzt;
    for (int i = 0; i < 5; ++i)
        Weiter(0.02f);
    EXPECT_GT(e.welt->zeit.jetzt, vorher);
    // Not clamped into 80 pixels.
    EXPECT_EQ(e.welt->spieler[0]->GetPosition().x, 9.0f);
    SeitenRenderer r;
    e.Zeichne(r);
    EXPECT_TRUE(r.seiten.empty());
    EXPECT_EQ(e.GetGroesse(), TVektor(80, 80, 0));
}

TEST_F(WeltAnzeigeTest, GrosseKarteImElementUndSpielerBleibenDrin)
{
    Spiel::WeltAnzeigeKomponente e(Level(10, 8, {{0, TVektor(9.9f, 7.9f, 0)}}));
    EXPECT_EQ(e.GetGroesse(), TVektor(300, 300, 0));
    e.SetGroesse(TVektor(1000, 1000, 0), false);
    e.SetPosition(TVektor(20, 30, 0), false);
    Weiter(0.02f);
    Weiter(0.02f);
    // The players stay half a tile inside the element (1000 pixels are 15.6 tiles).
    const TVektor p = e.welt->spieler[0]->GetPosition();
    EXPECT_EQ(p.x, 9.9f);
    SeitenRenderer r;
    e.Zeichne(r);
    ASSERT_EQ(r.seiten.size(), 1u);
    EXPECT_EQ(r.seiten[0].first, TVektor(20, 30, 0));
    EXPECT_EQ(r.seiten[0].second, TVektor(640, 512, 0));

    e.SetGroesse(TVektor(200, 200, 0), false);
    Weiter(0.02f);
    EXPECT_FLOAT_EQ(e.welt->spieler[0]->GetPosition().x, 200.0f / 64.0f - 0.5f);
    EXPECT_FLOAT_EQ(e.welt->spieler[0]->GetPosition().y, 200.0f / 64.0f - 0.5f);
}

TEST_F(WeltAnzeigeTest, MauszielUndBeschriftung)
{
    Spiel::WeltAnzeigeKomponente e(Level(10, 8, {{0, TVektor(2, 3, 0)}, {2, TVektor(4, 4, 0)}}));
    e.SetGroesse(TVektor(400, 400, 0), false);
    e.SetPosition(TVektor(50, 60, 0), false);
    Logik::SpielerEingabe& maus = Logik::gSpielerEingabe[0];
    maus.zielPerStick = false;
    maus.ziel = TVektor(50, 60, 0);
    Logik::SpielerEingabe& pad = Logik::gSpielerEingabe[2];
    pad.ziel = TVektor(30, 0, 0);
    Weiter(0.02f);
    // The cursor at the element's corner aims at minus the player's position; the pad keeps its stick.
    EXPECT_EQ(maus.ziel, TVektor(-2, -3, 0));
    EXPECT_EQ(pad.ziel, TVektor(30, 0, 0));
    Vergiss();
    SeitenRenderer r;
    e.Zeichne(r);
    // Slot 3 is labelled with its number although slot 2 is empty.
    const std::string text = Geschrieben();
    EXPECT_NE(text.find("1"), std::string::npos) << text;
    EXPECT_NE(text.find("3"), std::string::npos) << text;
    EXPECT_EQ(text.find("2"), std::string::npos) << text;
    EXPECT_EQ(schrift->skalierung, 1.0f);
    // Each coloured letter stands on a dark rim of eight copies, drawn before it (player 1's light blue is hard to
    // read on a light floor otherwise).
    int bunt = 0, dunkel = 0;
    std::vector<bool> reihe;
    for (const auto& liste : Gezeichnet(*geraet, schrift->atlas))
        for (const Quarn_GrafikInstanz& g : liste)
        {
            const bool schwarz = g.r == 0.0f && g.g == 0.0f && g.b == 0.0f;
            bunt += !schwarz;
            dunkel += schwarz;
            reihe.push_back(schwarz);
        }
    ASSERT_GT(bunt, 0);
    EXPECT_EQ(dunkel, 8 * bunt);
    EXPECT_TRUE(reihe.front());
    EXPECT_FALSE(reihe.back());
}

TEST_F(WeltAnzeigeTest, FehlendeKarteWirft)
{
    EXPECT_THROW(Spiel::WeltAnzeigeKomponente((ordner.pfad / "fehlt.lvl").string()), Quarn_Ausnahme);
}
