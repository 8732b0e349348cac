// SteuerungBelegungTest.cpp -- the controls' bindings in the profile, capturing a new binding from the next
// input, and the option rows: their number, actions, display texts and live values.
#include <string>

#include "../Logik/ProfilUmgebung.h"
#include "Kern/Quarn_Zeit.h"
#include "KonsolenVariablenSicherung.h"
#include "Profil/ProfilVerwaltung.h"
#include "Sprache/Quarn_Lokalisierung.h"
#include "SteuerungTestHilfe.h"
#include "Tastennamen.h"

using namespace Spiel;

namespace
{
class BelegungTest : public SteuerungTest
{
protected:
    void SetUp() override
    {
        SteuerungTest::SetUp();
        profile.StarteVerwaltung();
        Quarn_Lokalisierung::Init(std::string(TELLWICK_QUELLE) + "/Sprachen");
        Quarn_Lokalisierung::Wechsle(0);
    }
    void TearDown() override
    {
        Quarn_Lokalisierung::Init(std::string(TELLWICK_QUELLE) + "/tests/keine-sprachen");
        SteuerungTest::TearDown();
        profile.BeendeVerwaltung();
    }
    // A frame after the engine clock moved on.
    void Spaeter(float sekunden, std::function<void()> ereignisse = {})
    {
        gGlobaleZeit.Weiter(TZeit::AusSekunden(sekunden));
        Frame(std::move(ereignisse));
    }
    static void Taste(Orvix::StandardKeyboard* k, int code) { SteuerungTest::Taste(k, code, true); }
    const TEigenschaften& Baum() { return Logik::AktuellesProfil()->GetWerte(); }
    unsigned U(const char* pfad) { return Logik::Profil::LiesUInt(Baum(), pfad, 12345); }

    // The language switch stores its choice in a console variable.
    KonsolenVariablenSicherung variablen;
    ProfilUmgebung profile;
};

// Two keyboards, one mouse and one pad; capture targets player 0. Public: the cases' inputs reach them.
class ErfassungTest : public BelegungTest
{
public:
    using SteuerungTest::Pad;
    using SteuerungTest::sys;

protected:
    void SetUp() override
    {
        BelegungTest::SetUp();
        k = sys->NeueTastatur();
        k2 = sys->NeueTastatur();
        m = sys->NeueMaus();
        sys->NeuerJoystick();
        Starte();
    }
    // Starts a capture of slot 1 of the row of an action of player 0 and counts its completions.
    void Erfasse(int aktion)
    {
        zeile = -1;
        for (int z = 0; z < steuerung->GetBelegungsAnzahl(0); ++z)
            if (steuerung->GetZeilenAktion(0, z) == aktion)
                zeile = z;
        ASSERT_GE(zeile, 0);
        fertig = 0;
        steuerung->StarteErfassung(0, zeile, 1, [this] { ++fertig; });
    }
    Bindung Gebunden() const
    {
        const auto& k0 = steuerung->GetKonfigurationen()[0];
        const size_t n = k0.mausBelegung.size();
        return size_t(zeile) < n ? k0.mausBelegung[size_t(zeile)][1]
                                 : steuerung->GetAllgemeineBelegung()[size_t(zeile) - n][1];
    }

public:
    // A key down and up again within one frame's reports.
    static void Kurz(Orvix::StandardKeyboard* t, int code)
    {
        SteuerungTest::Taste(t, code, true);
        SteuerungTest::Taste(t, code, false);
    }

