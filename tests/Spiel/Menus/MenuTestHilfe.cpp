// MenuTestHilfe.cpp -- the menu fixture: set-up and teardown, frames, clicks and keys, tree lookups.
#include "MenuTestHilfe.h"

#include "Grafik/Quarn_Screen3D.h"
#include "GuiRenderer.h"
#include "Kern/Quarn_Zeit.h"
#include "Logik.h"
#include "Menus/HauptMenu.h"
#include "OrvixProtokoll.h"
#include "Sprache/Quarn_Lokalisierung.h"
#include "Steuerung.h"
#include "TextFormat.h"

// The page gets its owner before the host shows it, so it can already reach this object when the
// host first works with it.
void TestBesitzer::ZeigeMenu(Spiel::BasisMenu* seite)
{
    seite->besitzer = this;
    host.ZeigeSeite(seite);
    host.SetAktiv(true);
}

// Takes ownership of neu and deletes the mode held so far, so neu must not be that same object.
// Null is allowed: it drops the old mode and leaves the host's active state as it was.
void TestBesitzer::SetzeModus(Spiel::SpielModus* neu)
{
    delete modus;
    modus = neu;
    if (modus)
        modus->owner = this;
    // Counts every call, including one that passes null.
    ++modusWechsel;
    // As in the application: without a new mode the menus stay active.
    if (modus)
        host.SetAktiv(false);
}

void MenuTest::SetUp()
{
    // The globals changed from here on outlive the test, so the old values are kept for TearDown
    // to put back.
    vorherModus = gScreen.modus;
    gScreen.modus = {1440, 900, 0, 0};
    gScreen.flags = 0;
    vorherDaten = Logik::gDatenVerzeichnis;
    Logik::gDatenVerzeichnis = std::string(TELLWICK_QUELLE) + "/Daten/";
    gGlobaleZeit.VerwirfTimer();
    gGlobaleZeit.letzterSchritt = TZeit::AusSekunden(0.02f);
    Quarn_Lokalisierung::Init(std::string(TELLWICK_QUELLE) + "/Sprachen");
    Quarn_Lokalisierung::Wechsle(0);
    profile.StarteVerwaltung();
    Spiel::HauptMenu::SetzeUpdateTestZurueck();

    // A copy is kept because d below refers to the live services. The replacements only record
    // calls or return the fixture's values, and they capture this, so TearDown must restore the
    // copy before the fixture goes.
    vorherDienste = Spiel::Dienste();
    Spiel::MenuDienste& d = Spiel::Dienste();
    d.oeffneMitShell = [this](const std::string& adresse) { geoeffnet.push_back(adresse); };
    d.bildschirmModi = [this] { return modiVomMonitor; };
    d.desktopModus = [this] { return desktopModus; };
    d.einstellungenSchreiben = [this] { ++einstellungenGeschrieben; };
    d.aendereDarstellung = [this](const Quarn_Darstellungsmodus& m, bool vollbild, bool mitVsync) {
        darstellungen.push_back({m, vollbild, mitVsync});
    };
    d.grafikNeuLaden = [this] { ++grafikNeu; };
    d.erstelleFonts = [this] { ++fontsNeu; };

    gTestUhr = 1000;
    Orvix::InputSystem::SetUhr(TestUhr);
    sys = new Orvix::TestInput();
    tastatur = sys->NeueTastatur();
    maus = sys->NeueMaus();
    sys->cursorX = 5.0f;
    sys->cursorY = 5.0f;
    Spiel::gSteuerung.Init();
    host = std::make_unique<Spiel::MenuModul>(std::make_unique<Gui::Renderer>(),
                                              Logik::gDatenVerzeichnis + "GuiKonfig.xml");
    besitzer = std::make_unique<TestBesitzer>(*host);
    Frame();
}

