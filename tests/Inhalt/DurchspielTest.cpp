// DurchspielTest.cpp -- the shipped game played through: the story from its start page to its end page by a
// scripted player on the game's paths (the story-start page's button, intros skipped by clicks, enemies and bosses
// fought with the level's weapons, exits, the level-end page, the shop and the movement question through their own
// functions, quick save and load in every level), on the easy difficulty and on the hard one through the controls'
// event path, the hard one also on other random sequences; two stories in one process, each as it plays alone;
// every placed creature of every level as a player meets it; arcade survival, and deathmatch and co-op survival with
// two scripted players, to their ends.
#include "DurchspielHilfe.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <set>
#include <thread>

#include "Bosse/BossFinalObjekt.h"
#include "Kern/Zufall.h"
#include "Geschosse/PlasmaSchussObjekt.h"
#include "Geschosse/FlammenwerferSchussObjekt.h"
#include "Bosse/BossWurmObjekt.h"
#include "Bosse/SeesternObjekt.h"
#include "DigitalChannel.h"
#include "Film/FilmDef.h"
#include "Film/FilmSound.h"
#include "Film/LaufenderFilm.h"
#include "Grafik/Quarn_Screen3D.h"
#include "Inhalte/TileVerwaltung.h"
#include "Konsole/Quarn_KonsolenVariable.h"
#include "Kreaturen/HugoObjekt.h"
#include "Kreaturen/ImpObjekt.h"
#include "Kreaturen/KaeferObjekt.h"
#include "Kreaturen/KreaturHilfe.h"
#include "Kreaturen/MenschObjekt.h"
#include "Kreaturen/ZombieObjekt.h"
#include "Levelobjekte/BlockerObjekt.h"
#include "Levelobjekte/DekoObjekt.h"
#include "Levelobjekte/FahrbarObjekt.h"
#include "Menus/SpielVorbeiMenu.h"
#include "Menus/WaffenAusbauDialog.h"
#include "Modi/ArcadeSurvivalModus.h"
#include "Modi/DeathMatchModus.h"
#include "Modi/KampagneStatistik.h"
#include "Modi/MultiSurvivalModus.h"
#include "Objekte/DefWerte.h"
#include "Objekte/ObjektDef.h"
#include "Objekte/ObjekteHelfer.h"
#include "OnlineBestenlisten.h"
#include "OrvixProtokoll.h"
#include "Profil/ProfilVerwaltung.h"
#include "Steuerung.h"
#include "TestInput.h"

namespace
{
using namespace Inhalt;

constexpr double gSchritt = 0.02;

// --- the story ---

// The longest fight each boss may take, in simulated seconds, by level.
const std::map<uint32_t, float> gBossFrist = {{2, 240.0f}, {3, 240.0f}, {4, 300.0f}, {5, 300.0f}};
// The longest a level may take from its intro's end to its exit, boss fight included.
constexpr float gLevelFrist = 600.0f;
constexpr uint32_t gLetzterLevel = 5;
// The story-start page's difficulty buttons: "Easy" and "Hard".
constexpr unsigned gLeicht = 0, gSchwer = 2;

class DurchspielKampagne : public Durchspiel
{
protected:
    // The player dies; the game-over page that comes offers a save, which is loaded and the page closed.
    void StirbUndLadeDenLetztenStand()
    {
        Logik::SpielerObjekt* ich = Ich();
        ASSERT_NE(ich, nullptr);
        ich->geschuetztBis = TZeit(0);
        ich->NimmSchaden(nullptr, ich->GetPosition(), ich->GetGesundheit() + 100.0f, TVektor(1, 0, 0), 0, false);
        for (int i = 0; i < 200 && !besitzer->Offen<Spiel::SpielVorbeiMenu>(); ++i)
            Frame();
        auto* vorbei = besitzer->Offen<Spiel::SpielVorbeiMenu>();
        ASSERT_NE(vorbei, nullptr) << "no game-over page after the death";
        ASSERT_NE(vorbei->autoLadenKnopf, nullptr);
        ASSERT_TRUE(vorbei->autoLadenKnopf->IstAktiv()) << "the game-over page offers no save to load";
        vorbei->AutoLaden();
        besitzer->SchliesseSeite();
    }
    void SetUp() override
    {
        Durchspiel::SetUp();
        // The controls as the game starts them, on the input library's test back end: the movement question stores
        // its answer in them, and a run through their event path hands them every change of a button.
        gTestUhr = 1000;
        Orvix::InputSystem::SetUhr(TestUhr);
        eingabeSystem = new Orvix::TestInput();
        Spiel::gSteuerung.Init();
        // The campaign's own pages where the play-through operates them.
        Spiel::MenuDienste& d = Spiel::Dienste();
        d.levelAbschluss = [](Spiel::SpielModus* modus, Logik::Welt* welt) -> Spiel::BasisMenu* {
            auto* kampagne = dynamic_cast<Spiel::KampagneModus*>(modus);
            return kampagne && welt ? new Spiel::LevelAbschlussDialog(kampagne, welt) : nullptr;
        };
        d.waffenAusbau = [](Logik::SpielerObjekt* spieler) -> Spiel::BasisMenu* {
            return new Spiel::WaffenAusbauDialog(spieler);
        };
    }
    void TearDown() override
    {
        besitzer.reset();
        Spiel::gSteuerung.Schluss();
        delete eingabeSystem;
        Orvix::InputSystem::SetUhr(nullptr);
        gScreen.eingabeFokus = nullptr;
        Durchspiel::TearDown();
    }

    Spiel::KampagneModus& Modus() { return *dynamic_cast<Spiel::KampagneModus*>(besitzer->modus); }
    Logik::SpielerObjekt* Ich() { return besitzer->modus ? Modus().Spieler1() : nullptr; }

    // A new story from the story-start page: the difficulty's button with the tutorial hints on; the page starts
    // the campaign once it has faded out.
    void StarteNeueStory(unsigned stufe, const std::string& knopf)
    {
        Profil().GetWerte().Set<float>("konfig.tut", 1.0f);
        besitzer = std::make_unique<::KampagneTest::Besitzer>();
        auto* seite = new Spiel::StoryStartMenu();
        besitzer->ZeigeMenu(seite);
        ASSERT_TRUE(seite->tutorialBox->GetWert()) << "the tutorial hints are off on the story-start page";
        ASSERT_EQ(seite->knoepfe[stufe]->beschriftung, knopf);
        ASSERT_TRUE(seite->knoepfe[stufe]->IstAktiv()) << knopf;
        seite->Starte(stufe);
        for (int i = 0; i < 100 && !besitzer->modus; ++i)
            Frame();
        ASSERT_NE(besitzer->modus, nullptr) << "the story-start page started no story";
        EXPECT_EQ(NeueSeiten(), std::vector<std::string>{"StoryStart"});
        EXPECT_EQ(besitzer->AnzahlOffen(), 0u) << "the story-start page is still there";
        EXPECT_EQ(Logik::SkriptHelfer::GetSchwierigkeit(), stufe);
        EXPECT_EQ(Modus().levelNr, 0u);
    }

    // The scripted player as a level begins; on the event path his buttons go through the controls, his single
    // shots as quick clicks.
    void NeueFigur()
    {
        figur = Spielfigur();
        figur.tippt = ueberSteuerung;
        if (ueberSteuerung)
            figur.taste = [this](Logik::SpielerEingabe& e, int aktion, bool an) { Taste(e, aktion, an); };
    }

    // A button of player 1 goes down or up: into his input record as the frame samples it, or, through the controls,
    // as the input library hands them a channel's change.
    void Taste(Logik::SpielerEingabe& e, int aktion, bool an)
    {
        if (!ueberSteuerung)
        {
            Logik::AktualisiereAktion(e.aktionen[aktion], an);
            return;
        }
        // The library reports a channel only when its state changes.
        if (an == ((e.aktionen[aktion] & Logik::AKTION_GEHALTEN) != 0))
            return;
        Orvix::DigitalChannel kanal;
        kanal.id = aktion >= Logik::SPIELER_ABBRUCH ? Spiel::KANAL_ABBRUCH + (aktion - Logik::SPIELER_ABBRUCH)
                                                    : Spiel::KanalBasis(0) + Spiel::KANAL_SCHUSS + aktion;
        kanal.state = an;
        Spiel::gSteuerung.OnDigitalChannelChanged(kanal);
        ++ereignisse;
    }
    // A quick click of a button: down and, through the controls, up again within the same frame; sampled, down for
    // this frame (the caller lets it go in the next).
    void Klicke(Logik::SpielerEingabe& e, int aktion)
    {
        Taste(e, aktion, true);
        if (ueberSteuerung)
            Taste(e, aktion, false);
    }

    // A frame in which the scripted player steers, plus whatever the test presses.
    void Spielzug(std::optional<TVektor> ziel, Logik::MonsterObjekt* boss = nullptr,
                  const std::function<void(Logik::SpielerEingabe&)>& dazu = {}, bool fliehen = false)
    {
        Frame(gSchritt, [&](Logik::SpielerEingabe& e) {
            Logik::Welt* welt = Modus().GetWelt();
            if (Logik::SpielerObjekt* ich = Ich(); welt && ich && !welt->IstPausiert() && !filme->HatKlickFilm())
                figur.Steuere(*welt, *ich, e, ziel, boss, fliehen);
            else
            {
                // A film or panel holds the level: he clicks it on every half second.
                e.bewegung = {};
                if (++wartend % 25 == 0)
                    Klicke(e, Logik::SPIELER_SCHUSS);
                else
                    Taste(e, Logik::SPIELER_SCHUSS, false);
            }
            if (dazu)
                dazu(e);
        });
    }

    // The pages shown since the last look.
    std::vector<std::string> NeueSeiten()
    {
        std::vector<std::string> neu(besitzer->seiten.begin() + std::ptrdiff_t(gesehen), besitzer->seiten.end());
        gesehen = besitzer->seiten.size();
        return neu;
    }

    // The intro in the global film module: each click of the fire button, through the mode's film controls, moves
    // it on by one step; a click never ends it while steps are left, and never fires the player's gun.
    void SkippeIntro(uint32_t nr)
    {
        auto Intro = [&]() -> const Logik::LaufenderFilm* {
            for (const auto& f : filme->GetLaufendeFilme())
                if (f->film && f->film->name == "intro")
                    return f.get();
            return nullptr;
        };
        ASSERT_NE(Intro(), nullptr) << "story_0" << nr << ": no intro runs in the global film module at the start";
        EXPECT_TRUE(Modus().GetWelt()->IstPausiert()) << "story_0" << nr << ": the world runs under its intro";
        const Logik::SpielerObjekt* ich = Ich();
        ASSERT_NE(ich, nullptr);
        const unsigned waffe = ich->GetAktWaffe();
        const uint32_t muni = ich->GetWaffe(waffe)->Muni;
        int klicks = 0;
        const Logik::FilmDef* introDef = nullptr;
        for (int i = 0; i < 3000 && Intro(); ++i)
        {
            const Logik::LaufenderFilm* intro = Intro();
            introDef = intro->film;
            const uint32_t vorher = intro->schritt;
            const uint32_t schritte = intro->AnzahlSchritte();
            const bool klick = i % 25 == 24;
            Frame(gSchritt, [&](Logik::SpielerEingabe& e) {
                e.bewegung = {};
                if (klick)
                    Klicke(e, Logik::SPIELER_SCHUSS);
                else
                    Taste(e, Logik::SPIELER_SCHUSS, false);
            });
            if (!klick)
                continue;
            ++klicks;
            if (const Logik::LaufenderFilm* danach = Intro())
            {
                EXPECT_LE(danach->schritt, vorher + 1) << "story_0" << nr << ": one click skipped several steps";
                continue;
            }
            // Gone after the click: only right when every later step ran through at once (none waits).
            for (uint32_t s = vorher + 1; s < schritte; ++s)
                EXPECT_EQ(introDef->schritte[s].startCode.find("Warte("), std::string::npos)
                    << "story_0" << nr << ": a click at step " << vorher << " of " << schritte
                    << " ended the whole intro; step " << s << " never ran";
        }
        EXPECT_EQ(Intro(), nullptr) << "story_0" << nr << ": the intro did not end after " << klicks << " clicks";
        // The opening's last step hands over to the hints over the yard.
        if (nr == 0)
        {
            bool hinweise = false;
            for (const auto& f : Modus().GetWelt()->filmModul.GetLaufendeFilme())
                hinweise = hinweise || (f->film && f->film->name == "hinweise");
            EXPECT_TRUE(hinweise) << "story_00: the hints did not start after the intro";
        }
        for (int i = 0; i < 5; ++i)
            Frame();
        ich = Ich();
        ASSERT_NE(ich, nullptr);
        EXPECT_EQ(ich->GetWaffe(waffe)->Muni, muni)
            << "story_0" << nr << ": the clicks meant for the intro fired the gun too";
    }

    // Story level nr from the level list, its intro clicked away, for a test of what follows it; its player stays
    // unhurt for the seconds given (none for 0). `vorDemIntro` checks what holds before the intro ends. A failure
    // ends the test: call it in ASSERT_NO_FATAL_FAILURE.
    void NachDemIntro(uint32_t nr, float unverwundbar = 0.0f, const std::function<void()>& vorDemIntro = {})
    {
        ASSERT_NE(StarteStoryLevel(nr), nullptr);
        if (vorDemIntro)
        {
            vorDemIntro();
            if (::testing::Test::HasFatalFailure())
                return;
        }
        SkippeIntro(nr);
        if (::testing::Test::HasFatalFailure())
            return;
        Logik::SpielerObjekt* ich = Ich();
        ASSERT_NE(ich, nullptr);
        if (unverwundbar > 0.0f)
            ich->SetUnverwundbarFuer(TZeit::AusSekunden(unverwundbar));
    }