    Orvix::StandardKeyboard *k = nullptr, *k2 = nullptr;
    Orvix::StandardMouse* m = nullptr;
    int zeile = -1;
    int fertig = 0;
};

TEST_F(BelegungTest, ProfilRundlaufMitGeleertenSlots)
{
    sys->NeueTastatur();
    auto* m = sys->NeueMaus();
    Starte();
    // A fresh profile keeps every default; nothing was read.
    EXPECT_EQ(Baum().FindeKnoten("steuer_version"), nullptr);
    const std::vector<SpielerKonfig> vorgaben = steuerung->GetKonfigurationen();

    // Player 0: the second slot of "move left" emptied; fire on the mouse wheel downwards; player 2 moves by view.
    steuerung->LoescheBelegung(0, 0, 1);
    steuerung->StarteErfassung(0, 5, 1, {});
    Spaeter(0.3f, [m] { Rad(m, -1.0f); });
    steuerung->SetNachBlick(2, true);
    EXPECT_EQ(U("steuer_version"), 1u);
    EXPECT_EQ(U("steuerung_A.art"), 0u);
    EXPECT_EQ(U("steuerung_C.nachBlick"), 1u);
    EXPECT_EQ(U("steuerung_B.art"), 1u);
    // Stored kinds count the other way: 0 key, 1 axis negative, 2 axis positive.
    EXPECT_EQ(U("steuerung_A.maus_F2.geraet"), 2u);
    EXPECT_EQ(U("steuerung_A.maus_F2.sorte"), 1u);
    EXPECT_EQ(U("steuerung_A.maus_F2.taste"), 2u);
    EXPECT_EQ(U("steuerung_A.maus_E1.sorte"), 2u);
    EXPECT_EQ(U("steuerung_A.maus_A1.sorte"), 0u);
    EXPECT_EQ(U("steuerung_A.pad_Q2.geraet"), 0u);
    EXPECT_EQ(U("steuerung_allg.aktion_A1.taste"), unsigned(Orvix::Taste::Escape));
    // The emptied slot is stored as the empty binding, not left out.
    EXPECT_EQ(U("steuerung_A.maus_A2.geraet"), 0u);
    EXPECT_EQ(U("steuerung_A.maus_A2.geraetindex"), 0xFFFFFFFFu);

    // A new start reads it back: the emptied slot stays empty instead of getting its default again.
    Logik::AktuellesProfil()->Speichere();
    profile.StarteVerwaltung();
    auto neu = std::make_unique<Steuerung>();
    neu->Init();
    const auto& k = neu->GetKonfigurationen();
    EXPECT_EQ(k[0].mausBelegung[0][1], Bindung{});
    EXPECT_EQ(k[0].mausBelegung[5][1], (Bindung{GERAET_MAUS, 0, SORTE_ACHSE_NEGATIV, 2}));
    EXPECT_EQ(k[0].mausBelegung[0][0], vorgaben[0].mausBelegung[0][0]);
    EXPECT_TRUE(k[2].nachBlick);
    EXPECT_EQ(k[1].padBelegung, vorgaben[1].padBelegung);
    EXPECT_EQ(neu->GetAllgemeineBelegung(), steuerung->GetAllgemeineBelegung());
    neu->Schluss();
}

TEST_F(BelegungTest, AllgemeineZeilenAuchOhneVersion)
{
    TEigenschaften& baum = Logik::AktuellesProfil()->GetWerte();
    baum.Set<unsigned int>("steuerung_allg.aktion_D1.geraet", 1u);
    baum.Set<unsigned int>("steuerung_allg.aktion_D1.taste", 0x58u);
    // Without "steuer_version" the players' nodes are not read; a stored kind outside 0..2 is ignored.
    baum.Set<unsigned int>("steuerung_A.art", 1u);
    baum.Set<unsigned int>("steuerung_allg.aktion_C1.sorte", 7u);
    sys->NeueTastatur();
    Starte();
    EXPECT_EQ(steuerung->GetAllgemeineBelegung()[3][0], (Bindung{GERAET_TASTATUR, 0, SORTE_TASTE, 0x58}));
    EXPECT_EQ(steuerung->GetAllgemeineBelegung()[2][0].sorte, SORTE_TASTE);
    EXPECT_EQ(steuerung->GetGeraeteArt(0), ART_MAUS_TASTATUR);
}

TEST_F(ErfassungTest, Ablaeufe)
{
    using B = Bindung;
    struct Fall
    {
        const char* was;
        int aktion;
        std::function<void(ErfassungTest&)> eingabe;
        bool genommen;
        Bindung bindung;
    } const faelle[] = {
        // One player's keyboards act as the first one.
        {"Taste der zweiten Tastatur", STEUER_SCHUSS, [](ErfassungTest& t) { t.Kurz(t.k2, 0x2C); }, true,
         B{GERAET_TASTATUR, 0, SORTE_TASTE, 0x2C}},
        {"Escape nie", STEUER_SCHUSS, [](ErfassungTest& t) { t.Kurz(t.k, Orvix::Taste::Escape); }, false, {}},
        {"Mausknopf", STEUER_WURF,
         [](ErfassungTest& t) {
             Knopf(t.m, 2, true);
             Knopf(t.m, 2, false);
         },
         true, B{GERAET_MAUS, 0, SORTE_TASTE, 2}},
        {"Rad nach unten", STEUER_WAFFEWEITER, [](ErfassungTest& t) { Rad(t.m, -2.0f); }, true,
         B{GERAET_MAUS, 0, SORTE_ACHSE_NEGATIV, 2}},
        {"Rad nach oben", STEUER_WAFFEZURUECK, [](ErfassungTest& t) { Rad(t.m, 1.0f); }, true,
         B{GERAET_MAUS, 0, SORTE_ACHSE_POSITIV, 2}},
        {"Maus bewegt, Feuerzeile",
         STEUER_SCHUSS,
         [](ErfassungTest& t) {
             Orvix::MausBericht b;
             b.x = 30.0f;
             t.m->VerarbeiteBericht(b);
             t.sys->cursorX += 30.0f;
         },
         false,
         {}},
        {"Padknopf", STEUER_LADEN, [](ErfassungTest& t) { t.Pad(0, {}, 1u << 3); }, true,
         B{GERAET_PAD, 0, SORTE_TASTE, 3}},
        {"Padachse negativ", STEUER_SCHUSS,
         [](ErfassungTest& t) {
             t.Pad(0, {{1, -0.7f}});
         },
         true, B{GERAET_PAD, 0, SORTE_ACHSE_NEGATIV, 1}},
        {"Padachse zu schwach",
         STEUER_SCHUSS,
         [](ErfassungTest& t) {
             t.Pad(0, {{1, 0.3f}});
         },
         false,
         {}},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.was);
        Erfasse(f.aktion);
        const Bindung vorher = Gebunden();
        int padSignale = 0;
        boost::signals2::scoped_connection c = steuerung->padAktivitaet.connect([&] { ++padSignale; });
        // Within 0.2 s of the start nothing is taken. Pad states are read at the start of the frame after.
        Spaeter(0.1f, [&] { f.eingabe(*this); });
        Frame();
        EXPECT_EQ(fertig, 0);
        EXPECT_TRUE(steuerung->IstErfassungAktiv());
        Pad(0, {});
        Frame();
        padSignale = 0;
        Spaeter(0.15f, [&] { f.eingabe(*this); });
        Frame();
        if (f.genommen)
        {
            EXPECT_EQ(fertig, 1);
            EXPECT_FALSE(steuerung->IstErfassungAktiv());
            EXPECT_EQ(Gebunden(), f.bindung);
            // Saved at once.
            EXPECT_EQ(Logik::Profil::LiesUInt(Baum(), "steuer_version", 0), 1u);
        }
        else
        {
            EXPECT_EQ(fertig, 0);
            EXPECT_EQ(Gebunden(), vorher);
            steuerung->BrecheErfassungAb();
        }
        // A pad input taken by the capture is no pad activity.
        if (f.genommen && f.bindung.geraet == GERAET_PAD)
        {
            EXPECT_EQ(padSignale, 0);
        }
        Pad(0, {});
        Frame();
    }
}

