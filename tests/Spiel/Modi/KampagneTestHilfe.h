// KampagneTestHilfe.h -- the campaign without screen or sound: generated story levels in a data folder of their
// own, a profile on local storage, the script engine, an owner that records the pages shown, recorded sounds, and
// frames driven by a test counter.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../Logik/ProfilUmgebung.h"
#include "../../Logik/WeltTestHilfe.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Kern/Quarn_Zeit.h"
#include "LogMitschnitt.h"
#include "Logik.h"
#include "Menus/BasisMenu.h"
#include "Menus/LaufSteuerungFrageMenu.h"
#include "Menus/LevelAbschlussDialog.h"
#include "Menus/MenuDienste.h"
#include "Menus/StoryEndeMenu.h"
#include "Menus/StoryStartMenu.h"
#include "Menus/WaffenAusbauDialog.h"
#include "Modi/KampagneModus.h"
#include "Modi/SpielDienste.h"
#include "ModulSteuerung.h"
#include "Objekte/ObjektFlags.h"
#include "Objekte/SpielerObjekt.h"
#include "Skript/SkriptHelfer.h"
#include "Skript/SkriptVerwaltung.h"
#include "Spieler/SpielerEingabe.h"
#include "Waffen/BasisWaffe.h"
#include "Waffen/WaffeWurffackel.h"
#include "Welt/Halloween.h"
#include "Welt/Welt.h"

namespace KampagneTest
{
// A page that only knows what it stands for.
class TestSeite : public Spiel::BasisMenu
{
public:
    explicit TestSeite(std::string name) : name(std::move(name)) {}
    std::string name;
};

// Shows pages as the application does (the mode is no longer active while one is open) and records them. A test
// page is recorded and deleted; a real page stays on the owner's surface, is operated through its own functions,
// closes itself and fades out, and once the last one has gone the mode is active again, as in the application's
// turn (Runde).
class Besitzer : public Spiel::ModulSteuerung
{
public:
    Besitzer() : flaeche(std::make_unique<Gui::Seite>()) {}
    ~Besitzer() override
    {
        // As the GUI host's teardown: pages that go now were never closed and start nothing.
        Spiel::BasisMenu::SetAbbau(true);
        flaeche.reset();
        Spiel::BasisMenu::SetAbbau(false);
        delete modus;
    }
    void ZeigeMenu(Spiel::BasisMenu* seite) override
    {
        if (modus)
            modus->SetAktiv(false);
        if (auto* test = dynamic_cast<TestSeite*>(seite))
        {
            seiten.push_back(test->name);
            delete seite;
            return;
        }
        seiten.push_back(Name(*seite));
        seite->besitzer = this;
        flaeche->AddKind(seite);
        mitSeiten = true;
    }
    void SetzeModus(Spiel::SpielModus* neu) override
    {
        delete modus;
        modus = neu;
        ++wechsel;
        if (modus)
        {
            modus->owner = this;
            modus->SetAktiv(true);
        }
    }
    Spiel::SpielModus* GetModus() override { return modus; }
    // The last page closes at once: whatever real page is open goes, and the mode becomes active again.
    void SchliesseSeite()
    {
        Spiel::BasisMenu::SetAbbau(true);
        flaeche = std::make_unique<Gui::Seite>();
        Spiel::BasisMenu::SetAbbau(false);
        mitSeiten = false;
        if (modus)
            modus->SetAktiv(true);
    }
    // The start of the application's turn: the last page has removed itself, the mode underneath is active again.
    void Runde()
    {
        if (mitSeiten && flaeche->GetKinder().empty())
        {
            mitSeiten = false;
            if (modus)
                modus->SetAktiv(true);
        }
    }
    // The topmost open page of that class that has not been closed, or null.
    template <class T> T* Offen() const
    {
        const auto& kinder = flaeche->GetKinder();
        for (auto it = kinder.rbegin(); it != kinder.rend(); ++it)
            if (auto* seite = dynamic_cast<T*>(*it); seite && !seite->IstGeschlossen())
                return seite;
        return nullptr;
    }
    size_t AnzahlOffen() const { return flaeche->GetKinder().size(); }

    // The name a real page is recorded under.
    static std::string Name(const Spiel::BasisMenu& seite)
    {
        if (dynamic_cast<const Spiel::LaufSteuerungFrageMenu*>(&seite))
            return "LaufSteuerungFrage";
        if (dynamic_cast<const Spiel::LevelAbschlussDialog*>(&seite))
            return "LevelAbschluss";
        if (dynamic_cast<const Spiel::WaffenAusbauDialog*>(&seite))
            return "WaffenAusbau";
        if (dynamic_cast<const Spiel::StoryStartMenu*>(&seite))
            return "StoryStart";
        if (dynamic_cast<const Spiel::StoryEndeMenu*>(&seite))
            return "StoryEnde";
        return "?";
    }