void MenuTest::TearDown()
{
    // The owner was built on a reference to the host, so it goes first.
    besitzer.reset();
    host.reset();
    Spiel::gSteuerung.Schluss();
    Spiel::gSteuerung.BrecheErfassungAb();
    delete sys;
    Orvix::InputSystem::SetUhr(nullptr);
    gScreen.eingabeFokus = nullptr;
    Spiel::Dienste() = vorherDienste;
    profile.BeendeVerwaltung();
    Quarn_Lokalisierung::Init(std::string(TELLWICK_QUELLE) + "/tests/keine-sprachen");
    gGlobaleZeit.VerwirfTimer();
    Logik::gDatenVerzeichnis = vorherDaten;
    gScreen.modus = vorherModus;
}

// Runs one frame: input, then time, then movement and drawing. The callback is set only while the
// controls update, so its reports cannot be repeated in a later frame.
void MenuTest::Frame(std::function<void()> ereignisse, float sekunden)
{
    sys->ereignisse = std::move(ereignisse);
    Spiel::gSteuerung.Aktualisiere();
    sys->ereignisse = nullptr;
    gGlobaleZeit.Weiter(TZeit::AusSekunden(sekunden));
    host->Bewege();
    host->Zeichne();
}

void MenuTest::WarteBisBedienbar()
{
    // The limit of 200 frames keeps a menu that never accepts presses from hanging the test; the
    // wait then ends without an error.
    for (int i = 0; i < 200 && host->IstAktiv() && host->HatSeiten() && !host->NimmtDruecke(); ++i)
        Frame();
}

void MenuTest::Warte(float sekunden)
{
    // Whole steps of 0.05 s are run, so the time is rounded up: 0.12 takes three frames, 0.15 s in
    // all.
    for (float t = 0.0f; t < sekunden; t += 0.05f)
        Frame({}, 0.05f);
}

void MenuTest::Klicke(const Gui::Basis& element)
{
    // The centre is worked out once, before the waiting frames, so an element that moves during
    // them may be missed.
    const TVektor mitte = element.GetAbsolutePosition() + element.groesse * 0.5f;
    sys->cursorX = mitte.x;
    sys->cursorY = mitte.y;
    Frame();
    WarteBisBedienbar();
    Frame([this] {
        Orvix::MausBericht b;
        b.runter = 1u;
        maus->VerarbeiteBericht(b);
    });
    // The release gets its own frame, so that the menu sees the button held before it comes up.
    Frame([this] {
        Orvix::MausBericht b;
        b.hoch = 1u;
        maus->VerarbeiteBericht(b);
    });
}

void MenuTest::Taste(int code, bool runter)
{
    // Only a press waits; a release goes out in the very next frame.
    if (runter)
        WarteBisBedienbar();
    Frame([this, code, runter] {
        Orvix::TastenBericht b;
        b.code = code;
        b.down = runter;
        tastatur->VerarbeiteBericht(b);
    });
}

void MenuTest::Tippe(int code)
{
    Taste(code, true);
    Taste(code, false);
}

std::string MenuTest::T(const std::string& schluessel) { return Spiel::Text(schluessel); }

// Keeps the order of the surface's children and skips those that are not pages; Oberste relies on
// this and takes the last one.
std::vector<Spiel::BasisMenu*> MenuTest::Seiten() const
{
    std::vector<Spiel::BasisMenu*> seiten;
    for (Gui::Basis* kind : host->GetOberflaeche().GetKinder())
        if (auto* s = dynamic_cast<Spiel::BasisMenu*>(kind))
            seiten.push_back(s);
    return seiten;
}

Spiel::BasisMenu* MenuTest::Oberste() const
{
    const auto seiten = Seiten();
    return seiten.empty() ? nullptr : seiten.back();
}

// Compares the displayed label exactly, so a translated text is needed, not its key. The first
// match wins; null means none was found.
Gui::Button* FindeKnopf(Gui::Basis& wurzel, const std::string& beschriftung)
{
    for (Gui::Button* b : Finde<Gui::Button>(wurzel))
        if (b->beschriftung == beschriftung)
            return b;
    return nullptr;
}