TEST_F(ErfassungTest, MausbewegungNurFuerDasZielen)
{
    Erfasse(STEUER_ZIELEN);
    sys->cursorX += 40.0f;
    Spaeter(0.3f);
    EXPECT_EQ(fertig, 1);
    EXPECT_EQ(Gebunden(), (Bindung{GERAET_MAUS, 0, SORTE_ACHSE_POSITIV, 0}));
}

TEST_F(ErfassungTest, ErfassungVersetztDenZeigerNicht)
{
    sys->cursorX = 300.0f;
    sys->cursorY = 200.0f;
    Frame();
    Frame();
    const TVektor vorher = steuerung->GetZeiger(0);
    ASSERT_FLOAT_EQ(vorher.x, 300.0f);
    // A key taken in the frame's events rebinds every channel there and then.
    Erfasse(STEUER_LAUFLINKS);
    Spaeter(0.3f, [this] { Kurz(k, 0x25); });
    ASSERT_EQ(fertig, 1);
    EXPECT_FLOAT_EQ(steuerung->GetZeiger(0).x, vorher.x);
    EXPECT_FLOAT_EQ(steuerung->GetZeiger(0).y, vorher.y);
    // The cursor goes on following the pointer.
    sys->cursorX = 340.0f;
    Frame();
    EXPECT_FLOAT_EQ(steuerung->GetZeiger(0).x, 340.0f);
    EXPECT_FLOAT_EQ(steuerung->GetZeiger(0).y, 200.0f);
}

