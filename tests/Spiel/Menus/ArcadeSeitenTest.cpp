// ArcadeSeitenTest.cpp -- the arcade pages on their widget trees: the entry page, the survival start page with its
// maps found by file name, the stored map, the leaderboard rows and the start of the mode, and the arcade pause
// page's ways back into the game or to the start page.
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "Konsole/Quarn_KonsolenVariable.h"
#include "LogMitschnitt.h"
#include "Menus/ArcadePauseMenu.h"
#include "Menus/ArcadeSurvivalStartMenu.h"
#include "Menus/HauptMenu.h"
#include "Menus/SpassStartMenu.h"
#include "Modi/ArcadeSurvivalModus.h"
#include "ModusSeitenTestHilfe.h"
#include "OnlineBestenlisten.h"
#include "OnlineDienst.h"
#include "Profil/ProfilVerwaltung.h"
#include "Tastennamen.h"

namespace
{
using Spiel::ArcadeSurvivalStartMenu;

class ArcadeSeiten : public ModusSeitenTest
{
protected:
    Logik::Profil& Profil() { return *Logik::AktuellesProfil(); }
    // The survival start page of three maps, shown.
    ArcadeSurvivalStartMenu& StartSeite()
    {
        for (const char* k : {"surv_wald.lvl", "surv_hafen.lvl", "surv_turm.lvl"})
            SchreibeKarte(k);
        Zeige(new ArcadeSurvivalStartMenu());
        return *Oben<ArcadeSurvivalStartMenu>();
    }
    // The rows after the header: rank, name and points as one text each, a gap as "-".
    static std::vector<std::string> Zeilen(Gui::Tabelle& t)
    {
        std::vector<std::string> zeilen;
        for (int r = 1; r < t.GetZeilenAnzahl(); ++r)
            zeilen.push_back(t.zeilen[size_t(r)].nennGroesse == 12.0f
                                 ? "-"
                                 : t.GetZelle(0, r)->text + " " + t.GetZelle(1, r)->text + " " +
                                       t.GetZelle(2, r)->text);
        return zeilen;
    }
    // Frames of that length until the condition holds (the fetches run on their own threads). The bound only keeps a
    // fetch that never ends from hanging the test: a minute of pauses at least, however busy the machine.
    void Warte(float sekunden, std::function<bool()> bis)
    {
        for (int i = 0; i < 12000 && !bis(); ++i)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            MenuTest::Warte(sekunden);
        }
    }
    using MenuTest::Warte;
    size_t Abrufe()
    {
        std::lock_guard<std::mutex> lock(bestenliste->sperre);
        return bestenliste->abrufe.size();
    }
};

TEST_F(ArcadeSeiten, EinstiegZeigtBeschreibungUndFuehrtWeiter)
{
    // The main menu's arcade button opens the entry page.
    Zeige(new Spiel::HauptMenu());
    Frame();
    Oben<Spiel::HauptMenu>()->SpassModus();
    Warte(1.0f);
    auto* seite = Oben<Spiel::SpassStartMenu>();
    ASSERT_TRUE(seite);
    EXPECT_EQ(Seiten().size(), 1u);
    EXPECT_EQ(Beschriftungen(*seite),
              (std::vector<std::string>{T("TXT_ARCADESTART_SURVIVAL_BUTTON"), T("TXT_MENU_ZURUECKZUMHAUPTMENU")}));
    EXPECT_EQ(seite->beschreibung->text, T("TXT_ARCADESTART_SURVIVAL_BESCHREIBUNG"));
    // The focus moves on: the back button's text; losing the focus changes nothing.
    seite->ZeigeBeschreibung(1, true);
    seite->ZeigeBeschreibung(0, false);
    EXPECT_EQ(seite->beschreibung->text, T("TXT_ARCADESTART_ZURUECK_BESCHREIBUNG"));

    seite->OeffneSurvival();
    Warte(1.0f);
    ASSERT_TRUE(Oben<ArcadeSurvivalStartMenu>());
    Oben<ArcadeSurvivalStartMenu>()->Zurueck();
    Warte(1.0f);
    ASSERT_TRUE(Oben<Spiel::SpassStartMenu>());
    // Escape clicks the back button: the main menu.
    Tippe(Orvix::Taste::Escape);
    Warte(1.0f);
    EXPECT_TRUE(Oben<Spiel::HauptMenu>());
    EXPECT_EQ(Seiten().size(), 1u);
}

