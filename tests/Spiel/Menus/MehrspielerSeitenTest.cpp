// MehrspielerSeitenTest.cpp -- the multiplayer pages on their widget trees: the hub with its preview characters and
// lights, the deathmatch and co-op start pages with the values they read and write and the modes they start, and
// the two pause pages with their rankings and their ways back.
#include "Hud/WeltAnzeigeKomponente.h"
#include "Levelobjekte/LichtObjekt.h"
#include "LogMitschnitt.h"
#include "Menus/CoopPauseMenu.h"
#include "Menus/DeathMatchPauseMenu.h"
#include "Menus/DeathMatchStartMenu.h"
#include "Menus/FussballPauseMenu.h"
#include "Menus/FussballStartMenu.h"
#include "Menus/HauptMenu.h"
#include "Menus/KonfigMenu.h"
#include "Menus/MehrspielerStartMenu.h"
#include "Menus/MultiSurvivalStartMenu.h"
#include "Modi/MultiFussballModus.h"
#include "ModusSeitenTestHilfe.h"
#include "Spieler/SpielerFarbe.h"
#include "Sprache/Quarn_Lokalisierung.h"
#include "Steuerung.h"
#include "Tastennamen.h"
#include "TextFormat.h"

namespace
{
using Spiel::BasisMenu;
using Spiel::DeathMatchEinstellungen;
using Spiel::DeathMatchStartMenu;
using Spiel::MehrspielerStartMenu;
using Spiel::MultiSurvivalEinstellungen;
using Spiel::MultiSurvivalStartMenu;

// Fixture for the multiplayer pages: it adds access to the hub's preview world and to the running
// mode. Radius and Figur go straight through seite.vorschau, so a test has to know that the
// preview exists before it calls them; without a readable multitest.lvl the hub has none.
class MehrspielerSeiten : public ModusSeitenTest
{
protected:
    // Gives -1 when the world has no object of that name or the object is no light. A missing
    // light therefore can't pass for one that has been switched off, whose radius is 0.
    float Radius(MehrspielerStartMenu& seite, const char* name)
    {
        auto* licht = dynamic_cast<Logik::LichtObjekt*>(seite.vorschau->welt->FindeObjekt(name));
        return licht ? licht->radius : -1.0f;
    }
    // The index counts from 0, so Figur(seite, 3) is player 4. An empty slot gives null, because
    // dynamic_cast of a null pointer is null; the tests use this to check that a character is
    // gone.
    Logik::SpielerObjekt* Figur(MehrspielerStartMenu& seite, int i)
    {
        return dynamic_cast<Logik::SpielerObjekt*>(seite.vorschau->welt->spieler[size_t(i)]);
    }
    // Asks the owner anew on each call and gives null when no mode runs or the running one is of
    // another type. A pointer kept from an earlier call is stale once the owner has dropped that
    // mode.
    template <class M> M* Modus() { return dynamic_cast<M*>(besitzer->modus); }
    // A 30 x 12 football field with both sides, the ball's place, the goals at its ends and the middle strip.
    void SchreibeFussballFeld()
    {
        ModiTest::LevelPlan plan;
        plan.breite = 30;
        plan.spieler = {TVektor(5, 5, 0), TVektor(25, 5, 0)};
        // The corners of the left goal and the ends of the middle strip are given in falling order
        // on purpose: tor_l_a (2, 8) comes before tor_l_b (0, 4), and mitte_a has x = 17 while
        // mitte_b has 13. The right goal has its lower corner first. FussballStartetAufSeinemFeld
        // relies on this to show that the mode sorts the markers itself.
        plan.objekte = {{"spawn_l1", TVektor(5, 5, 0)}, {"spawn_r1", TVektor(25, 5, 0)},
                        {"sp_ball", TVektor(15, 6, 0)}, {"tor_l_a", TVektor(2, 8, 0)},
                        {"tor_l_b", TVektor(0, 4, 0)},  {"tor_r_a", TVektor(28, 4, 0)},
                        {"tor_r_b", TVektor(30, 8, 0)}, {"mitte_a", TVektor(17, 0, 0)},
                        {"mitte_b", TVektor(13, 12, 0)}};
        // Written under the name the start page itself uses, so that the page and the modes built
        // by hand in the pause tests load this same field.
        ModiTest::SchreibeLevel(levelOrdner.pfad / Spiel::FussballStartMenu::LevelDatei, plan);
    }
    static float Sekunden(TZeit t) { return t.Sekunden(); }
};

// --- the hub ---

TEST_F(MehrspielerSeiten, VorschauFigurenUndLichterJeSpielerzahl)
{
    // The level has to be on disk before the hub opens, since its preview is loaded from there.
    SchreibeMultitest();
    Zeige(new Spiel::HauptMenu());
    Frame();
    Oben<Spiel::HauptMenu>()->Mehrspieler();
    // A change of page takes time; the new page is on top after the wait, not right after the
    // call.
    Warte(1.0f);
    auto* seite = Oben<MehrspielerStartMenu>();
    ASSERT_TRUE(seite);
    ASSERT_TRUE(seite->vorschau);
    EXPECT_EQ(Beschriftungen(*seite),
              (std::vector<std::string>{T("TXT_MEHRSPIELER_SPIELERZAHL_ZWEI"), T("TXT_MEHRSPIELER_SPIELERZAHL_DREI"),
                                        T("TXT_MEHRSPIELER_SPIELERZAHL_VIER"), T("TXT_MEHRSPIELER_MODUS_DEATHMATCH"),
                                        T("TXT_MEHRSPIELER_MODUS_SURVIVAL"), T("TXT_MEHRSPIELER_MODUS_FUSSBALL"),
                                        T("TXT_MENU_OPTIONEN"), T("TXT_MENU_ZURUECK")}));
    EXPECT_EQ(seite->beschreibung->text, T("TXT_MEHRSPIELER_TEXT_DEATHMATCH"));
    // The argument picks the text by the mode buttons' order, with the options after them: 2 is
    // football, 3 the options.
    seite->ZeigeBeschreibung(2, true);
    EXPECT_EQ(seite->beschreibung->text, T("TXT_MEHRSPIELER_TEXT_FUSSBALL"));
    seite->ZeigeBeschreibung(3, true);
    EXPECT_EQ(seite->beschreibung->text, T("TXT_MEHRSPIELER_TEXT_OPTIONEN"));

    // Two players: characters 1 and 2 at their places, player 1 only aims; lights 3 and 4 as the level has them.
    EXPECT_EQ(seite->spielerAnzahl, 2u);
    // The controls have to follow the number chosen on the page, so it is checked in both places,
    // here and after each later change.
    EXPECT_EQ(Spiel::gSteuerung.GetSpielerAnzahl(), 2);
    ASSERT_TRUE(Figur(*seite, 0) && Figur(*seite, 1));
    EXPECT_FALSE(Figur(*seite, 2) || Figur(*seite, 3));
    EXPECT_EQ(Figur(*seite, 0)->GetPosition(), TVektor(2.3f, 2.3f, 0.0f));
    EXPECT_EQ(Figur(*seite, 1)->GetPosition(), TVektor(7.7f, 2.3f, 0.0f));
    EXPECT_EQ(Figur(*seite, 0)->GetModus(), uint32_t(Logik::Aktion_Drehen));
    EXPECT_EQ(Figur(*seite, 1)->GetModus(), uint32_t(Logik::Aktion_Alles));
    EXPECT_TRUE(Figur(*seite, 1)->MitSpielerFarbe);
    EXPECT_EQ(Figur(*seite, 1)->GetAktWaffe(), 0u);
    EXPECT_TRUE(Figur(*seite, 1)->GetWaffe(0)->Vorhanden);
    EXPECT_EQ(Radius(*seite, "l1"), 6.0f);
    EXPECT_EQ(Radius(*seite, "l2"), 6.0f);
    // Place 3 has not been used yet, so its light keeps the level's own radius of 3. Once a
    // character has stood there and left, the light goes to 0 instead, as the check after the
    // switch from four to two shows.
    EXPECT_EQ(Radius(*seite, "l3"), 3.0f);

    // Four, then two: characters 3 and 4 go and their lights go dark; four again brings them back at the start.
    FindeKnopf(*seite, T("TXT_MEHRSPIELER_SPIELERZAHL_VIER"))->klickSignal();
    ASSERT_TRUE(Figur(*seite, 3));
    EXPECT_EQ(Figur(*seite, 3)->GetPosition(), TVektor(7.7f, 7.7f, 0.0f));
    EXPECT_EQ(Radius(*seite, "l4"), 6.0f);
    // Moves character 3 off its place to tell the two cases apart: choosing four again while four
    // are there must leave it at (5, 5), but going down to two and up to three must create it anew
    // at (2.3, 7.7).
    Figur(*seite, 2)->SetPosition(TVektor(5.0f, 5.0f, 0.0f));
    seite->SetSpielerAnzahl(4);
    EXPECT_EQ(Figur(*seite, 2)->GetPosition(), TVektor(5.0f, 5.0f, 0.0f));
    seite->SetSpielerAnzahl(2);
    EXPECT_FALSE(Figur(*seite, 2) || Figur(*seite, 3));
    EXPECT_EQ(Radius(*seite, "l3"), 0.0f);
    EXPECT_EQ(Radius(*seite, "l4"), 0.0f);
    EXPECT_EQ(Spiel::gSteuerung.GetSpielerAnzahl(), 2);
    seite->SetSpielerAnzahl(3);
    ASSERT_TRUE(Figur(*seite, 2));
    EXPECT_EQ(Figur(*seite, 2)->GetPosition(), TVektor(2.3f, 7.7f, 0.0f));
    EXPECT_EQ(Radius(*seite, "l3"), 6.0f);
    // The world runs with its characters.
    Warte(0.5f);
    EXPECT_TRUE(Figur(*seite, 2));
}

TEST_F(MehrspielerSeiten, KnoepfeFuehrenZuDenModusSeiten)
{
    SchreibeMultitest();
    // For each button the number of players the controls must have once the next page stands. The
    // hub is set to three before the click, so 3 means the choice was carried over, while the
    // options page and the way back set their own number.
    const struct
    {
        const char* knopf;
        int spielerDanach;
    } faelle[] = {{"TXT_MEHRSPIELER_MODUS_DEATHMATCH", 3},
                  {"TXT_MEHRSPIELER_MODUS_SURVIVAL", 3},
                  {"TXT_MEHRSPIELER_MODUS_FUSSBALL", 3},
                  // The options page edits all four players' controls.
                  {"TXT_MENU_OPTIONEN", 4},
                  {"TXT_MENU_ZURUECK", 1}};
    for (const auto& f : faelle)
    {
        Zeige(new MehrspielerStartMenu());
        auto* seite = Oben<MehrspielerStartMenu>();
        // Three differs from the hub's default of two, so a page that got the default instead of
        // the choice would be noticed.
        seite->SetSpielerAnzahl(3);
        FindeKnopf(*seite, T(f.knopf))->klickSignal();
        Warte(1.0f);
        EXPECT_EQ(Spiel::gSteuerung.GetSpielerAnzahl(), f.spielerDanach) << f.knopf;
        // One page means that the hub has closed itself and its successor stands alone.
        ASSERT_EQ(Seiten().size(), 1u) << f.knopf;
        // The type of the page on top picks the checks. If it is neither a start page nor the
        // options page it has to be the main menu, and the failure then names the button.
        if (auto* dm = Oben<DeathMatchStartMenu>())
        {
            EXPECT_EQ(dm->einstellungen.spielerAnzahl, 3u);
            EXPECT_TRUE(dm->einstellungen.zufallsKarte);
        }
        else if (auto* coop = Oben<MultiSurvivalStartMenu>())
        {
            EXPECT_EQ(coop->einstellungen.spielerAnzahl, 3u);
            EXPECT_TRUE(coop->einstellungen.zufallsKarte);
            // A random map goes together with index -1, the same pair that the start page reads
            // from its first option.
            EXPECT_EQ(coop->einstellungen.kartenIndex, -1);
        }
        else if (auto* fussball = Oben<Spiel::FussballStartMenu>())
        {
            EXPECT_EQ(fussball->einstellungen.spielerAnzahl, 3u);
            EXPECT_EQ(fussball->einstellungen.levelDatei, "fussball.lvl");
        }
        else if (auto* konfig = Oben<Spiel::KonfigMenu>())
            EXPECT_EQ(konfig->rueckkehr, Spiel::KonfigMenu::Mehrspieler);
        else
            EXPECT_TRUE(Oben<Spiel::HauptMenu>()) << f.knopf;
        // Takes the opened page away again; otherwise the next round would not find a single page
        // after its click.
        RaeumeAuf();
    }
}

// The co-op mode goes by one name in each language: its button on the hub, the hub's description of it and the
// title of the page the button opens (German once mixed "Überleben" with "Survival").
TEST_F(MehrspielerSeiten, CoopHeisstUeberallWieSeinKnopf)
{
    SchreibeMultitest();
    int geprueft = 0;
    for (const int sprache : {0, 1})
    {
        SCOPED_TRACE(sprache);
        // The language has to change before the page is built, so that the page's texts and the
        // ones looked up with T come from the same language.
        Quarn_Lokalisierung::Wechsle(sprache);
        Zeige(new MehrspielerStartMenu());
        auto* hub = Oben<MehrspielerStartMenu>();
        ASSERT_NE(hub, nullptr);
        Gui::Button* knopf = FindeKnopf(*hub, T("TXT_MEHRSPIELER_MODUS_SURVIVAL"));
        ASSERT_NE(knopf, nullptr);
        // A copy, not a reference: the button goes away with the hub, but its name is still needed
        // for the title of the next page.
        const std::string name = knopf->beschriftung;
        ASSERT_FALSE(name.empty());
        // Giving the button the focus brings up its description on the hub. The text has to open
        // with the button's name and a colon, so a description left from another button would not
        // match.
        knopf->Fokussiere();
        EXPECT_TRUE(hub->beschreibung->text.starts_with(name + ":")) << hub->beschreibung->text;
        knopf->klickSignal();
        Warte(1.0f);
        auto* coop = Oben<MultiSurvivalStartMenu>();
        ASSERT_NE(coop, nullptr);
        // The title is the first text in the page's tree. Comparing with the name plus a space
        // makes sure that the name ends there and is not just the start of a longer word.
        const std::vector<Gui::Text*> texte = Finde<Gui::Text>(*coop);
        ASSERT_FALSE(texte.empty());
        EXPECT_TRUE(texte.front()->text.starts_with(name + " ")) << texte.front()->text;
        RaeumeAuf();
        ++geprueft;
    }
    // Shows that both languages went through all the checks.
    EXPECT_EQ(geprueft, 2);
}

// The football page presets its limits from the record, snapping down, and starts the mode with the chosen ones on
// its field; the goals and the middle strip come from the field's markers.
TEST_F(MehrspielerSeiten, FussballStartetAufSeinemFeld)
{
    SchreibeFussballFeld();
    // A limit between two options takes the lower one: 299.5 s stays on option 3 instead of being
    // rounded up to option 4, and 4 goals fall back to option 2, while 5 goals meet option 3
    // exactly. A value beyond the largest, such as 1000 s, ends on option 4, and zero stands on
    // option 0 in both lists.
    const struct
    {
        float sekunden;
        uint32_t tore;
        unsigned zeitOption, torOption;
    } vorgaben[] = {{0.0f, 5, 0, 3}, {299.5f, 4, 3, 2}, {1000.0f, 0, 4, 0}};
    for (const auto& v : vorgaben)
    {
        Spiel::FussballEinstellungen e;
        e.spielZeit = TZeit::AusSekunden(v.sekunden);
        e.torLimit = v.tore;
        Zeige(new Spiel::FussballStartMenu(e));
        auto* seite = Oben<Spiel::FussballStartMenu>();
        EXPECT_EQ(seite->spielzeitAuswahl->GetAuswahl(), v.zeitOption) << v.sekunden;
        EXPECT_EQ(seite->torAuswahl->GetAuswahl(), v.torOption) << v.tore;
        RaeumeAuf();
    }
    // A fresh record for the start itself; the limits are now chosen on the widgets, so that the
    // way from the page back into the record is tested as well.
    Spiel::FussballEinstellungen e;
    e.spielerAnzahl = 2;
    Zeige(new Spiel::FussballStartMenu(e));
    auto* seite = Oben<Spiel::FussballStartMenu>();
    ASSERT_EQ(seite->torAuswahl->optionen.size(), 5u);
    // The text keys count from 1 and the options from 0, so option 1 carries the key ending in 2.
    EXPECT_EQ(seite->torAuswahl->optionen[1].text, T("TXT_FUSSBALLSTART_TORLIMIT_2"));
    EXPECT_EQ(seite->spielzeitAuswahl->optionen[2].text, T("TXT_DEATHMATCHSTART_RUNDENDAUER_3"));
    // Option 1 stands for one goal and option 2 for 120 seconds, as the mode's settings have to
    // show below.
    seite->torAuswahl->SetAuswahl(1);
    seite->spielzeitAuswahl->SetAuswahl(2);
    seite->Starte();
    Warte(1.0f);
    auto* modus = Modus<Spiel::MultiFussballModus>();
    ASSERT_TRUE(modus);
    ASSERT_TRUE(modus->GetWelt());
    const Spiel::FussballEinstellungen& m = modus->einstellungen;
    EXPECT_EQ(m.levelDatei, "fussball.lvl");
    EXPECT_EQ(m.spielerAnzahl, 2u);
    EXPECT_EQ(m.torLimit, 1u);
    EXPECT_FLOAT_EQ(Sekunden(m.spielZeit), 120.0f);
    // The strip's markers lie at x = 17 and x = 13; the mode must hold the smaller one as the
    // start and the larger one as the end, whatever their order in the level.
    EXPECT_FLOAT_EQ(m.mitteVon, 13.0f);
    EXPECT_FLOAT_EQ(m.mitteBis, 17.0f);
    // Index 0 is the left goal and 1 the right one. The markers (2, 8) and (0, 4) of the left goal
    // have to come out as the lower corner (0, 4) and the upper corner (2, 8).
    EXPECT_EQ(m.torUnten[0], TVektor(0, 4, 0));
    EXPECT_EQ(m.torOben[0], TVektor(2, 8, 0));
    EXPECT_EQ(m.torUnten[1], TVektor(28, 4, 0));
    EXPECT_EQ(m.torOben[1], TVektor(30, 8, 0));
}

// A missing preview must not stop the page from working: the number of players still reaches the
// controls and the next page.
TEST_F(MehrspielerSeiten, OhneTestlevelBleibtDieSeiteOhneVorschau)
{
    // Set up before the first page opens, because the message is written while the page tries to
    // load its preview.
    LogMitschnitt log;
    for (const char* inhalt : {"", "LEVL kaputt"})
    {
        // The empty entry writes no file, so the first round runs without the level and the second
        // with one that can't be read.
        if (*inhalt)
            SchreibeTestDatei(levelOrdner.pfad / "multitest.lvl", inhalt);
        Zeige(new MehrspielerStartMenu());
        auto* seite = Oben<MehrspielerStartMenu>();
        ASSERT_TRUE(seite);
        EXPECT_FALSE(seite->vorschau);
        // Four is not the default, so the number found on the deathmatch page must come from this
        // call, even though there is no preview world to put characters into.
        seite->SetSpielerAnzahl(4);
        EXPECT_EQ(Spiel::gSteuerung.GetSpielerAnzahl(), 4);
        seite->OeffneDeathMatch();
        Warte(1.0f);
        EXPECT_EQ(Oben<DeathMatchStartMenu>()->einstellungen.spielerAnzahl, 4u);
        RaeumeAuf();
    }
    EXPECT_TRUE(log.Enthaelt("!Spiel::MehrspielerStartMenu: keine Vorschau"));
}

// --- deathmatch start ---

TEST_F(MehrspielerSeiten, DeathMatchVorgabenUndEinrasten)
{
    for (const char* k : {"dm_a.lvl", "dm_b.lvl", "dm_c.lvl"})
        SchreibeKarte(k);
    // The file names in the order of the map list. The option's text is compared through this list
    // further down, so the test needs no order of its own.
    const std::vector<std::string> karten = Karten("dm_");
    DeathMatchEinstellungen standard;
    // Builds a record with the default values and lets the given function change it by reference,
    // so that each case below names just what differs from the defaults.
    auto mit = [](auto aendere) {
        DeathMatchEinstellungen e;
        aendere(e);
        return e;
    };
    // The four numbers are the expected options for round time, map, kill limit and protection
    // time. Map option 0 is the random map, so map index i stands on option i + 1: index 1 gives
    // 2, index 9 is held at the last of three maps and gives 3, and -5 falls back to random.
    // Limits snap down: 90 s gives option 1, which is 60 s, 7 kills give option 2, and 1000 kills
    // end on the last option, 4.
    const struct
    {
        const char* fall;
        DeathMatchEinstellungen e;
        unsigned runde, karte, kills, schutz;
    } faelle[] = {
        {"vorgaben", standard, 0, 0, 3, 0},
        {"90 s", mit([](auto& e) { e.spielZeit = TZeit::AusSekunden(90.0f); }), 1, 0, 3, 0},
        {"599.5 s", mit([](auto& e) { e.spielZeit = TZeit::AusSekunden(599.5f); }), 4, 0, 3, 0},
        {"7 kills", mit([](auto& e) { e.killLimit = 7; }), 0, 0, 2, 0},
        {"1000 kills", mit([](auto& e) { e.killLimit = 1000; }), 0, 0, 4, 0},
        {"2.5 s schutz", mit([](auto& e) { e.schutzZeit = TZeit::AusSekunden(2.5f); }), 0, 0, 3, 2},
        {"karte 1", mit([](auto& e) { e.zufallsKarte = false, e.kartenIndex = 1; }), 0, 2, 3, 0},
        {"karte 9", mit([](auto& e) { e.zufallsKarte = false, e.kartenIndex = 9; }), 0, 3, 3, 0},
        {"karte -5", mit([](auto& e) { e.zufallsKarte = false, e.kartenIndex = -5; }), 0, 0, 3, 0},
    };
    for (const auto& f : faelle)
    {
        Zeige(new DeathMatchStartMenu(f.e));
        auto* seite = Oben<DeathMatchStartMenu>();
        EXPECT_EQ(seite->rundenAuswahl->GetAuswahl(), f.runde) << f.fall;
        EXPECT_EQ(seite->kartenAuswahl->GetAuswahl(), f.karte) << f.fall;
        EXPECT_EQ(seite->killAuswahl->GetAuswahl(), f.kills) << f.fall;
        EXPECT_EQ(seite->schutzAuswahl->GetAuswahl(), f.schutz) << f.fall;
        // No case touches the starting weapons or the light, so their defaults have to come
        // through unchanged each time.
        EXPECT_EQ(seite->startWaffenSchieber->GetWert(), 0.5f) << f.fall;
        EXPECT_FALSE(seite->lichtCheckbox->GetWert()) << f.fall;
        RaeumeAuf();
    }

    // The page's widgets and texts.
    Zeige(new DeathMatchStartMenu(standard));
    auto* seite = Oben<DeathMatchStartMenu>();
    // Three maps and the random one in front of them.
    ASSERT_EQ(seite->kartenAuswahl->optionen.size(), 4u);
    EXPECT_EQ(seite->kartenAuswahl->optionen[0].text, T("TXT_DEATHMATCHSTART_KARTE_ZUFALL"));
    // A map's text key is its file name without the four characters of ".lvl". Option 2 belongs to
    // karten[1], because the random map takes option 0.
    EXPECT_EQ(seite->kartenAuswahl->optionen[2].text, T(karten[1].substr(0, karten[1].size() - 4)));
    EXPECT_EQ(seite->rundenAuswahl->optionen[4].text, T("TXT_DEATHMATCHSTART_RUNDENDAUER_5"));
    EXPECT_EQ(seite->killAuswahl->optionen[1].text, T("TXT_DEATHMATCHSTART_MAXKILLS_2"));
    EXPECT_EQ(Beschriftungen(*seite), (std::vector<std::string>{T("TXT_MENU_START"), T("TXT_MENU_ZURUECK")}));
    EXPECT_EQ(Ober().fokusElement, seite->startKnopf);
    // Every row of settings starts at the same place, the light's box as the other rows' labels.
    Frame();
    // Counts the labels found. Without it a label whose text had changed would simply be skipped,
    // and its position would go unchecked.
    int zeilen = 0;
    for (Gui::Text* t : Finde<Gui::Text>(*seite))
        for (const char* k : {"TXT_DEATHMATCHSTART_RUNDENDAUER", "TXT_DEATHMATCHSTART_KARTE",
                              "TXT_DEATHMATCHSTART_MAXKILLS", "TXT_DEATCHMATCHSTART_STARTWAFFEN",
                              "TXT_DEATCHMATCHSTART_NACHSCHUB", "TXT_DEATCHMATCHSTART_RESPAWNSCHUTZ"})
            if (t->text == T(k))
            {
                // Half a unit of tolerance takes up rounding in the layout.
                EXPECT_NEAR(t->GetAbsolutePosition().x, seite->lichtCheckbox->GetAbsolutePosition().x, 0.5f) << k;
                ++zeilen;
            }
    EXPECT_EQ(zeilen, 6);
    // A value between two options snaps down and is stored as the option's.
    const DeathMatchEinstellungen gelesen = seite->LiesEinstellungen();
    // The record is read back from the options: kill option 3 is 10 kills, round option 0 is zero
    // ticks, and the first map option gives the random flag together with index -1.
    EXPECT_EQ(gelesen.killLimit, 10u);
    EXPECT_EQ(gelesen.spielZeit.ticks, 0);
    EXPECT_TRUE(gelesen.zufallsKarte);
    EXPECT_EQ(gelesen.kartenIndex, -1);
}

// Follows the values from the widgets through Starte into the running mode. Each is set to
// something other than its default, except the number of players and the round time, which come in
// with the record.
TEST_F(MehrspielerSeiten, DeathMatchStartetMitDenGewaehltenWerten)
{
    for (const char* k : {"dm_a.lvl", "dm_b.lvl"})
        SchreibeKarte(k);
    DeathMatchEinstellungen e;
    e.spielerAnzahl = 3;
    // Not touched on the page: 90 s lands on the one-minute option when the page opens, and the
    // mode therefore gets 60 s.
    e.spielZeit = TZeit::AusSekunden(90.0f);
    Zeige(new DeathMatchStartMenu(e));
    auto* seite = Oben<DeathMatchStartMenu>();
    // Map option 2 is the second of the two maps, so the mode must get kartenIndex 1 and load the
    // level with index 1.
    seite->kartenAuswahl->SetAuswahl(2);
    seite->killAuswahl->SetAuswahl(4);
    seite->schutzAuswahl->SetAuswahl(1);
    // 0.25 and 0 have exact float values, which is why the checks on the mode can compare them
    // with EXPECT_EQ.
    seite->startWaffenSchieber->SetWert(0.25f);
    seite->nachschubSchieber->SetWert(0.0f);
    seite->lichtCheckbox->SetWert(true);
    seite->Starte();
    // Starte only sets the start in motion; the mode is created while the wait runs. The page must
    // not have put one in place yet.
    EXPECT_FALSE(besitzer->modus);
    Warte(1.0f);
    auto* modus = Modus<Spiel::DeathMatchModus>();
    ASSERT_TRUE(modus);
    const DeathMatchEinstellungen& m = modus->einstellungen;
    EXPECT_FALSE(m.zufallsKarte);
    EXPECT_EQ(m.kartenIndex, 1);
    EXPECT_EQ(modus->levelIndex, 1u);
    EXPECT_EQ(m.spielerAnzahl, 3u);
    EXPECT_FLOAT_EQ(Sekunden(m.spielZeit), 60.0f);
    EXPECT_EQ(m.killLimit, 30u);
    EXPECT_FLOAT_EQ(Sekunden(m.schutzZeit), 1.0f);
    EXPECT_EQ(m.startWaffen, 0.25f);
    EXPECT_EQ(m.nachschub, 0.0f);
    EXPECT_TRUE(m.spielerLicht);
    ASSERT_TRUE(modus->GetWelt());
}

TEST_F(MehrspielerSeiten, OhneKartenKeinStart)
{
    // A co-op map alone must not count for deathmatch, since the two kinds are told apart by the
    // start of the file name. The list then holds just its random option.
    SchreibeKarte("surv_nur.lvl");
    Zeige(new DeathMatchStartMenu(DeathMatchEinstellungen{}));
    auto* dm = Oben<DeathMatchStartMenu>();
    EXPECT_EQ(dm->kartenAuswahl->optionen.size(), 1u);
    EXPECT_FALSE(dm->startKnopf->IstAktiv());
    // Called directly, past the disabled button, to show that Starte itself refuses to begin when
    // there is no map.
    dm->Starte();
    EXPECT_FALSE(dm->starten);
    RaeumeAuf();
    // With the co-op map gone the folder holds no map for the second page either, which has to
    // behave in the same way.
    for (const char* k : {"surv_nur.lvl"})
        std::filesystem::remove(levelOrdner.pfad / k);
    Zeige(new MultiSurvivalStartMenu(MultiSurvivalEinstellungen{}));
    auto* coop = Oben<MultiSurvivalStartMenu>();
    EXPECT_FALSE(coop->startKnopf->IstAktiv());
    coop->Starte();
    EXPECT_FALSE(coop->starten);
    RaeumeAuf();
    EXPECT_FALSE(besitzer->modus);
    // Back goes to the hub, with two players again.
    Zeige(new DeathMatchStartMenu(DeathMatchEinstellungen{}));
    // Escape takes the same way as the back button. The hub opens with its own default of two
    // players, not with a number from the page that was left.
    Tippe(Orvix::Taste::Escape);
    Warte(1.0f);
    ASSERT_TRUE(Oben<MehrspielerStartMenu>());
    EXPECT_EQ(Oben<MehrspielerStartMenu>()->spielerAnzahl, 2u);
}

TEST_F(MehrspielerSeiten, UnspielbareKarteFuehrtZurStartseiteZurueck)
{
    LogMitschnitt log;
    // A deathmatch map without "spawn" objects, a co-op map that cannot be read, no football field.
    ModiTest::SchreibeLevel(levelOrdner.pfad / "dm_leer.lvl", ModiTest::LevelPlan{});
    SchreibeTestDatei(levelOrdner.pfad / "surv_kaputt.lvl", "LEVL kaputt");
    // Each entry builds a fresh start page and can tell whether a page is of that same type. The
    // pages differ in type and record, so the loop works on them as BasisMenu.
    const struct
    {
        std::function<BasisMenu*()> mache;
        std::function<bool(BasisMenu*)> gleich;
    } seiten[] = {{[] { return new DeathMatchStartMenu(DeathMatchEinstellungen{}); },
                   [](BasisMenu* s) { return dynamic_cast<DeathMatchStartMenu*>(s) != nullptr; }},
                  {[] { return new MultiSurvivalStartMenu(MultiSurvivalEinstellungen{}); },
                   [](BasisMenu* s) { return dynamic_cast<MultiSurvivalStartMenu*>(s) != nullptr; }},
                  // No football field in the data folder.
                  {[] { return new Spiel::FussballStartMenu(Spiel::FussballEinstellungen{}); },
                   [](BasisMenu* s) { return dynamic_cast<Spiel::FussballStartMenu*>(s) != nullptr; }}};
    for (const auto& seite : seiten)
    {
        Zeige(seite.mache());
        // The start button has the same label on all three pages, so one search does for them all.
        // It can be clicked although the maps are unplayable, because a map file is there and its
        // content is not looked at until the start.
        FindeKnopf(*Oberste(), T("TXT_MENU_START"))->klickSignal();
        Warte(1.0f);
        // After the failed start there must be neither a mode nor a second page, just the start
        // page of the same kind.
        EXPECT_FALSE(besitzer->modus);
        ASSERT_EQ(Seiten().size(), 1u);
        EXPECT_TRUE(seite.gleich(Oberste()));
        RaeumeAuf();
    }
    // The deathmatch result page's other map is the one without "spawn" objects: the start page again, not a game
    // without a world.
    SchreibeKarte("dm_a.lvl");
    DeathMatchEinstellungen e;
    e.zufallsKarte = false;
    // Index 0 has to be the playable map, which the check for a world confirms. The folder's only
    // other deathmatch map is dm_leer.lvl, so the button for another map must run into it.
    e.kartenIndex = 0;
    besitzer->SetzeModus(new Spiel::DeathMatchModus(e));
    ASSERT_TRUE(Modus<Spiel::DeathMatchModus>()->GetWelt());
    Zeige(new Spiel::DeathMatchPauseMenu(Modus<Spiel::DeathMatchModus>(), true));
    FindeKnopf(*Oberste(), T("TXT_DEATHMATCHPAUSE_ANDEREKARTE"))->klickSignal();
    Warte(1.0f);
    EXPECT_FALSE(besitzer->modus);
    EXPECT_TRUE(Oben<DeathMatchStartMenu>());
    EXPECT_TRUE(log.Enthaelt("keine Objekte \"spawn\""));
    EXPECT_TRUE(log.Enthaelt("!Spiel::BasisMenu::StarteModus(): das Spiel startet nicht"));
}

// --- co-op start ---

TEST_F(MehrspielerSeiten, CoopKarteVorgabeUndStart)
{
    for (const char* k : {"surv_a.lvl", "surv_b.lvl"})
        SchreibeKarte(k);
    // The random flag wins over an index: true with map 1 still gives option 0. Otherwise map i is
    // option i + 1, and index 5 with two maps is held at the last one, option 2.
    const struct
    {
        bool zufall;
        int32_t karte;
        unsigned option;
    } faelle[] = {{true, -1, 0}, {true, 1, 0}, {false, 0, 1}, {false, 1, 2}, {false, 5, 2}};
    for (const auto& f : faelle)
    {
        // Stands for the game from which the player returns to the start page; the page has to end
        // it before it starts its own.
        besitzer->SetzeModus(new LeererModus());
        Zeige(new MultiSurvivalStartMenu(MultiSurvivalEinstellungen{f.zufall, f.karte, 3}));
        auto* seite = Oben<MultiSurvivalStartMenu>();
        EXPECT_EQ(seite->kartenAuswahl->GetAuswahl(), f.option);
        // The game it came from ends a moment later.
        Frame();
        EXPECT_FALSE(besitzer->modus);
        seite->Starte();
        Warte(1.0f);
        auto* modus = Modus<Spiel::MultiSurvivalModus>();
        ASSERT_TRUE(modus);
        // Turns the option back into settings: option 0 must be random with index -1, option 2 the
        // map with index 1. For the case with index 5 this shows that the corrected map is
        // started, not the number that was passed in.
        EXPECT_EQ(modus->einstellungen.zufallsKarte, f.option == 0);
        EXPECT_EQ(modus->einstellungen.kartenIndex, int32_t(f.option) - 1);
        EXPECT_EQ(modus->einstellungen.spielerAnzahl, 3u);
        EXPECT_TRUE(modus->GetWelt());
        besitzer->SetzeModus(nullptr);
    }
}

// --- pause pages ---

TEST_F(MehrspielerSeiten, CoopPauseRanglisteUndWege)
{
    SchreibeKarte("surv_a.lvl");
    besitzer->SetzeModus(new Spiel::MultiSurvivalModus(MultiSurvivalEinstellungen{false, 0, 3}));
    auto* modus = Modus<Spiel::MultiSurvivalModus>();
    ASSERT_TRUE(modus && modus->GetWelt());
    // Two players with equal points, to settle the order of a tie.
    const int32_t punkte[] = {1200, 3400, 3400};
    // AddPunkte adds to the counter, so it is given the difference from the present count. That
    // way each player ends on exactly the number in the table, whatever he started with.
    for (int i = 0; i < 3; ++i)
        modus->GetWelt()->punkteZaehler[size_t(i)].AddPunkte(punkte[i] - modus->GetPunkte(i), false);
    modus->SetAktiv(true);
    modus->SetPausiert(true);
    // The pause page is opened by the mode itself and is on top after the next frame.
    Frame();
    auto* pause = Oben<Spiel::CoopPauseMenu>();
    ASSERT_TRUE(pause);
    const std::vector<Gui::Text*> zeilen = Finde<Gui::Text>(*pause);
    // Players by index: the two with 3400 points come first, the lower index ahead, and the one
    // with 1200 comes last.
    const int reihenfolge[] = {1, 2, 0};
    ASSERT_GE(zeilen.size(), 3u);
    for (size_t k = 0; k < 3; ++k)
    {
        const int s = reihenfolge[k];
        // The text counts ranks and players from 1: for k = 0 and s = 1 it names rank 1, player 2
        // and 3400 points.
        EXPECT_EQ(zeilen[k]->text, Spiel::FormatiereUebersetzt("TXT_MULTI_SURVIVAL_ERGEBNIS", k + 1, s + 1, punkte[s]));
        // The default colour is given back when the widget has none of its own, so a line without
        // its player's colour would be noticed as long as that colour isn't the default.
        EXPECT_EQ(zeilen[k]->thema.Get<TAlphaFarbe>("text.farbe", TAlphaFarbe()), Logik::SpielerFarbe(s));
    }
    EXPECT_EQ(Beschriftungen(*pause),
              (std::vector<std::string>{T("TXT_MENU_WEITER"), T("TXT_MENU_ZURUECKZUMHAUPTMENU")}));
    // Escape ends the pause at once, but the page takes a moment to close. The wait lets it go
    // before the mode is paused a second time.
    Tippe(Orvix::Taste::Escape);
    EXPECT_FALSE(modus->pausiert);
    Warte(1.0f);

    modus->SetPausiert(true);
    Frame();
    Oben<Spiel::CoopPauseMenu>()->ZurueckZumStart();
    // The mode is gone at once; its settings preset the start page.
    EXPECT_FALSE(besitzer->modus);
    Warte(1.0f);
    auto* start = Oben<MultiSurvivalStartMenu>();
    ASSERT_TRUE(start);
    // The mode ran on map index 0, which is option 1, behind the random map.
    EXPECT_EQ(start->kartenAuswahl->GetAuswahl(), 1u);
    EXPECT_EQ(start->einstellungen.spielerAnzahl, 3u);
}

TEST_F(MehrspielerSeiten, DeathMatchPauseRanglisteNochmalAndereKarteUndStart)
{
    for (const char* k : {"dm_a.lvl", "dm_b.lvl"})
        SchreibeKarte(k);
    DeathMatchEinstellungen e;
    e.zufallsKarte = false;
    e.kartenIndex = 1;
    e.spielerAnzahl = 3;
    besitzer->SetzeModus(new Spiel::DeathMatchModus(e));
    auto* modus = Modus<Spiel::DeathMatchModus>();
    ASSERT_TRUE(modus && modus->GetWelt());
    // Players 2 and 3 both have 5 kills, so their deaths decide: 2 beat 4, and index 2 comes
    // first. The fourth entry belongs to no player in a match of three and must not appear in the
    // ranking.
    modus->kills = {1, 5, 5, 0};
    modus->tode = {1, 4, 2, 0};
    const auto plaetze = Spiel::DeathMatchPauseMenu::Rangfolge(*modus);
    ASSERT_EQ(plaetze.size(), 3u);
    EXPECT_EQ(plaetze[0].spieler, 2);
    EXPECT_EQ(plaetze[1].spieler, 1);
    EXPECT_EQ(plaetze[2].spieler, 0);

    // A match that is over: play again instead of continue, and Escape does nothing.
    const struct
    {
        bool vorbei;
        const char* erster;
    } faelle[] = {{false, "TXT_MENU_WEITER"}, {true, "TXT_DEATHMATCHPAUSE_NOCHMAL"}};
    for (const auto& f : faelle)
    {
        // Whether the match is over is told to the page by this argument, so the same running mode
        // serves for both cases.
        Zeige(new Spiel::DeathMatchPauseMenu(modus, f.vorbei));
        auto* pause = Oben<Spiel::DeathMatchPauseMenu>();
        EXPECT_EQ(Beschriftungen(*pause), (std::vector<std::string>{T(f.erster), T("TXT_DEATHMATCHPAUSE_ANDEREKARTE"),
                                                                    T("TXT_DEATHMATCHPAUSE_STARTSEITE")}));
        // The button that leads to the deathmatch start page says so; one kill or death is singular.
        EXPECT_EQ(T("TXT_DEATHMATCHPAUSE_STARTSEITE"), "Deathmatch menu");
        const std::vector<Gui::Text*> zeilen = Finde<Gui::Text>(*pause);
        // Written out in English instead of being built from the text keys, so that plural and
        // singular are really checked. The test needs English as the current language for it.
        EXPECT_EQ(zeilen[0]->text, "1. Player 3: 5 kills, 2 deaths");
        EXPECT_EQ(zeilen[2]->text, "3. Player 1: 1 kill, 1 death");
        EXPECT_EQ(zeilen[0]->thema.Get<TAlphaFarbe>("text.farbe", TAlphaFarbe()), Logik::SpielerFarbe(2));
        Tippe(Orvix::Taste::Escape);
        EXPECT_EQ(pause->IstGeschlossen(), !f.vorbei);
        RaeumeAuf();
    }

    // Again: the same map, counters reset; another map: the next, wrapping after the last.
    Zeige(new Spiel::DeathMatchPauseMenu(modus, true));
    Oben<Spiel::DeathMatchPauseMenu>()->SpielWeiter(Spiel::DeathMatchPauseMenu::Nochmal);
    // The mode starts again within the same object, which keeps modus valid up to the return to
    // the start page. The map index stays at 1, and the 5 kills of player 2 are back at 0.
    EXPECT_EQ(modus->levelIndex, 1u);
    EXPECT_EQ(modus->kills[1], 0u);
    Warte(1.0f);
    Zeige(new Spiel::DeathMatchPauseMenu(modus, false));
    Oben<Spiel::DeathMatchPauseMenu>()->SpielWeiter(Spiel::DeathMatchPauseMenu::AndereKarte);
    // From index 1, the last of two maps, the next one is index 0.
    EXPECT_EQ(modus->levelIndex, 0u);
    Warte(1.0f);

    // To the start page with the settings; the mode is gone at once.
    Zeige(new Spiel::DeathMatchPauseMenu(modus, false));
    // Ends the mode right away; modus must not be used from here on.
    Oben<Spiel::DeathMatchPauseMenu>()->ZurueckZumStart();
    EXPECT_FALSE(besitzer->modus);
    Warte(1.0f);
    auto* start = Oben<DeathMatchStartMenu>();
    ASSERT_TRUE(start);
    // The start page follows the match's settings, which still name map 1 and so give option 2.
    // The change to another map moved levelIndex to 0 but left the settings as they were.
    EXPECT_EQ(start->kartenAuswahl->GetAuswahl(), 2u);
    EXPECT_EQ(start->einstellungen.spielerAnzahl, 3u);
}

// The football pause page: the score, the winner once the match is over, the players ranked by their side's goals
// in their colours; continue (Escape) or play again, the football start page with the settings, the main menu.
TEST_F(MehrspielerSeiten, FussballPauseStandRanglisteUndWege)
{
    SchreibeFussballFeld();
    Spiel::FussballEinstellungen e;
    e.levelDatei = Spiel::FussballStartMenu::LevelDatei;
    e.torLimit = 3;
    besitzer->SetzeModus(new Spiel::MultiFussballModus(e));
    auto* modus = Modus<Spiel::MultiFussballModus>();
    ASSERT_TRUE(modus && modus->GetWelt());
    // Player 1 on the right, player 2 on the left; goals in the left goal are the right side's.
    modus->seite = {1, 0, 2, 2};
    // Builds the expected line of the ranking; place and player count from 1 here, as in the text.
    const auto zeile = [this](int platz, int spieler, const char* seite, int tore) {
        return Spiel::FormatiereUebersetzt("TXT_FUSSBALLPAUSE_ERGEBNISZEILE", platz, spieler, T(seite), tore);
    };
    const char* rechts = "TXT_FUSSBALLPAUSE_SEITE_RECHTS";
    const char* links = "TXT_FUSSBALLPAUSE_SEITE_LINKS";
    const struct
    {
        // The goals are stored by the goal they fell in, not by the side that scored: {2, 1} means
        // two in the left goal, which count for the right side. The score is written left side
        // first and so reads 1 to 2, and player 1 on the right leads with 2.
        bool vorbei;
        std::array<uint32_t, 2> tore;
        std::vector<std::string> zeilen;
        const char* erster;
    } faelle[] = {{false,
                   {2, 1},
                   {Spiel::FormatiereUebersetzt("TXT_FUSSBALLPAUSE_STAND", 1, 2), zeile(1, 1, rechts, 2),
                    zeile(2, 2, links, 1)},
                   "TXT_MENU_WEITER"},
                  {true,
                   {2, 1},
                   {T("TXT_FUSSBALLPAUSE_SIEG_RECHTS"), Spiel::FormatiereUebersetzt("TXT_FUSSBALLPAUSE_STAND", 1, 2),
                    zeile(1, 1, rechts, 2), zeile(2, 2, links, 1)},
                   "TXT_DEATHMATCHPAUSE_NOCHMAL"},
                  // A draw: both sides share the first place.
                  {true,
                   {1, 1},
                   {T("TXT_FUSSBALLPAUSE_UNENTSCHIEDEN"), Spiel::FormatiereUebersetzt("TXT_FUSSBALLPAUSE_STAND", 1, 1),
                    zeile(1, 1, rechts, 1), zeile(1, 2, links, 1)},
                   "TXT_DEATHMATCHPAUSE_NOCHMAL"}};
    for (const auto& f : faelle)
    {
        SCOPED_TRACE(f.zeilen.front());
        // Set before the page is created, since the page builds its lines from the mode's count.
        modus->tore = f.tore;
        Zeige(new Spiel::FussballPauseMenu(modus, f.vorbei));
        auto* pause = Oben<Spiel::FussballPauseMenu>();
        EXPECT_EQ(Beschriftungen(*pause), (std::vector<std::string>{T(f.erster), T("TXT_FUSSBALLPAUSE_STARTSEITE"),
                                                                    T("TXT_MENU_ZURUECKZUMHAUPTMENU")}));
        EXPECT_EQ(Texte(*pause), f.zeilen);
        const std::vector<Gui::Text*> zeilen = Finde<Gui::Text>(*pause);
        // Has to hold before the lines are looked up by index from the end.
        ASSERT_EQ(zeilen.size(), f.zeilen.size());
        // The ranking is the last two lines. Counting from the end works for both kinds of page,
        // as a finished match has a line for the result in front of the score.
        const size_t n = zeilen.size();
        // The ranking in the players' colours, the winner in his side's, a draw in white.
        EXPECT_EQ(zeilen[n - 2]->thema.Get<TAlphaFarbe>("text.farbe", TAlphaFarbe()), Logik::SpielerFarbe(0));
        EXPECT_EQ(zeilen[n - 1]->thema.Get<TAlphaFarbe>("text.farbe", TAlphaFarbe()), Logik::SpielerFarbe(1));
        if (f.vorbei)
        {
            // More goals in the left goal mean that the right side has won, and that is player
            // 1's, index 0. For a draw, index -1 asks for the colour that belongs to no player.
            EXPECT_EQ(zeilen[0]->thema.Get<TAlphaFarbe>("text.farbe", TAlphaFarbe()),
                      Logik::SpielerFarbe(f.tore[0] > f.tore[1] ? 0 : -1));
        }
        Tippe(Orvix::Taste::Escape);
        EXPECT_EQ(pause->IstGeschlossen(), !f.vorbei);
        RaeumeAuf();
    }

    // Again: a new match on the field, nothing counted.
    Zeige(new Spiel::FussballPauseMenu(modus, true));
    FindeKnopf(*Oberste(), T("TXT_DEATHMATCHPAUSE_NOCHMAL"))->klickSignal();
    // Playing again keeps the mode object and begins a new match in it, so both goal counts are
    // back at zero and the pause is over.
    EXPECT_EQ(Modus<Spiel::MultiFussballModus>(), modus);
    EXPECT_EQ(modus->tore, (std::array<uint32_t, 2>{0, 0}));
    EXPECT_FALSE(modus->pausiert);
    Warte(1.0f);

    // The start page with the match's settings, or the main menu; the mode is gone at once either way.
    const struct
    {
        const char* knopf;
        std::function<bool()> gezeigt;
    } wege[] = {{"TXT_FUSSBALLPAUSE_STARTSEITE",
                 [this] {
                     // Oben gives null for a page of another type, hence the test before the
                     // access. The match's limit of 3 goals stands on option 2 and shows that the
                     // settings came along.
                     auto* start = Oben<Spiel::FussballStartMenu>();
                     return start && start->torAuswahl->GetAuswahl() == 2;
                 }},
                {"TXT_MENU_ZURUECKZUMHAUPTMENU", [this] { return Oben<Spiel::HauptMenu>() != nullptr; }}};
    for (const auto& weg : wege)
    {
        SCOPED_TRACE(weg.knopf);
        // The first way out uses the match from above and ends it, so the next round needs a new
        // one. The page is therefore given the current mode and not modus, which is gone by then.
        if (!besitzer->modus)
            besitzer->SetzeModus(new Spiel::MultiFussballModus(e));
        Zeige(new Spiel::FussballPauseMenu(Modus<Spiel::MultiFussballModus>(), false));
        FindeKnopf(*Oberste(), T(weg.knopf))->klickSignal();
        EXPECT_FALSE(besitzer->modus);
        Warte(1.0f);
        EXPECT_TRUE(weg.gezeigt());
        RaeumeAuf();
    }
}

// Here the modes open their pause pages themselves, whereas most pause pages above are built by
// hand. Each mode has to be active and paused, and its page has to be on top one frame later.
TEST_F(MehrspielerSeiten, ModiZeigenDieEchtenPausenseiten)
{
    SchreibeKarte("dm_a.lvl");
    SchreibeKarte("surv_a.lvl");
    besitzer->SetzeModus(new Spiel::DeathMatchModus(DeathMatchEinstellungen{}));
    besitzer->modus->SetAktiv(true);
    besitzer->modus->SetPausiert(true);
    Frame();
    EXPECT_TRUE(Oben<Spiel::DeathMatchPauseMenu>());
    // Clears the page of this mode, so that the next check can't find it in place of the next
    // mode's own.
    RaeumeAuf();
    besitzer->SetzeModus(new Spiel::MultiSurvivalModus(MultiSurvivalEinstellungen{}));
    besitzer->modus->SetAktiv(true);
    besitzer->modus->SetPausiert(true);
    Frame();
    EXPECT_TRUE(Oben<Spiel::CoopPauseMenu>());
    RaeumeAuf();
    SchreibeFussballFeld();
    Spiel::FussballEinstellungen fussball;
    // The football mode is given its one field by file name, while the other two modes find their
    // maps in the folder.
    fussball.levelDatei = Spiel::FussballStartMenu::LevelDatei;
    besitzer->SetzeModus(new Spiel::MultiFussballModus(fussball));
    besitzer->modus->SetAktiv(true);
    besitzer->modus->SetPausiert(true);
    Frame();
    EXPECT_TRUE(Oben<Spiel::FussballPauseMenu>());
    RaeumeAuf();
}
}