    // F5 through the campaign's keys, some play, then F9: the level and player 1 are back where they were saved.
    void SchnellSpeichernUndLaden(uint32_t nr, std::optional<TVektor> ziel)
    {
        const uint32_t speicherungen = Spiel::LiesStatistik("stats.speich");
        Spielzug(ziel, nullptr, [this](Logik::SpielerEingabe& e) { Klicke(e, Logik::SPIELER_SPEICHERN); });
        EXPECT_EQ(Spiel::LiesStatistik("stats.speich"), speicherungen + 1) << "story_0" << nr << ": F5 saved nothing";
        // What was written: the player as the F5 frame left him.
        const Logik::SpielerObjekt* ich = Ich();
        ASSERT_NE(ich, nullptr);
        gespeichertOrt = ich->GetPosition();
        gespeichertGesundheit = ich->GetGesundheit();
        Profil().WarteAufSchreiben();
        // Play on for a while, then F9. The newest save game is loaded: when the level saves itself meanwhile (a
        // boss's gate), that one, with the player where he stands then.
        for (int i = 0; i < 75; ++i)
        {
            Spielzug(ziel, nullptr, [this](Logik::SpielerEingabe& e) { Taste(e, Logik::SPIELER_SPEICHERN, false); });
            if (Modus().spielstandAngefordert && Ich())
            {
                gespeichertOrt = Ich()->GetPosition();
                gespeichertGesundheit = Ich()->GetGesundheit();
            }
        }
        ich = Ich();
        ASSERT_NE(ich, nullptr) << "story_0" << nr;
        const Logik::Welt* vorher = Modus().GetWelt();
        Spielzug(ziel, nullptr, [this](Logik::SpielerEingabe& e) { Klicke(e, Logik::SPIELER_LADEN); });
        Frame(gSchritt, [this](Logik::SpielerEingabe& e) { Taste(e, Logik::SPIELER_LADEN, false); });
        EXPECT_NE(Modus().GetWelt(), vorher) << "story_0" << nr << ": F9 loaded no world";
        EXPECT_EQ(Modus().levelNr, nr) << "story_0" << nr << ": F9 loaded another level's save";
        ich = Ich();
        ASSERT_NE(ich, nullptr) << "story_0" << nr << ": no player 1 after F9";
        EXPECT_LT(Abstand(ich->GetPosition(), gespeichertOrt), 0.15f)
            << "story_0" << nr << ": F9 put the player at " << Ort(ich->GetPosition()) << ", saved at "
            << Ort(gespeichertOrt);
        EXPECT_NEAR(ich->GetGesundheit(), gespeichertGesundheit, 0.5f) << "story_0" << nr;
    }

    // The next thing to pick up (a collectable tile) that the world's paths lead to: the nearest golden-gun or
    // armour part within ten tiles (tiles 600-607 and 590-594, which the level-end page counts; a chain of nearer
    // things must not lead him past one), else the nearest other thing within seven. A cell without a way there is
    // left alone for a few seconds.
    std::optional<TVektor> Fundstueck(Logik::Welt& welt, const Logik::SpielerObjekt& ich)
    {
        const Logik::Karte& karte = welt.karte;
        const TVektor p = ich.GetPosition();
        const float t = welt.zeit.jetzt.Sekunden();
        auto Wertvoll = [](uint32_t id) { return (id >= 600 && id <= 607) || (id >= 590 && id <= 594); };
        for (bool nurWertvolles : {true, false})
            for (int versuch = 0; versuch < 4; ++versuch)
            {
                const int weit = nurWertvolles ? 10 : 7;
                std::optional<std::pair<uint32_t, uint32_t>> beste;
                float besterAbstand = float(weit);
                for (int y = std::max(0, int(p.y) - weit); y <= std::min(int(karte.hoehe) - 1, int(p.y) + weit); ++y)
                    for (int x = std::max(0, int(p.x) - weit); x <= std::min(int(karte.breite) - 1, int(p.x) + weit);
                         ++x)
                        for (unsigned ebene = 4; ebene < 8; ++ebene)
                        {
                            const uint32_t id = karte.GetZelle(uint32_t(x), uint32_t(y)).tile[ebene];
                            const Logik::TileDaten* tile = Logik::gTileVerwaltung->GetTile(id);
                            const TVektor ort(float(x) + 0.5f, float(y) + 0.5f, 0.0f);
                            const float d = Abstand(p, ort);
                            const auto aufgegeben = unerreichbar.find({uint32_t(x), uint32_t(y)});
                            if (tile && (tile->flags & Logik::sammelbar) && (!nurWertvolles || Wertvoll(id)) &&
                                d < besterAbstand && (aufgegeben == unerreichbar.end() || t > aufgegeben->second) &&
                                !figur.ImSturm(ort))
                            {
                                beste = std::make_pair(uint32_t(x), uint32_t(y));
                                besterAbstand = d;
                            }
                        }
                if (!beste)
                    break;
                const TVektor ort(float(beste->first) + 0.5f, float(beste->second) + 0.5f, 0.0f);
                if (welt.wegenetz.FindeWeg(p, ort, std::max(ich.LaufKollRadius, 0.2f), false).IstGueltig())
                    return ort;
                unerreichbar[*beste] = t + 5.0f;
            }
        return std::nullopt;
    }

    // The shop between the levels, over the level-end page, through its own buttons: the world waits behind it; he
    // picks the first weapon of his choice whose upgrade button the money lights, buys its next level and closes the
    // shop.
    void Einkaufen(uint32_t nr)
    {
        auto* laden = besitzer->Offen<Spiel::WaffenAusbauDialog>();
        ASSERT_NE(laden, nullptr) << "story_0" << nr << ": no shop page";
        EXPECT_TRUE(Modus().GetWelt()->IstPausiert()) << "story_0" << nr << ": the world runs behind the shop";
        for (unsigned waffe : {2u, 1u, 3u, 4u, 5u})
        {
            const uint32_t geld = Logik::SkriptHelfer::GetGeld();
            const unsigned stufe = Logik::SkriptHelfer::GetWaffenstufe(waffe);
            const Logik::BasisWaffe* w = Ich()->GetWaffe(waffe);
            if (!w || !w->Vorhanden)
                continue;
            laden->WaehleWaffe(waffe);
            if (!laden->ausbauKnopf->IstAktiv())
                continue;
            laden->Ausbauen();
            EXPECT_EQ(Logik::SkriptHelfer::GetWaffenstufe(waffe), stufe + 1)
                << "story_0" << nr << ": the lit upgrade button of weapon " << waffe << " bought nothing";
            EXPECT_EQ(Logik::SkriptHelfer::GetGeld(), geld - Spiel::WaffenAusbauDialog::Kosten[stufe]);
            gekauft.push_back({waffe, stufe + 1, w->GetDef(), false});
            std::printf("[ Durchspiel ] story_0%u: bought level %u of weapon %u, %u money left\n", nr, stufe + 1,
                        waffe, Logik::SkriptHelfer::GetGeld());
            break;
        }
        laden->Schliesse();
    }

    // The movement question after the first level, through its own boxes: he moves relative to the screen (the
    // options had it relative to his view), and the controls keep the answer.
    void BeantworteSteuerFrage()
    {
        auto* frage = besitzer->Offen<Spiel::LaufSteuerungFrageMenu>();
        ASSERT_NE(frage, nullptr) << "no movement question page";
        EXPECT_TRUE(Spiel::gSteuerung.GetNachBlick(0));
        frage->Gewaehlt(0);
        frage->Fertig();
        EXPECT_FALSE(Spiel::gSteuerung.GetNachBlick(0)) << "the answer to the movement question was not kept";
        EXPECT_TRUE(frage->bildBox->GetWert() && !frage->blickBox->GetWert());
        ++steuerFragen;
    }

    // A weapon bought in the shop, once the player has it in hand in a running level, fires at its new level.
    void PruefeKaeufe(uint32_t nr)
    {
        const Logik::SpielerObjekt* ich = Ich();
        if (!ich || Modus().GetWelt()->IstPausiert())
            return;
        for (Kauf& k : gekauft)
            if (!k.geprueft && ich->GetAktWaffe() == k.waffe)
            {
                k.geprueft = true;
                const Logik::BasisWaffe* w = ich->GetWaffe(k.waffe);
                EXPECT_EQ(w->Stufe, int32_t(k.stufe)) << "story_0" << nr << ": weapon " << k.waffe;
                EXPECT_NE(w->GetDef(), k.vorher)
                    << "story_0" << nr << ": weapon " << k.waffe << " kept its definition";
                EXPECT_EQ(w->GetDef(), Logik::ObjektDefNachName(w->defName + char('0' + k.stufe)))
                    << "story_0" << nr << ": weapon " << k.waffe;
            }
    }

    // What the level left behind at its end: the yard's gate has its marker with its text and the arrow beside it;
    // the quarry's pit marker is gone; the farmhand, alive, fights along with the player.
    void PruefeLevelEnde(uint32_t nr)
    {
        const Logik::Welt& welt = *Modus().GetWelt();
        if (nr == 0)
        {
            bool text = false, pfeil = false;
            for (const Logik::ZielAnzeige::Ziel& z : welt.zielAnzeige.GetZiele())
            {
                text = text || z.text == "The gate out of the yard";
                pfeil = pfeil || z.groesse.z > 0.0f;
            }
            EXPECT_TRUE(text && pfeil) << "story_00: the gate's marker (" << text << ") or its arrow (" << pfeil
                                       << ") is missing";
        }
        // The quarry's pit is marked until its boss fight begins.
        for (const Logik::ZielAnzeige::Ziel& z : welt.zielAnzeige.GetZiele())
            EXPECT_TRUE(nr != 2 || z.text != "The pit" || z.verblassen) << "story_02: the pit's marker stayed";
        const auto* knecht = dynamic_cast<const Logik::MenschObjekt*>(welt.FindeObjekt("knecht"));
        if (nr == 3 && knecht && knecht->GetGesundheit() > 0.0f)
        {
            EXPECT_EQ(knecht->modus, 2u) << "story_03: the farmhand did not join the fight";
        }
    }

    // Plays the level from its intro to the level-end page; false when it was not reached.
    bool SpieleLevel(uint32_t nr)
    {
        SCOPED_TRACE("story_0" + std::to_string(nr));
        Logik::Welt* welt = Modus().GetWelt();
        if (!welt)
        {
            ADD_FAILURE() << "story_0" << nr << " did not load";
            return false;
        }
        EXPECT_EQ(Modus().levelNr, nr);
        SkippeIntro(nr);
        if (::testing::Test::HasFatalFailure())
            return false;
        NeueFigur();
        figur.bedacht = true;
        unerreichbar.clear();
        tiefsteGesundheit = std::numeric_limits<float>::max();
        welt = Modus().GetWelt();

        // The level's own marks: the exit, the trigger that wakes the boss, the boss.
        auto* ausgang = dynamic_cast<Logik::TriggerObjekt*>(welt->FindeObjekt("ausgang"));
        if (!ausgang)
        {
            ADD_FAILURE() << "story_0" << nr << " has no exit \"ausgang\"";
            return false;
        }
        const TVektor ausgangOrt = ausgang->GetPosition();
        const Logik::BasisObjekt* bossObjekt = welt->FindeObjekt("boss");
        const std::optional<TVektor> kampfOrt = KampfOrt(*welt);
        const bool mitBoss = bossObjekt != nullptr;
        EXPECT_EQ(mitBoss, gBossFrist.count(nr) == 1) << "story_0" << nr;

        const TVektor start = Ich()->GetPosition();
        if (getenv("DURCHSPIEL_SPUR"))
        {
            for (unsigned w = 0; w < 7; ++w)
                if (const Logik::BasisWaffe* waffe = Ich()->GetWaffe(w))
                    std::printf("weapon %u: %d rounds %u\n", w, int(waffe->Vorhanden), waffe->Muni);
        }
        const TVektor erstesZiel = kampfOrt && mitBoss ? *kampfOrt : ausgangOrt;
        const float halbWeg = Abstand(start, erstesZiel) / 2.0f;
        bool gespeichert = false;
        bool rueckzug = false;
        float bossStart = -1.0f;
        bool bossTot = !mitBoss;
        float gespielt = 0.0f;
        for (int i = 0; gespielt < gLevelFrist; ++i)
        {
            welt = Modus().GetWelt();
            Logik::SpielerObjekt* ich = Ich();
            if (!welt || !ich)
            {
                ADD_FAILURE() << "story_0" << nr << ": " << (welt ? "player 1 died (his object is gone)" : "the world gone")
                              << " after "
                              << gespielt << " s; pages " << ::testing::PrintToString(besitzer->seiten);
                return false;
            }
            auto* boss = mitBoss && welt->FindeObjekt("boss") ? welt->FindeObjekt("boss")->AlsMonster() : nullptr;
            if (!bossTot && (!boss || boss->GetGesundheit() <= 0.0f))
            {
                bossTot = true;
                const float dauer = bossStart < 0.0f ? 0.0f : gespielt - bossStart;
                EXPECT_LE(dauer, gBossFrist.at(nr)) << "story_0" << nr << ": the boss took " << dauer << " s";
                std::printf("[ Durchspiel ] story_0%u: boss dead after %.1f s of fighting\n", nr, double(dauer));
            }
            // The final hall's storm: as its warning banner tells, a bolt finds whoever stands still or in the
            // flood, the rows above y 15.5 (story_05_sturm.film); it dies with the boss.
            if (nr == 5 && !bossTot)
                figur.sturmGrund = [](const TVektor& p) { return p.y < 15.5f; };
            else
                figur.sturmGrund = nullptr;
            // The way: to the boss's trigger, the fight, then the exit.
            std::optional<TVektor> ziel = ausgangOrt;
            Logik::MonsterObjekt* pflicht = nullptr;
            if (!bossTot)
            {
                ziel = kampfOrt ? kampfOrt : std::optional<TVektor>(boss->GetPosition());
                if (boss && (boss->IstAggressiv() || (kampfOrt && Abstand(ich->GetPosition(), *kampfOrt) < 1.0f)))
                {
                    if (bossStart < 0.0f)
                        bossStart = gespielt;
                    pflicht = boss;
                    ziel = boss->GetPosition();
                    // Badly hurt, he falls back to where the level began until his health has grown back to half,
                    // or as far as resting heals him.
                    const float anteil = ich->GetGesundheit() / std::max(ich->GetMaxGesundheit(), 1.0f);
                    const float heilGrenze = ich->GetDef() ? ich->GetDef()->GetFloat("heilGrenze") : 0.0f;
                    const float genug = std::min(0.48f * ich->GetMaxGesundheit(), heilGrenze - 0.5f);
                    // Under a storm that strikes wherever he rests he heals nowhere: he fights on.
                    rueckzug = !figur.BlitzeIn(*welt) && (anteil < 0.3f || (rueckzug && ich->GetGesundheit() < genug));
                    if (rueckzug)
                    {
                        ziel = start;
                        pflicht = nullptr;
                    }
                    if (gespielt - bossStart > gBossFrist.at(nr))
                    {
                        ADD_FAILURE() << "story_0" << nr << ": the boss still lives after " << gBossFrist.at(nr)
                                      << " s of fighting, health " << boss->GetGesundheit() << " of "
                                      << boss->GetMaxGesundheit();
                        return false;
                    }
                }
            }
            // On his way he picks up what lies near it, also while a woken boss is still far off.
            if (!rueckzug && (!pflicht || Abstand(ich->GetPosition(), pflicht->GetPosition()) > 9.0f))
                if (const std::optional<TVektor> fund = Fundstueck(*welt, *ich))
                {
                    ziel = fund;
                    pflicht = nullptr;
                }
            if (!gespeichert && Abstand(ich->GetPosition(), erstesZiel) <= halbWeg)
            {
                gespeichert = true;
                SchnellSpeichernUndLaden(nr, ziel);
                if (::testing::Test::HasFatalFailure())
                    return false;
                continue;
            }
            Spielzug(ziel, pflicht, {}, rueckzug && !pflicht);
            gespielt += float(gSchritt);
            if (Logik::SpielerObjekt* nach = Ich(); nach && nach->GetGesundheit() < tiefsteGesundheit)
            {
                tiefsteGesundheit = nach->GetGesundheit();
                tiefsteVon = nach->GetMaxGesundheit();
            }
            PruefeKaeufe(nr);
            if (getenv("DURCHSPIEL_SPUR") && i % 25 == 0 && Ich())
            {
                std::printf("t %.1f pos %s health %.1f weapon %u", double(gespielt), Ort(Ich()->GetPosition()).c_str(),
                            double(Ich()->GetGesundheit()), Ich()->GetAktWaffe());
                if (boss)
                    std::printf(" boss %.0f/%.0f at %s radius %.2f", double(boss->GetGesundheit()),
                                double(boss->GetMaxGesundheit()), Ort(boss->GetPosition()).c_str(),
                                double(boss->GetKollisionsRadius()));
                for (Logik::MonsterObjekt* m : Feinde(*welt))
                    if (m != boss && Abstand(m->GetPosition(), Ich()->GetPosition()) < 8.0f)
                        std::printf(" [%s %s %.0f]", typeid(*m).name(), Ort(m->GetPosition()).c_str(),
                                    double(m->GetGesundheit()));
                std::printf(" aim %s move (%.2f, %.2f) ziel %s pflicht %d rueck %d\n", figur.gewaehlt.c_str(),
                            double(Logik::gSpielerEingabe[0].bewegung.x), double(Logik::gSpielerEingabe[0].bewegung.y),
                            ziel ? Ort(*ziel).c_str() : "-", pflicht != nullptr, int(rueckzug));
            }
            // The exit opens the level-end page, over it the shop and, after the first level, the movement
            // question, which he answers; the level-end page's "Continue" is the caller's.
            bool ende = false;
            for (const std::string& seite : NeueSeiten())
            {
                if (seite == "LevelAbschluss")
                {
                    EXPECT_TRUE(bossTot) << "story_0" << nr << ": the level ended with its boss alive";
                    EXPECT_TRUE(gespeichert) << "story_0" << nr << ": the level ended before its middle";
                    const auto* tor = dynamic_cast<Logik::TriggerObjekt*>(Modus().GetWelt()->FindeObjekt("ausgang"));
                    EXPECT_TRUE(tor && tor->IstSpielerDrin())
                        << "story_0" << nr << ": the level ended with the player at " << Ort(Ich()->GetPosition());
                    std::printf("[ Durchspiel ] story_0%u: exit after %.1f s, lowest health %.1f of %.0f\n", nr,
                                double(gespielt), double(tiefsteGesundheit), double(tiefsteVon));
                    char zeile[160];
                    std::snprintf(zeile, sizeof zeile, "story_0%u: exit after %a s, health %a, lowest %a\n", nr,
                                  double(gespielt), double(Ich()->GetGesundheit()), double(tiefsteGesundheit));
                    abdruck += zeile;
                    ende = true;
                    continue;
                }
                if (seite == "WaffenAusbau" && ende)
                {
                    Einkaufen(nr);
                    ++laeden;
                    continue;
                }
                if (seite == "LaufSteuerungFrage" && ende && nr == 0)
                {
                    BeantworteSteuerFrage();
                    continue;
                }
                ADD_FAILURE() << "story_0" << nr << ": page \"" << seite << "\" at " << gespielt << " s, player at "
                              << Ort(ich->GetPosition()) << " health " << ich->GetGesundheit();
                return false;
            }
            if (ende)
            {
                PruefeLevelEnde(nr);
                return true;
            }
            if (figur.wegeOhneZiel > 0)
            {
                ADD_FAILURE() << "story_0" << nr << ": " << figur.letzterFehlweg;
                return false;
            }
        }
        Logik::SpielerObjekt* ich = Ich();
        auto* exit = dynamic_cast<Logik::TriggerObjekt*>(Modus().GetWelt()->FindeObjekt("ausgang"));
        ADD_FAILURE() << "story_0" << nr << ": no level end after " << gLevelFrist << " s; player at "
                      << (ich ? Ort(ich->GetPosition()) : "?") << ", exit at " << Ort(ausgangOrt) << (exit && exit->IstSpielerDrin()
                                                                                             ? " (player in the exit)"
                                                                                             : "")
                      << ", boss " << (bossTot ? "dead" : "alive");
        return false;
    }