TEST_F(ArcadeSeiten, StartSeiteListetKartenNachDateinamen)
{
    SchreibeKarte("surv_x_backup.lvl");
    SchreibeKarte("dm_arena.lvl");
    ArcadeSurvivalStartMenu& seite = StartSeite();
    const std::vector<std::string> karten = Karten("surv_");
    ASSERT_EQ(karten.size(), 3u);
    ASSERT_EQ(seite.karten.size(), 3u);
    ASSERT_EQ(seite.kartenAuswahl->optionen.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        const std::string name = karten[i].substr(0, karten[i].size() - 4);
        EXPECT_EQ(seite.karten[i].name, name);
        EXPECT_EQ(seite.kartenAuswahl->optionen[i].text, T(name));
        EXPECT_EQ(seite.kartenStapel->GetKinder()[i], seite.karten[i].seite);
        // Picture, description and the leaderboard's header with the status row.
        const std::vector<std::string> texte = Texte(*seite.karten[i].seite);
        EXPECT_NE(std::find(texte.begin(), texte.end(), T(name + "_text")), texte.end());
        // The description stands on its own dark panel, not on the town's lit windows behind it.
        int beschreibungen = 0;
        for (Gui::Text* text : Finde<Gui::Text>(*seite.karten[i].seite))
            if (text->text == T(name + "_text"))
            {
                ++beschreibungen;
                EXPECT_GT(text->GetThemaWert("text.rueck", 0.0f), 0.0f);
            }
        EXPECT_EQ(beschreibungen, 1);
        Gui::Tabelle& t = *seite.karten[i].tabelle;
        EXPECT_EQ(t.GetZelle(1, 0)->text, T("TXT_ARCADESURVIVAL_SPALTE_NAME"));
        EXPECT_EQ(t.GetZelle(1, 1)->text, T("TXT_ARCADESURVIVAL_ONLINE_AUS"));
        EXPECT_EQ(t.zeilen[0].nennGroesse, 50.0f);
    }
    EXPECT_EQ(Beschriftungen(seite), (std::vector<std::string>{T("TXT_ARCADESURVIVAL_START"), T("TXT_MENU_ZURUECK")}));
    EXPECT_TRUE(seite.startKnopf->IstAktiv());
    EXPECT_EQ(Ober().fokusElement, seite.startKnopf);
    // Offline nothing is fetched.
    EXPECT_TRUE(bestenliste->abrufe.empty());
}

TEST_F(ArcadeSeiten, GespeicherteKarteWirdBegrenztUndJedeWahlGemerkt)
{
    const struct
    {
        float gespeichert; // < 0: no key
        unsigned erwartet;
    } faelle[] = {{-1.0f, 0}, {1.0f, 1}, {2.0f, 2}, {7.0f, 2}, {4e9f, 2}};
    for (const auto& f : faelle)
    {
        Profil().GetWerte() = TEigenschaften();
        if (f.gespeichert >= 0.0f)
            Profil().GetWerte().Set<float>("arc.surv.karte", f.gespeichert);
        ArcadeSurvivalStartMenu& seite = StartSeite();
        EXPECT_EQ(seite.kartenAuswahl->GetAuswahl(), f.erwartet) << f.gespeichert;
        EXPECT_EQ(seite.kartenStapel->gezeigt, seite.karten[f.erwartet].seite) << f.gespeichert;
        EXPECT_EQ(Profil().GetUInt("arc.surv.karte", 99), f.erwartet) << f.gespeichert;
        RaeumeAuf();
    }
    // A choice is stored at once and saved with the profile when the page goes.
    ArcadeSurvivalStartMenu& seite = StartSeite();
    seite.kartenAuswahl->SetAuswahl(1);
    EXPECT_EQ(seite.kartenStapel->gezeigt, seite.karten[1].seite);
    EXPECT_EQ(Profil().GetUInt("arc.surv.karte", 99), 1u);
    RaeumeAuf();
    profile.StarteVerwaltung();
    EXPECT_EQ(Profil().GetUInt("arc.surv.karte", 99), 1u);
}

