// MenuModulTest.cpp -- the GUI host and the page base: scale, the order and timing of menu input, typed text,
// the fade-out close, display changes and deactivation.
#include <algorithm>

#include "Grafik/Quarn_Screen3D.h"
#include "GuiEingabeZeile.h"
#include "GuiHinweis.h"
#include "GuiLayout.h"
#include "GuiTasteEreignis.h"
#include "Kern/Quarn_Zeit.h"
#include "MenuTestHilfe.h"
#include "Menus/MenuAnimation.h"
#include "Menus/StoryEndeMenu.h"
#include "Menus/TextEingabeMenu.h"
#include "Steuerung.h"
#include "Tastennamen.h"
#include "TextFormat.h"

using namespace Spiel;

namespace
{
// Takes the focus and writes down every key it is given: "d266" for a press, "u266" for a release.
class Horcher : public Gui::Basis
{
public:
    explicit Horcher(std::vector<std::string>& protokoll) : protokoll(protokoll) {}
    void Zeichne(Gui::Renderer&) override {}
    bool NimmtFokus() override { return true; }
    void Taste(Gui::TasteEreignis& e) override
    {
        protokoll.push_back((e.IstGedrueckt() ? "d" : "u") + std::to_string(e.taste));
        e.SetBehandelt();
    }
    std::vector<std::string>& protokoll;
};

// A plain page with a listener that has the focus and a back button that counts.
class ProbeSeite : public BasisMenu
{
public:
    explicit ProbeSeite(std::vector<std::string>& protokoll)
    {
        SetzeLayout(Gui::Layout::VERTIKAL);
        horcher = new Horcher(protokoll);
        AddKind(horcher);
        horcher->Fokussiere();
        AddKind(NeuerKnopf(
            "TXT_MENU_ZURUECK", [this] { ++zurueck; }, Gui::TASTE_ZURUECK));
    }
    Horcher* horcher = nullptr;
    int zurueck = 0;
};

class MenuModulTest : public MenuTest
{
protected:
    // What the back ends hand over between two frames (inside Frame's events): one report of a key of the first
    // keyboard, and a press and a release of the primary mouse button.
    void Melde(int code, bool runter)
    {
        Orvix::TastenBericht b;
        b.code = code;
        b.down = runter;
        tastatur->VerarbeiteBericht(b);
    }
    void MausKnopf(bool runter)
    {
        Orvix::MausBericht b;
        (runter ? b.runter : b.hoch) = 1u;
        maus->VerarbeiteBericht(b);
    }
    void MausKlick()
    {
        MausKnopf(true);
        MausKnopf(false);
    }
};

TEST(MenuModul, SkalierungNachBildschirm)
{
    struct
    {
        float b, h, s;
    } const faelle[] = {{1440, 900, 1.0f}, {1920, 1200, 1.0f}, {1280, 720, 0.8f}, {720, 900, 0.5f}, {1440, 450, 0.5f}};
    for (const auto& f : faelle)
        EXPECT_FLOAT_EQ(MenuModul::Skalierung(f.b, f.h), f.s) << f.b << "x" << f.h;
}

TEST_F(MenuModulTest, EingabeErstImNaechstenTakt)
{
    std::vector<std::string> protokoll;
    // Escape goes down in the frame in which the page appears (a pause page opened by that Escape).
    sys->ereignisse = [this] { Melde(Orvix::Taste::Escape, true); };
    gSteuerung.Aktualisiere();
    sys->ereignisse = nullptr;
    gGlobaleZeit.Weiter(TZeit::AusSekunden(0.02f));
    auto* seite = new ProbeSeite(protokoll);
    seite->horcher->Fokussiere();
    Zeige(seite);
    host->Bewege();
    EXPECT_TRUE(protokoll.empty());
    // The next frame takes input again; the key goes up, which clicks nothing.
    Taste(Orvix::Taste::Escape, false);
    EXPECT_EQ(protokoll, (std::vector<std::string>{"u266"}));
    EXPECT_EQ(seite->zurueck, 0);
    Tippe(Orvix::Taste::Escape);
    EXPECT_EQ(protokoll, (std::vector<std::string>{"u266", "d266", "u266"}));
}

// A key pressed before the player could see the page is not his answer to it: it presses nothing there until the page
// has stood on top faded in (the theme's 0.4 s) in a picture he had before him, at a frame rate whose clock steps by
// the longest step the clocks take (0.1 s) as at a smooth one. The release still reaches the surface, and a key held
// from then on acts only once pressed again.
TEST_F(MenuModulTest, TasteWirktErstAufEineGeseheneSeite)
{
    struct Fall
    {
        const char* name;
        float schritt;
        bool halten;
    } const faelle[] = {{"taps at 10 frames a second", 0.1f, false},
                        {"taps at 50 frames a second", 0.02f, false},
                        {"held from the first frame", 0.1f, true}};
    auto bericht = [this](bool runter) { Melde(Orvix::Taste::Escape, runter); };
    for (const Fall& f : faelle)
    {
        std::vector<std::string> protokoll;
        auto* seite = new ProbeSeite(protokoll);
        Zeige(seite);
        int frames = 0;
        for (float t = 0.0f; t < 0.35f; t += f.schritt, ++frames)
            Frame(
                [&] {
                    if (!f.halten || frames == 0)
                        bericht(true);
                    if (!f.halten)
                        bericht(false);
                },
                f.schritt);
        const auto druecke = [&protokoll] { return std::count(protokoll.begin(), protokoll.end(), "d266"); };
        ASSERT_GE(frames, 4) << f.name;
        EXPECT_EQ(druecke(), 0) << f.name;
        // Long seen now: the held key, let go, presses nothing; the next press acts once.
        Warte(0.5f);
        Frame([&] { bericht(false); });
        EXPECT_EQ(druecke(), 0) << f.name;
        EXPECT_EQ(protokoll.back(), "u266") << f.name;
        Frame([&] {
            bericht(true);
            bericht(false);
        });
        EXPECT_EQ(druecke(), 1) << f.name;
        seite->Schliessen();
        Warte(1.0f);
        ASSERT_TRUE(Seiten().empty()) << f.name;
    }
}

// The first picture that shows the page whole is no proof the player saw it before he pressed: what the next frame
// brings may have been pressed while that picture was still on its way. Presses reach the page only after two whole
// pictures, at a low frame rate as at a smooth one.
TEST_F(MenuModulTest, EinGanzesBildIstNochKeinGesehenes)
{
    const float schritte[] = {0.1f, 0.02f};
    const auto tippe = [this] {
        Melde(Orvix::Taste::Escape, true);
        Melde(Orvix::Taste::Escape, false);
    };
    for (const float schritt : schritte)
    {
        SCOPED_TRACE(schritt);
        std::vector<std::string> protokoll;
        auto* seite = new ProbeSeite(protokoll);
        Zeige(seite);
        const auto druecke = [&protokoll] { return std::count(protokoll.begin(), protokoll.end(), "d266"); };
        int bilder = 0;
        for (; bilder < 100 && MenuAnimation::Sichtbarkeit(*seite, gGlobaleZeit.jetzt) < 1.0f; ++bilder)
            Frame({}, schritt);
        // Faded in over several pictures: the last of them is the first whole one.
        ASSERT_GE(bilder, 2);
        ASSERT_LT(bilder, 100);
        Frame(tippe, schritt);
        EXPECT_EQ(druecke(), 0);
        EXPECT_EQ(protokoll, (std::vector<std::string>{"u266"}));
        Frame(tippe, schritt);
        EXPECT_EQ(druecke(), 1);
        seite->Schliessen();
        Warte(1.0f);
        ASSERT_TRUE(Seiten().empty());
    }
}

TEST_F(MenuModulTest, FreigabeVorDruckUndSchnellerKlick)
{
    std::vector<std::string> protokoll;
    Zeige(new ProbeSeite(protokoll));
    Frame();
    auto bericht = [this](bool runter) { Melde(Orvix::Taste::Return, runter); };
    Taste(Orvix::Taste::Return, true);
    // Up and down again between two frames: the release comes first, the key stays held.
    Frame([&] {
        bericht(false);
        bericht(true);
    });
    // Down and up between two frames (a quick click): the press comes first, nothing stays held.
    Taste(Orvix::Taste::Return, false);
    Frame([&] {
        bericht(true);
        bericht(false);
    });
    EXPECT_EQ(protokoll, (std::vector<std::string>{"d265", "u265", "d265", "u265", "d265", "u265"}));
    EXPECT_EQ(Ober().tastenZustand[265] & Gui::TASTE_ZUSTAND_GEHALTEN, 0);

    // A slow frame spans several taps (a busy machine): each is a click, in order.
    protokoll.clear();
    Frame([&] {
        for (int i = 0; i < 3; ++i)
        {
            bericht(true);
            bericht(false);
        }
    });
    EXPECT_EQ(protokoll, (std::vector<std::string>{"d265", "u265", "d265", "u265", "d265", "u265"}));
    // Held, then let go, tapped, and pressed again to stay down: the release, the tap, the press.
    protokoll.clear();
    Taste(Orvix::Taste::Return, true);
    Frame([&] {
        bericht(false);
        bericht(true);
        bericht(false);
        bericht(true);
    });
    EXPECT_EQ(protokoll, (std::vector<std::string>{"d265", "u265", "d265", "u265", "d265"}));
    EXPECT_NE(Ober().tastenZustand[265] & Gui::TASTE_ZUSTAND_GEHALTEN, 0);
    Taste(Orvix::Taste::Return, false);
}

// A key held down while a page comes to the top (opened over it, or uncovered by the page above it closing) began
// before that page: neither the key nor its repeat presses anything there, its release only lets go, and the next
// press acts as usual.
TEST_F(MenuModulTest, GehalteneTasteWirktNichtAufDieNeueSeite)
{
    std::vector<std::string> unten, oben;
    auto wiederholung = [this] {
        Melde(Orvix::Taste::Return, false);
        Melde(Orvix::Taste::Return, true);
    };
    auto* untere = new ProbeSeite(unten);
    Zeige(untere);
    Frame();
    Taste(Orvix::Taste::Return, true);
    ASSERT_EQ(unten, (std::vector<std::string>{"d265"}));
    auto* obere = new ProbeSeite(oben);
    Zeige(obere);
    Frame(wiederholung);
    Frame(wiederholung);
    EXPECT_TRUE(oben.empty());
    Taste(Orvix::Taste::Return, false);
    EXPECT_EQ(oben, (std::vector<std::string>{"u265"}));
    Tippe(Orvix::Taste::Return);
    EXPECT_EQ(oben, (std::vector<std::string>{"u265", "d265", "u265"}));

    // Held while the upper page closes: the page beneath, on top again, takes no press of it either.
    oben.clear();
    Taste(Orvix::Taste::Return, true);
    obere->Schliessen();
    untere->horcher->Fokussiere();
    Frame(wiederholung);
    Frame(wiederholung);
    Taste(Orvix::Taste::Return, false);
    EXPECT_EQ(unten, (std::vector<std::string>{"d265", "u265"}));
    EXPECT_EQ(oben, (std::vector<std::string>{"d265"}));
}

// A page with one counting button in its middle and room around it.
class KnopfSeite : public BasisMenu
{
public:
    KnopfSeite()
    {
        SetzeFesteGroesse(400.0f, 300.0f);
        SetzeLayout(Gui::Layout::VERTIKAL);
        knopf = NeuerKnopf("TXT_MENU_OPTIONEN", [this] { ++klicks; });
        AddKind(knopf);
        knopf->Fokussiere();
    }
    Gui::Button* knopf = nullptr;
    int klicks = 0;
};

TEST_F(MenuModulTest, SchnellerMausklickUndKlickDaneben)
{
    auto* seite = new KnopfSeite();
    Zeige(seite);
    WarteBisBedienbar();
    // Press and release between two frames (a tap, a click with no hold) on the button: one click.
    const TVektor mitte = seite->knopf->GetAbsolutePosition() + seite->knopf->groesse * 0.5f;
    sys->cursorX = mitte.x;
    sys->cursorY = mitte.y;
    Frame();
    Frame([this] { MausKlick(); });
    EXPECT_EQ(seite->klicks, 1);
    EXPECT_EQ(Ober().tastenZustand[Gui::TASTE_MAUS1] & Gui::TASTE_ZUSTAND_GEHALTEN, 0);

    // Beside the page, with the button focused (as the keys or the page's start leave it): a click hits
    // nothing, held or quick.
    Warte(0.5f);
    sys->cursorX = 3.0f;
    sys->cursorY = 3.0f;
    Frame();
    seite->knopf->Fokussiere();
    ASSERT_EQ(Ober().fokusElement, seite->knopf);
    Frame([this] { MausKnopf(true); });
    Frame([this] { MausKnopf(false); });
    Warte(0.5f);
    Frame([this] { MausKlick(); });
    EXPECT_EQ(seite->klicks, 1);
    // The keyboard's confirm acts on the focus wherever the pointer rests.
    seite->knopf->Fokussiere();
    Tippe(Orvix::Taste::Leertaste);
    EXPECT_EQ(seite->klicks, 2);
}

// The tooltip of the button under the resting pointer lies over the page, but it is no page: the page beneath it is
// still the one on top, and a click presses its button; so does one while the tooltip fades out.
TEST_F(MenuModulTest, HinweisVerdecktDieSeiteNicht)
{
    auto* seite = new KnopfSeite();
    Zeige(seite);
    Frame();
    const TVektor mitte = seite->knopf->GetAbsolutePosition() + seite->knopf->groesse * 0.5f;
    sys->cursorX = mitte.x;
    sys->cursorY = mitte.y;
    Warte(Gui::Oberflaeche::HinweisVerzoegerung + 0.5f);
    ASSERT_NE(Ober().hinweisElement, nullptr);
    ASSERT_EQ(Ober().GetKinder().back(), Ober().hinweisElement);
    const auto klick = [this] { MausKlick(); };
    Frame(klick);
    EXPECT_EQ(seite->klicks, 1);
    Ober().VergissHinweis();
    Frame(klick);
    EXPECT_EQ(seite->klicks, 2);
}

TEST_F(MenuModulTest, TextEingabeNimmtLeertasteUndZeichen)
{
    auto* dialog = new TextEingabeMenu("?", "ab");
    bool beantwortet = false;
    dialog->ergebnis->connect([&](bool, const std::string&) { beantwortet = true; });
    Zeige(dialog);
    Frame();
    ASSERT_EQ(Ober().fokusElement, dialog->zeile);
    EXPECT_TRUE(gSteuerung.IstTextEingabe());
    auto tippe = [this](int code, char16_t zeichen) {
        for (bool runter : {true, false})
            Frame([this, code, zeichen, runter] {
                Orvix::TastenBericht b;
                b.code = code;
                b.down = runter;
                b.einheit = runter ? zeichen : 0;
                tastatur->VerarbeiteBericht(b);
            });
    };
    tippe(Orvix::Taste::Leertaste, u' ');
    tippe(0x2E, u'c');
    // Space types a blank instead of clicking the OK button, whose hotkey is the primary click.
    EXPECT_EQ(dialog->zeile->text, "ab c");
    EXPECT_FALSE(beantwortet);
}

// Backspace and Delete under Ctrl or Shift reach the start or the end of the text; whether the modifier was down
// is taken from the order of the key events, also when all of them fall between two frames (a slow frame).
TEST_F(MenuModulTest, LoeschenMitModifikatorNachDerReihenfolgeDerTasten)
{
    auto* dialog = new TextEingabeMenu("?", "");
    Zeige(dialog);
    WarteBisBedienbar();
    ASSERT_EQ(Ober().fokusElement, dialog->zeile);
    using namespace Orvix::Taste;
    struct Schritt
    {
        int code;
        bool runter;
    };
    struct Fall
    {
        const char* name;
        int cursor;
        // Held down in the frame before; let go after the case.
        std::vector<int> vorher;
        std::vector<Schritt> frame;
        const char* text;
    };
    const Fall faelle[] = {
        {"Strg und Ruecktaste ganz im Frame",
         3,
         {},
         {{LinksStrg, true}, {Backspace, true}, {Backspace, false}, {LinksStrg, false}},
         "d"},
        {"rechtes Umschalt",
         3,
         {},
         {{RechtsUmschalt, true}, {Backspace, true}, {Backspace, false}, {RechtsUmschalt, false}},
         "d"},
        {"Strg und Entfernen",
         1,
         {},
         {{RechtsStrg, true}, {Entfernen, true}, {Entfernen, false}, {RechtsStrg, false}},
         "a"},
        {"Strg vor der Ruecktaste losgelassen",
         3,
         {},
         {{LinksStrg, true}, {LinksStrg, false}, {Backspace, true}, {Backspace, false}},
         "abd"},
        {"Strg nach der Ruecktaste gedrueckt",
         3,
         {},
         {{Backspace, true}, {Backspace, false}, {LinksStrg, true}, {LinksStrg, false}},
         "abd"},
        {"Strg aus dem Frame davor gehalten", 3, {LinksStrg}, {{Backspace, true}, {Backspace, false}}, "d"},
        {"gehaltenes Strg vor der Ruecktaste losgelassen",
         3,
         {LinksStrg},
         {{LinksStrg, false}, {Backspace, true}, {Backspace, false}},
         "abd"},
        {"zweimal ohne Strg",
         3,
         {},
         {{Backspace, true}, {Backspace, false}, {Backspace, true}, {Backspace, false}},
         "ad"},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        dialog->zeile->SetText("abcd");
        dialog->zeile->cursor = f.cursor;
        Frame([&] {
            for (int code : f.vorher)
                Melde(code, true);
        });
        Frame([&] {
            for (const Schritt& s : f.frame)
                Melde(s.code, s.runter);
        });
        EXPECT_EQ(dialog->zeile->text, f.text);
        Frame([&] {
            for (int code : {LinksStrg, RechtsStrg, RechtsUmschalt, Backspace, Entfernen})
                if (tastatur->IsKeyDown(code))
                    Melde(code, false);
        });
        ASSERT_EQ(Oberste(), dialog);
    }
}

TEST_F(MenuModulTest, SchliessenBlendetAusUndLoeschtSpaeter)
{
    std::vector<std::string> unten, oben;
    auto* unterseite = new ProbeSeite(unten);
    Zeige(unterseite);
    auto* seite = new ProbeSeite(oben);
    Zeige(seite);
    Frame();
    EXPECT_EQ(Oberste(), seite);
    // The theme's transition takes 0.4 s; the page goes 0.1 s after it.
    const TZeit zu = gGlobaleZeit.jetzt;
    seite->Schliessen();
    seite->Schliessen();
    EXPECT_FALSE(seite->sichtbar);
    // The page beneath takes presses once the closed one has faded out over it, before the closed one is deleted.
    Tippe(Orvix::Taste::Escape);
    EXPECT_EQ(unterseite->zurueck, 1);
    EXPECT_EQ(seite->zurueck, 0);
    EXPECT_LT((gGlobaleZeit.jetzt - zu).Sekunden(), 0.5f);
    while ((gGlobaleZeit.jetzt - zu).Sekunden() < 0.48f)
        Frame();
    EXPECT_EQ(Seiten().size(), 2u);
    Frame({}, 0.04f);
    ASSERT_EQ(Seiten().size(), 1u);
    EXPECT_EQ(Oberste(), unterseite);
}

// A page under one that closes, with a button the primary click presses wherever the pointer is (as the level end's
// continue), and a page over it with a close button.
class UntereSeite : public BasisMenu
{
public:
    UntereSeite()
    {
        SetzeLayout(Gui::Layout::VERTIKAL);
        AddKind(NeuerKnopf(
            "TXT_MENU_WEITER", [this] { ++weiter; }, Gui::TASTE_MAUS1));
    }
    int weiter = 0;
};
class ObereSeite : public BasisMenu
{
public:
    ObereSeite()
    {
        SetzeFesteGroesse(400.0f, 300.0f);
        SetzeLayout(Gui::Layout::VERTIKAL);
        zu = NeuerKnopf("TXT_MENU_SCHLIESSEN", [this] {
            ++klicks;
            Schliessen();
        });
        AddKind(zu);
    }
    Gui::Button* zu = nullptr;
    int klicks = 0;
};

// A double click on the close button of a page over another: the first click closes the upper page, and the second,
// meant for it as well, presses nothing on the page beneath, however the frames fall: both in one slow frame, the
// second in the next frame or while the closed page still fades out. Once the page beneath has been seen alone, a
// click presses its button.
TEST_F(MenuModulTest, DoppelklickAufEineSchliessendeSeiteLaesstDieUntereStehen)
{
    struct Fall
    {
        const char* name;
        float schritt;
        // Frames between the first click and the second; -1: both in the first click's frame.
        int dazwischen;
    } const faelle[] = {{"one frame at 10 a second", 0.1f, -1},
                        {"one frame at 50 a second", 0.02f, -1},
                        {"the next frame", 0.1f, 0},
                        {"while the page fades out", 0.1f, 2},
                        {"while it fades out, 50 a second", 0.02f, 12}};
    const auto klick = [this] { MausKlick(); };
    for (const Fall& f : faelle)
    {
        auto* unten = new UntereSeite();
        Zeige(unten);
        auto* oben = new ObereSeite();
        Zeige(oben);
        Frame();
        const TVektor mitte = oben->zu->GetAbsolutePosition() + oben->zu->groesse * 0.5f;
        sys->cursorX = mitte.x;
        sys->cursorY = mitte.y;
        Frame();
        WarteBisBedienbar();
        ASSERT_EQ(Ober().fokusElement, oben->zu) << f.name;
        Frame(
            [&] {
                klick();
                if (f.dazwischen < 0)
                    klick();
            },
            f.schritt);
        for (int i = 0; i < f.dazwischen; ++i)
            Frame({}, f.schritt);
        if (f.dazwischen >= 0)
            Frame(klick, f.schritt);
        EXPECT_EQ(oben->klicks, 1) << f.name;
        EXPECT_EQ(unten->weiter, 0) << f.name;
        // Alone and seen, the page beneath takes the click.
        Warte(1.0f);
        ASSERT_EQ(Seiten().size(), 1u) << f.name;
        Frame(klick);
        EXPECT_EQ(unten->weiter, 1) << f.name;
        unten->Schliessen();
        Warte(1.0f);
    }
}

TEST_F(MenuModulTest, DarstellungsWechselPasstSeitenAn)
{
    std::vector<std::string> protokoll;
    auto* vollbild = new ProbeSeite(protokoll);
    Zeige(vollbild);
    auto* dialog = new TextEingabeMenu("?", "");
    Zeige(dialog);
    EXPECT_EQ(vollbild->groesse, TVektor(1296.0f, 810.0f, 0.0f));
    EXPECT_EQ(vollbild->position, TVektor(72.0f, 45.0f, 0.0f));
    EXPECT_EQ(dialog->position, TVektor(470.0f, 340.0f, 0.0f));
    gScreen.modus = {1280, 720, 0, 0};
    gScreen.darstellungGeaendert();
    EXPECT_FLOAT_EQ(Ober().skalierung, 0.8f);
    EXPECT_EQ(Ober().groesse, TVektor(1280.0f, 720.0f, 0.0f));
    // The automatic size follows the screen, a page of its own size keeps it, and both stand in the middle again.
    EXPECT_EQ(vollbild->groesse, TVektor(1152.0f, 648.0f, 0.0f));
    EXPECT_EQ(vollbild->position, TVektor(64.0f, 36.0f, 0.0f));
    EXPECT_EQ(dialog->groesse, TVektor(500.0f, 220.0f, 0.0f));
    EXPECT_EQ(dialog->position, TVektor(390.0f, 250.0f, 0.0f));

    // A page as high as a 720 window (the story's end) fits it unchanged; in a window of 540 it shrinks as a whole,
    // with the margin kept on its tighter side, and it gets its size back when the window grows again.
    auto* gross = new StoryEndeMenu();
    Zeige(gross);
    ASSERT_EQ(gross->groesse, TVektor(1024.0f, 720.0f, 0.0f));
    EXPECT_EQ(gross->position, TVektor(128.0f, 0.0f, 0.0f));
    const float werteBreite = gross->werte->groesse.x;
    gScreen.modus = {960, 540, 0, 0};
    gScreen.darstellungGeaendert();
    const float k = 0.92f * 540.0f / 720.0f;
    EXPECT_FLOAT_EQ(gross->groesse.x, 1024.0f * k);
    EXPECT_FLOAT_EQ(gross->groesse.y, 0.92f * 540.0f);
    EXPECT_FLOAT_EQ(gross->position.y, 0.04f * 540.0f);
    EXPECT_FLOAT_EQ(gross->position.x, 0.5f * (960.0f - 1024.0f * k));
    EXPECT_FLOAT_EQ(gross->werte->groesse.x, werteBreite * k);
    EXPECT_EQ(dialog->groesse, TVektor(500.0f, 220.0f, 0.0f));
    EXPECT_EQ(dialog->position, TVektor(230.0f, 160.0f, 0.0f));
    gScreen.modus = {1280, 720, 0, 0};
    gScreen.darstellungGeaendert();
    EXPECT_FLOAT_EQ(gross->groesse.x, 1024.0f);
    EXPECT_FLOAT_EQ(gross->groesse.y, 720.0f);
    EXPECT_FLOAT_EQ(gross->werte->groesse.x, werteBreite);
    EXPECT_EQ(gross->position, TVektor(128.0f, 0.0f, 0.0f));
}

TEST_F(MenuModulTest, NeueSeiteBehaeltFokusUnterRuhenderMaus)
{
    std::vector<std::string> unten;
    auto* unterseite = new ProbeSeite(unten);
    Zeige(unterseite);
    Frame();
    Gui::Button* zurueck = FindeKnopf(*unterseite, T("TXT_MENU_ZURUECK"));
    Klicke(*zurueck);
    ASSERT_EQ(Ober().fokusElement, zurueck);
    // A dialog opens while the mouse rests on the page beneath: its own first focus stays.
    auto* dialog = new TextEingabeMenu("?", "");
    Zeige(dialog);
    Frame();
    Frame();
    EXPECT_EQ(Ober().fokusElement, dialog->zeile);
}

TEST_F(MenuModulTest, DeaktivierenLaesstGehalteneTastenLos)
{
    std::vector<std::string> protokoll;
    Zeige(new ProbeSeite(protokoll));
    Frame();
    Taste(Orvix::Taste::Return, true);
    EXPECT_NE(Ober().tastenZustand[265] & Gui::TASTE_ZUSTAND_GEHALTEN, 0);
    host->SetAktiv(false);
    EXPECT_EQ(protokoll, (std::vector<std::string>{"d265", "u265"}));
    EXPECT_FALSE(gSteuerung.IstMenuZeiger());
    EXPECT_FALSE(gSteuerung.IstTextEingabe());
    // An inactive host takes no input.
    Taste(Orvix::Taste::Return, false);
    Tippe(Orvix::Taste::Escape);
    EXPECT_EQ(protokoll.size(), 2u);
}
}