    // With a state, the random sequence starts there when the story starts (else it goes on from where the process
    // left it).
    void SpieleStory(unsigned stufe, const std::string& knopf, std::optional<uint32_t> zustand = std::nullopt);
    void PruefeLevelende(const Spiel::LevelAbschlussDialog& seite, uint32_t nr);

    struct Kauf
    {
        unsigned waffe;
        unsigned stufe;
        const Logik::ObjektDef* vorher;
        bool geprueft = false;
    };
    std::vector<Kauf> gekauft;
    // Cells of things he found no way to, and until when he leaves them alone.
    std::map<std::pair<uint32_t, uint32_t>, float> unerreichbar;
    int steuerFragen = 0;
    int laeden = 0;
    // The least health player 1 had in the level played now, and his full health then.
    float tiefsteGesundheit = 0.0f, tiefsteVon = 0.0f;
    // What the story's play left, exactly, to compare one play with another: each level's time to its exit and
    // player 1's health at it and at its lowest; at the end the money, kills and points and the next numbers of the
    // random sequence.
    std::string abdruck;
    Spielfigur figur;
    unsigned wartend = 0;
    size_t gesehen = 0;
    TVektor gespeichertOrt;
    float gespeichertGesundheit = 0.0f;
    Orvix::TestInput* eingabeSystem = nullptr;
    // The buttons go through the controls' event path; how many changes they handed over.
    bool ueberSteuerung = false;
    size_t ereignisse = 0;
};

// What a level-end page of the story lists below the kills: the hidden golden-gun parts (secrets), the weapons and
// the armour parts the shipped level lays out, as found by a player who collects every golden-gun and armour
// part on his way; and above them, on a first play, no previous record.
void DurchspielKampagne::PruefeLevelende(const Spiel::LevelAbschlussDialog& seite, uint32_t nr)
{
    struct Erwartet
    {
        const char *geheim, *waffen, *ruestung;
    };
    // Counted from Daten/levelquellen/story_0N.lvq: tiles 600-607, 581-586 and 590-594.
    static const Erwartet erwartet[gLetzterLevel + 1] = {{"1/1", "-", "1/1"},   {"2/2", "/2", "1/1"},
                                                         {"1/1", "/1", "1/1"},  {"1/1", "/1", "1/1"},
                                                         {"3/3", "/1", "1/1"},  {"-", "/1", "-"}};
    ASSERT_EQ(seite.werte.size(), 10u);
    const Erwartet& e = erwartet[nr];
    EXPECT_EQ(seite.werte[3]->text, "-") << "story_0" << nr << ": the previous record of a first play";
    EXPECT_EQ(seite.werte[7]->text, e.geheim) << "story_0" << nr << ": secrets";
    const std::string waffen = seite.werte[8]->text;
    if (std::string(e.waffen) == "-")
        EXPECT_EQ(waffen, "-") << "story_0" << nr << ": weapons";
    else
        EXPECT_TRUE(waffen.size() > 2 && waffen.ends_with(e.waffen) && waffen[0] != '0')
            << "story_0" << nr << ": weapons " << waffen;
    EXPECT_EQ(seite.werte[9]->text, e.ruestung) << "story_0" << nr << ": armour";
}

// A new story started from the story-start page and played through every level, each ended at its exit and
// continued from its level-end page, to the story-end page: what the story gave the player on his way, and what
// the end page lists.
void DurchspielKampagne::SpieleStory(unsigned stufe, const std::string& knopf, std::optional<uint32_t> zustand)
{
    // The options have him move relative to his view; the movement question asks again.
    Spiel::gSteuerung.SetNachBlick(0, true);
    if (zustand)
        SetzeZufallsZustand(*zustand);
    StarteNeueStory(stufe, knopf);
    if (HasFatalFailure())
        return;
    ASSERT_NE(Modus().GetWelt(), nullptr) << "story_00 did not load";
    for (uint32_t nr = 0; nr <= gLetzterLevel; ++nr)
    {
        ASSERT_TRUE(SpieleLevel(nr)) << "the story stops in story_0" << nr;
        // The level-end page's "Continue", the pages over it closed.
        auto* abschluss = besitzer->Offen<Spiel::LevelAbschlussDialog>();
        ASSERT_NE(abschluss, nullptr) << "no level-end page after story_0" << nr;
        EXPECT_EQ(besitzer->Offen<Spiel::BasisMenu>(), abschluss) << "a page over the level-end page is still open";
        PruefeLevelende(*abschluss, nr);
        abschluss->Weiter();
        for (int i = 0; i < 100 && besitzer->modus && Modus().levelNr == nr; ++i)
            Frame();
        if (nr < gLetzterLevel)
        {
            ASSERT_NE(besitzer->modus, nullptr);
            ASSERT_EQ(Modus().levelNr, nr + 1) << "the next level did not load after story_0" << nr;
            ASSERT_NE(Modus().GetWelt(), nullptr) << "story_0" << nr + 1 << " did not load";
        }
        if (nr + 1 == gLetzterLevel)
        {
            // Into the last battle: the golden gun is whole, the armour complete and worn.
            EXPECT_TRUE(Logik::SkriptHelfer::IstPistoleGolden())
                << "golden-gun parts " << std::hex << Logik::SkriptHelfer::GetPistoleGolden();
            EXPECT_EQ(Logik::SkriptHelfer::GetWaffenstufe(0), 4u) << "the golden gun is the pistol's top level";
            EXPECT_EQ(Logik::SkriptHelfer::GetRuestungPraesenz(), 31u) << "armour parts";
            ASSERT_NE(Ich(), nullptr);
            EXPECT_NEAR(Ich()->GetMaxGesundheit(), Logik::StartGesundheit(), 0.01f);
            EXPECT_GT(Logik::StartGesundheit(), 140.0f) << "the armour adds to the health a level starts with";
        }
    }
    // After the last level the story ends: its end page, and the mode goes.
    for (int i = 0; i < 10 && besitzer->modus; ++i)
        Frame();
    EXPECT_EQ(NeueSeiten(), std::vector<std::string>{"StoryEnde"});
    EXPECT_EQ(besitzer->modus, nullptr);

    // The light pass ran with the frames, the hall's storm among them: the light door saw the story's lights.
    EXPECT_GT(lichtpaesse, 5000u);
    EXPECT_EQ(steuerFragen, 1) << "the movement question";
    EXPECT_EQ(laeden, int(gLetzterLevel)) << "the shop after each level";
    EXPECT_FALSE(gekauft.empty()) << "no upgrade bought; money " << Logik::SkriptHelfer::GetGeld();
    EXPECT_TRUE(std::any_of(gekauft.begin(), gekauft.end(), [](const Kauf& k) { return k.geprueft; }))
        << "no bought weapon was used afterwards";
    Profil().WarteAufSchreiben();
    int autosaves = 0;
    for (const Logik::SpielstandEintrag& e : Profil().ListeSpielstaende())
        autosaves += e.art == Logik::SpielstandEintrag::Automatisch;
    EXPECT_GE(autosaves, 4) << "the levels' save requests";
    // What the end page lists.
    EXPECT_GT(Spiel::LiesStatistik("stats.zeit"), 60u);
    EXPECT_GT(Spiel::LiesStatistik("stats.kills"), 5u);
    EXPECT_GT(Spiel::LiesStatistik("stats.punkte"), 0u);
    EXPECT_GE(Spiel::LiesStatistik("stats.speich"), gLetzterLevel + 1);
    EXPECT_GE(Spiel::LiesStatistik("stats.laden"), gLetzterLevel + 1);
    EXPECT_EQ(Spiel::LiesStatistik("stats.tode"), 0u);
    EXPECT_GT(Spiel::LiesStatistik("stats.lauf"), 0u);
    for (uint32_t n = 0; n <= gLetzterLevel; ++n)
        EXPECT_GT(Spiel::LiesStatistik(Spiel::LevelZeitSchluessel(n)), 0u) << "story_0" << n;
    char zeile[160];
    std::snprintf(zeile, sizeof zeile, "end: money %u kills %u points %u, random %u %u %u\n",
                  Logik::SkriptHelfer::GetGeld(), Spiel::LiesStatistik("stats.kills"),
                  Spiel::LiesStatistik("stats.punkte"), Zufall(), Zufall(), Zufall());
    abdruck += zeile;
}

// The whole story on the easy difficulty, the player's buttons sampled into his input record every frame.
TEST_F(DurchspielKampagne, VomStoryStartBisZumStoryEnde) { SpieleStory(gLeicht, "Easy"); }

// The whole story on the hard difficulty, every button of the player handed to the controls as the input library
// hands its changes, single shots and clicks as a press and a release within one frame.
TEST_F(DurchspielKampagne, VomStoryStartBisZumStoryEndeAufSchwer)
{
    ueberSteuerung = true;
    SpieleStory(gSchwer, "Hard");
    EXPECT_GT(ereignisse, 1000u) << "the buttons did not go through the controls";
}

// The hard story on other random sequences, each started where the story starts: the scripted player wins on each
// (what the game draws must not decide whether he can).
class DurchspielKampagneJeFolge : public DurchspielKampagne, public ::testing::WithParamInterface<uint32_t>
{
};

TEST_P(DurchspielKampagneJeFolge, VomStoryStartBisZumStoryEndeAufSchwer)
{
    ueberSteuerung = true;
    SpieleStory(gSchwer, "Hard", GetParam());
}

INSTANTIATE_TEST_SUITE_P(Zufallsfolge, DurchspielKampagneJeFolge, ::testing::Values(1u, 4u, 16u, 25u, 32u, 36u));

// One story as gtest runs a test: the fixture set up, the story played, the fixture taken down; what it left.
class EineStory : public DurchspielKampagne
{
public:
    std::string Spiele(unsigned stufe, const std::string& knopf, bool ueberDieSteuerung)
    {
        SetUp();
        if (!HasFatalFailure())
        {
            ueberSteuerung = ueberDieSteuerung;
            SpieleStory(stufe, knopf, 1u);
        }
        TearDown();
        return abdruck;
    }

private:
    void TestBody() override {}
};

// Nothing of one story outlives it in the process: the easy story and then the hard one, in one process as a player
// plays them in one sitting, each play just as the same story played alone in a process of its own (copies of this
// one made before anything ran). Each story starts the random sequence at the same state.
TEST(DurchspielZweiStories, JedeSpieltWieAllein)
{
    auto Allein = [](unsigned stufe, const std::string& knopf, bool ueberDieSteuerung, int schreiben) {
        const std::string abdruck = EineStory().Spiele(stufe, knopf, ueberDieSteuerung);
        const bool geschrieben = ::write(schreiben, abdruck.data(), abdruck.size()) == ssize_t(abdruck.size());
        ::close(schreiben);
        ::_exit(geschrieben && !::testing::Test::HasFailure() ? 0 : 1);
    };
    struct Kind
    {
        pid_t pid;
        int lesen;
    };
    auto Starte = [&](unsigned stufe, const std::string& knopf, bool ueberDieSteuerung) {
        int rohr[2];
        EXPECT_EQ(::pipe(rohr), 0);
        const pid_t pid = ::fork();
        if (pid == 0)
        {
            ::close(rohr[0]);
            Allein(stufe, knopf, ueberDieSteuerung, rohr[1]);
        }
        ::close(rohr[1]);
        return Kind{pid, rohr[0]};
    };
    auto Abdruck = [](const Kind& k) {
        std::string abdruck;
        char puffer[4096];
        for (ssize_t n; (n = ::read(k.lesen, puffer, sizeof puffer)) > 0;)
            abdruck.append(puffer, size_t(n));
        ::close(k.lesen);
        int status = 0;
        EXPECT_EQ(::waitpid(k.pid, &status, 0), k.pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the story alone failed (its output is above)";
        return abdruck;
    };
    const Kind leicht = Starte(gLeicht, "Easy", false);
    const Kind schwer = Starte(gSchwer, "Hard", true);
    ASSERT_GT(leicht.pid, 0);
    ASSERT_GT(schwer.pid, 0);

    const std::string ersteLeicht = EineStory().Spiele(gLeicht, "Easy", false);
    const std::string dannSchwer = EineStory().Spiele(gSchwer, "Hard", true);
    const std::string alleinLeicht = Abdruck(leicht);
    const std::string alleinSchwer = Abdruck(schwer);
    for (const std::string* abdruck : {&ersteLeicht, &dannSchwer, &alleinLeicht, &alleinSchwer})
        ASSERT_EQ(std::count(abdruck->begin(), abdruck->end(), '\n'), std::ptrdiff_t(gLetzterLevel + 2)) << *abdruck;
    EXPECT_EQ(ersteLeicht, alleinLeicht);
    EXPECT_EQ(dannSchwer, alleinSchwer) << "the hard story after the easy one plays otherwise than alone";
}

// The worm boss's bubbles count down as they burst, and the last two make it faster; what it crawls at until then
// is its normal pace.
TEST_F(Durchspiel, TheWormBossSpeedsUpWhenItsLastBubblesBurst)
{
    Logik::Welt* welt = StarteStoryLevel(4);
    ASSERT_NE(welt, nullptr);
    // The body with its bubbles grows on the boss's first update.
    Frames(3);
    std::vector<Logik::DekoObjekt*> blasen;
    for (Logik::BasisObjekt* o : welt->GetObjekte())
        if (auto* d = dynamic_cast<Logik::DekoObjekt*>(o); d && d->GetObjektDefName() == "bosswurm_blase")
            blasen.push_back(d);
    ASSERT_GT(blasen.size(), 2u);
    const auto variable = [&](const char* name) { return welt->filmModul.GetVariablen().Get<float>(name, 0.0f); };
    EXPECT_EQ(variable("anzBlasen"), float(blasen.size()));
    // Burst one by one, as shots burst them.
    for (size_t i = 0; i < blasen.size(); ++i)
    {
        Logik::DekoObjekt* b = blasen[i];
        ASSERT_EQ(welt->GetObjekt(b->GetId()), b);
        b->NimmSchaden(nullptr, b->GetPosition(), b->GetGesundheit() + 1.0f, TVektor(1, 0, 0), 0, false);
        Frames(5);
        const size_t uebrig = blasen.size() - i - 1;
        EXPECT_EQ(variable("anzBlasen"), float(uebrig)) << "after " << i + 1 << " bubbles";
        EXPECT_EQ(variable("bossTempoSkal"), uebrig <= 2 ? 1.6f : 0.0f) << "after " << i + 1 << " bubbles";
    }
}

// The first level saves its start as the others do: a death in the yard is answered by the game-over page's
// "load the last save", which brings the yard back, not by a new story with its whole intro.
TEST_F(DurchspielKampagne, DerHofSpeichertSeinenStartFuerDasSpielVorbei)
{
    Spiel::Dienste().spielVorbei = [](Spiel::SpielModus* modus) -> Spiel::BasisMenu* {
        auto* kampagne = dynamic_cast<Spiel::KampagneModus*>(modus);
        return kampagne ? new Spiel::SpielVorbeiMenu(kampagne) : nullptr;
    };
    // The hints over the yard run for several seconds; the player stands at the start, out of the yard's reach.
    ASSERT_NO_FATAL_FAILURE(NachDemIntro(0, 100.0f, [this] { ASSERT_TRUE(Profil().ListeSpielstaende().empty()); }));
    for (int i = 0; i < 600; ++i)
        Frame(gSchritt, [](Logik::SpielerEingabe& e) { e.bewegung = {}; });
    Profil().WarteAufSchreiben();
    const auto staende = Profil().ListeSpielstaende();
    ASSERT_EQ(staende.size(), 1u) << "story_00 saved nothing at its start";
    EXPECT_EQ(staende[0].art, Logik::SpielstandEintrag::Automatisch);

    ASSERT_NO_FATAL_FAILURE(StirbUndLadeDenLetztenStand());
    Frames(5);
    ASSERT_NE(besitzer->modus, nullptr);
    EXPECT_EQ(Modus().levelNr, 0u);
    ASSERT_NE(Ich(), nullptr);
    EXPECT_GT(Ich()->GetGesundheit(), 0.0f) << "the loaded yard has no living player";
}

// Each story level's automatic save at its start, reached as a player who reads the intro reaches it (he clicks on
// only while the intro holds the world and stands still while the world runs), loaded as the main menu's "Continue
// story" loads the newest save and played on with the player standing still: for the first five seconds of the
// world's time no creature reaches him and nothing hurts him, so that he has the time to look round, choose a weapon
// and see where they come from. On each difficulty, as creatures differ by it. Two seconds let pass a garden whose
// kin stood near enough to notice its start and reached him after 2.5 s, a yard and a quarry whose nearest zombie
// came after 4.5 s, and a final hall whose kin wandered near and came after 3.7 s on some random draws.
TEST_F(DurchspielKampagne, DerAutomatischeSpielstandJedesLevelsLiegtAnEinemRuhigenOrt)
{
    constexpr float Ruhe = 5.0f;
    const uint32_t vorherStufe = Logik::SkriptHelfer::GetSchwierigkeit();
    int geprueft = 0;
    for (const unsigned stufe : {gLeicht, 1u, gSchwer})
        for (uint32_t nr = 0; nr <= gLetzterLevel; ++nr)
        {
            SCOPED_TRACE(::testing::Message() << "story_0" << nr << ", difficulty " << stufe);
            Logik::SkriptHelfer::SetSchwierigkeit(stufe);
            ASSERT_NE(StarteStoryLevel(nr), nullptr);
            const uint32_t speicherungen = Spiel::LiesStatistik("stats.speich");
            int frames = 0;
            for (; frames < 6000 && Spiel::LiesStatistik("stats.speich") == speicherungen && Ich(); ++frames)
            {
                const bool haelt = Modus().GetWelt()->IstPausiert();
                Frame(gSchritt, [&](Logik::SpielerEingabe& e) {
                    e.bewegung = {};
                    if (haelt && frames % 25 == 24)
                        Klicke(e, Logik::SPIELER_SCHUSS);
                    else
                        Taste(e, Logik::SPIELER_SCHUSS, false);
                });
            }
            ASSERT_NE(Ich(), nullptr) << "the player died before the level saved its start";
            ASSERT_EQ(Spiel::LiesStatistik("stats.speich"), speicherungen + 1)
                << "the level saved nothing in " << frames << " frames";
            Profil().WarteAufSchreiben();
            std::vector<Logik::SpielstandEintrag> liste = Profil().ListeSpielstaende();
            Logik::SortiereNeuesteZuerst(liste);
            ASSERT_FALSE(liste.empty());
            ASSERT_EQ(liste.front().art, Logik::SpielstandEintrag::Automatisch);

            // To the main menu, and "Continue story".
            besitzer->SetzeModus(nullptr);
            besitzer->SetzeModus(Spiel::KampagneModus::AusNeuestemSpielstand());
            ASSERT_NE(besitzer->modus, nullptr) << "the save did not load";
            ASSERT_EQ(Modus().levelNr, nr);
            Logik::Welt* welt = Modus().GetWelt();
            ASSERT_NE(welt, nullptr);
            ASSERT_NE(Ich(), nullptr);
            const float gesundheit = Ich()->GetGesundheit();
            const float start = welt->zeit.jetzt.Sekunden();
            float naechste = std::numeric_limits<float>::max(), wann = 0.0f;
            std::string wer = "-";
            float verletzt = -1.0f;
            for (int i = 0; i < 5000 && welt->zeit.jetzt.Sekunden() - start < Ruhe; ++i)
            {
                Frame(gSchritt, [](Logik::SpielerEingabe& e) {
                    e.bewegung = {};
                    Logik::AktualisiereAktion(e.aktionen[Logik::SPIELER_SCHUSS], false);
                });
                ASSERT_EQ(Modus().GetWelt(), welt) << "the level changed under the standing player";
                const Logik::SpielerObjekt* ich = Ich();
                ASSERT_NE(ich, nullptr);
                const float t = welt->zeit.jetzt.Sekunden() - start;
                for (const Logik::MonsterObjekt* m : Feinde(*welt))
                {
                    const float luecke =
                        Abstand(m->GetPosition(), ich->GetPosition()) - ich->LaufKollRadius - m->LaufKollRadius;
                    if (luecke < naechste)
                    {
                        naechste = luecke;
                        wann = t;
                        wer = typeid(*m).name();
                    }
                }
                if (verletzt < 0.0f && ich->GetGesundheit() < gesundheit)
                    verletzt = t;
            }
            EXPECT_GE(welt->zeit.jetzt.Sekunden() - start, Ruhe) << "the loaded world did not run";
            EXPECT_LT(verletzt, 0.0f) << "hurt " << verletzt << " s after the loaded world ran on";
            EXPECT_GT(naechste, 0.5f) << wer << " came within " << naechste << " tiles of him after " << wann << " s";
            ++geprueft;
        }
    EXPECT_EQ(geprueft, 3 * int(gLetzterLevel + 1));
    Logik::SkriptHelfer::SetSchwierigkeit(vorherStufe);
}

// The final fight at two frame rates. The world moves by the frame's time (at most 0.05 s a step), so a slow
// machine plays it in slow motion; what the player's held weapons, at their top upgrade, deal to the boss per
// second of the world is the same at 50 frames a second and at 20 or fewer. Each weapon fires for the first
// seconds of the fight, before the maw wakes, from a few tiles in front of the boss.
TEST_F(Durchspiel, DerEndkampfTeiltBeiJederBildrateGleichAus)
{
    struct Fall
    {
        uint32_t waffe;
        float abstand;
        const char* name;
    };
    constexpr float Dauer = 3.0f;
    for (const Fall& f : {Fall{2, 4.0f, "submachine gun"}, Fall{6, 2.5f, "flame thrower"},
                          Fall{4, 5.0f, "rocket launcher"}})
    {
        SCOPED_TRACE(f.name);
        Logik::SkriptHelfer::SetWaffenstufe(f.waffe, 4);
        float jeSekunde[2] = {0.0f, 0.0f};
        int schuesse[2] = {0, 0};
        for (int art = 0; art < 2; ++art)
        {
            const double schritt = art == 0 ? 0.02 : 0.05;
            Logik::Welt* welt = StarteStoryLevel(5);
            ASSERT_NE(welt, nullptr);
            KlickeFilmeWeg();
            auto* ich = dynamic_cast<Logik::SpielerObjekt*>(welt->spieler[0]);
            ASSERT_NE(ich, nullptr);
            Logik::MonsterObjekt* boss = welt->FindeObjekt("boss") ? welt->FindeObjekt("boss")->AlsMonster() : nullptr;
            ASSERT_NE(boss, nullptr);
            ASSERT_TRUE(KampfOrt(*welt).has_value());
            ich->SetPosition(*KampfOrt(*welt));
            ich->SetUnverwundbarFuer(TZeit::AusSekunden(100.0f));
            for (int i = 0; i < 200 && !boss->IstAggressiv(); ++i)
                Frame(schritt, [](Logik::SpielerEingabe& e) { e.bewegung = {}; });
            ASSERT_TRUE(boss->IstAggressiv()) << "the fight did not begin";
            // In front of the boss, which faces the way in.
            const TVektor vorne(std::cos(boss->GetWinkel()), std::sin(boss->GetWinkel()), 0.0f);
            ich->SetPosition(boss->GetPosition() + vorne * f.abstand);
            ich->SetTempo(TVektor(0.0f, 0.0f, 0.0f));
            ich->SetAktWaffe(f.waffe);
            ich->GetWaffe(f.waffe)->Muni = 1000;
            // The arm grows out first; the boss takes hits once it is out.
            for (int i = 0; i < int(2.0 / schritt); ++i)
                Frame(schritt, [](Logik::SpielerEingabe& e) { e.bewegung = {}; });
            float schaden = 0.0f;
            const float start = welt->zeit.jetzt.Sekunden();
            while (welt->zeit.jetzt.Sekunden() - start < Dauer - 1e-4f)
            {
                Frame(schritt, [&](Logik::SpielerEingabe& e) {
                    e.bewegung = {};
                    e.zielPerStick = true;
                    const TVektor d = boss->GetPosition() - ich->GetPosition();
                    e.ziel = TVektor(d.x, d.y, 0.0f);
                    Logik::AktualisiereAktion(e.aktionen[Logik::SPIELER_SCHUSS], true);
                });
                // The boss is kept whole, so that the fight does not move on to its next phase.
                schaden += boss->GetMaxGesundheit() - boss->GetGesundheit();
                boss->SetGesundheit(boss->GetMaxGesundheit());
            }
            Frame(schritt, [](Logik::SpielerEingabe& e) { Logik::AktualisiereAktion(e.aktionen[Logik::SPIELER_SCHUSS], false); });
            schuesse[art] = int(1000 - ich->GetWaffe(f.waffe)->Muni);
            jeSekunde[art] = schaden / Dauer;
            std::printf("[ Durchspiel ] %s, frame step %.2f s: %d rounds, %.1f damage a second\n", f.name, schritt,
                        schuesse[art], double(jeSekunde[art]));
            besitzer.reset();
        }
        ASSERT_GT(jeSekunde[0], 20.0f) << "the weapon did not hurt the boss";
        EXPECT_NEAR(jeSekunde[1], jeSekunde[0], 0.12f * jeSekunde[0]);
        EXPECT_NEAR(float(schuesse[1]), float(schuesse[0]), std::max(1.0f, 0.05f * float(schuesse[0])));
    }
}

// The final boss at 60 and at 5 frames a second (where the world moves 0.05 s a frame, in slow motion): what it
// fires and what it deals a player who stands four tiles before it in the flood, a second of the world, are the
// same. Its turning fire for 40 s with the storm's bolts, then its fire spitting once from start to end. The
// zombies its maw spits are taken away as they come, so that only the boss's and the storm's hits count.
TEST_F(Durchspiel, DerEndbossTrifftBeiJederBildrateGleich)
{
    struct Ergebnis
    {
        float schaden = 0.0f;
        int plasma = 0, flammen = 0, blitze = 0;
    };
    // Keeps the player on his spot and the boss whole (its health steps its phases), for the world's seconds.
    auto Laufe = [&](double schritt, float dauer, const TVektor& platz) {
        Ergebnis r;
        Logik::Welt* welt = AktuelleWelt();
        auto* ich = dynamic_cast<Logik::SpielerObjekt*>(welt->spieler[0]);
        Logik::MonsterObjekt* boss = welt->FindeObjekt("boss")->AlsMonster();
        // Enough for the whole run, and small enough that a float still tells a frame's hundredth of mud.
        constexpr float Gesundheit = 1000.0f;
        ich->SetMaxGesundheit(Gesundheit);
        ich->SetGesundheit(Gesundheit);
        std::set<std::pair<int, uint64_t>> gesehen;
        for (Logik::BasisObjekt* o : welt->GetObjekte())
            if (o)
                gesehen.insert({o->GetId(), welt->GetRegistrierNummer(o->GetId())});
        const float start = welt->zeit.jetzt.Sekunden();
        while (welt->zeit.jetzt.Sekunden() - start < dauer - 1e-4f)
        {
            ich->SetPosition(platz);
            ich->SetTempo(TVektor(0.0f, 0.0f, 0.0f));
            Frame(schritt, [](Logik::SpielerEingabe& e) { e.bewegung = {}; });
            for (Logik::BasisObjekt* o : welt->GetObjekte())
            {
                if (!o || !gesehen.insert({o->GetId(), welt->GetRegistrierNummer(o->GetId())}).second)
                    continue;
                r.plasma += dynamic_cast<Logik::PlasmaSchussObjekt*>(o) != nullptr;
                r.flammen += dynamic_cast<Logik::FlammenwerferSchussObjekt*>(o) != nullptr;
                r.blitze += dynamic_cast<Logik::BlitzObjekt*>(o) != nullptr;
                if (dynamic_cast<Logik::ZombieObjekt*>(o))
                    welt->Vernichte(o);
            }
            boss->SetGesundheit(boss->GetMaxGesundheit());
        }
        r.schaden = Gesundheit - ich->GetGesundheit();
        EXPECT_GT(ich->GetGesundheit(), 0.0f) << "the player died: the damage is not all counted";
        return r;
    };
    Ergebnis drehfeuer[2], spucken[2];
    const double schritte[2] = {1.0 / 60.0, 1.0 / 5.0};
    for (int art = 0; art < 2; ++art)
    {
        SCOPED_TRACE(art == 0 ? "60 frames a second" : "5 frames a second");
        SetzeZufallsZustand(1);
        Logik::Welt* welt = StarteStoryLevel(5);
        ASSERT_NE(welt, nullptr);
        KlickeFilmeWeg();
        auto* boss = dynamic_cast<Logik::BossFinalObjekt*>(welt->FindeObjekt("boss"));
        ASSERT_NE(boss, nullptr);
        ASSERT_NE(welt->spieler[0], nullptr);
        ASSERT_TRUE(KampfOrt(*welt).has_value());
        welt->spieler[0]->SetPosition(*KampfOrt(*welt));
        for (int i = 0; i < 2000 && !boss->IstAggressiv(); ++i)
            Frame(schritte[art], [](Logik::SpielerEingabe& e) { e.bewegung = {}; });
        ASSERT_TRUE(boss->IstAggressiv()) << "the fight did not begin";
        const TVektor zumKampf = *KampfOrt(*welt) - boss->GetPosition();
        const TVektor platz = boss->GetPosition() + zumKampf * (4.0f / zumKampf.Laenge());
        // The turning fire.
        boss->SetAggressiv(1);
        drehfeuer[art] = Laufe(schritte[art], 40.0f, platz);
        // The beaming phase, and in it the fire spitting as the boss starts it where a beam ends.
        boss->SetAggressiv(2);
        Laufe(schritte[art], 2.5f, platz);
        const TZeit jetzt = welt->zeit.jetzt;
        const Logik::ObjektDef* def = Logik::ObjektDefNachName("boss_final");
        ASSERT_NE(def, nullptr);
        boss->zustand = Logik::BossFinalObjekt::FEUERSPUCKEN;
        boss->phase = jetzt + def->GetZeit("spuckDauer");
        boss->angriffsStart = jetzt;
        boss->schuss = jetzt + TZeit::AusSekunden(0.5f);
        spucken[art] = Laufe(schritte[art], def->GetZeit("spuckDauer").Sekunden(), platz);
        std::printf("[ Durchspiel ] final boss at %.0f frames a second: turning fire %d rounds, %d bolts, %.1f damage; "
                    "spitting %d flames, %.1f damage\n",
                    1.0 / schritte[art], drehfeuer[art].plasma, drehfeuer[art].blitze, double(drehfeuer[art].schaden),
                    spucken[art].flammen, double(spucken[art].schaden));
        besitzer.reset();
    }
    // 40 s at one round each 0.3 s, a bolt from each of three storm cells each 5 s.
    EXPECT_GT(drehfeuer[1].plasma, 100);
    EXPECT_GT(drehfeuer[1].blitze, 15);
    EXPECT_NEAR(drehfeuer[0].plasma, drehfeuer[1].plasma, 1);
    EXPECT_EQ(drehfeuer[0].blitze, drehfeuer[1].blitze);
    ASSERT_GT(drehfeuer[1].schaden, 40.0f) << "the turning fire and the storm left the player unhurt";
    EXPECT_NEAR(drehfeuer[0].schaden, drehfeuer[1].schaden, 0.15f * drehfeuer[1].schaden);
    // One flame each 0.1 s while it shows itself.
    EXPECT_GT(spucken[1].flammen, 10);
    EXPECT_NEAR(spucken[0].flammen, spucken[1].flammen, 1);
    ASSERT_GT(spucken[1].schaden, 5.0f) << "the fire spitting missed the player";
    EXPECT_NEAR(spucken[0].schaden, spucken[1].schaden, 0.2f * spucken[1].schaden);
}

// The mud of the worm's pit (story_04) and of the final hall's flood (story_05) hurts a player who stands in it by its
// amount a second of the world, the same at 60 as at 5 frames a second; and that trickle barely moves the hit's
// weight that colours the screen, while one full hit taken there weighs fully. Every other creature is taken away,
// so that only the ground hurts.
TEST_F(Durchspiel, DerSchlammSchadetJeWeltsekundeUndFaerbtKaum)
{
    struct Ort
    {
        uint32_t level;
        TVektor platz;
    };
    const Ort orte[] = {{4, TVektor(20.5f, 15.5f, 0.0f)}, {5, TVektor(9.5f, 12.5f, 0.0f)}};
    const double schritte[2] = {1.0 / 60.0, 1.0 / 5.0};
    constexpr float Dauer = 10.0f;
    for (const Ort& ort : orte)
    {
        float schaden[2] = {};
        for (int art = 0; art < 2; ++art)
        {
            SCOPED_TRACE(testing::Message() << "story_0" << ort.level << " at " << 1.0 / schritte[art]
                                            << " frames a second");
            SetzeZufallsZustand(1);
            Logik::Welt* welt = StarteStoryLevel(ort.level);
            ASSERT_NE(welt, nullptr);
            KlickeFilmeWeg();
            for (Logik::MonsterObjekt* feind : Feinde(*welt))
                welt->Vernichte(feind);
            Frame(schritte[art], [](Logik::SpielerEingabe& e) { e.bewegung = {}; });
            ASSERT_TRUE(Feinde(*welt).empty());
            auto* ich = dynamic_cast<Logik::SpielerObjekt*>(welt->spieler[0]);
            ASSERT_NE(ich, nullptr);
            const Logik::TileVerwaltung* tiles = Logik::gTileVerwaltung;
            ASSERT_NE(tiles, nullptr);
            const int32_t typ = welt->karte.GetBodenTyp(ort.platz);
            ASSERT_GE(typ, 0);
            ASSERT_LT(size_t(typ), tiles->boeden.size());
            const float menge = tiles->boeden[size_t(typ)].schadenMenge;
            ASSERT_GT(menge, 0.0f) << "the spot is not on harmful ground";

            // Enough health for the whole stand, small enough that a sixtieth of a second's damage is not lost in
            // the float.
            ich->SetMaxGesundheit(1000.0f);
            ich->SetGesundheit(1000.0f);
            const float start = welt->zeit.jetzt.Sekunden();
            float wucht = 0.0f;
            int frames = 0;
            while (welt->zeit.jetzt.Sekunden() - start < Dauer - 1e-4f)
            {
                ich->SetPosition(ort.platz);
                ich->SetTempo(TVektor(0.0f, 0.0f, 0.0f));
                Frame(schritte[art], [](Logik::SpielerEingabe& e) { e.bewegung = {}; });
                wucht = std::max(wucht, ich->GetTrefferWucht());
                ++frames;
            }
            schaden[art] = 1000.0f - ich->GetGesundheit();
            const float zeit = welt->zeit.jetzt.Sekunden() - start;
            std::printf("[ Durchspiel ] mud of story_0%u at %.0f frames a second: %.2f damage in %.2f s of the world, "
                        "hit weight at most %.4f\n",
                        ort.level, 1.0 / schritte[art], double(schaden[art]), double(zeit), double(wucht));
            // At 5 frames a second the world moves 0.05 s a frame.
            EXPECT_NEAR(frames, art == 0 ? 600 : 200, 2);
            EXPECT_NEAR(schaden[art], menge * zeit, 0.03f * menge * zeit);
            EXPECT_LT(wucht, 0.05f) << "standing in the mud weighs like a hit";
            EXPECT_GT(wucht, 0.0f);

            ich->NimmSchaden(nullptr, ich->GetPosition(), Logik::SpielerObjekt::VollerTreffer, TVektor(), 0, false);
            EXPECT_GT(ich->GetTrefferWucht(), 0.99f) << "a full hit in the mud does not weigh fully";
            besitzer.reset();
        }
        EXPECT_NEAR(schaden[0], schaden[1], 0.02f * schaden[1]);
    }
}

// The final level saves as every other does, at its start and as its boss fight begins. A player who comes from the
// worm's level (which saved too), dies at the final boss and takes the game-over page's "load the last save" is
// back in the hall at the running fight, not in the level before it nor at the hall's door.
TEST_F(DurchspielKampagne, DerTodAmEndbossLaedtDenEndkampf)
{
    Spiel::Dienste().spielVorbei = [](Spiel::SpielModus* modus) -> Spiel::BasisMenu* {
        auto* kampagne = dynamic_cast<Spiel::KampagneModus*>(modus);
        return kampagne ? new Spiel::SpielVorbeiMenu(kampagne) : nullptr;
    };
    ASSERT_NO_FATAL_FAILURE(NachDemIntro(4, 100.0f));
    Frames(10);
    Profil().WarteAufSchreiben();
    ASSERT_EQ(Profil().ListeSpielstaende().size(), 1u) << "story_04 saved nothing at its start";

    // On into the final level as its predecessor's level-end page leads there, its intro clicked away.
    Modus().GetWelt()->signale.WechsleWelt(5, true);
    for (int i = 0; i < 10 && Modus().levelNr != 5; ++i)
        Frame(gSchritt);
    ASSERT_EQ(Modus().levelNr, 5u);
    ASSERT_NO_FATAL_FAILURE(SkippeIntro(5));
    Logik::Welt* welt = Modus().GetWelt();
    const std::optional<TVektor> kampfOrt = KampfOrt(*welt);
    ASSERT_TRUE(kampfOrt.has_value()) << "story_05 has no trigger that starts its fight";
    ASSERT_NE(welt->FindeObjekt("boss"), nullptr);
    const int bossId = welt->FindeObjekt("boss")->GetId();

    // He walks the hall's own paths to the fight, which shows the boss's bar, and fights for a few seconds.
    NeueFigur();
    Ich()->SetUnverwundbarFuer(TZeit::AusSekunden(100.0f));
    int schritte = 0;
    for (; schritte < 2500 && Modus().zielGesundheit.monsterId != uint32_t(bossId); ++schritte)
        Spielzug(kampfOrt);
    ASSERT_EQ(Modus().zielGesundheit.monsterId, uint32_t(bossId))
        << "the fight did not begin; the player is at " << Ort(Ich()->GetPosition());
    for (int i = 0; i < 150; ++i)
        Spielzug(welt->FindeObjekt("boss")->GetPosition(), welt->FindeObjekt("boss")->AlsMonster());
    Profil().WarteAufSchreiben();

    // He dies at the boss.
    ASSERT_NO_FATAL_FAILURE(StirbUndLadeDenLetztenStand());
    Frames(5);

    ASSERT_NE(besitzer->modus, nullptr);
    ASSERT_EQ(Modus().levelNr, 5u) << "the last save is another level's";
    welt = Modus().GetWelt();
    const Logik::SpielerObjekt* ich = Ich();
    ASSERT_NE(ich, nullptr);
    EXPECT_GT(ich->GetGesundheit(), 0.0f) << "the loaded hall has no living player";
    EXPECT_LT(Abstand(ich->GetPosition(), *kampfOrt), 2.0f)
        << "loaded with the player at " << Ort(ich->GetPosition()) << ", the fight begins at " << Ort(*kampfOrt);
    const Logik::BasisObjekt* boss = welt->FindeObjekt("boss");
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(boss->AlsMonster()->IstAggressiv()) << "the loaded hall's boss does not fight";
    EXPECT_GT(boss->AlsMonster()->GetGesundheit(), 0.0f);
    EXPECT_EQ(Modus().zielGesundheit.monsterId, uint32_t(boss->GetId())) << "the loaded fight shows no boss bar";
}

// Each boss of the story, in its level as the story loads it: its fight shows its bar, and once it is dead (its
// body stays where it fell) the bar is no longer drawn.
TEST_F(DurchspielKampagne, DerBossbalkenGehtMitDemBoss)
{
    for (uint32_t nr : {2u, 3u, 4u, 5u})
    {
        SCOPED_TRACE("story_0" + std::to_string(nr));
        ASSERT_NO_FATAL_FAILURE(NachDemIntro(nr, 600.0f));
        Logik::Welt* welt = Modus().GetWelt();
        Logik::BasisObjekt* bossObjekt = welt->FindeObjekt("boss");
        ASSERT_NE(bossObjekt, nullptr);
        Logik::MonsterObjekt* boss = bossObjekt->AlsMonster();
        ASSERT_NE(boss, nullptr);
        const std::optional<TVektor> kampfOrt = KampfOrt(*welt);
        ASSERT_TRUE(kampfOrt.has_value());
        Ich()->SetPosition(*kampfOrt);
        Spiel::ZielGesundheitAnzeige& balken = Modus().zielGesundheit;
        for (int i = 0; i < 400 && balken.monsterId != uint32_t(boss->GetId()); ++i)
            Frame(gSchritt, [](Logik::SpielerEingabe& e) { e.bewegung = {}; });
        ASSERT_EQ(balken.monsterId, uint32_t(boss->GetId())) << "the fight showed no bar for the boss";
        Frames(75);
        ASSERT_EQ(Modus().GetWelt(), welt);
        EXPECT_EQ(balken.Staerke(*welt, true), 1.0f) << "the bar is not drawn in the fight";

        boss->NimmSchaden(Ich(), boss->GetPosition(), boss->GetMaxGesundheit() * 100.0f, TVektor(1, 0, 0), 0, false);
        ASSERT_LE(boss->GetGesundheit(), 0.0f) << "the boss did not die";
        Frames(100);
        ASSERT_EQ(Modus().GetWelt(), welt);
        EXPECT_EQ(balken.Staerke(*welt, true), 0.0f) << "the bar of the dead boss is still drawn";
        besitzer.reset();
    }
}

// A click held as a person holds it (down over several frames, then up) on the speaker line of story_01's intro
// moves the intro on by one step: the tutorial after it is shown, and the gun does not fire.
TEST_F(DurchspielKampagne, EinGehaltenerKlickSpringtNurEinenFilmschritt)
{
    ueberSteuerung = true;
    Profil().GetWerte().Set<float>("konfig.tut", 1.0f);
    ASSERT_NE(StarteStoryLevel(1), nullptr);
    const auto intro = [this]() -> const Logik::LaufenderFilm* {
        for (const auto& f : filme->GetLaufendeFilme())
            if (f->film && f->film->name == "intro")
                return f.get();
        return nullptr;
    };
    Frames(10);
    ASSERT_NE(intro(), nullptr);
    ASSERT_EQ(intro()->schritt, 0u);
    const Logik::SpielerObjekt* ich = Ich();
    ASSERT_NE(ich, nullptr);
    const unsigned waffe = ich->GetAktWaffe();
    const uint32_t muni = ich->GetWaffe(waffe)->Muni;
    // The input library reports the button once as it goes down and once as it comes up, however long it is held.
    const auto knopf = [this](bool an) {
        Orvix::DigitalChannel kanal;
        kanal.id = Spiel::KanalBasis(0) + Spiel::KANAL_SCHUSS + Logik::SPIELER_SCHUSS;
        kanal.state = an;
        Spiel::gSteuerung.OnDigitalChannelChanged(kanal);
        ++ereignisse;
    };
    Frame(gSchritt, [&](Logik::SpielerEingabe&) { knopf(true); });
    for (int i = 0; i < 15; ++i)
        Frame(gSchritt);
    Frame(gSchritt, [&](Logik::SpielerEingabe&) { knopf(false); });
    Frames(25);
    ASSERT_NE(intro(), nullptr) << "one click ended the intro";
    EXPECT_EQ(intro()->schritt, 1u) << "one click skipped more than the speaker line";
    EXPECT_NE(filme->FindeElement("tuttitel"), nullptr) << "the tutorial after the speaker line is not shown";
    EXPECT_EQ(Ich()->GetWaffe(waffe)->Muni, muni) << "the click on the film fired the gun";
    EXPECT_GE(ereignisse, 2u);
}

// The level-end page counts what the level laid out and what of it the player found: story_00's helmet picked up,
// its golden-gun part left behind, no weapon there.
TEST_F(DurchspielKampagne, DasLevelendeZaehltGefundeneTeile)
{
    ASSERT_NO_FATAL_FAILURE(NachDemIntro(0));
    Logik::Welt* welt = Modus().GetWelt();
    Logik::SpielerObjekt* ich = Ich();
    // He steps onto the helmet (tile 590 at 10, 10) and collects it as he walks.
    ASSERT_EQ(welt->karte.GetZelle(10, 10).tile[4], 590u);
    ich->SetPosition(TVektor(10.5f, 10.5f, 0.0f));
    for (int i = 0; i < 20; ++i)
        Frame(gSchritt, [](Logik::SpielerEingabe& e) { e.bewegung = {0.2f, 0.0f}; });
    ASSERT_NE(welt->karte.GetZelle(10, 10).tile[4], 590u) << "the helmet was not picked up";
    welt->signale.WechsleWelt(1, false);
    Frames(2);
    auto* abschluss = besitzer->Offen<Spiel::LevelAbschlussDialog>();
    ASSERT_NE(abschluss, nullptr);
    ASSERT_EQ(abschluss->werte.size(), 10u);
    EXPECT_EQ(abschluss->werte[7]->text, "0/1") << "secrets";
    EXPECT_EQ(abschluss->werte[8]->text, "-") << "weapons";
    EXPECT_EQ(abschluss->werte[9]->text, "1/1") << "armour";
}

// story_04 after its fights, as a player leaves it: the worm, the starfish, the four people in the pit and the two
// zombies killed by his shots. What is left then are parts: the worm's body, the starfish's tentacles and its chain,
// which never die for themselves. The page counts the creatures a player could still kill, so it reads the two
// zombies (the only ones worth a kill there) out of two.
TEST_F(DurchspielKampagne, DasLevelendeZaehltKeineKoerperteileAlsGegner)
{
    ASSERT_NO_FATAL_FAILURE(NachDemIntro(4, 1000.0f));
    Logik::Welt* welt = Modus().GetWelt();
    Logik::SpielerObjekt* ich = Ich();
    // The worm grows its body and the starfish its tentacles in their first update.
    Frames(5);
    size_t glieder = 0;
    for (const Logik::MonsterObjekt* m : Feinde(*welt))
        glieder += dynamic_cast<const Logik::WurmSegmentObjekt*>(m) && !dynamic_cast<const Logik::WurmKopfObjekt*>(m);
    // Nine body segments, five tentacles of six and the chain's four links.
    ASSERT_EQ(glieder, 43u) << "the level's parts are not all there";

    std::map<std::string, int> getoetet;
    for (Logik::MonsterObjekt* m : Feinde(*welt))
    {
        const char* art = dynamic_cast<Logik::ZombieObjekt*>(m)        ? "zombie"
                          : dynamic_cast<Logik::MenschObjekt*>(m)      ? "person"
                          : dynamic_cast<Logik::BossWurmObjekt*>(m)    ? "worm"
                          : dynamic_cast<Logik::SeesternObjekt*>(m)    ? "starfish"
                                                                        : nullptr;
        if (!art)
            continue;
        for (int schuss = 0; schuss < 100 && m->GetGesundheit() > 0.0f; ++schuss)
            m->NimmSchaden(ich, m->GetPosition(), 50.0f, TVektor(1, 0, 0), Logik::Schaden_Schuss, false);
        EXPECT_LE(m->GetGesundheit(), 0.0f) << art << " at " << Ort(m->GetPosition()) << " does not die";
        ++getoetet[art];
    }
    EXPECT_EQ(getoetet, (std::map<std::string, int>{{"person", 4}, {"starfish", 1}, {"worm", 1}, {"zombie", 2}}));
    Frames(25);
    ASSERT_EQ(Modus().GetWelt(), welt);
    welt->signale.WechsleWelt(5, false);
    Frames(2);
    auto* abschluss = besitzer->Offen<Spiel::LevelAbschlussDialog>();
    ASSERT_NE(abschluss, nullptr);
    ASSERT_EQ(abschluss->werte.size(), 10u);
    EXPECT_EQ(abschluss->werte[5]->text, "2/2") << "kills";
}

// Every story level starts with the flashlight shining where the player faces: the lamp follows his aim only once
// the level runs, so a level that turns him another way at the start shows him looking one way and lighting another.
TEST_F(Durchspiel, JederStorylevelBeginntMitDerLampeInBlickrichtung)
{
    for (uint32_t nr = 0; nr <= gLetzterLevel; ++nr)
    {
        Logik::Welt* welt = StarteStoryLevel(nr);
        ASSERT_NE(welt, nullptr) << "story_0" << nr;
        Frames(3);
        const auto* ich = dynamic_cast<Logik::SpielerObjekt*>(welt->spieler[0]);
        ASSERT_NE(ich, nullptr) << "story_0" << nr;
        ASSERT_TRUE(ich->HatTaschenlampe()) << "story_0" << nr;
        const float lampe = std::atan2(ich->lampenRichtung.y, ich->lampenRichtung.x);
        const float d = std::remainder(lampe - ich->GetWinkel(), 2.0f * float(M_PI));
        EXPECT_LT(std::abs(d), 0.05f) << "story_0" << nr << ": faces " << ich->GetWinkel() << ", the lamp shines at "
                                      << lampe;
        besitzer.reset();
    }
}

// The deathmatch draws no film: what its maps' start film "lvlstart" puts on screen nobody would see. It runs (the
// mode starts it) and shows nothing.
TEST_F(Durchspiel, DerDeathmatchStartfilmZeigtNichtsUnsichtbares)
{
    const auto karten = Spiel::ListeModusLevel("dm_");
    ASSERT_GE(karten.size(), 2u);
    for (const std::string& karte : karten)
    {
        Logik::Welt* welt = StarteLevel(karte);
        ASSERT_NE(welt, nullptr) << karte;
        ASSERT_EQ(welt->filmVerwaltung.GetFilme().count("lvlstart"), 1u) << karte;
        int mitFilm = 0;
        for (int i = 0; i < 200; ++i)
        {
            Frame(gSchritt);
            welt = AktuelleWelt();
            ASSERT_NE(welt, nullptr) << karte;
            mitFilm += welt->filmModul.LaeuftFilm();
            for (const Logik::FilmBasis* element : welt->filmModul.GetKinder())
                EXPECT_NE(dynamic_cast<const Logik::FilmSound*>(element), nullptr)
                    << karte << ": \"lvlstart\" puts \"" << element->GetName() << "\" on screen at frame " << i;
        }
        EXPECT_GT(mitFilm, 0) << karte << ": \"lvlstart\" never ran";
        besitzer.reset();
    }
}

// The tram of story_04 drives its loop with its rear car hanging on behind it: the two stay about a car's length
// apart (both are 2 tiles long) all the way round.
TEST_F(DurchspielKampagne, DerHinterwagenHaengtAmZug)
{
    ASSERT_NO_FATAL_FAILURE(NachDemIntro(4, 100.0f));
    Logik::Welt* welt = Modus().GetWelt();
    const Logik::BasisObjekt* zug = welt->FindeObjekt("ubahn");
    const Logik::BasisObjekt* wagen = welt->FindeObjekt("uhinten");
    ASSERT_NE(zug, nullptr);
    ASSERT_NE(wagen, nullptr);
    const TVektor start = zug->GetPosition();
    float weg = 0.0f, naechster = 100.0f, weitester = 0.0f;
    for (int i = 0; i < 750; ++i)
    {
        Frame(gSchritt, [](Logik::SpielerEingabe& e) { e.bewegung = {}; });
        ASSERT_EQ(Modus().GetWelt(), welt);
        weg = std::max(weg, Abstand(start, zug->GetPosition()));
        const float d = Abstand(zug->GetPosition(), wagen->GetPosition());
        naechster = std::min(naechster, d);
        weitester = std::max(weitester, d);
    }
    EXPECT_GT(weg, 8.0f) << "the tram did not drive its loop";
    EXPECT_LT(weitester, 2.6f) << "the rear car trails behind the tram";
    EXPECT_GT(naechster, 1.8f) << "the rear car runs into the tram";
}

// story_03's choice "Drive the harvester": the player climbs onto it, his movement keys drive it and it carries
// him along; the right button puts him down beside it, walking again.
TEST_F(DurchspielKampagne, DerSpielerFaehrtDenMaehdrescher)
{
    ASSERT_NO_FATAL_FAILURE(NachDemIntro(3, 200.0f));
    Logik::Welt* welt = Modus().GetWelt();
    Logik::SpielerObjekt* ich = Ich();
    auto* drescher = dynamic_cast<Logik::FahrbarObjekt*>(welt->FindeObjekt("drescher"));
    const Logik::BasisObjekt* wahl = welt->FindeObjekt("wahlpunkt");
    ASSERT_NE(drescher, nullptr);
    ASSERT_NE(wahl, nullptr);
    const auto wahlFilm = [this] {
        for (const auto& f : filme->GetLaufendeFilme())
            if (f->film && f->film->name == "drescherwahl")
                return true;
        return false;
    };
    ich->SetPosition(wahl->GetPosition());
    for (int i = 0; i < 100 && !wahlFilm(); ++i)
        Frame(gSchritt, [](Logik::SpielerEingabe& e) { e.bewegung = {}; });
    ASSERT_TRUE(wahlFilm()) << "the choice did not start at its spot";
    Frames(30);
    // The left panel: the pointer at the screen's left edge, and a click.
    Frame(gSchritt, [this](Logik::SpielerEingabe& e) {
        e.ziel = TVektor(0.0f, 0.0f, 0.0f);
        e.bewegung = {-1.0f, 0.0f};
        Klicke(e, Logik::SPIELER_SCHUSS);
    });
    Frame(gSchritt, [this](Logik::SpielerEingabe& e) {
        e.bewegung = {};
        Taste(e, Logik::SPIELER_SCHUSS, false);
    });
    ASSERT_EQ(drescher->modus, uint32_t(Logik::FahrbarObjekt::GEFAHREN)) << "the choice did not start the harvester";
    ich = Ich();
    ASSERT_NE(ich, nullptr);
    EXPECT_LT(Abstand(ich->GetPosition(), drescher->GetPosition()), 0.5f) << "he is not on the harvester";
    EXPECT_EQ(ich->GetModus() & Logik::Aktion_Laufen, 0u) << "his feet still take the movement keys";
    for (int i = 0; i < 120 && wahlFilm(); ++i)
        Frame(gSchritt, [](Logik::SpielerEingabe& e) { e.bewegung = {}; });
    // Forward with the movement keys.
    const TVektor start = drescher->GetPosition();
    for (int i = 0; i < 150; ++i)
        Frame(gSchritt, [](Logik::SpielerEingabe& e) { e.bewegung = {0.0f, -1.0f}; });
    EXPECT_GT(Abstand(start, drescher->GetPosition()), 1.5f) << "the movement keys do not drive the harvester";
    EXPECT_LT(Abstand(ich->GetPosition(), drescher->GetPosition()), 0.5f) << "the harvester left him behind";
    // The right button: down beside it.
    Frame(gSchritt, [this](Logik::SpielerEingabe& e) {
        e.bewegung = {};
        Klicke(e, Logik::SPIELER_WURF);
    });
    Frame(gSchritt, [this](Logik::SpielerEingabe& e) { Taste(e, Logik::SPIELER_WURF, false); });
    Frames(5);
    EXPECT_EQ(drescher->modus, uint32_t(Logik::FahrbarObjekt::STEHEN));
    EXPECT_EQ(ich->GetModus(), uint32_t(Logik::Aktion_Alles)) << "he does not walk again";
    EXPECT_GT(Abstand(ich->GetPosition(), drescher->GetPosition()), 1.2f) << "he is still on the harvester";
}

// story_02's boss fight saves itself as it begins. That save, loaded with the load key, goes on with the fight: the
// player inside the arena, its gate shut and keeping him in, and the fight's opening (bolts, shake, the pit's marker
// taken away) not played again.
TEST_F(DurchspielKampagne, DerBosskampfSpielstandSetztDenKampfFort)
{
    ASSERT_NO_FATAL_FAILURE(NachDemIntro(2, 300.0f));
    Logik::SpielerObjekt* ich = Ich();
    // The pit is marked once the level's start is saved.
    for (int i = 0; i < 25; ++i)
        Frame(gSchritt, [](Logik::SpielerEingabe& e) { e.bewegung = {}; });
    Profil().WarteAufSchreiben();
    const auto Grube = [this] {
        for (const Logik::ZielAnzeige::Ziel& z : Modus().GetWelt()->zielAnzeige.GetZiele())
            if (z.text == "The pit")
                return true;
        return false;
    };
    const auto Blitze = [this] {
        int n = 0;
        for (const Logik::BasisObjekt* o : Modus().GetWelt()->GetObjekte())
            n += dynamic_cast<const Logik::BlitzObjekt*>(o) != nullptr;
        return n;
    };
    const auto Tor = [this] {
        return dynamic_cast<Logik::BlockerObjekt*>(Modus().GetWelt()->FindeObjekt("tor"));
    };
    ASSERT_TRUE(Grube()) << "the pit is not marked";
    ASSERT_NE(Tor(), nullptr);
    ASSERT_FALSE(Tor()->IstBlockerAktiv());

    // Down the way through the gate into the arena, until the fight has saved.
    const uint32_t speicherungen = Spiel::LiesStatistik("stats.speich");
    ich->SetPosition(TVektor(16.0f, 28.5f, 0.0f));
    int blitze = 0;
    for (int i = 0; i < 400 && Spiel::LiesStatistik("stats.speich") == speicherungen; ++i)
    {
        const bool kampf = Tor()->IstBlockerAktiv();
        Frame(gSchritt, [kampf](Logik::SpielerEingabe& e) { e.bewegung = {0.0f, kampf ? 0.0f : 0.6f}; });
        blitze = std::max(blitze, Blitze());
    }
    ASSERT_EQ(Spiel::LiesStatistik("stats.speich"), speicherungen + 1) << "the fight did not save";
    const TVektor gespeichert = Ich()->GetPosition();
    Profil().WarteAufSchreiben();
    // The fight's opening plays out; the player stands where the save left him.
    for (int i = 0; i < 200; ++i)
    {
        Frame(gSchritt, [](Logik::SpielerEingabe& e) { e.bewegung = {}; });
        blitze = std::max(blitze, Blitze());
    }
    EXPECT_EQ(blitze, 2) << "the fight's opening threw other than its two bolts";
    EXPECT_FALSE(Grube()) << "the fight left the pit marked";
    EXPECT_TRUE(Tor()->IstBlockerAktiv()) << "the fight did not shut the gate";

    // The load key: the newest save is the fight's.
    const Logik::Welt* vorher = Modus().GetWelt();
    Frame(gSchritt, [this](Logik::SpielerEingabe& e) { Klicke(e, Logik::SPIELER_LADEN); });
    Frame(gSchritt, [this](Logik::SpielerEingabe& e) { Taste(e, Logik::SPIELER_LADEN, false); });
    ASSERT_NE(Modus().GetWelt(), vorher) << "the load key loaded nothing";
    ASSERT_EQ(Modus().levelNr, 2u);
    ich = Ich();
    ASSERT_NE(ich, nullptr);
    EXPECT_LT(Abstand(ich->GetPosition(), gespeichert), 0.15f)
        << "loaded at " << Ort(ich->GetPosition()) << ", saved at " << Ort(gespeichert);
    // The gate is the wall's row 30: inside, all of him is south of it.
    EXPECT_GT(ich->GetPosition().y - ich->LaufKollRadius, 31.0f)
        << "the fight's save has the player at " << Ort(ich->GetPosition()) << ", not inside the arena";
    EXPECT_TRUE(Tor()->IstBlockerAktiv()) << "the loaded fight has its gate open";
    ich->SetUnverwundbarFuer(TZeit::AusSekunden(300.0f));
    // The world stands still under the resume markers, then runs on: nothing of the fight's opening comes back.
    int nachLaden = 0, gewackelt = 0, grube = 0;
    for (int i = 0; i < 250; ++i)
    {
        Frame(gSchritt, [](Logik::SpielerEingabe& e) { e.bewegung = {}; });
        nachLaden += Blitze();
        gewackelt += Modus().GetWelt()->bildGewackel > 0.0f;
        grube += Grube();
    }
    EXPECT_EQ(nachLaden, 0) << "the loaded fight threw its bolts again";
    EXPECT_EQ(gewackelt, 0) << "the loaded fight shook the screen again";
    EXPECT_EQ(grube, 0) << "the loaded fight marked the pit again";
    const auto* boss = Modus().GetWelt()->FindeObjekt("boss");
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(boss->AlsMonster()->IstAggressiv()) << "the loaded fight's boss does not fight";
    // He walks back to the gate and does not get through.
    float noerdlichst = 100.0f;
    for (int i = 0; i < 250; ++i)
    {
        Frame(gSchritt, [](Logik::SpielerEingabe& e) { e.bewegung = {0.0f, -1.0f}; });
        ASSERT_NE(Ich(), nullptr);
        noerdlichst = std::min(noerdlichst, Ich()->GetPosition().y);
    }
    EXPECT_GT(noerdlichst, 31.0f) << "the player walked out through the shut gate to " << noerdlichst;
    EXPECT_TRUE(Tor()->IstBlockerAktiv());
}

// --- every placed creature of every level ---

class DurchspielLevel : public Durchspiel, public ::testing::WithParamInterface<std::string>
{
protected:
    // Frames of the running mode (a free world steps itself).
    void Laufe(int frames)
    {
        const Logik::ZeichenDurchgang ansicht(1.0f, Logik::ZeichenDurchgang::FARBE, TVektor(5, 2.5f, 0));
        for (int i = 0; i < frames; ++i)
        {
            Frame(gSchritt);
            if (freieWelt)
                freieWelt->Bewege(ansicht);
        }
    }
};

// Placed creatures, bosses and damageable level objects as loaded: alive, of their definition's size and colour,
// with a hit circle; the player's shot hurts each one that shots can hurt.
TEST_P(DurchspielLevel, JedeKreaturLebtUndNimmtSchaden)
{
    const std::string datei = GetParam();
    Logik::Welt* welt = StarteLevel(datei);
    ASSERT_NE(welt, nullptr) << datei;
    KlickeFilmeWeg();
    Laufe(3);
    welt = AktuelleWelt();
    ASSERT_NE(welt, nullptr);
    // Classes a shot does not hurt as they lie in the level, by design, with the reason.
    const std::map<std::string, const char*> schussfest = {
        {"WurmObjekt", "the stone worm is immune to shots"},
        {"WurmSegmentObjekt", "a segment passes its damage on to the creature it belongs to"},
        {"Boss1Objekt", "asleep until its fight's film wakes it; the story's play-through fights it awake"},
        {"BossFinalObjekt", "asleep until its fight's film wakes it; the story's play-through fights it awake"},
        {"BossKaeferObjekt", "asleep until its fight's film wakes it; the story's play-through fights it awake"},
    };
    Logik::SpielerObjekt* spieler1 = Spiel::ModusSpieler(welt, 0);
    std::vector<int> ids;
    for (Logik::BasisObjekt* o : welt->GetObjekte())
        if (auto* m = o ? o->AlsMonster() : nullptr; m && !dynamic_cast<Logik::SpielerObjekt*>(m))
            ids.push_back(m->GetId());
    for (int id : ids)
    {
        Logik::BasisObjekt* o = nullptr;
        for (Logik::BasisObjekt* k : welt->GetObjekte())
            if (k && k->GetId() == id)
                o = k;
        if (!o)
            continue; // gone meanwhile: a mine that went off at a neighbour's hit
        Logik::MonsterObjekt* m = o->AlsMonster();
        const std::string klasse = Logik::ObjekteHelfer::GetKlassenName(m);
        std::ostringstream wer;
        wer << datei << ": " << klasse << " id " << id << " \"" << m->GetEigename() << "\" at " << Ort(m->GetPosition());
        SCOPED_TRACE(wer.str());
        EXPECT_GT(m->GetMaxGesundheit(), 0.0f);
        EXPECT_GT(m->GetGesundheit(), 0.0f);
        EXPECT_GT(m->GetKollisionsRadius(), 0.0f) << "no hit circle";
        const Logik::ObjektDef* def = m->GetDef();
        // Scale and colour lie within the spread of the definition the look was drawn from.
        auto Passt = [](const Logik::ObjektDef* von, float skalierung, const TAlphaFarbe& farbe) {
            const float s = Logik::Kreatur::Wert(von, "skalierung", 1.0f), sz = Logik::Kreatur::Wert(von, "skalZufall");
            const TAlphaFarbe f = von->GetFarbe("farbe"), z = von->GetFarbe("farbeZufall");
            auto Nah = [](float a, float b, float weite) { return std::abs(a - b) <= std::abs(weite) + 0.01f; };
            return skalierung >= s * (1.0f - sz) * 0.99f && skalierung <= s * (1.0f + sz) * 1.01f &&
                   Nah(farbe.r, f.r, z.r) && Nah(farbe.g, f.g, z.g) && Nah(farbe.b, f.b, z.b) && Nah(farbe.a, f.a, z.a);
        };
        auto PruefeAussehen = [&](float skalierung, const TAlphaFarbe& farbe) {
            ASSERT_NE(def, nullptr);
            std::vector<const Logik::ObjektDef*> quellen{def};
            // The big zombie keeps the look its zombie constructor drew, from "zombie" or its alternative.
            if (klasse == "ZumboObjekt")
            {
                const Logik::ObjektDef* zombie = Logik::ObjektDefNachName("zombie");
                quellen = {zombie, Logik::ObjektDefNachName(Logik::DefString(zombie, "alternativDef", ""))};
            }
            bool passt = false;
            for (const Logik::ObjektDef* q : quellen)
                passt = passt || (q && Passt(q, skalierung, farbe));
            EXPECT_TRUE(passt) << "scale " << skalierung << " or colour (" << farbe.r << ", " << farbe.g << ", "
                               << farbe.b << ", " << farbe.a << ") outside its definition's spread";
        };
        if (auto* z = dynamic_cast<Logik::ZombieObjekt*>(m))
            PruefeAussehen(z->skalierung, z->farbe);
        else if (auto* k = dynamic_cast<Logik::KaeferObjekt*>(m))
            PruefeAussehen(k->skalierung, k->farbe);
        else if (auto* h = dynamic_cast<Logik::HugoObjekt*>(m))
            PruefeAussehen(h->skalierung, h->farbe);
        if (auto* imp = dynamic_cast<Logik::ImpObjekt*>(m))
        {
            ASSERT_NE(def, nullptr);
            const float s = Logik::Kreatur::Wert(def, "skalierung", 1.0f), sz = Logik::Kreatur::Wert(def, "skalZufall");
            EXPECT_NEAR(imp->skalierung, s, sz + 0.01f);
            EXPECT_GT(imp->farbe.a, 0.05f);
        }
        if (schussfest.count(klasse) || m->GetGesundheit() <= 0.0f)
            continue;
        const float vorher = m->GetGesundheit();
        const TVektor von = spieler1 ? spieler1->GetPosition() : TVektor(0, 0, 0);
        const float d = std::max(Abstand(von, m->GetPosition()), 0.01f);
        m->NimmSchaden(spieler1, m->GetPosition(), 5.0f,
                       TVektor((m->GetPosition().x - von.x) / d, (m->GetPosition().y - von.y) / d, 0.0f),
                       Logik::Schaden_Schuss, false);
        EXPECT_LT(m->GetGesundheit(), vorher) << "a shot of player 1 did not hurt it";
    }
}

// A creature that cannot walk straight to the player finds its way round the walls on the world's paths, and an
// explosion in the level starts its particle effects. A level without such a walker gets one from the test: a
// zombie on the nearest free floor behind a wall from the player that the paths lead from.
TEST_P(DurchspielLevel, WegUmDieWandUndExplosion)
{
    const std::string datei = GetParam();
    if (datei == "multitest.lvl")
        GTEST_SKIP() << datei << " is the multiplayer page's preview room: it places no player and no mode plays it";
    Logik::Welt* welt = StarteLevel(datei);
    ASSERT_NE(welt, nullptr) << datei;
    KlickeFilmeWeg();
    // A deathmatch makes its players at the spawn points once its start has run.
    for (int i = 0; i < 500 && !Spiel::ModusSpieler(AktuelleWelt(), 0); ++i)
        Laufe(1);
    welt = AktuelleWelt();
    Logik::SpielerObjekt* spieler1 = Spiel::ModusSpieler(welt, 0);
    ASSERT_NE(spieler1, nullptr) << datei << ": no player 1 after 10 s";

    // The explosion, three tiles beside the player, through the world's destruction.
    uint32_t effekteVorher = 0;
    for (const auto& effekt : welt->partikelWelt.GetEffekte())
    {
        (void)effekt;
        ++effekteVorher;
    }
    const TVektor p = spieler1->GetPosition();
    welt->zerstoerung.MachExplosion(TVektor(p.x + 3.0f, p.y, 0.0f), 1.5f, 0.0f, 1.0f, 0, spieler1);
    uint32_t effekteDanach = 0;
    for (const auto& effekt : welt->partikelWelt.GetEffekte())
    {
        (void)effekt;
        ++effekteDanach;
    }
    EXPECT_GT(effekteDanach, effekteVorher) << datei << ": the explosion started no particle effect";

    // The nearest zombie (the walkers that hunt on the world's paths) whose straight line to the player is blocked.
    Logik::MonsterObjekt* laeufer = nullptr;
    float besterWeg = 1e9f;
    for (Logik::MonsterObjekt* m : Feinde(*welt))
    {
        if (!dynamic_cast<Logik::ZombieObjekt*>(m))
            continue;
        const float r = std::max(m->LaufKollRadius, 0.2f);
        if (welt->wegenetz.IstLinieFrei(r, m->GetPosition(), spieler1->GetPosition(), false))
            continue;
        const Logik::Weg weg = welt->wegenetz.FindeWeg(m->GetPosition(), spieler1->GetPosition(), r, false);
        EXPECT_TRUE(weg.IstGueltig()) << datei << ": no path from the creature at " << Ort(m->GetPosition())
                                      << " to the player at " << Ort(spieler1->GetPosition());
        if (weg.IstGueltig() && weg.punkte.size() < besterWeg)
        {
            besterWeg = float(weg.punkte.size());
            laeufer = m;
        }
    }
    if (!laeufer)
    {
        // None in the level: one where the walls hide the player from it, within twelve tiles of him, where the way
        // round is longest against the straight line (a walker that only heads for him stays behind the wall).
        std::optional<TVektor> platz;
        float groessterUmweg = 0.0f;
        int hinterWand = 0;
        const Logik::Karte& karte = welt->karte;
        for (uint32_t y = 0; y < karte.hoehe; ++y)
            for (uint32_t x = 0; x < karte.breite; ++x)
            {
                const TVektor ort(float(x) + 0.5f, float(y) + 0.5f, 0.0f);
                const float d = Abstand(ort, p);
                if (d < 3.0f || d > 12.0f || !FreierBoden(*welt, ort.x, ort.y) ||
                    welt->wegenetz.IstLinieFrei(0.3f, ort, p, false))
                    continue;
                ++hinterWand;
                const Logik::Weg weg = welt->wegenetz.FindeWeg(ort, p, 0.3f, false);
                if (!weg.IstGueltig())
                    continue;
                // The path's points run from the goal back to the first step.
                float laenge = 0.0f;
                TVektor von = ort;
                for (auto it = weg.punkte.rbegin(); it != weg.punkte.rend(); ++it)
                {
                    laenge += Abstand(von, *it);
                    von = *it;
                }
                if (laenge - d > groessterUmweg)
                {
                    platz = ort;
                    groessterUmweg = laenge - d;
                }
            }
        if (hinterWand == 0)
            GTEST_SKIP() << datei << ": no free floor of the level within twelve tiles of the player at " << Ort(p)
                         << " lies behind a wall from him, so nothing can walk round one to him";
        ASSERT_TRUE(platz) << datei << ": " << hinterWand << " cells of free floor behind a wall from the player at "
                           << Ort(p) << ", and the paths lead from none of them";
        Logik::BasisObjekt* neu = Logik::ObjekteHelfer::ErstelleObjekt("ZombieObjekt", welt);
        neu->SetPosition(*platz);
        laeufer = neu->AlsMonster();
        ASSERT_NE(laeufer, nullptr);
        // The level's own fighters (a companion, a turret) shoot at it on its way: it must live to arrive.
        laeufer->SetMaxGesundheit(10000.0f);
        laeufer->SetGesundheit(10000.0f);
        std::printf("[ Durchspiel ] %s: no walker behind a wall; a zombie placed at %s, %.1f tiles round the wall\n",
                    datei.c_str(), Ort(*platz).c_str(), double(groessterUmweg));
    }
    ASSERT_FALSE(welt->wegenetz.IstLinieFrei(std::max(laeufer->LaufKollRadius, 0.2f), laeufer->GetPosition(),
                                             spieler1->GetPosition(), false));
    // Shot once by the player, it comes for him; he stands still and unhurt meanwhile.
    const int id = laeufer->GetId();
    spieler1->SetUnverwundbarFuer(TZeit::AusSekunden(120.0f));
    laeufer->NimmSchaden(spieler1, laeufer->GetPosition(), 1.0f, TVektor(), Logik::Schaden_Schuss, false);
    const TVektor von = laeufer->GetPosition();
    float naechster = 1e9f;
    for (int i = 0; i < 3000 && naechster > 2.0f; ++i)
    {
        Laufe(1);
        Logik::BasisObjekt* o = nullptr;
        for (Logik::BasisObjekt* k : AktuelleWelt()->GetObjekte())
            if (k && k->GetId() == id)
                o = k;
        ASSERT_NE(o, nullptr) << datei << ": the creature went away";
        naechster = std::min(naechster, Abstand(o->GetPosition(), Spiel::ModusSpieler(AktuelleWelt(), 0)->GetPosition()));
    }
    EXPECT_LE(naechster, 2.0f) << datei << ": the creature from " << Ort(von) << " came no nearer than " << naechster
                               << " tiles to the player behind the wall in 60 s";
}

INSTANTIATE_TEST_SUITE_P(Level, DurchspielLevel, ::testing::ValuesIn(LevelDateien()), LevelName);

// --- the arcade and multiplayer modes on the shipped maps ---

class DurchspielModi : public Durchspiel
{
};

// Survival until the player dies: the score counts, the personal record and the board entry hold it, and the
// start page comes back.
TEST_F(DurchspielModi, ArcadeSurvivalBisZumTod)
{
    const auto karten = Spiel::ListeModusLevel("surv_");
    ASSERT_FALSE(karten.empty());
    const std::string karte = std::filesystem::path(karten.front()).stem().string();
    Spiel::ArcadeSurvivalModus& a = Starte<Spiel::ArcadeSurvivalModus>(karte);
    ASSERT_NE(a.Spieler1(), nullptr);
    // The player fights the waves for three minutes, then puts his gun away and walks into the creatures until they
    // overrun him (fighting, he holds the yard longer than a test runs).
    constexpr float kampf = 180.0f;
    Spielfigur figur;
    int32_t abschuesse = 0;
    float t = 0.0f;
    for (; t < 900.0f && a.laufend; t += float(gSchritt))
    {
        OnlineDienst::RunCallbacks();
        Frame(gSchritt, [&](Logik::SpielerEingabe& e) {
            Logik::SpielerObjekt* ich = a.Spieler1();
            if (!ich || !a.GetWelt())
                return;
            figur.feuert = t < kampf;
            std::optional<TVektor> ziel;
            if (!figur.feuert)
                for (Logik::MonsterObjekt* m : Feinde(*a.GetWelt()))
                    if (!ziel || Abstand(m->GetPosition(), ich->GetPosition()) < Abstand(*ziel, ich->GetPosition()))
                        ziel = m->GetPosition();
            figur.Steuere(*a.GetWelt(), *ich, e, ziel, nullptr, !figur.feuert);
            if (figur.feuert)
                abschuesse = a.GetWelt()->GetPunkteZaehler(0).abschuesse;
        });
    }
    ASSERT_FALSE(a.laufend) << "the player still lives after " << t << " s";
    EXPECT_GT(abschuesse, 0) << "he killed nothing in " << kampf << " s of fighting";
    const int32_t punkte = a.Punkte();
    EXPECT_GT(punkte, 0);
    EXPECT_EQ(Profil().GetUInt(a.RekordSchluessel(), 0), uint32_t(punkte));
    // The upload ends on its thread; a minute of pauses at least before the test gives up on it.
    for (int i = 0;
         i < 60000 && (!a.upload.valid() || a.upload.wait_for(std::chrono::seconds(0)) != std::future_status::ready);
         ++i)
    {
        OnlineFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const auto zeilen = OnlineDienst::Bestenlisten()->GetZeilen("arcade_" + karte);
    ASSERT_EQ(zeilen.size(), 1u) << "no board entry";
    EXPECT_EQ(zeilen[0].punkte, punkte);
    for (int i = 0; i < 1000 && Seiten("ArcadeStart") == 0; ++i)
        OnlineFrame();
    EXPECT_EQ(Seiten("ArcadeStart"), 1u);
}

// Deathmatch of two on the shipped map: two scripted players hunt each other along the world's paths, each
// through his own input record, until one reaches the kill limit.
TEST_F(DurchspielModi, DeathMatchBisZumKillLimit)
{
    Spiel::DeathMatchEinstellungen e;
    e.zufallsKarte = false;
    e.kartenIndex = 0;
    e.killLimit = 3;
    e.startWaffen = 1.0f;
    Spiel::DeathMatchModus& d = Starte<Spiel::DeathMatchModus>(e);
    ASSERT_NE(d.GetWelt(), nullptr);
    // Every death as the world reports it: whose it was and the player its cause counts for (-1 none). A rocket
    // may kill its own shooter, and a blast may arrive after its shooter died.
    std::vector<std::pair<int, int>> tode;
    auto verbindung = d.GetWelt()->signale.MonsterGestorben.connect([&](Logik::MonsterObjekt* tot,
                                                                        Logik::BasisObjekt* ursache) {
        if (auto* s = dynamic_cast<Logik::SpielerObjekt*>(tot))
            tode.push_back({int(s->GetSpielerIndex()), ursache ? ursache->GetPunkteZielSpieler() : -1});
    });
    Spielfigur figuren[2];
    float weg[2] = {0.0f, 0.0f};
    bool getroffen[2] = {false, false};
    std::optional<TVektor> zuletzt[2];
    float t = 0.0f;
    for (; t < 600.0f && !d.spielEnde; t += float(gSchritt))
        Frame(gSchritt, [&](Logik::SpielerEingabe&) {
            Logik::Welt* welt = d.GetWelt();
            for (int s = 0; s < 2; ++s)
            {
                Logik::SpielerEingabe& ein = Logik::gSpielerEingabe[s];
                Logik::SpielerObjekt* ich = Spiel::ModusSpieler(welt, s);
                Logik::SpielerObjekt* er = Spiel::ModusSpieler(welt, 1 - s);
                if (ich && er)
                    figuren[s].Steuere(*welt, *ich, ein, er->GetPosition(), er);
                else
                    ein.bewegung = {};
                if (ich && zuletzt[s])
                    weg[s] += std::min(Abstand(ich->GetPosition(), *zuletzt[s]), 1.0f);
                zuletzt[s] = ich ? std::optional<TVektor>(ich->GetPosition()) : std::nullopt;
                getroffen[s] = getroffen[s] || (ich && ich->GetGesundheit() < ich->GetMaxGesundheit());
            }
            if (getenv("DURCHSPIEL_SPUR") && int(t * 50) % 250 == 0)
                for (int s = 0; s < 2; ++s)
                    if (Logik::SpielerObjekt* ich = Spiel::ModusSpieler(welt, s))
                        std::printf("t %.0f player %d at %s health %.0f weapon %u rounds %u\n", double(t), s + 1,
                                    Ort(ich->GetPosition()).c_str(), double(ich->GetGesundheit()), ich->GetAktWaffe(),
                                    ich->GetWaffe(ich->GetAktWaffe())->Muni);
        });
    ASSERT_TRUE(d.spielEnde) << "no end after " << t << " s; kills " << d.kills[0] << ":" << d.kills[1] << "; "
                             << figuren[0].wegeOhneZiel + figuren[1].wegeOhneZiel
                             << " goals without a path, the last: " << figuren[0].letzterFehlweg << " / "
                             << figuren[1].letzterFehlweg;
    std::printf("[ Durchspiel ] deathmatch: %u:%u kills after %.0f s\n", d.kills[0], d.kills[1], double(t));
    verbindung.disconnect();
    EXPECT_EQ(std::max(d.kills[0], d.kills[1]), e.killLimit) << "the match did not end at its kill limit";
    // Only the two fight on this map: every death is one's doing, a kill of the other or his own blast.
    int selbst[2] = {0, 0}, getoetet[2] = {0, 0}, gestorben[2] = {0, 0};
    for (const auto& [tot, von] : tode)
    {
        ASSERT_TRUE(tot == 0 || tot == 1);
        EXPECT_TRUE(von == 0 || von == 1) << "player " << tot + 1 << " died of nobody's doing";
        ++gestorben[tot];
        if (von == tot)
            ++selbst[tot];
        else if (von == 0 || von == 1)
            ++getoetet[von];
    }
    for (int s = 0; s < 2; ++s)
    {
        EXPECT_EQ(d.tode[s], uint32_t(gestorben[s])) << "player " << s + 1;
        EXPECT_EQ(d.kills[s], uint32_t(getoetet[s])) << "player " << s + 1;
        EXPECT_EQ(d.tode[s], d.kills[1 - s] + uint32_t(selbst[s])) << "player " << s + 1;
    }
    for (int s = 0; s < 2; ++s)
    {
        EXPECT_GT(weg[s], 10.0f) << "player " << s + 1 << " hardly moved";
        EXPECT_TRUE(getroffen[s]) << "player " << s + 1 << " was never hit: the other never fought back";
        EXPECT_EQ(figuren[s].wegeOhneZiel, 0) << figuren[s].letzterFehlweg;
    }
    EXPECT_EQ(Seiten("DeathMatchErgebnis"), 1u);
}

// Co-op survival of two on the shipped map, each player steered through his own input record: both fight the
// waves for three minutes; then they let go of their controls, and once the waves have overrun both, both scores
// count, the ranking lists both and the start page follows. (Together they hold the yard longer than a test runs.)
TEST_F(DurchspielModi, CoopSurvivalBisZumEnde)
{
    Spiel::MultiSurvivalEinstellungen e;
    e.zufallsKarte = false;
    e.kartenIndex = 0;
    e.spielerAnzahl = 2;
    Spiel::MultiSurvivalModus& c = Starte<Spiel::MultiSurvivalModus>(e);
    ASSERT_NE(c.GetWelt(), nullptr);
    constexpr float kampf = 180.0f;
    Spielfigur figuren[2];
    int32_t abschuesse[2] = {0, 0};
    float t = 0.0f;
    for (; t < 900.0f && Seiten("CoopStart") == 0; t += float(gSchritt))
        Frame(gSchritt, [&](Logik::SpielerEingabe&) {
            for (int s = 0; s < 2; ++s)
            {
                Logik::SpielerEingabe& ein = Logik::gSpielerEingabe[s];
                Logik::SpielerObjekt* ich = Spiel::ModusSpieler(c.GetWelt(), s);
                if (ich && ich->GetGesundheit() > 0.0f && t < kampf)
                    figuren[s].Steuere(*c.GetWelt(), *ich, ein, std::nullopt);
                else
                    ein = Logik::SpielerEingabe{};
                if (t < kampf)
                    abschuesse[s] = c.GetWelt()->GetPunkteZaehler(s).abschuesse;
            }
        });
    ASSERT_EQ(Seiten("CoopStart"), 1u) << "no end after " << t << " s";
    std::printf("[ Durchspiel ] co-op: %d and %d kills in %.0f s of fighting; %u and %u points after %.0f s\n",
                abschuesse[0], abschuesse[1], double(kampf), c.GetPunkte(0), c.GetPunkte(1), double(t));
    EXPECT_FALSE(c.jemandLebt);
    for (int s = 0; s < 2; ++s)
    {
        EXPECT_GT(abschuesse[s], 0) << "player " << s + 1 << " killed nothing: he never fought";
        EXPECT_GT(c.GetPunkte(s), 0u);
    }
    EXPECT_EQ(c.ErgebnisZeilen().size(), 2u);
}
}