TEST_F(ArcadeSeiten, OhneKartenOderProfilKeinAbsturz)
{
    // No map: start disabled and refused, nothing stored.
    Zeige(new ArcadeSurvivalStartMenu());
    auto* leer = Oben<ArcadeSurvivalStartMenu>();
    EXPECT_FALSE(leer->startKnopf->IstAktiv());
    EXPECT_TRUE(leer->karten.empty());
    leer->KarteAusgewaehlt(3);
    leer->Starte();
    EXPECT_FALSE(leer->starten);
    EXPECT_FALSE(Profil().GetWerte().FindeKnoten("arc.surv.karte"));
    RaeumeAuf();
    EXPECT_FALSE(besitzer->modus);

    // No profile: map 0, nothing stored, and the start still works.
    profile.BeendeVerwaltung();
    ArcadeSurvivalStartMenu& seite = StartSeite();
    EXPECT_EQ(seite.kartenAuswahl->GetAuswahl(), 0u);
    seite.kartenAuswahl->SetAuswahl(2);
    const std::string karte = seite.karten[2].name;
    seite.Starte();
    Warte(1.0f);
    auto* modus = dynamic_cast<Spiel::ArcadeSurvivalModus*>(besitzer->modus);
    ASSERT_TRUE(modus);
    EXPECT_EQ(modus->karte, karte);
}

TEST_F(ArcadeSeiten, StartBeendetLaufendenModusUndStartetDieGewaehlteKarte)
{
    besitzer->SetzeModus(new LeererModus());
    ArcadeSurvivalStartMenu& seite = StartSeite();
    // A moment after the page opened the running mode is gone, and the menus stay active.
    Frame();
    EXPECT_FALSE(besitzer->modus);
    EXPECT_TRUE(host->IstAktiv());
    seite.kartenAuswahl->SetAuswahl(1);
    const std::string karte = seite.karten[1].name;
    seite.Starte();
    EXPECT_FALSE(besitzer->modus);
    Warte(1.0f);
    auto* modus = dynamic_cast<Spiel::ArcadeSurvivalModus*>(besitzer->modus);
    ASSERT_TRUE(modus);
    EXPECT_EQ(modus->karte, karte);
    ASSERT_TRUE(modus->GetWelt());
    EXPECT_TRUE(Seiten().empty());
}

TEST_F(ArcadeSeiten, UnlesbareKarteFuehrtZurStartseiteZurueck)
{
    LogMitschnitt log;
    ArcadeSurvivalStartMenu& seite = StartSeite();
    // The map breaks between the choice and the start.
    const std::string kaputt = seite.karten[0].name + ".lvl";
    SchreibeTestDatei(levelOrdner.pfad / kaputt, "LEVL kaputt");
    seite.kartenAuswahl->SetAuswahl(0);
    seite.Starte();
    Warte(1.0f);
    EXPECT_FALSE(besitzer->modus);
    EXPECT_TRUE(Oben<ArcadeSurvivalStartMenu>());
    EXPECT_TRUE(log.Enthaelt("!Spiel::BasisMenu::StarteModus(): das Spiel startet nicht"));
}

TEST_F(ArcadeSeiten, BestenlisteMitLueckenUndEigenerZeile)
{
    online.SetBool(true);
    const std::string ich = Profil().GetName();
    const struct
    {
        std::vector<uint32_t> raenge;
        std::vector<std::string> zeilen;
    } faelle[] = {
        {{1, 2, 3, 57, 58, 200}, {"1", "2", "3", "-", "57", "58", "-", "200"}},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 25, 57, 58},
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "-", "25", "57", "58"}},
        {{5, 6}, {"5", "6"}},
        {{}, {}},
    };
    for (const auto& f : faelle)
    {
        bestenliste->antwort.clear();
        for (uint32_t r : f.raenge)
            bestenliste->antwort.push_back(
                {r, r == 57 ? ich : "spieler" + std::to_string(r), int64_t(r) * 1000000000LL});
        ArcadeSurvivalStartMenu& seite = StartSeite();
        Gui::Tabelle& t = *seite.karten[0].tabelle;
        Warte(0.1f, [&] { return !seite.karten[0].bestenliste.valid(); });
        std::vector<std::string> raenge;
        for (const std::string& z : Zeilen(t))
            raenge.push_back(z.substr(0, z.find(' ')));
        EXPECT_EQ(raenge, f.zeilen);
        // Every row has the header's colour, the player's own the highlight.
        for (int r = 1; r < t.GetZeilenAnzahl(); ++r)
        {
            const bool eigene = t.GetZelle(1, r)->text == ich;
            EXPECT_EQ(t.zeilen[size_t(r)].werte.Get<TAlphaFarbe>("farbe", TAlphaFarbe()),
                      eigene ? TAlphaFarbe(1.5f, 1.5f, 1.0f, 1.0f) : TAlphaFarbe(1.3f, 1.3f, 1.3f, 1.0f));
        }
        if (!f.raenge.empty())
        {
            const std::string r = std::to_string(f.raenge[0]);
            EXPECT_EQ(Zeilen(t)[0], r + " spieler" + r + " " + r + "000000000");
        }
        RaeumeAuf();
    }
    EXPECT_EQ(bestenliste->abrufe.front(),
              "arcade_" + Karten("surv_")[0].substr(0, Karten("surv_")[0].size() - 4) + "/20");
}

