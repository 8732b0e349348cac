// SpielerEingabeTest.cpp -- the player records over frames: action words, move stick, aim of mouse and
// pad players, channel bases per player, and the reset.
#include <cmath>

#include "SteuerungTestHilfe.h"

using namespace Logik;
using namespace Spiel;

namespace
{
TEST(AktionsWort, RegelUeberFrames)
{
    // pressed? per frame, with the word after the rule and after the next frame's start.
    struct
    {
        bool gedrueckt;
        int32_t danach;
        int32_t naechsterStart;
    } const folge[] = {{true, 3, 2}, {true, 2, 2}, {false, 4, 0}, {false, 0, 0}, {true, 3, 2}};
    int32_t w = 0;
    for (const auto& f : folge)
    {
        AktualisiereAktion(w, f.gedrueckt);
        EXPECT_EQ(w, f.danach);
        LoescheFlanken(w);
        EXPECT_EQ(w, f.naechsterStart);
    }
}

TEST_F(SteuerungTest, TasteUeberFramesUndKurzerDruck)
{
    auto* k = sys->NeueTastatur();
    sys->NeueMaus();
    Starte();
    const int waffe1 = SPIELER_WAFFE1;
    Frame([&] { Taste(k, 0x02, true); });
    EXPECT_EQ(E(0).aktionen[waffe1], 3);
    Frame();
    EXPECT_EQ(E(0).aktionen[waffe1], 2);
    Frame([&] { Taste(k, 0x02, false); });
    EXPECT_EQ(E(0).aktionen[waffe1], 4);
    Frame();
    EXPECT_EQ(E(0).aktionen[waffe1], 0);
    // Down and up within one frame (a tap): the readers see both the press and the release.
    Frame([&] {
        Taste(k, 0x02, true);
        Taste(k, 0x02, false);
    });
    EXPECT_EQ(E(0).aktionen[waffe1], 5);
    Frame();
    EXPECT_EQ(E(0).aktionen[waffe1], 0);
}

TEST_F(SteuerungTest, MausKnopfIstSchussUndBestaetigen)
{
    sys->NeueTastatur();
    auto* m = sys->NeueMaus();
    Starte();
    Frame([&] { Knopf(m, 0, true); });
    EXPECT_EQ(E(0).aktionen[SPIELER_SCHUSS], 3);
    EXPECT_EQ(steuerung->GetMenuAktion(MENU_BESTAETIGEN), 3);
    Frame([&] { Knopf(m, 1, true); });
    EXPECT_EQ(E(0).aktionen[SPIELER_SCHUSS], 2);
    EXPECT_EQ(E(0).aktionen[SPIELER_WURF], 3);
    EXPECT_EQ(steuerung->GetMenuAktion(MENU_ZWEITE), 3);
    Frame([&] { Knopf(m, 0, false); });
    EXPECT_EQ(E(0).aktionen[SPIELER_SCHUSS], 4);
    EXPECT_EQ(steuerung->GetMenuAktion(MENU_BESTAETIGEN), 4);
}

TEST_F(SteuerungTest, AllgemeineAktionenNurBeiSpielerEins)
{
    auto* k = sys->NeueTastatur();
    sys->NeueMaus();
    sys->NeuerJoystick();
    Starte();
    Frame([&] { Taste(k, 0x01, true); });
    EXPECT_EQ(E(0).aktionen[SPIELER_ABBRUCH], 3);
    EXPECT_EQ(steuerung->GetMenuAktion(MENU_ZURUECK), 3);
    Frame([&] { Taste(k, 0x43, true); });
    EXPECT_EQ(E(0).aktionen[SPIELER_LADEN], 3);
    Frame([&] { Taste(k, 0x3F, true); });
    EXPECT_EQ(E(0).aktionen[SPIELER_SPEICHERN], 3);
    Frame([&] { Taste(k, 0x3B, true); });
    EXPECT_EQ(E(0).aktionen[SPIELER_SCREENSHOT], 3);
    for (int p = 1; p < 4; ++p)
        for (int i = SPIELER_ABBRUCH; i <= SPIELER_SCREENSHOT; ++i)
            EXPECT_EQ(E(p).aktionen[i], 0) << p << " " << i;

    // The pad belongs to player 2, yet its B button cancels for player 1.
    Frame([&] { Taste(k, 0x01, false); });
    Pad(0, {}, 1u << 1);
    Frame();
    EXPECT_EQ(E(0).aktionen[SPIELER_ABBRUCH], 3);
    EXPECT_EQ(E(1).aktionen[SPIELER_ABBRUCH], 0);
}

TEST_F(SteuerungTest, BewegungTotzoneUndMenuRichtung)
{
    sys->NeueTastatur();
    sys->NeueMaus();
    sys->NeuerJoystick();
    Starte();
    // Pad axis values -> player 2's move stick.
    struct
    {
        float x, y, ex, ey;
    } const faelle[] = {{0.15f, -0.9f, 0.0f, -0.9f},
                        {0.19f, 0.2f, 0.0f, 0.2f},
                        {-0.5f, 1.0f, -0.5f, 1.0f},
                        {-0.2f, -0.1999f, -0.2f, 0.0f}};
    for (const auto& f : faelle)
    {
        Pad(0, {{0, f.x}, {1, f.y}});
        Frame();
        EXPECT_FLOAT_EQ(E(1).bewegung.x, f.ex) << f.x;
        EXPECT_FLOAT_EQ(E(1).bewegung.y, f.ey) << f.y;
    }

    // Player 1 on the pad: (0.15, -0.9) turns the menu "up" on and leaves left and right off.
    steuerung->SetGeraeteArt(0, ART_PAD);
    Pad(0, {{0, 0.15f}, {1, -0.9f}});
    Frame();
    EXPECT_FLOAT_EQ(E(0).bewegung.x, 0.0f);
    EXPECT_FLOAT_EQ(E(0).bewegung.y, -0.9f);
    EXPECT_EQ(steuerung->GetMenuAktion(MENU_HOCH), 3);
    EXPECT_EQ(steuerung->GetMenuAktion(MENU_LINKS), 0);
    EXPECT_EQ(steuerung->GetMenuAktion(MENU_RECHTS), 0);
    Frame();
    EXPECT_EQ(steuerung->GetMenuAktion(MENU_HOCH), 2);
    Pad(0, {});
    Frame();
    EXPECT_EQ(steuerung->GetMenuAktion(MENU_HOCH), 4);
}

TEST_F(SteuerungTest, TastenBewegungBleibtImBereich)
{
    auto* k = sys->NeueTastatur();
    sys->NeueMaus();
    Starte();
    Frame([&] { Taste(k, 0x1E, true); });
    EXPECT_FLOAT_EQ(E(0).bewegung.x, -1.0f);
    // A and Left both held: still full deflection, not twice the speed.
    Frame([&] { Taste(k, 0xCB, true); });
    EXPECT_FLOAT_EQ(E(0).bewegung.x, -1.0f);
    Frame([&] { Taste(k, 0x20, true); });
    EXPECT_FLOAT_EQ(E(0).bewegung.x, -1.0f);
    Frame([&] {
        Taste(k, 0x1E, false);
        Taste(k, 0xCB, false);
        Taste(k, 0x11, true);
    });
    EXPECT_FLOAT_EQ(E(0).bewegung.x, 1.0f);
    EXPECT_FLOAT_EQ(E(0).bewegung.y, -1.0f);
}

TEST_F(SteuerungTest, PadZielUndZeiger)
{
    sys->NeueTastatur();
    sys->NeueMaus();
    sys->NeuerJoystick();
    Starte();
    EXPECT_TRUE(E(1).zielPerStick);
    Pad(0, {{3, 0.5f}, {4, -0.25f}});
    Frame();
    // (15, -7.5) as long as its larger component.
    EXPECT_TRUE(E(1).zielPerStick);
    EXPECT_NEAR(std::hypot(E(1).ziel.x, E(1).ziel.y), 15.0f, 1e-4f);
    EXPECT_NEAR(E(1).ziel.y / E(1).ziel.x, -0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(E(1).ziel.z, 0.0f);
    // The cursor moves 1000 pixels per second at full deflection (the step is 0.02 s) and stops at
    // the screen's edge.
    EXPECT_NEAR(steuerung->GetZeiger(1).x, 10.0f, 1e-3f);
    EXPECT_NEAR(steuerung->GetZeiger(1).y, 0.0f, 1e-3f);

    // Back to the centre: the aim stays where the stick last pointed.
    const TVektor vorher = E(1).ziel;
    Pad(0, {{3, 0.05f}, {4, 0.05f}});
    Frame();
    EXPECT_TRUE(E(1).zielPerStick);
    EXPECT_EQ(E(1).ziel.x, vorher.x);
    EXPECT_EQ(E(1).ziel.y, vorher.y);
    EXPECT_NEAR(steuerung->GetZeiger(1).x, 10.0f, 1e-3f);

    // A steep stick: the y component is the larger one.
    Pad(0, {{3, -0.2f}, {4, 0.8f}});
    Frame();
    EXPECT_NEAR(std::hypot(E(1).ziel.x, E(1).ziel.y), 24.0f, 1e-4f);
    EXPECT_GT(E(1).ziel.y, 0.0f);
}

TEST_F(SteuerungTest, MausZielSitztAmSystemzeigerUndBleibtAmRand)
{
    sys->NeueTastatur();
    sys->NeueMaus();
    Starte();
    struct
    {
        float cx, cy, zx, zy;
    } const schritte[] = {{100, 50, 100, 50},  {130, 40, 130, 40},  {900, 700, 800, 600},
                          {880, 650, 800, 600}, {700, 500, 700, 500}, {-5, -5, 700, 500}};
    for (const auto& s : schritte)
    {
        sys->cursorX = s.cx;
        sys->cursorY = s.cy;
        Frame();
        EXPECT_FALSE(E(0).zielPerStick);
        EXPECT_FLOAT_EQ(steuerung->GetZeiger(0).x, s.zx) << s.cx;
        EXPECT_FLOAT_EQ(steuerung->GetZeiger(0).y, s.zy) << s.cy;
        EXPECT_FLOAT_EQ(E(0).ziel.x, s.zx);
        EXPECT_FLOAT_EQ(E(0).ziel.y, s.zy);
    }
}

TEST_F(SteuerungTest, PadSpielerEinsNimmtDenMauszeigerFuersMenu)
{
    sys->NeueTastatur();
    sys->NeueMaus();
    sys->NeuerJoystick();
    Starte();
    steuerung->SetGeraeteArt(0, ART_PAD);
    // Pointed at like xdotool or a remote desktop does: the menu pointer sits where the system pointer is, on
    // screen even when that pointer is beyond the window's edge.
    struct
    {
        float cx, cy, zx, zy;
    } const schritte[] = {{321, 123, 321, 123}, {0, 0, 0, 0}, {0, 0, 0, 0}, {740, 460, 740, 460}, {900, 700, 800, 600}};
    for (const auto& s : schritte)
    {
        sys->cursorX = s.cx;
        sys->cursorY = s.cy;
        Frame();
        EXPECT_FLOAT_EQ(steuerung->GetZeiger(0).x, s.zx) << s.cx;
        EXPECT_FLOAT_EQ(steuerung->GetZeiger(0).y, s.zy) << s.cy;
    }
}

TEST_F(SteuerungTest, VollbildZeigerFolgtDemSystemzeigerAuchNachMehrfachmaus)
{
    gScreen.flags = Quarn_Screen3D::FLAG_VOLLBILD;
    sys->NeueTastatur();
    Orvix::StandardMouse* m1 = sys->NeueMaus();
    sys->NeueTastatur();
    sys->NeueMaus();
    Starte();
    ASSERT_TRUE(sys->IsGrabbed());
    for (int art : {ART_MAUS_TASTATUR, ART_PAD})
    {
        steuerung->SetGeraeteArt(0, art);
        // Absolute pointer moves, as a tablet or a remote desktop makes them, while the mouse is grabbed.
        for (float x : {0.0f, 0.0f, 740.0f})
        {
            sys->cursorX = x;
            sys->cursorY = x / 2;
            Frame();
            EXPECT_FLOAT_EQ(steuerung->GetZeiger(0).x, x) << art;
            EXPECT_FLOAT_EQ(steuerung->GetZeiger(0).y, x / 2) << art;
        }
    }
    // Two mouse players: player 1's cursor drifts with his mouse's own reports while the pointer is free.
    steuerung->SetGeraeteArt(0, ART_MAUS_TASTATUR);
    steuerung->SetGeraeteArt(1, ART_MAUS_TASTATUR);
    steuerung->SetMausModus(true, 2);
    ASSERT_TRUE(sys->IsMultiDeviceMode());
    Frame([&] {
        Orvix::MausBericht b;
        b.x = -150.0f;
        b.y = 15.0f;
        m1->VerarbeiteBericht(b);
    });
    EXPECT_FLOAT_EQ(steuerung->GetZeiger(0).x, 590.0f);
    sys->cursorX = 983.0f;
    sys->cursorY = 119.0f;
    // One player again: the cursor stays where it was seen and the pointer is put there; both then agree.
    steuerung->SetMausModus(true, 1);
    Frame();
    EXPECT_FLOAT_EQ(steuerung->GetZeiger(0).x, sys->cursorX);
    EXPECT_FLOAT_EQ(steuerung->GetZeiger(0).y, sys->cursorY);
    EXPECT_FLOAT_EQ(steuerung->GetZeiger(0).x, 590.0f);
    sys->cursorX = 300.0f;
    sys->cursorY = 200.0f;
    Frame();
    EXPECT_FLOAT_EQ(steuerung->GetZeiger(0).x, 300.0f);
    EXPECT_FLOAT_EQ(steuerung->GetZeiger(0).y, 200.0f);
}

TEST_F(SteuerungTest, KanalbasenJeSpieler)
{
    sys->NeueTastatur();
    sys->NeueMaus();
    sys->NeuerJoystick();
    sys->NeuerJoystick();
    Starte();
    // Defaults name the player's own number: player 2 takes the second pad, players 3 and 4 clamp to
    // it as well, and the first pad is nobody's.
    Pad(1, {{0, -0.7f}, {5, 0.9f}}, 1u << 5);
    Frame();
    for (int p = 1; p < 4; ++p)
    {
        EXPECT_EQ(E(p).aktionen[SPIELER_SCHUSS], 3) << p;       // right trigger beyond 0.5
        EXPECT_EQ(E(p).aktionen[SPIELER_WAFFEZURUECK], 3) << p; // right bumper
        EXPECT_FLOAT_EQ(E(p).bewegung.x, -0.7f) << p;
    }
    EXPECT_EQ(E(0).aktionen[SPIELER_SCHUSS], 0);
    EXPECT_FLOAT_EQ(E(0).bewegung.x, 0.0f);

    Pad(1, {});
    Pad(0, {{5, 1.0f}}, 1u << 0);
    Frame();
    for (int p = 1; p < 4; ++p)
        EXPECT_EQ(E(p).aktionen[SPIELER_SCHUSS], 4) << p;
    EXPECT_EQ(sys->GetAnalogChannel(KanalBasis(1) + KANAL_BEWEGUNG_X).id, 512);
    EXPECT_EQ(sys->GetDigitalChannel(KanalBasis(3) + KANAL_WAFFE7).id, 1038);
}

TEST_F(SteuerungTest, ZuruecksetzenLaesstAllesLos)
{
    auto* k = sys->NeueTastatur();
    sys->NeueMaus();
    sys->NeuerJoystick();
    Starte();
    Frame([&] {
        Taste(k, 0x1E, true);
        Taste(k, 0x3B, true);
    });
    steuerung->SetzeEingabenZurueck();
    for (int p = 0; p < 4; ++p)
    {
        EXPECT_FLOAT_EQ(E(p).bewegung.x, 0.0f);
        for (int i = 0; i <= SPIELER_WAFFE7; ++i)
            EXPECT_EQ(E(p).aktionen[i], 4) << p << " " << i;
        for (int i = SPIELER_ABBRUCH; i <= SPIELER_SCREENSHOT; ++i)
            EXPECT_EQ(E(p).aktionen[i], p == 0 ? 4 : 0) << p << " " << i;
    }
}
}

namespace
{
TEST_F(SteuerungTest, NeuBindenLaesstDenMauszeigerNichtSpringen)
{
    sys->NeueTastatur();
    sys->NeueMaus();
    sys->cursorX = 300;
    sys->cursorY = 200;
    Starte();
    // The cursor starts at the pointer and follows its movement.
    EXPECT_FLOAT_EQ(steuerung->GetZeiger(0).x, 300.0f);
    EXPECT_FLOAT_EQ(steuerung->GetZeiger(0).y, 200.0f);
    steuerung->SetGeraeteArt(2, ART_MAUS_TASTATUR); // binds every channel again
    sys->cursorX = 310;
    sys->cursorY = 190;
    Frame();
    EXPECT_FLOAT_EQ(steuerung->GetZeiger(0).x, 310.0f);
    EXPECT_FLOAT_EQ(steuerung->GetZeiger(0).y, 190.0f);
}
}
