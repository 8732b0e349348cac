// MenuTestHilfe.h -- the menus over the test input back end: a GUI host that draws nothing, an owner that shows
// pages as the application does, the shipped theme and catalogues, a profile on local storage, recorded
// services, frames driven by the engine clock, and lookups in the widget tree.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../Logik/ProfilUmgebung.h"
#include "Grafik/Quarn_Darstellungsmodus.h"
#include "GuiButton.h"
#include "GuiOberflaeche.h"
#include "KonsolenVariablenSicherung.h"
#include "Menus/BasisMenu.h"
#include "Menus/MenuDienste.h"
#include "Menus/MenuModul.h"
#include "ModulSteuerung.h"
#include "SpielModus.h"
#include "StandardJoystick.h"
#include "TestInput.h"

// Shows pages on the host as the application does and records mode changes.
class TestBesitzer : public Spiel::ModulSteuerung
{
public:
    explicit TestBesitzer(Spiel::MenuModul& host) : host(host) {}
    ~TestBesitzer() override { delete modus; }
    void ZeigeMenu(Spiel::BasisMenu* seite) override;
    void SetzeModus(Spiel::SpielModus* neu) override;
    Spiel::SpielModus* GetModus() override { return modus; }

    Spiel::MenuModul& host;
    Spiel::SpielModus* modus = nullptr;
    int modusWechsel = 0;
};

// A mode that only counts.
class LeererModus : public Spiel::SpielModus
{
public:
    void Bewege() override {}
    void Zeichne() override {}
};

class MenuTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // One turn of the main loop as far as the menus see it: controls, clocks (timers run), the host's input, its
    // picture. The reports are handed over where a platform back end reads its queue.
    void Frame(std::function<void()> ereignisse = {}, float sekunden = 0.02f);
    // Frames until the page on top takes presses (the player has seen it), while the host is active and has pages;
    // at most 4 s.
    void WarteBisBedienbar();
    // Frames until the given time has passed (fades, deletions).
    void Warte(float sekunden);
    // The mouse onto the element's centre, then, once the page takes presses, a press and a release in frames of
    // their own.
    void Klicke(const Gui::Basis& element);
    // A key of the first keyboard down (once the page takes presses) and up again in frames of their own.
    void Tippe(int code);
    void Taste(int code, bool runter);
    void Zeige(Spiel::BasisMenu* seite) { besitzer->ZeigeMenu(seite); }

    // The translation as the pages see it.
    static std::string T(const std::string& schluessel);
    // The pages on the surface, bottom first.
    std::vector<Spiel::BasisMenu*> Seiten() const;
    Spiel::BasisMenu* Oberste() const;
    Gui::Oberflaeche& Ober() { return host->GetOberflaeche(); }

    KonsolenVariablenSicherung variablen;
    ProfilUmgebung profile;
    Orvix::TestInput* sys = nullptr;
    Orvix::StandardKeyboard* tastatur = nullptr;
    Orvix::StandardMouse* maus = nullptr;
    std::unique_ptr<Spiel::MenuModul> host;
    std::unique_ptr<TestBesitzer> besitzer;

    // What the pages asked of the services.
    std::vector<std::string> geoeffnet;
    std::vector<Quarn_Darstellungsmodus> modiVomMonitor{{1920, 1080, 0, 60},
                                                        {1280, 720, 0, 60},
                                                        {1920, 1080, 0, 50},
                                                        {1440, 900, 0, 60},
                                                        {800, 600, 0, 60}};
    Quarn_Darstellungsmodus desktopModus{1920, 1080, 0, 60};
    int einstellungenGeschrieben = 0;
    struct Darstellung
    {
        Quarn_Darstellungsmodus modus;
        bool vollbild, vsync;
    };
    std::vector<Darstellung> darstellungen;
    int grafikNeu = 0;
    int fontsNeu = 0;

    // The game's own services, as they were before the fixture recorded them.
    Spiel::MenuDienste vorherDienste;

private:
    Quarn_Darstellungsmodus vorherModus;
    std::string vorherDaten;
};

// Lookups in a widget tree, depth first.
Gui::Button* FindeKnopf(Gui::Basis& wurzel, const std::string& beschriftung);
template <class T> std::vector<T*> Finde(Gui::Basis& wurzel)
{
    std::vector<T*> gefunden;
    std::vector<Gui::Basis*> offen{&wurzel};
    while (!offen.empty())
    {
        Gui::Basis* b = offen.back();
        offen.pop_back();
        if (auto* t = dynamic_cast<T*>(b))
            gefunden.push_back(t);
        if (Gui::VaterBasis* v = b->AlsVater())
            offen.insert(offen.end(), v->GetKinder().rbegin(), v->GetKinder().rend());
    }
    return gefunden;
}