TEST_F(ArcadeSeiten, LaufenderAbrufWirdNichtWiederholtUndBeimVerlassenAbgewartet)
{
    online.SetBool(true);
    bestenliste->freigabe = false;
    bestenliste->antwort = {{1, "a", 10}, {2, "b", 5}};
    ArcadeSurvivalStartMenu& seite = StartSeite();
    Frame();
    EXPECT_EQ(seite.karten[0].tabelle->GetZelle(1, 1)->text, T("TXT_ARCADESURVIVAL_HOLE_EINTRAEGE"));
    // Map B while A's fetch runs, then A again: nothing new for A.
    seite.kartenAuswahl->SetAuswahl(1);
    seite.kartenAuswahl->SetAuswahl(0);
    Warte(0.1f, [this] { return Abrufe() >= 2; });
    Warte(0.3f);
    EXPECT_EQ(Abrufe(), 2u);
    EXPECT_NE(seite.karten[0].pruefTimer, -1);
    GibFrei();
    Warte(0.1f, [&] { return !seite.karten[0].bestenliste.valid() && !seite.karten[1].bestenliste.valid(); });
    EXPECT_EQ(Zeilen(*seite.karten[0].tabelle), (std::vector<std::string>{"1 a 10", "2 b 5"}));
    EXPECT_EQ(Zeilen(*seite.karten[1].tabelle), (std::vector<std::string>{"1 a 10", "2 b 5"}));
    // Chosen again after the result: a new fetch.
    seite.kartenAuswahl->SetAuswahl(1);
    Warte(0.1f, [this] { return Abrufe() >= 3; });
    EXPECT_EQ(Abrufe(), 3u);

    // Leaving while a fetch waits: the page waits for it before it is gone.
    {
        std::lock_guard<std::mutex> lock(bestenliste->sperre);
        bestenliste->freigabe = false;
    }
    seite.kartenAuswahl->SetAuswahl(2);
    // Released a while later from another thread: a page that did not wait would be gone long before.
    std::atomic<bool> freigegeben{false};
    std::thread freigabe([this, &freigegeben] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        freigegeben = true;
        GibFrei();
    });
    seite.Zurueck();
    Warte(1.0f);
    EXPECT_TRUE(freigegeben) << "the page was gone before its fetch ended";
    freigabe.join();
    EXPECT_TRUE(Oben<Spiel::SpassStartMenu>());
    EXPECT_EQ(Seiten().size(), 1u);
}

// --- pause ---

