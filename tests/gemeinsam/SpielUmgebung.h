// SpielUmgebung.h -- the whole game for benchmarks and tests: brought up as the application does it on a given
// device, the application's side of the modes, the main loop's turn on a clock the caller moves, the story levels
// started as the campaign starts them, and the main menu's frame.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <utility>

#include "Datenlader.h"
#include "Grafik/Quarn_GrafikGeraet.h"
#include "Grafik/Quarn_Screen3D.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Grafik/ZeichenKontextZugang.h"
#include "HandUhr.h"
#include "Kern/Quarn_System.h"
#include "Kern/TZeit.h"
#include "Kern/Zufall.h"
#include "Logik.h"
#include "Menus/BasisMenu.h"
#include "Menus/HauptMenu.h"
#include "Menus/MenuModul.h"
#include "Modi/KampagneModus.h"
#include "ModulSteuerung.h"
#include "Objekte/SpielerObjekt.h"
#include "SpielAtlas.h"
#include "Spieler/SpielerEingabe.h"
#include "TestOrdner.h"
#include "Welt/Welt.h"

namespace spielumgebung
{
constexpr int Breite = 1280, Hoehe = 720;
constexpr double Schritt = 1.0 / 60.0;

// The game clock runs on a counter the caller moves: every frame is one 60th of a second of game time, however
// long it took to compute.
inline int64_t gZaehler = 0;
inline int64_t LiesZaehler() { return gZaehler; }

// The application's side of the modes: a page a mode opens (a level's end, a dialog) is closed at once, so the
// mode plays on; the number of pages is reported.
class Besitzer : public Spiel::ModulSteuerung
{
public:
    ~Besitzer() override { delete modus; }
    void ZeigeMenu(Spiel::BasisMenu* seite) override
    {
        delete seite;
        ++seiten;
    }
    void SetzeModus(Spiel::SpielModus* neu) override
    {
        Spiel::SpielModus* alt = modus;
        modus = nullptr;
        delete alt;
        modus = neu;
        if (modus)
        {
            modus->owner = this;
            modus->SetAktiv(true);
        }
    }
    Spiel::SpielModus* GetModus() override { return modus; }