    Spiel::SpielModus* modus = nullptr;
    std::vector<std::string> seiten;
    int wechsel = 0;

private:
    std::unique_ptr<Gui::Seite> flaeche;
    bool mitSeiten = false;
};

// A player on the map, and a level script that changes to `ziel` once the profile value "test.weiter" is set.
inline Logik::SpielerObjekt* Spieler(Logik::Welt& welt, const TVektor& wo)
{
    auto* spieler = new Logik::SpielerObjekt(&welt, 0);
    spieler->SetPosition(wo);
    return spieler;
}
inline void WechselSkript(Logik::Welt& welt, uint32_t ziel)
{
    auto* skript = new Logik::BasisObjekt(&welt, Logik::Objekt_IstAllzeitAktiv);
    skript->SetDauerSkript("if (GetProfilFloat(\"test.weiter\") > 0) { SetProfilFloat(\"test.weiter\", 0); "
                           "WechsleWelt(" +
                           std::to_string(ziel) + ", true); return -1; } return 0.02f;");
}

class KampagneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vorherDaten = Logik::gDatenVerzeichnis;
        Logik::gDatenVerzeichnis = daten.pfad.string() + "/";
        Logik::SkriptVerwaltung::Init();
        Logik::SkriptHelfer::RegistriereSpielSchnittstelle();
        profile.StarteVerwaltung();
        grafik = std::make_unique<Logik::GrafikVerwaltung>(64);
        Logik::gGrafikVerwaltung = grafik.get();
        // Outside the seasonal event, whatever the day the tests run on.
        vorherZeit = Logik::gHalloween.systemZeit;
        Logik::gHalloween.systemZeit = [] { return std::time_t(1700000000); };
        SetzeSpielzeitZurueck();
        for (Logik::SpielerEingabe& e : Logik::gSpielerEingabe)
            e = Logik::SpielerEingabe{};
        // A clock steps by the mean of its last two intervals: after three frames on the test counter every
        // frame advances it by exactly the frame's time.
        for (int i = 0; i < 3; ++i)
        {
            uhr.Weiter(0.02);
            gGlobaleZeit.Aktualisiere();
            gSpielZeit.Aktualisiere();
        }