TEST_F(ArcadeSeiten, PauseWeiterNeustartUndZurueckZumStart)
{
    StartSeite();
    Oben<ArcadeSurvivalStartMenu>()->Starte();
    Warte(1.0f);
    auto* modus = dynamic_cast<Spiel::ArcadeSurvivalModus*>(besitzer->modus);
    ASSERT_TRUE(modus);
    modus->SetAktiv(true);

    const struct
    {
        const char* knopf;
        bool weiterPausiert;
        bool neueWelt;
    } faelle[] = {{"TXT_MENU_WEITER", false, false}, {"TXT_MENU_NEUSTART", true, true}};
    for (const auto& f : faelle)
    {
        modus->SetPausiert(true);
        Frame();
        auto* pause = Oben<Spiel::ArcadePauseMenu>();
        ASSERT_TRUE(pause) << f.knopf;
        EXPECT_EQ(Beschriftungen(*pause), (std::vector<std::string>{T("TXT_MENU_WEITER"), T("TXT_MENU_NEUSTART"),
                                                                    T("TXT_MENU_ZURUECKZUMHAUPTMENU")}));
        EXPECT_EQ(pause->groesse.x, 0.6f * 1440.0f);
        EXPECT_EQ(pause->groesse.y, 0.6f * 900.0f);
        // A mark in the world that a fresh one from the file does not have.
        modus->GetWelt()->name = "alt";
        FindeKnopf(*pause, T(f.knopf))->klickSignal();
        EXPECT_EQ(modus->pausiert, f.weiterPausiert) << f.knopf;
        ASSERT_TRUE(modus->GetWelt());
        EXPECT_EQ(modus->GetWelt()->name != "alt", f.neueWelt) << f.knopf;
        Warte(1.0f);
        EXPECT_TRUE(Seiten().empty());
        EXPECT_EQ(besitzer->modus, modus);
    }
    // Escape continues.
    modus->SetPausiert(true);
    Frame();
    ASSERT_TRUE(Oben<Spiel::ArcadePauseMenu>());
    Tippe(Orvix::Taste::Escape);
    EXPECT_FALSE(modus->pausiert);
    Warte(1.0f);

    // To the start page, which ends the paused mode.
    modus->SetPausiert(true);
    Frame();
    Oben<Spiel::ArcadePauseMenu>()->ZurueckZumStart();
    Warte(1.0f);
    EXPECT_TRUE(Oben<ArcadeSurvivalStartMenu>());
    EXPECT_FALSE(besitzer->modus);
}

TEST_F(ArcadeSeiten, NeustartEinerUnlesbarenKarteFuehrtZurStartseite)
{
    LogMitschnitt log;
    StartSeite();
    auto* seite = Oben<ArcadeSurvivalStartMenu>();
    const std::string karte = seite->karten[seite->kartenAuswahl->GetAuswahl()].name;
    seite->Starte();
    Warte(1.0f);
    auto* modus = dynamic_cast<Spiel::ArcadeSurvivalModus*>(besitzer->modus);
    ASSERT_TRUE(modus);
    modus->SetAktiv(true);
    modus->SetPausiert(true);
    Frame();
    SchreibeTestDatei(levelOrdner.pfad / (karte + ".lvl"), "LEVL kaputt");
    Oben<Spiel::ArcadePauseMenu>()->Neustart();
    Warte(1.0f);
    EXPECT_TRUE(log.Enthaelt("!Spiel::ArcadePauseMenu::Neustart()"));
    EXPECT_TRUE(Oben<ArcadeSurvivalStartMenu>());
    EXPECT_EQ(Seiten().size(), 1u);
    EXPECT_FALSE(besitzer->modus);
}
}

namespace
{
// The game's own leaderboard services against the local boards.
class EchteBestenliste : public KampagneMenuTest
{
protected:
    template <class F> auto ImHintergrund(F f)
    {
        auto aufgabe = std::async(std::launch::async, f);
        while (aufgabe.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
            OnlineDienst::RunCallbacks();
        return aufgabe.get();
    }
};

TEST_F(EchteBestenliste, LevelendeLaedtHochUndHoltArcadeHoltNur)
{
    OnlineDienst::Bestenlisten()->SetzeEintrag("arcade_surv_x", 1000, "andere", 500);
    const Spiel::MenuDienste& d = Spiel::Dienste();
    const auto level = ImHintergrund([&d] { return d.levelBestenliste("stadt", 300, 10); });
    ASSERT_EQ(level.size(), 1u);
    EXPECT_EQ(level[0].rang, 1u);
    EXPECT_EQ(level[0].name, Logik::AktuellesProfil()->GetName());
    EXPECT_EQ(level[0].punkte, 300);
    const auto arcade = ImHintergrund([&d] { return d.holeBestenliste("arcade_surv_x", 20); });
    ASSERT_EQ(arcade.size(), 1u);
    EXPECT_EQ(arcade[0].name, "andere");
    EXPECT_EQ(arcade[0].punkte, 500);
    // Fetching uploads nothing.
    EXPECT_EQ(ImHintergrund([&d] { return d.holeBestenliste("arcade_surv_y", 20); }).size(), 0u);
}
}