    Spiel::SpielModus* modus = nullptr;
    int seiten = 0;
};

// The application folder: the shipped languages and sounds, and a data folder of links to Daten/ into which the
// start-up writes its caches; the user folder is empty.
inline void BaueAnwendungsOrdner(const std::filesystem::path& ordner)
{
    const std::filesystem::path quelle = TELLWICK_QUELLE;
    std::filesystem::create_directory_symlink(quelle / "Sprachen", ordner / "Sprachen");
    std::filesystem::create_directory_symlink(quelle / "Sound", ordner / "Sound");
    std::filesystem::create_directory(ordner / "Daten");
    for (const auto& eintrag : std::filesystem::directory_iterator(quelle / "Daten"))
        if (eintrag.is_directory())
            std::filesystem::create_directory_symlink(eintrag.path(), ordner / "Daten" / eintrag.path().filename());
        else
            std::filesystem::create_symlink(eintrag.path(), ordner / "Daten" / eintrag.path().filename());
}

// The game brought up once per process as the application does it, on the given device: the logic layer's
// start-up (fonts, scripts, contents, renderer) and the application's sprite atlas.
class SpielUmgebung
{
public:
    explicit SpielUmgebung(std::unique_ptr<Quarn_GrafikGeraet> geraet)
    {
        gZaehlerQuelle = LiesZaehler;
        gZaehler = 0;
        BaueAnwendungsOrdner(anwendung.pfad);
        gSystem.anwendungsOrdner = anwendung.pfad;
        gSystem.benutzerOrdner = benutzer.pfad;
        gScreen.modus.breite = Breite;
        gScreen.modus.hoehe = Hoehe;
        kontext =
            std::make_unique<Quarn_ZeichenKontext>(std::move(geraet), Quarn_Darstellungsmodus{Breite, Hoehe, 0, 0}, 0);
        SetZeichenKontext(kontext.get());
        gScreen.kontext = kontext.get();
        Logik::Init();
        atlas = std::make_unique<Quarn_ZeichenAtlas>(0, 0u, 0u);
        Spiel::SpielAtlas = atlas.get();
        Spiel::Datenlader::LiesGrafikenEin();
    }
    ~SpielUmgebung()
    {
        Spiel::SpielAtlas = nullptr;
        atlas.reset();
        Logik::Schluss();
        gScreen.kontext = nullptr;
        SetZeichenKontext(nullptr);
        kontext.reset();
        gScreen.modus = vorherModus;
        gSystem.anwendungsOrdner = vorherAnwendung;
        gSystem.benutzerOrdner = vorherBenutzer;
        gZaehlerQuelle = vorherZaehler;
    }
    SpielUmgebung(const SpielUmgebung&) = delete;
    SpielUmgebung& operator=(const SpielUmgebung&) = delete;
    Quarn_ZeichenKontext& Kontext() { return *kontext; }

private:
    // What the game changes in the process, given back at the end.
    Quarn_Darstellungsmodus vorherModus = gScreen.modus;
    std::filesystem::path vorherAnwendung = gSystem.anwendungsOrdner, vorherBenutzer = gSystem.benutzerOrdner;
    decltype(gZaehlerQuelle) vorherZaehler = gZaehlerQuelle;
    HandUhr system{spielumgebung::LiesZaehler};
    TestOrdner anwendung, benutzer;
    std::unique_ptr<Quarn_ZeichenKontext> kontext;
    std::unique_ptr<Quarn_ZeichenAtlas> atlas;
};

// The clocks move on by a frame, the one-frame input bits go, and player 1 presses fire every half second (which
// also clicks through films).
inline void NaechsterTakt(int nummer)
{
    gZaehler += int64_t(Schritt * double(gZeitFrequenz));
    gGlobaleZeit.Aktualisiere();
    gSpielZeit.Aktualisiere();
    for (Logik::SpielerEingabe& e : Logik::gSpielerEingabe)
        for (int32_t& wort : e.aktionen)
            Logik::LoescheFlanken(wort);
    int32_t& schuss = Logik::gSpielerEingabe[0].aktionen[Logik::SPIELER_SCHUSS];
    schuss = nummer % 30 == 0 ? Logik::AKTION_RUNTER | Logik::AKTION_GEHALTEN : 0;
}

// The mode's picture as the main loop draws it: the back buffer cleared, the mode drawn, presented. Returns the
// draw calls that reached the device.
inline uint32_t ModusBild(Besitzer& besitzer, Quarn_ZeichenKontext& kontext)
{
    kontext.SetRenderZiel(nullptr);
    kontext.Leeren(1, TAlphaFarbe(0.0f, 0.0f, 0.0f, 1.0f));
    besitzer.modus->Zeichne();
    const uint32_t* z = kontext.statistik;
    const uint32_t aufrufe = z[Quarn_ZeichenKontext::ST_INDEX_ZEICHNEN] + z[Quarn_ZeichenKontext::ST_INSTANZ_ZEICHNEN];
    kontext.Praesentiere();
    return aufrufe;
}

// One turn of the main loop for the mode: the next clock tick, then the mode's update and, unless only the world
// is to move on, its picture. Returns the draw calls that reached the device.
inline uint32_t Bild(Besitzer& besitzer, Quarn_ZeichenKontext& kontext, int nummer, bool zeichnen = true)
{
    NaechsterTakt(nummer);
    if (!besitzer.modus)
        return 0;
    besitzer.modus->Bewege();
    return zeichnen ? ModusBild(besitzer, kontext) : 0;
}

inline Logik::Welt* StoryWelt(Besitzer& b) { return static_cast<Spiel::KampagneModus*>(b.modus)->GetWelt(); }

inline void StarteStory(Besitzer& besitzer, uint32_t level)
{
    SetzeZufallsZustand(1);
    auto* modus = new Spiel::KampagneModus();
    modus->owner = &besitzer;
    modus->LadeLevel(level, true);
    besitzer.SetzeModus(modus);
}

// Player 1 cannot die, so that no game-over interrupts the frames.
inline void Unverwundbar(Logik::SpielerObjekt* spieler)
{
    if (spieler)
        spieler->SetUnverwundbarFuer(TZeit::AusSekunden(3600.0f));
}

inline void UnverwundbarInStory(Besitzer& b) { Unverwundbar(static_cast<Spiel::KampagneModus*>(b.modus)->Spieler1()); }

// The main menu shown as the application shows it at the start.
inline void ZeigeHauptmenu(Spiel::MenuModul& host, Besitzer& besitzer)
{
    auto* seite = new Spiel::HauptMenu();
    seite->besitzer = &besitzer;
    host.ZeigeSeite(seite);
    host.SetAktiv(true);
}

// The main loop's frame with only the menus up: the back buffer cleared, the pages drawn, presented.
inline void MenuBild(Quarn_ZeichenKontext& k, Spiel::MenuModul& host)
{
    k.Abschnitt("Leeren");
    k.SetRenderZiel(nullptr);
    k.Leeren(1, TAlphaFarbe(0.0f, 0.0f, 0.0f, 1.0f));
    host.Zeichne();
    k.Abschnitt("Praesentieren");
    k.Praesentiere();
}
}
