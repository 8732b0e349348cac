// SpielstandMenuTest.cpp -- the save-game list against real save files of a temporary per-user folder, the save
// page and the load page: order, unreadable rows, saving over, deleting, loading from the main menu and the pause.
#include "KampagneMenuTestHilfe.h"

#include <algorithm>
#include <fstream>

#include "../../Logik/WurmTestHilfe.h"
#include "../../Logik/ZeichnenTestHilfe.h"
#include "Grafik/Quarn_Screen3D.h"
#include "Logik.h"
#include "Modi/KampagneStatistik.h"

#include "Kern/Quarn_Ausnahme.h"
#include "Mutationen.h"

#include "Menus/HauptMenu.h"
#include "Menus/JaNeinAbfrageMenu.h"
#include "Menus/LadenMenu.h"
#include "Menus/SpeichernMenu.h"
#include "Menus/SpielPauseMenu.h"
#include "Menus/SpielVorbeiMenu.h"
#include "Menus/SpielstandFehlerMenu.h"
#include "Menus/SpielstandZeile.h"
#include "Profil/ProfilVerwaltung.h"
#include "Skript/SkriptHelfer.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Sprache/Quarn_Lokalisierung.h"
#include "Tastennamen.h"

namespace
{
using Spiel::SpielstandZeile;

// The head of a save game as the campaign writes it first; version below 258 has no level name, below 268 no time
// played in the level (the world's own clock stands at 7:00 in each, which no row may show).
TSpeicher Kopf(uint32_t version, const std::string& level, uint32_t sekunden)
{
    TSpeicher s;
    {
        TSegmentSchreiber w(s, Spiel::KampagneModus::SpielstandKennung, version);
        if (version >= 258)
            w << uint32_t(3) << level << TZeit::AusSekunden(420.0f);
        if (version >= 268)
            w << sekunden;
        w << uint32_t(0xABCD);
    }
    s.Zurueckspulen();
    return s;
}

// A recording device that says when a frame is presented and what was drawn since the last one.
class BildGeraet : public MitschnittGeraet
{
public:
    std::function<void(const std::vector<Upload>&)> beimBild;
    GeraetErgebnis Praesentiere() override
    {
        if (beimBild)
            beimBild(uploads);
        uploads.clear();
        return MitschnittGeraet::Praesentiere();
    }
};

// Width and height from a PNG file's header.
std::pair<float, float> PngGroesse(const std::filesystem::path& datei)
{
    const std::string b = LiesTestDatei(datei);
    EXPECT_GE(b.size(), 24u) << datei;
    if (b.size() < 24)
        return {0.0f, 0.0f};
    const auto wort = [&](size_t i) {
        return float(uint32_t(uint8_t(b[i])) << 24 | uint32_t(uint8_t(b[i + 1])) << 16 |
                     uint32_t(uint8_t(b[i + 2])) << 8 | uint32_t(uint8_t(b[i + 3])));
    };
    return {wort(16), wort(20)};
}

class SpielstandMenu : public KampagneMenuTest
{
protected:
    std::vector<std::string> Spalte(const Gui::Tabelle& t, int spalte)
    {
        std::vector<std::string> texte;
        for (int r = 1; r < t.GetZeilenAnzahl(); ++r)
            texte.push_back(t.zellen[size_t(spalte + r * t.GetSpaltenAnzahl())].text);
        return texte;
    }
    template <class Seite> Seite* Oben() { return dynamic_cast<Seite*>(Oberste()); }
    // "Burg" saved at (7, 8), the newer "Turm" at (12, 3) and damaged; the player left at (3, 4). Answers the
    // damaged file as it lies on the disk.
    std::string BurgUndBeschaedigterTurm()
    {
        Spieler()->SetPosition(TVektor(7, 8, 0));
        Speichere("Burg");
        Spieler()->SetPosition(TVektor(12, 3, 0));
        Speichere("Turm");
        // 24 bytes inverted in the packed part, as a bad disk leaves them.
        std::string turm = profile.Lies("Turm.save");
        for (size_t i = turm.size() / 2; i < turm.size() / 2 + 24; ++i)
            turm[i] = char(~turm[i]);
        std::ofstream(profile.Remote() / "Turm.save", std::ios::binary) << turm;
        Spieler()->SetPosition(TVektor(3, 4, 0));
        return turm;
    }
};

TEST_F(SpielstandMenu, ListeNeuesteZuerstMitAltenUndUnlesbarenZeilen)
{
    // Written in this order; the storage lists them by name.
    SchreibeSpielstand("alt", Kopf(257, "", 0));
    SchreibeSpielstand("zeit", Kopf(268, "TXT_LEVEL_STORY_00", 3725));
    ASSERT_TRUE(profile.Schreibe("kaputt.save", "KSPT kein Spielstand"));
    SchreibeSpielstand("fremd", [] {
        TSpeicher s;
        TSegmentSchreiber w(s, 0x41424344u, 1);
        w << uint32_t(1);
        w.Ende();
        s.Zurueckspulen();
        return s;
    }());
    SchreibeSpielstand("kurz", Kopf(268, "TXT_LEVEL_STORY_00", 59));
    SchreibeSpielstand("_autosave2", Kopf(267, "TXT_LEVEL_STORY_00", 0));

    std::vector<SpielstandZeile> zeilen;
    Spiel::LiesSpielstaende(zeilen);
    std::vector<std::string> namen, texte;
    for (const SpielstandZeile& z : zeilen)
    {
        namen.push_back(z.name);
        texte.push_back(Spiel::SpielstandZeitText(z));
    }
    // The file with a damaged head first: it may have been the newest.
    EXPECT_EQ(namen, (std::vector<std::string>{"kaputt", "_autosave2", "kurz", "fremd", "zeit", "alt"}));
    const std::string level = T("TXT_LEVEL_STORY_00");
    // A save older than the time played in its level names the level alone.
    EXPECT_EQ(texte[1], level);
    EXPECT_EQ(texte[2], level + " - 0:59");
    EXPECT_EQ(texte[4], level + " - 62:05");
    EXPECT_EQ(texte[5], "unbekannt");
    // The damaged and the foreign file keep their rows, saying so in the player's language, with no time.
    for (int i : {0, 3})
    {
        EXPECT_TRUE(zeilen[size_t(i)].unlesbar) << namen[size_t(i)];
        EXPECT_EQ(texte[size_t(i)], T("TXT_SPIELSTAND_BESCHAEDIGT")) << namen[size_t(i)];
    }
    EXPECT_EQ(texte[0], "Damaged, cannot be loaded");
    // In German: German, and no reader's message in English.
    Quarn_Lokalisierung::Wechsle(1);
    zeilen.clear();
    Spiel::LiesSpielstaende(zeilen);
    ASSERT_EQ(zeilen.size(), 6u);
    EXPECT_EQ(Spiel::SpielstandZeitText(zeilen[0]), "Beschädigt, lässt sich nicht laden");
    EXPECT_EQ(Spiel::SpielstandZeitText(zeilen[3]), "Beschädigt, lässt sich nicht laden");
    EXPECT_EQ(Spiel::SpielstandZeitText(zeilen[2]), T("TXT_LEVEL_STORY_00") + " - 0:59");
    Quarn_Lokalisierung::Wechsle(0);
}

TEST_F(SpielstandMenu, SchnellUndAutoSpeicherstaendeHeissenNachIhrerArt)
{
    SchreibeSpielstand("_quicksave0", Kopf(268, "TXT_LEVEL_STORY_00", 1));
    SchreibeSpielstand("_autosave4", Kopf(268, "TXT_LEVEL_STORY_00", 1));
    SchreibeSpielstand("_quicksave_mein", Kopf(268, "TXT_LEVEL_STORY_00", 1));
    Zeige(new Spiel::LadenMenu(nullptr, Spiel::LadenMenu::AusHauptmenu));
    auto* seite = Oben<Spiel::LadenMenu>();
    std::vector<std::string> namen = Spalte(*seite->tabelle, 0);
    std::sort(namen.begin(), namen.end());
    EXPECT_EQ(namen, (std::vector<std::string>{"Autosave 5", "Quick save 1", "_quicksave_mein"}));
    // Loading still goes by the stored name.
    EXPECT_EQ(Spiel::SpielstandAnzeigeName("_quicksave3"), "Quick save 4");
}

// The delete question names the save as its row does, a slot by its kind and number, never by its storage name.
TEST_F(SpielstandMenu, LoeschfrageNenntDenSpielstandWieSeineZeile)
{
    SchreibeSpielstand("_quicksave1", Kopf(268, "TXT_LEVEL_STORY_00", 1));
    Zeige(new Spiel::LadenMenu(nullptr, Spiel::LadenMenu::AusHauptmenu));
    auto* seite = Oben<Spiel::LadenMenu>();
    ASSERT_EQ(Spalte(*seite->tabelle, 0), std::vector<std::string>{"Quick save 2"});
    seite->ZeileGewaehlt(1);
    seite->Loeschen();
    auto* frage = Oben<Spiel::JaNeinAbfrageMenu>();
    ASSERT_NE(frage, nullptr);
    std::string texte;
    for (const Gui::Text* t : Finde<Gui::Text>(*frage))
        texte += t->text + "|";
    EXPECT_NE(texte.find("\"Quick save 2\""), std::string::npos) << texte;
    EXPECT_EQ(texte.find("_quicksave"), std::string::npos) << texte;
    frage->Nein();
    EXPECT_TRUE(HatSpielstand("_quicksave1"));
}

// A save the game writes shows the time played in its level as the level-end page counts it, not the world's clock
// (which a load, a death or a film sets apart from it).
TEST_F(SpielstandMenu, ZeitDerZeileIstDieSpielzeitDesLevels)
{
    Spiel::KampagneModus& k = StarteKampagne();
    Spiel::SetzeStatistik(Spiel::LevelZeitSchluessel(k.levelNr), 161);
    Speichere("Garten");
    std::vector<SpielstandZeile> zeilen;
    Spiel::LiesSpielstaende(zeilen);
    ASSERT_EQ(zeilen.size(), 1u);
    EXPECT_LT(k.GetWelt()->zeit.jetzt, TZeit::AusSekunden(60.0f));
    EXPECT_EQ(Spiel::SpielstandZeitText(zeilen[0]), zeilen[0].levelName + " - 2:41");
}

TEST(SpielstandKopf, BeschaedigteKoepfeWerdenAbgelehntNieUeberDenInhaltGelesen)
{
    TSpeicher gut = Kopf(268, "TXT_LEVEL_STORY_00", 61);
    const std::vector<uint8_t> bytes(gut.GetDaten(), gut.GetDaten() + gut.GetGroesse());
    int gelesen = 0, abgelehnt = 0;
    FuehreMutationenAus(bytes, {0u, 257u, 258u, 0x7FFFFFFFu, 0xFFFFFFFFu},
                        [&](const std::vector<uint8_t>& m, size_t n) {
                            TSpeicher inhalt;
                            inhalt.SchreibeDaten(m.data(), uint32_t(n));
                            inhalt.Zurueckspulen();
                            SpielstandZeile zeile;
                            try
                            {
                                Spiel::LiesSpielstandKopf(inhalt, zeile);
                                ++gelesen;
                                EXPECT_LE(zeile.levelName.size(), n);
                                EXPECT_LE(inhalt.GetPosition(), inhalt.GetGroesse());
                            }
                            catch (const Quarn_Ausnahme&)
                            {
                                ++abgelehnt;
                            }
                        });
    EXPECT_GT(gelesen, 0);
    EXPECT_GT(abgelehnt, 0);
}

TEST_F(SpielstandMenu, SpeichernUnterNeuemNamenSchreibtUndSchliesst)
{
    StarteKampagne();
    Zeige(new Spiel::SpeichernMenu(*Kampagne()));
    auto* seite = Oben<Spiel::SpeichernMenu>();
    ASSERT_TRUE(seite);
    EXPECT_EQ(seite->namensZeile->text, T("TXT_SPEICHERMENU_NAMEVORSCHLAG"));
    EXPECT_TRUE(seite->namensZeile->eingeschraenkt);
    EXPECT_EQ(Ober().fokusElement, seite->namensZeile);
    EXPECT_FALSE(seite->loeschenKnopf->IstAktiv());
    EXPECT_EQ(seite->tabelle->GetZeilenAnzahl(), 1);

    Spieler()->SetPosition(TVektor(7, 8, 0));
    seite->namensZeile->SetText("Burg 2");
    seite->Speichern();
    EXPECT_TRUE(seite->IstGeschlossen());
    Logik::AktuellesProfil()->WarteAufSchreiben();
    EXPECT_TRUE(HatSpielstand("Burg 2"));
    Warte(1.0f);
    EXPECT_TRUE(Seiten().empty());
}

TEST_F(SpielstandMenu, UeberschreibenFragtErstAuchUnterDemNamenDenDasProfilDarausMacht)
{
    StarteKampagne();
    Speichere("Burg");
    const std::string vorher = profile.Lies("Burg.save");
    Spieler()->SetPosition(TVektor(9, 3, 0));
    Zeige(new Spiel::SpeichernMenu(*Kampagne()));
    auto* seite = Oben<Spiel::SpeichernMenu>();
    ASSERT_EQ(seite->zeilen.size(), 1u);

    // A click on the row puts its name into the line and enables delete.
    seite->ZeileGewaehlt(1);
    EXPECT_EQ(seite->namensZeile->text, "Burg");
    EXPECT_TRUE(seite->loeschenKnopf->IstAktiv());
    seite->Speichern();
    auto* frage = Oben<Spiel::JaNeinAbfrageMenu>();
    ASSERT_TRUE(frage);
    frage->Nein();
    Warte(1.0f);
    EXPECT_EQ(Oberste(), seite);
    EXPECT_FALSE(seite->IstGeschlossen());
    EXPECT_EQ(profile.Lies("Burg.save"), vorher);

    // The profile drops a leading underscore: "_Burg" would overwrite "Burg".
    seite->namensZeile->SetText("_Burg");
    seite->Speichern();
    auto* nochmal = Oben<Spiel::JaNeinAbfrageMenu>();
    ASSERT_TRUE(nochmal) << "no question before overwriting \"Burg\" as \"_Burg\"";
    nochmal->Ja();
    EXPECT_TRUE(seite->IstGeschlossen());
    Logik::AktuellesProfil()->WarteAufSchreiben();
    EXPECT_NE(profile.Lies("Burg.save"), vorher);
}

TEST_F(SpielstandMenu, LoeschenLiestNeuUndHebtAuswahlAuf)
{
    StarteKampagne();
    Speichere("eins");
    Speichere("zwei");
    Zeige(new Spiel::LadenMenu(nullptr, Spiel::LadenMenu::AusHauptmenu));
    auto* seite = Oben<Spiel::LadenMenu>();
    EXPECT_EQ(Spalte(*seite->tabelle, 0), (std::vector<std::string>{"zwei", "eins"}));
    EXPECT_FALSE(seite->ladenKnopf->IstAktiv());
    seite->Loeschen();
    EXPECT_EQ(Oberste(), seite) << "no question without a selection";

    seite->ZeileGewaehlt(2);
    EXPECT_EQ(seite->auswahl, 1);
    EXPECT_TRUE(seite->ladenKnopf->IstAktiv());
    // The header row disables the buttons but keeps the selection.
    seite->ZeileGewaehlt(0);
    EXPECT_FALSE(seite->ladenKnopf->IstAktiv());
    EXPECT_FALSE(seite->loeschenKnopf->IstAktiv());
    EXPECT_EQ(seite->auswahl, 1);
    seite->ZeileGewaehlt(2);
    seite->Loeschen();
    auto* frage = Oben<Spiel::JaNeinAbfrageMenu>();
    ASSERT_TRUE(frage) << "no question before deleting";
    frage->Ja();
    EXPECT_FALSE(HatSpielstand("eins"));
    EXPECT_TRUE(HatSpielstand("zwei"));
    EXPECT_EQ(Spalte(*seite->tabelle, 0), std::vector<std::string>{"zwei"});
    EXPECT_EQ(seite->auswahl, -1);
    EXPECT_FALSE(seite->ladenKnopf->IstAktiv());
    EXPECT_FALSE(seite->loeschenKnopf->IstAktiv());
}

TEST_F(SpielstandMenu, LadenAusDemHauptmenuMachtEineNeueKampagne)
{
    StarteKampagne();
    Spieler()->SetPosition(TVektor(7, 8, 0));
    Logik::SkriptHelfer::SetGeld(432);
    Speichere("Burg");
    ASSERT_TRUE(profile.Schreibe("kaputt.save", "KSPT kein Spielstand"));
    besitzer->SetzeModus(nullptr);
    Logik::SkriptHelfer::SetGeld(5);

    // The save whose head is damaged lists first, since it may have been the newest; loading it makes no mode,
    // the main menu again.
    Zeige(new Spiel::LadenMenu(nullptr, Spiel::LadenMenu::AusHauptmenu));
    auto* seite = Oben<Spiel::LadenMenu>();
    ASSERT_EQ(seite->zeilen.size(), 2u);
    ASSERT_EQ(seite->zeilen[0].name, "kaputt");
    const int wechsel = besitzer->modusWechsel;
    seite->LadeSpielstand(0);
    EXPECT_EQ(besitzer->modusWechsel, wechsel);
    EXPECT_FALSE(besitzer->modus);
    EXPECT_TRUE(dynamic_cast<Spiel::HauptMenu*>(Oberste()));
    Warte(1.0f);

    Zeige(new Spiel::LadenMenu(nullptr, Spiel::LadenMenu::AusHauptmenu));
    Oben<Spiel::LadenMenu>()->ZeileGewaehlt(2);
    Oben<Spiel::LadenMenu>()->Laden();
    ASSERT_TRUE(Kampagne());
    ASSERT_TRUE(Spieler());
    EXPECT_EQ(Spieler()->GetPosition(), TVektor(7, 8, 0));
    EXPECT_EQ(Logik::SkriptHelfer::GetGeld(), 432u);
}

// "Continue story" on a newest save game with damage behind its head: instead of a silent main menu, a page names it
// and offers the newest save game that loads, whose button continues the story from there; when none loads, the
// page says so and leads back to the main menu.
TEST_F(SpielstandMenu, WeiterMitBeschaedigtemNeuestenSpielstandSagtEsUndBietetDenNaechstenAn)
{
    StarteKampagne();
    Spieler()->SetPosition(TVektor(7, 8, 0));
    Speichere("Burg");
    Spieler()->SetPosition(TVektor(12, 3, 0));
    Speichere("Turm");
    besitzer->SetzeModus(nullptr);
    // 24 bytes inverted in the packed part of each, newest first, as a bad disk leaves them.
    auto beschaedige = [&](const std::string& name) {
        std::string bytes = profile.Lies(name + ".save");
        for (size_t i = bytes.size() / 2; i < bytes.size() / 2 + 24; ++i)
            bytes[i] = char(~bytes[i]);
        std::ofstream(profile.Remote() / (name + ".save"), std::ios::binary) << bytes;
        return bytes;
    };
    auto weiter = [&] {
        auto* haupt = new Spiel::HauptMenu();
        Zeige(haupt);
        Frame();
        EXPECT_EQ(Ober().fokusElement, FindeKnopf(*haupt, T("TXT_MENU_STORY_WEITER")));
        Tippe(Orvix::Taste::Return);
        Warte(1.0f);
        EXPECT_FALSE(besitzer->modus);
        return Oben<Spiel::SpielstandFehlerMenu>();
    };
    const std::string turm = beschaedige("Turm");

    Spiel::SpielstandFehlerMenu* seite = weiter();
    ASSERT_NE(seite, nullptr);
    EXPECT_NE(seite->meldung->text.find("\"Turm\" is damaged"), std::string::npos) << seite->meldung->text;
    EXPECT_NE(seite->meldung->text.find("is \"Burg\""), std::string::npos) << seite->meldung->text;
    EXPECT_EQ(seite->angebot, "Burg");
    ASSERT_NE(seite->weiterKnopf, nullptr);
    EXPECT_EQ(Ober().fokusElement, seite->weiterKnopf);
    Tippe(Orvix::Taste::Return);
    ASSERT_TRUE(Kampagne());
    ASSERT_TRUE(Spieler());
    EXPECT_EQ(Spieler()->GetPosition(), TVektor(7, 8, 0));
    // The damaged file is left as it was.
    EXPECT_EQ(profile.Lies("Turm.save"), turm);

    besitzer->SetzeModus(nullptr);
    beschaedige("Burg");
    seite = weiter();
    ASSERT_NE(seite, nullptr);
    EXPECT_NE(seite->meldung->text.find("None of your other save games"), std::string::npos) << seite->meldung->text;
    EXPECT_EQ(seite->weiterKnopf, nullptr);
    Tippe(Orvix::Taste::Return);
    Warte(1.0f);
    EXPECT_TRUE(dynamic_cast<Spiel::HauptMenu*>(Oberste()));
    EXPECT_FALSE(besitzer->modus);
}

// F9 in a level whose newest save game is damaged: the page "Continue story" shows for it comes over the paused level
// and names it, with the newest save game that loads. "Back" leaves the level as it was; the page's button loads the
// offered save game into the running campaign.
TEST_F(SpielstandMenu, SchnellLadenUeberBeschaedigtemNeuestenZeigtDieSeite)
{
    Spiel::KampagneModus& k = StarteKampagne();
    const std::string turm = BurgUndBeschaedigterTurm();
    const Logik::Welt* welt = k.GetWelt();
    // F9 as the controls hand it to player 1, read in the campaign's frame.
    constexpr int TasteF9 = 0x43;
    const auto f9 = [&] {
        Taste(TasteF9, true);
        k.Bewege();
        Taste(TasteF9, false);
        Frame();
    };

    f9();
    auto* seite = Oben<Spiel::SpielstandFehlerMenu>();
    ASSERT_NE(seite, nullptr) << "F9 over a damaged newest save game shows no page";
    EXPECT_NE(seite->meldung->text.find("\"Turm\" is damaged"), std::string::npos) << seite->meldung->text;
    EXPECT_NE(seite->meldung->text.find("is \"Burg\""), std::string::npos) << seite->meldung->text;
    EXPECT_EQ(seite->angebot, "Burg");
    std::vector<std::string> knoepfe;
    for (Gui::Button* b : Finde<Gui::Button>(*seite))
        knoepfe.push_back(b->beschriftung);
    EXPECT_EQ(knoepfe, (std::vector<std::string>{T("TXT_SPIELSTANDFEHLER_WEITER"), T("TXT_MENU_ZURUECK")}));
    EXPECT_EQ(k.GetWelt(), welt);
    EXPECT_TRUE(welt->IstPausiert());

    Tippe(Orvix::Taste::Escape);
    Warte(1.0f);
    EXPECT_EQ(Oben<Spiel::SpielstandFehlerMenu>(), nullptr);
    ASSERT_EQ(Kampagne(), &k);
    EXPECT_EQ(k.GetWelt(), welt);
    EXPECT_EQ(Spieler()->GetPosition(), TVektor(3, 4, 0));
    // The application makes the mode active again once the last page is gone, and the world runs on.
    k.SetAktiv(true);
    EXPECT_FALSE(welt->IstPausiert());

    f9();
    seite = Oben<Spiel::SpielstandFehlerMenu>();
    ASSERT_NE(seite, nullptr);
    ASSERT_NE(seite->weiterKnopf, nullptr);
    EXPECT_EQ(Ober().fokusElement, seite->weiterKnopf);
    Tippe(Orvix::Taste::Return);
    Warte(1.0f);
    EXPECT_EQ(Oben<Spiel::SpielstandFehlerMenu>(), nullptr);
    ASSERT_EQ(Kampagne(), &k) << "the offered save game is loaded into the running campaign";
    ASSERT_TRUE(Spieler());
    EXPECT_EQ(Spieler()->GetPosition(), TVektor(7, 8, 0));
    EXPECT_EQ(profile.Lies("Turm.save"), turm);
}

// "Load the last save" on the game-over page over a damaged newest save game: the same page names it and offers the
// newest that loads, instead of leaving the player with his dead body and the game-over page again.
TEST_F(SpielstandMenu, SpielVorbeiLaedtUeberBeschaedigtemNeuestenMitDerSeite)
{
    Spiel::KampagneModus& k = StarteKampagne();
    const std::string turm = BurgUndBeschaedigterTurm();
    Spieler()->SetGesundheit(0.0f);

    Zeige(new Spiel::SpielVorbeiMenu(&k));
    ASSERT_NE(Oben<Spiel::SpielVorbeiMenu>(), nullptr);
    Tippe(Orvix::Taste::Return);
    Warte(1.0f);
    auto* seite = Oben<Spiel::SpielstandFehlerMenu>();
    ASSERT_NE(seite, nullptr) << "the game-over page loads a damaged save game without a word";
    EXPECT_NE(seite->meldung->text.find("\"Turm\" is damaged"), std::string::npos) << seite->meldung->text;
    EXPECT_EQ(seite->angebot, "Burg");
    ASSERT_NE(seite->weiterKnopf, nullptr);
    EXPECT_EQ(Ober().fokusElement, seite->weiterKnopf);
    Tippe(Orvix::Taste::Return);
    Warte(1.0f);
    EXPECT_EQ(Oben<Spiel::SpielstandFehlerMenu>(), nullptr);
    ASSERT_EQ(Kampagne(), &k);
    ASSERT_TRUE(Spieler());
    EXPECT_EQ(Spieler()->GetPosition(), TVektor(7, 8, 0));
    EXPECT_GT(Spieler()->GetGesundheit(), 0.0f);
}

// An emptied newest save and an old one whose write number lost a bit (it would pass for the newest for good): the
// page names both, and offers the newest that is whole.
// "Continue story" on a save of several megabytes: reading it holds the loop up, so before it is read a whole frame of
// the loading picture (the splash, centred) is presented, not the black of the faded-out menu.
TEST_F(SpielstandMenu, WeiterZeigtDasLadebildBevorDerGrosseSpielstandGelesenIst)
{
    AnwendungsOrdner anwendung;
    StarteKampagne();
    Spieler()->SetPosition(TVektor(7, 8, 0));
    // A level full of things, as a large story level saves.
    for (int i = 0; i < 20000; ++i)
        (new Logik::BasisObjekt(Kampagne()->GetWelt()))->SetPosition(TVektor(float(i % 19), float(i / 19 % 11), 0));
    {
        TSpeicher puffer(Spiel::KampagneModus::PufferGroesse);
        ASSERT_TRUE(Kampagne()->SpeichereSpielstand(puffer));
        EXPECT_GT(puffer.GetGroesse(), 2u << 20);
        Logik::AktuellesProfil()->SpeichereSpielstand("Gross", std::move(puffer));
        Logik::AktuellesProfil()->WarteAufSchreiben();
    }
    besitzer->SetzeModus(nullptr);
    const uint32_t geladen = Spiel::LiesStatistik("stats.laden");
    const auto [bildBreite, bildHoehe] = PngGroesse(std::filesystem::path(TELLWICK_QUELLE) / Logik::GetSplashDatei());
    ASSERT_GT(bildBreite, 0.0f);

    auto* haupt = new Spiel::HauptMenu();
    Zeige(haupt);
    Frame();
    ASSERT_EQ(Ober().fokusElement, FindeKnopf(*haupt, T("TXT_MENU_STORY_WEITER")));
    // From here on frames go to a recording screen: each presented frame with whether the save had been loaded and
    // whether the picture lay centred in it at its own size.
    struct Bild
    {
        bool mitLadebild;
        uint32_t geladen;
    };
    std::vector<Bild> bilder;
    auto g = std::make_unique<BildGeraet>();
    g->beimBild = [&](const std::vector<MitschnittGeraet::Upload>& uploads) {
        bool mitLadebild = false;
        for (const auto& u : uploads)
            for (const Quarn_GrafikInstanz& i : u.sprites)
                mitLadebild |= i.breite == bildBreite && i.hoehe == bildHoehe && i.quelleBreite == bildBreite &&
                               i.quelleHoehe == bildHoehe && i.zielX == (1440.0f - bildBreite) / 2 &&
                               i.zielY == (900.0f - bildHoehe) / 2 && i.a == 1.0f;
        bilder.push_back({mitLadebild, Spiel::LiesStatistik("stats.laden")});
    };
    auto kontext = std::make_unique<Quarn_ZeichenKontext>(std::move(g), Quarn_Darstellungsmodus{1440, 900, 0, 0}, 8);
    SetZeichenKontext(kontext.get());
    Tippe(Orvix::Taste::Return);
    Warte(1.0f);
    SetZeichenKontext(nullptr);
    kontext.reset();

    ASSERT_TRUE(Kampagne());
    ASSERT_TRUE(Spieler());
    EXPECT_EQ(Spieler()->GetPosition(), TVektor(7, 8, 0));
    EXPECT_EQ(Spiel::LiesStatistik("stats.laden"), geladen + 1);
    ASSERT_FALSE(bilder.empty()) << "no frame presented while the save loaded";
    EXPECT_TRUE(bilder.front().mitLadebild);
    EXPECT_EQ(bilder.front().geladen, geladen) << "the picture came after the save was loaded";
}

TEST_F(SpielstandMenu, WeiterNenntLeereUndImKopfBeschaedigteSpielstaende)
{
    StarteKampagne();
    Spieler()->SetPosition(TVektor(7, 8, 0));
    Speichere("Burg");
    Spieler()->SetPosition(TVektor(12, 3, 0));
    Speichere("Turm");
    Speichere("Tor");
    besitzer->SetzeModus(nullptr);
    std::string burg = profile.Lies("Burg.save");
    ASSERT_GT(burg.size(), 20u);
    burg[8] = char(burg[8] ^ 0x01);
    const auto zeit = std::filesystem::last_write_time(profile.Remote() / "Burg.save");
    std::ofstream(profile.Remote() / "Burg.save", std::ios::binary) << burg;
    std::filesystem::last_write_time(profile.Remote() / "Burg.save", zeit);
    std::filesystem::resize_file(profile.Remote() / "Tor.save", 0);

    auto* haupt = new Spiel::HauptMenu();
    Zeige(haupt);
    Frame();
    Tippe(Orvix::Taste::Return);
    Warte(1.0f);
    EXPECT_FALSE(besitzer->modus);
    auto* seite = Oben<Spiel::SpielstandFehlerMenu>();
    ASSERT_NE(seite, nullptr);
    for (const char* name : {"\"Tor\" is damaged", "\"Burg\" is damaged", "is \"Turm\""})
        EXPECT_NE(seite->meldung->text.find(name), std::string::npos) << seite->meldung->text;
    EXPECT_EQ(seite->angebot, "Turm");
    Tippe(Orvix::Taste::Return);
    ASSERT_TRUE(Spieler());
    EXPECT_EQ(Spieler()->GetPosition(), TVektor(12, 3, 0));
}

TEST_F(SpielstandMenu, LadenAusDerPauseBleibtImSelbenModus)
{
    StarteKampagne();
    Spieler()->SetPosition(TVektor(7, 8, 0));
    Speichere("Burg");
    Spieler()->SetPosition(TVektor(2, 2, 0));
    Spiel::KampagneModus* vorher = Kampagne();
    Zeige(new Spiel::LadenMenu(vorher, Spiel::LadenMenu::AusPause));
    auto* seite = Oben<Spiel::LadenMenu>();
    // A double click on the header does nothing; on a row it loads.
    seite->tabelle->doppelklickSignal(0, 0);
    EXPECT_FALSE(seite->IstGeschlossen());
    seite->tabelle->doppelklickSignal(1, 1);
    EXPECT_TRUE(seite->IstGeschlossen());
    EXPECT_EQ(Kampagne(), vorher);
    EXPECT_EQ(Spieler()->GetPosition(), TVektor(7, 8, 0));
}

TEST_F(SpielstandMenu, ZurueckFuehrtDorthinWoherDieSeiteKam)
{
    StarteKampagne();
    struct Fall
    {
        unsigned herkunft;
        bool mitModus;
        const char* erwartet;
    } const faelle[] = {{Spiel::LadenMenu::AusPause, true, "pause"},
                        {Spiel::LadenMenu::AusSpielVorbei, true, "vorbei"},
                        {Spiel::LadenMenu::AusHauptmenu, false, "haupt"}};
    for (const Fall& f : faelle)
    {
        Zeige(new Spiel::LadenMenu(f.mitModus ? Kampagne() : nullptr, f.herkunft));
        Oben<Spiel::LadenMenu>()->Zurueck();
        Spiel::BasisMenu* oben = Oberste();
        const std::string art = dynamic_cast<Spiel::SpielPauseMenu*>(oben)    ? "pause"
                                : dynamic_cast<Spiel::SpielVorbeiMenu*>(oben) ? "vorbei"
                                : dynamic_cast<Spiel::HauptMenu*>(oben)       ? "haupt"
                                                                              : "?";
        EXPECT_EQ(art, f.erwartet) << f.herkunft;
        oben->Schliessen();
        Warte(1.0f);
        EXPECT_TRUE(Seiten().empty()) << f.herkunft;
    }
}
}