        vorherMenus = Spiel::Dienste();
        vorherSpiel = Spiel::Spieldienste();
        Spiel::MenuDienste& m = Spiel::Dienste();
        m.storyEnde = [] { return new TestSeite("StoryEnde"); };
        m.levelFehler = [](const std::string& datei) { return new TestSeite("LevelFehler " + datei); };
        m.skriptGestoppt = [](const std::string& datei) { return new TestSeite("SkriptGestoppt " + datei); };
        m.spielstandFehler = [](Spiel::SpielModus*) { return new TestSeite("SpielstandFehler"); };
        m.skriptUngeprueft = [](const std::string& datei) { return new TestSeite("SkriptUngeprueft " + datei); };
        m.spielPause = [](Spiel::SpielModus*) { return new TestSeite("SpielPause"); };
        m.spielVorbei = [](Spiel::SpielModus*) { return new TestSeite("SpielVorbei"); };
        m.levelAbschluss = [](Spiel::SpielModus*, Logik::Welt*) { return new TestSeite("LevelAbschluss"); };
        m.waffenAusbau = [](Logik::SpielerObjekt*) { return new TestSeite("WaffenAusbau"); };
        Spiel::SpielDienste& d = Spiel::Spieldienste();
        d.spieleSound = [this](const std::string& datei, int, float) { klaenge.push_back(datei); };
        d.spieleSlot = [this](int slot, float) { klaenge.push_back("slot" + std::to_string(slot)); };
    }
    void TearDown() override
    {
        besitzer.reset();
        Spiel::Dienste() = vorherMenus;
        Spiel::Spieldienste() = vorherSpiel;
        Logik::aktuelleWelt = nullptr;
        Logik::gHalloween.systemZeit = vorherZeit;
        Logik::gGrafikVerwaltung = nullptr;
        grafik.reset();
        profile.BeendeVerwaltung();
        Logik::SkriptVerwaltung::Schluss();
        Logik::gDatenVerzeichnis = vorherDaten;
        SetzeSpielzeitZurueck();
        for (Logik::SpielerEingabe& e : Logik::gSpielerEingabe)
            e = Logik::SpielerEingabe{};
    }

    // Builds level nr with the world's own writer into the data folder: a 20 x 12 map, then the rest.
    void SchreibeLevel(uint32_t nr, const std::function<void(Logik::Welt&)>& aufbau)
    {
        Logik::Welt welt;
        welt.karte.SetGroesse(20, 12);
        welt.name = "TXT_LEVEL_" + std::to_string(nr);
        aufbau(welt);
        TSpeicher s;
        welt.Speichere(s);
        ASSERT_TRUE(s.SpeichereDatei(daten.pfad / Spiel::KampagneModus::LevelDatei(nr), 0));
    }
    // Two levels: 0 with a player who carries the shotgun and flares, its script changing to 1; 1 with a bare
    // player, its script changing to 2, which does not exist.
    void SchreibeZweiLevel()
    {
        SchreibeLevel(0, [](Logik::Welt& w) {
            Logik::SpielerObjekt* s = Spieler(w, TVektor(5, 5, 0));
            s->GetWaffe(0)->Vorhanden = true;
            s->GetWaffe(1)->Vorhanden = true;
            s->GetWaffe(1)->Muni = 17;
            s->GetWurffackel()->Vorhanden = true;
            s->GetWurffackel()->Muni = 2;
            s->SetAktWaffe(1);
            WechselSkript(w, 1);
            // Money left on the map: 20 + 20 + 50 in any layer.
            w.karte.GetZelle(1, 1).tile[0] = 560;
            w.karte.GetZelle(2, 1).tile[6] = 560;
            w.karte.GetZelle(3, 3).tile[4] = 561;
        });
        SchreibeLevel(1, [](Logik::Welt& w) {
            Spieler(w, TVektor(8, 6, 0));
            WechselSkript(w, 2);
        });
    }

    // A campaign handed to the owner, as the story-start page makes it.
    Spiel::KampagneModus& StarteStory()
    {
        besitzer = std::make_unique<Besitzer>();
        auto* modus = new Spiel::KampagneModus();
        modus->LadeLevel(0, true);
        besitzer->SetzeModus(modus);
        return Modus();
    }
    Spiel::KampagneModus& Modus() { return *dynamic_cast<Spiel::KampagneModus*>(besitzer->modus); }

    // One turn of the main loop as the mode sees it: the counter moves on, the engine and game clocks advance and
    // run their timers, the one-frame input bits of the last frame go, then the mode's update.
    void Frame(double sekunden = 0.02, const std::function<void(Logik::SpielerEingabe&)>& eingabe = {})
    {
        uhr.Weiter(sekunden);
        gGlobaleZeit.Aktualisiere();
        gSpielZeit.Aktualisiere();
        for (Logik::SpielerEingabe& e : Logik::gSpielerEingabe)
            for (int32_t& wort : e.aktionen)
                Logik::LoescheFlanken(wort);
        if (eingabe)
            eingabe(Logik::gSpielerEingabe[0]);
        if (besitzer)
            besitzer->Runde();
        if (besitzer && besitzer->modus)
            besitzer->modus->Bewege();
        if (nachBild)
            nachBild();
    }
    // What a fixture adds to each frame after the mode's update (a draw's work that the tests need).
    std::function<void()> nachBild;
    void Frames(int anzahl)
    {
        for (int i = 0; i < anzahl; ++i)
            Frame();
    }
    // An action of player 1 that goes down in this frame.
    static std::function<void(Logik::SpielerEingabe&)> Druecke(int aktion)
    {
        return
            [aktion](Logik::SpielerEingabe& e) { e.aktionen[aktion] = Logik::AKTION_RUNTER | Logik::AKTION_GEHALTEN; };
    }

    Logik::Profil& Profil() { return *Logik::AktuellesProfil(); }
    // A value the current level's scripts keep (SetProfilFloat), read and set where they keep it.
    float LevelWert(const std::string& schluessel)
    {
        return Logik::aktuelleWelt
                   ? Profil().GetFloat(Logik::Profil::SkriptPfad(Logik::aktuelleWelt->name, schluessel), 0.0f)
                   : 0.0f;
    }
    void SetzeLevelWert(const std::string& schluessel, float wert)
    {
        ASSERT_NE(Logik::aktuelleWelt, nullptr);
        EXPECT_EQ(Profil().SetzeSkriptWert(Logik::aktuelleWelt->name, schluessel, wert), "");
    }
    uint32_t Stat(const std::string& name) { return Profil().GetUInt(name, 12345); }
    void SetzeStat(const std::string& name, uint32_t wert) { Profil().GetWerte().Set<unsigned int>(name, wert); }

    TestOrdner daten;
    ProfilUmgebung profile;
    WeltTest::TestUhr uhr;
    std::unique_ptr<Logik::GrafikVerwaltung> grafik;
    std::unique_ptr<Besitzer> besitzer;
    std::vector<std::string> klaenge;

private:
    std::string vorherDaten;
    Spiel::MenuDienste vorherMenus;
    Spiel::SpielDienste vorherSpiel;
    std::function<std::time_t()> vorherZeit;
};

// A campaign whose level owes its scripts' time for a while, so that what is hit meanwhile waits.
class SchuldTest : public KampagneTest
{
protected:
    Logik::Welt& Welt() { return *Modus().GetWelt(); }
    // Frames until the level's scripts owe time, as they do after a costly run.
    void BisZurSchuld()
    {
        for (int i = 0; i < 400 && Welt().skriptTor.Budget().Guthaben() >= 0; ++i)
            Frame();
        ASSERT_LT(Welt().skriptTor.Budget().Guthaben(), 0);
    }
    // A shot at the tile in that cell: it waits while the level owes time.
    void Schuss(uint32_t x, uint32_t y)
    {
        Welt().zerstoerung.BeschaedigeTile(0.0f, nullptr, TVektor(float(x) + 0.5f, float(y) + 0.5f, 0), 1.0f, 1.0f, 0);
    }
};
}