TEST_F(ErfassungTest, NachDerErfassungKurzKeineMenuTasten)
{
    Erfasse(STEUER_SCHUSS);
    Spaeter(0.3f, [this] { Taste(k, Orvix::Taste::Return); });
    ASSERT_EQ(fertig, 1);
    // The key that completed the capture does not also confirm in the menu, nor does the next within 0.1 s.
    EXPECT_EQ(steuerung->GetMenuAktion(MENU_ENTER), 0);
    Spaeter(0.05f, [this] { SteuerungTest::Taste(k, Orvix::Taste::Return, false); });
    Spaeter(0.02f, [this] { Taste(k, Orvix::Taste::Return); });
    EXPECT_EQ(steuerung->GetMenuAktion(MENU_ENTER) & Logik::AKTION_RUNTER, 0);
    Spaeter(0.1f, [this] { SteuerungTest::Taste(k, Orvix::Taste::Return, false); });
    Spaeter(0.02f, [this] { Taste(k, Orvix::Taste::Return); });
    EXPECT_NE(steuerung->GetMenuAktion(MENU_ENTER) & Logik::AKTION_RUNTER, 0);
}

TEST_F(ErfassungTest, EscapeBleibtDieZurueckTasteDesMenus)
{
    Erfasse(STEUER_SCHUSS);
    Spaeter(0.3f, [this] { Taste(k, Orvix::Taste::Escape); });
    // The capture goes on; the menu sees Escape as its back word and may end the capture itself.
    EXPECT_TRUE(steuerung->IstErfassungAktiv());
    EXPECT_EQ(fertig, 0);
    EXPECT_NE(steuerung->GetMenuAktion(MENU_ZURUECK) & Logik::AKTION_RUNTER, 0);
    steuerung->BrecheErfassungAb();
}

