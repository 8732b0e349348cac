// VierSpielerTest.cpp -- four players in one deathmatch, steered through the controls by two keyboards and two
// pads of the test input back end: each record moves its own player and no other.
#include "ModiTestHilfe.h"

#include "Grafik/Quarn_Screen3D.h"
#include "InputSystem.h"
#include "Modi/DeathMatchModus.h"
#include "OrvixProtokoll.h"
#include "Steuerung.h"
#include "TestInput.h"

using Spiel::DeathMatchModus;

namespace
{
constexpr int TasteS = 0x1F, TasteD = 0x20;

class VierSpielerTest : public ModiTest::ModiTest
{
protected:
    void SetUp() override
    {
        ModiTest::SetUp();
        vorherModus = gScreen.modus;
        gScreen.modus = {800, 600, 0, 0};
        gTestUhr = 1000;
        Orvix::InputSystem::SetUhr(TestUhr);
        sys = new Orvix::TestInput();
        tastatur = {sys->NeueTastatur(), sys->NeueTastatur()};
        sys->NeueMaus();
        sys->NeueMaus();
        sys->NeuerJoystick();
        sys->NeuerJoystick();
        for (const char* name :
             {"spieler_x", "spieler_0", "spieler_1", "spieler_2", "spieler_3", "spieler_4", "spieler_5", "spieler_6"})
            grafik->aktiveDefs[name].SetFloat("laufTempo", 60.0f);
    }
    void TearDown() override
    {
        besitzer.reset();
        steuerung.reset();
        delete sys;
        Orvix::InputSystem::SetUhr(nullptr);
        gScreen.modus = vorherModus;
        ModiTest::TearDown();
    }

    // Players 1 and 2 on keyboard and mouse 1 and 2, players 3 and 4 on pads 1 and 2, as the stored bindings
    // of the profile say.
    void RichteSteuerungEin()
    {
        steuerung = std::make_unique<Spiel::Steuerung>();
        steuerung->Init();
        steuerung->SetGeraeteArt(1, Spiel::ART_MAUS_TASTATUR);
        TEigenschaften& werte = Profil().GetWerte();
        const std::pair<const char*, int> pads[] = {{"steuerung_C", 0}, {"steuerung_D", 1}};
        for (auto [knoten, pad] : pads)
            for (auto& [name, slot] : werte.HoleKnoten(knoten).GetKinder())
                if (name.rfind("pad_", 0) == 0 && slot.FindeKnoten("geraetindex"))
                    slot.Set<unsigned int>("geraetindex", unsigned(pad));
        steuerung->LiesBelegung();
        steuerung->SetMausModus(false, 4);
    }
    // A frame of the main loop: the controls first, then the mode.
    void Eingabeframe(const std::function<void()>& ereignisse)
    {
        uhr.Weiter(0.02);
        gGlobaleZeit.Aktualisiere();
        gSpielZeit.Aktualisiere();
        sys->ereignisse = ereignisse;
        steuerung->Aktualisiere();
        sys->ereignisse = nullptr;
        besitzer->modus->Bewege();
    }
    static void Taste(Orvix::StandardKeyboard* k, int code, bool runter)
    {
        Orvix::TastenBericht b;
        b.code = code;
        b.down = runter;
        k->VerarbeiteBericht(b);
    }

    Orvix::TestInput* sys = nullptr;
    std::array<Orvix::StandardKeyboard*, 2> tastatur{};
    std::unique_ptr<Spiel::Steuerung> steuerung;
    Quarn_Darstellungsmodus vorherModus;
};
}

TEST_F(VierSpielerTest, ZweiTastaturenUndZweiPadsSteuernVierSpieler)
{
    ::ModiTest::LevelPlan plan;
    plan.breite = plan.hoehe = 40;
    for (int i = 0; i < 8; ++i)
        plan.objekte.push_back(
            {"spawn" + std::to_string(i), TVektor(5.0f + 10.0f * float(i % 4), 10.0f + 20.0f * float(i / 4), 0)});
    SchreibeModusLevel("dm_vier.lvl", plan);
    RichteSteuerungEin();
    Spiel::DeathMatchEinstellungen e;
    e.zufallsKarte = false;
    e.spielerAnzahl = 4;
    e.startWaffen = 0.0f;
    e.nachschub = 0.0f;
    DeathMatchModus& d = Starte<DeathMatchModus>(e);
    for (int i = 0; i < 400 && !d.auftritte.liste.empty(); ++i)
        Eingabeframe({});
    ASSERT_TRUE(d.auftritte.liste.empty());
    std::array<TVektor, 4> start;
    for (int p = 0; p < 4; ++p)
    {
        ASSERT_NE(Spiel::ModusSpieler(d.GetWelt(), p), nullptr) << p;
        start[size_t(p)] = Spiel::ModusSpieler(d.GetWelt(), p)->GetPosition();
    }

    // Keyboard 1: right; keyboard 2: down; pad 1: left stick left; pad 2: left stick up.
    Eingabeframe([&] {
        Taste(tastatur[0], TasteD, true);
        Taste(tastatur[1], TasteS, true);
    });
    sys->pads[0].achsen[0] = -1.0f;
    sys->pads[1].achsen[1] = -1.0f;
    for (int i = 0; i < 25; ++i)
        Eingabeframe({});
    const TVektor richtung[4] = {TVektor(1, 0, 0), TVektor(0, 1, 0), TVektor(-1, 0, 0), TVektor(0, -1, 0)};
    for (int p = 0; p < 4; ++p)
    {
        SCOPED_TRACE(p);
        const Logik::SpielerEingabe& eingabe = Logik::gSpielerEingabe[p];
        // Each record holds only its own device's direction (a pad's up may count either way on y).
        EXPECT_FLOAT_EQ(std::abs(eingabe.bewegung.x), std::abs(richtung[p].x));
        EXPECT_FLOAT_EQ(std::abs(eingabe.bewegung.y), std::abs(richtung[p].y));
        const TVektor weg = Spiel::ModusSpieler(d.GetWelt(), p)->GetPosition() - start[size_t(p)];
        const float entlang = std::abs(weg.x * richtung[p].x + weg.y * richtung[p].y);
        const float quer = std::abs(weg.x * richtung[p].y + weg.y * richtung[p].x);
        EXPECT_GT(entlang, 0.5f);
        EXPECT_LT(quer, 0.1f * entlang + 0.01f);
    }
}