TEST_F(BelegungTest, ZeilenTexteMitEinerUndZweiTastaturen)
{
    sys->NeueTastatur();
    sys->NeueMaus();
    sys->NeuerJoystick();
    Starte();
    ASSERT_EQ(steuerung->GetBelegungsAnzahl(0), 20);
    EXPECT_EQ(steuerung->GetBelegungsAnzahl(1), 17);
    EXPECT_EQ(steuerung->GetBelegungsAnzahl(4), 0);
    EXPECT_EQ(steuerung->GetZeilenAktion(0, 19), STEUER_SCREENSHOT);
    EXPECT_EQ(steuerung->GetZeilenAktion(1, 16), STEUER_WAFFE7);
    EXPECT_EQ(steuerung->GetZeilenAktion(1, 17), -1);
    EXPECT_EQ(Steuerung::GetAktionsName(STEUER_WURF), "Throw flare");
    struct Fall
    {
        int spieler, zeile, slot;
        const char* text;
    } const einzeln[] = {
        {0, 0, 0, "A"},
        {0, 0, 1, "Left"},
        {0, 4, 0, "Mouse movement"},
        {0, 5, 0, "Left mouse button"},
        {0, 8, 0, "Mouse wheel-"},
        {0, 7, 0, "Mouse wheel+"},
        {0, 16, 0, "Escape"},
        {0, 17, 0, "F9"},
        {0, 4, 1, ""},
        {0, 16, 1, "Pad B"}, // a pad's button in the keyboard player's table names its device
        {1, 6, 0, "Right trigger+"},
        {1, 4, 0, "Right stick horizontal"},
        {1, 5, 0, "Right stick vertical"},
        {1, 0, 0, "Left stick left"},
        {1, 1, 0, "Left stick right"},
        {1, 2, 0, "Left stick up"},
        {1, 3, 0, "Left stick down"},
        {1, 6, 1, "A"},
        {1, 17, 0, ""},
    };
    for (const Fall& f : einzeln)
        EXPECT_EQ(steuerung->GetBelegungsText(f.spieler, f.zeile, f.slot), f.text)
            << f.spieler << "/" << f.zeile << "/" << f.slot;
    // In German the keys with names of their own are German too.
    Quarn_Lokalisierung::Wechsle(1);
    const Fall deutsch[] = {
        {0, 0, 1, "Pfeil links"},
        {0, 2, 1, "Pfeil hoch"},
        {0, 16, 1, "Pad B"},
        {1, 2, 0, "Linker Stick hoch"},
        {1, 5, 0, "Rechter Stick senkrecht"},
    };
    for (const Fall& f : deutsch)
        EXPECT_EQ(steuerung->GetBelegungsText(f.spieler, f.zeile, f.slot), f.text)
            << f.spieler << "/" << f.zeile << "/" << f.slot;
    Quarn_Lokalisierung::Wechsle(0);

    // With a second keyboard the device is named before the key; the mouse, still alone, is not.
    sys->NeueTastatur();
    Frame();
    EXPECT_EQ(steuerung->GetBelegungsText(0, 0, 0), "Keyboard1 A");
    EXPECT_EQ(steuerung->GetBelegungsText(0, 5, 0), "Left mouse button");
    // An unnamed pad button is numbered.
    steuerung->StarteErfassung(1, 7, 1, {});
    Pad(0, {}, 1u << 9);
    Spaeter(0.3f);
    EXPECT_EQ(steuerung->GetBelegungsText(1, 7, 1), "Button 10");
}

TEST_F(BelegungTest, AktionsWerteLeuchten)
{
    auto* tastatur = sys->NeueTastatur();
    auto* m = sys->NeueMaus();
    Starte();
    Frame([&] { Taste(tastatur, 0x1E); });
    EXPECT_EQ(steuerung->GetAktionsWert(0, 0), 1.0f);
    EXPECT_EQ(steuerung->GetAktionsWert(0, 1), 0.0f);
    Frame([&] { Knopf(m, 0, true); });
    EXPECT_EQ(steuerung->GetAktionsWert(0, 5), 1.0f);
    Frame([&] { Taste(tastatur, Orvix::Taste::Escape); });
    EXPECT_EQ(steuerung->GetAktionsWert(0, 16), 1.0f);
    // Aim counts while the mouse moves by more than 0.2 in the frame.
    sys->cursorX += 5.0f;
    Frame();
    EXPECT_EQ(steuerung->GetAktionsWert(0, 4), 1.0f);
    Frame();
    EXPECT_EQ(steuerung->GetAktionsWert(0, 4), 0.0f);
    EXPECT_EQ(steuerung->GetAktionsWert(0, 40), 0.0f);
}
}
