// LevelSeitenWindowTest.cpp -- the application in a real window under the X server with story levels of the test's
// own, built from their sources by the level tool and started by the console's "story": a level that ends itself
// in its first run leads to the main menu from its end page; a double click on the shop's close button leaves the
// level-end page beneath it standing; Escape pressed as the player dies does not pass the game-over page. Turns of
// 0.08 s: the clocks step as in a slow game (the engine clock by at most 0.1 s), so each fade spans several frames.
#include <algorithm>

#include "GuiButton.h"
#include "GuiOberflaeche.h"
#include "MenuFotoFensterHilfe.h"
#include "MenuTestHilfe.h"
#include "Menus/HauptMenu.h"
#include "Menus/LevelAbschlussDialog.h"
#include "Menus/MenuAnimation.h"
#include "Menus/MenuModul.h"
#include "Menus/SpielVorbeiMenu.h"
#include "Menus/StoryEndeMenu.h"
#include "Menus/WaffenAusbauDialog.h"
#include "Modi/KampagneBefehle.h"
#include "Modi/KampagneModus.h"
#include "Objekte/SpielerObjekt.h"
#include "Profil/ProfilVerwaltung.h"
#include "StandardMouse.h"
#include "Tastennamen.h"
#include "TextFormat.h"
#include "Welt/Welt.h"

namespace
{
using namespace Spiel;

// A walled field with the player; the object by the east wall runs the script.
std::string Feld(const std::string& name, const std::string& skript)
{
    return "name " + name +
           "\n"
           "groesse 12 10\n"
           "kacheln 0 1 0 0 11 9\n"
           "rahmen 4 3 0 0 11 9\n"
           "objekt SpielerObjekt 2.5 5 0\n"
           "  waffe 0 60\n"
           "  aktwaffe 0\n"
           "objekt BasisObjekt 8 5\n"
           "  skript " +
           skript + "\n";
}

class LevelSeitenFenster : public MenuFotoFenster
{
protected:
    // Builds the source into the copied data folder as story level nr with the level tool.
    void BaueLevel(uint32_t nr, const std::string& quelle)
    {
        const std::filesystem::path lvq = ordner.pfad / ("quelle_" + std::to_string(nr) + ".lvq");
        SchreibeTestDatei(lvq, quelle);
        const std::string befehl = std::string(TELLWICK_LEVELWERKZEUG) + " '" + lvq.string() + "' '" +
                                   (ordner.pfad / "Daten" / KampagneModus::LevelDatei(nr)).string() + "' > /dev/null";
        ASSERT_EQ(std::system(befehl.c_str()), 0) << quelle;
    }
    void StarteStory(uint32_t nr)
    {
        Starte();
        Konsolenbefehl_story(std::to_string(nr));
        ASSERT_NE(Kampagne(), nullptr) << Log();
    }
    KampagneModus* Kampagne() { return dynamic_cast<KampagneModus*>(anwendung->GetModus()); }
    Gui::Oberflaeche& Ober() { return anwendung->GetMenuModul()->GetOberflaeche(); }
    // The topmost page still shown (a tooltip over it is no page), or null.
    template <class T = BasisMenu> T* Oben()
    {
        const auto& seiten = Ober().GetKinder();
        for (auto it = seiten.rbegin(); it != seiten.rend(); ++it)
            if (auto* seite = dynamic_cast<BasisMenu*>(*it); seite && seite->IstSichtbar())
                return dynamic_cast<T*>(seite);
        return nullptr;
    }
    // Turns until the page of that class is on top; false after 400 turns.
    template <class T> bool RundenBis()
    {
        for (int i = 0; i < 400 && !Oben<T>(); ++i)
            Runden(1);
        return Oben<T>() != nullptr;
    }
    // A turn of 0.08 s with a tap of Escape in it.
    void RundeMitEscape()
    {
        gTestZaehler += 5 * Bild;
        Runde([this] {
            Taste(Orvix::Taste::Escape, true);
            Taste(Orvix::Taste::Escape, false);
        });
    }
    // A turn of 0.08 s with the given clicks of the left button where the pointer is.
    void RundeMitKlicks(int klicks)
    {
        auto* maus = dynamic_cast<Orvix::StandardMouse*>(sys->GetFirstMouse());
        ASSERT_NE(maus, nullptr);
        gTestZaehler += 5 * Bild;
        Runde([maus, klicks] {
            for (int i = 0; i < klicks; ++i)
            {
                Orvix::MausBericht b;
                b.runter = 1u;
                maus->VerarbeiteBericht(b);
                b.runter = 0u;
                b.hoch = 1u;
                maus->VerarbeiteBericht(b);
            }
        });
    }
    // The main menu is on top and the campaign is gone.
    void ErwarteHauptmenu()
    {
        Runden(4);
        EXPECT_EQ(anwendung->GetModus(), nullptr);
        EXPECT_NE(Oben<HauptMenu>(), nullptr);
    }
    size_t Geladen(uint32_t nr) const
    {
        const std::string log = Log(), zeile = KampagneModus::LevelDatei(nr) + "\"";
        size_t n = 0;
        for (size_t i = log.find(zeile); i != std::string::npos; i = log.find(zeile, i + 1))
            ++n;
        return n;
    }
};

// The level's first run ends it into itself: its end page comes once, with the statistics, and offers the main menu
// instead of a retry or a continue that would bring it back for ever; Escape leads there as well, once the player has
// seen the page (pressed as it comes, it does nothing).
TEST_F(LevelSeitenFenster, SelbstEndenderLevelFuehrtInsHauptmenu)
{
    BaueLevel(40, Feld("TXT_LEVEL_STORY_01", "WechsleWelt(40); return 0.0f;"));
    StarteStory(40);
    ASSERT_TRUE(RundenBis<LevelAbschlussDialog>()) << Log();
    LevelAbschlussDialog* seite = Oben<LevelAbschlussDialog>();
    EXPECT_FALSE(seite->nochmalKnopf->IstAktiv());
    EXPECT_FALSE(seite->weiterKnopf->IstAktiv());
    EXPECT_EQ(Ober().fokusElement, seite->hauptmenuKnopf);
    RundeMitEscape();
    EXPECT_EQ(Oben<LevelAbschlussDialog>(), seite);
    // Clicks anywhere, as a player clicks through a page, and Return on the focused button would lead out; the
    // continue button's click takes no one back into the level.
    Runden(12);
    seite->Weiter();
    seite->Nochmal();
    Runden(2);
    EXPECT_EQ(Oben<LevelAbschlussDialog>(), seite);
    RundeMitEscape();
    ErwarteHauptmenu();
    EXPECT_EQ(Geladen(40), 1u) << Log();
}

// The shop over the level-end page, as the garden's exit opens them. Two clicks on the shop's close button, in one
// frame or in the next: the first closes the shop, the second, meant for it too, does not press the level-end page's
// continue (its key is the primary click, wherever the pointer is). Once the player has seen the statistics, a click
// leads on.
TEST_F(LevelSeitenFenster, DoppelklickAufDenLadenLaesstDasLevelEndeStehen)
{
    BaueLevel(41, Feld("TXT_LEVEL_STORY_01", "return h(); } int n = 0; float h() { if (++n == 2) { WechsleWelt(42); "
                                             "OeffneDialog(\"waffen\"); return 1000.0f; } return 1.5f;"));
    Starte();
    for (bool einBild : {true, false})
    {
        Konsolenbefehl_story("41");
        ASSERT_TRUE(RundenBis<WaffenAusbauDialog>()) << Log();
        Runden(12);
        Gui::Button* zu = FindeKnopf(*Oben<WaffenAusbauDialog>(), Text("TXT_MENU_SCHLIESSEN"));
        ASSERT_NE(zu, nullptr);
        const TVektor mitte = zu->GetAbsolutePosition() + zu->groesse * 0.5f;
        sys->cursorX = mitte.x;
        sys->cursorY = mitte.y;
        Runden(2);
        if (einBild)
            RundeMitKlicks(2);
        else
        {
            RundeMitKlicks(1);
            RundeMitKlicks(1);
        }
        Runden(12);
        EXPECT_EQ(Oben<WaffenAusbauDialog>(), nullptr) << einBild;
        LevelAbschlussDialog* ende = Oben<LevelAbschlussDialog>();
        ASSERT_NE(ende, nullptr) << einBild;
        EXPECT_TRUE(ende->weiterKnopf->IstAktiv());
        EXPECT_NE(Kampagne(), nullptr) << einBild;
        RundeMitKlicks(1);
        Runden(12);
        // Level 42 does not exist: continuing ends the story.
        EXPECT_EQ(Kampagne(), nullptr) << einBild;
        EXPECT_NE(Oben<StoryEndeMenu>(), nullptr) << einBild;
    }
}

// The player dies in the level's first run, with Escape tapped in that frame and in every one after it until the
// game-over page has come and for a few frames more: no tap passes the page before the player has seen it. The page
// stays, and Escape on the page he has seen leads to the main menu, as it always did.
TEST_F(LevelSeitenFenster, EscapeImTodLaesstDieSpielVorbeiSeiteStehen)
{
    BaueLevel(43, Feld("TXT_LEVEL_STORY_01", "GetSpieler().SetGesundheit(0.0f); return -1.0f;"));
    StarteStory(43);
    int tot = 0, getippt = 0;
    for (int i = 0; i < 100 && !Oben<SpielVorbeiMenu>(); ++i, ++getippt)
    {
        RundeMitEscape();
        const KampagneModus* k = Kampagne();
        tot += k && (!k->Spieler1() || k->Spieler1()->GetGesundheit() <= 0.0f);
    }
    ASSERT_NE(Oben<SpielVorbeiMenu>(), nullptr) << Log();
    EXPECT_EQ(tot, getippt) << "the player died in the first turn";
    SpielVorbeiMenu* seite = Oben<SpielVorbeiMenu>();
    for (int i = 0; i < 3; ++i)
        RundeMitEscape();
    Runden(12);
    EXPECT_EQ(Oben<SpielVorbeiMenu>(), seite);
    EXPECT_NE(Kampagne(), nullptr);
    RundeMitEscape();
    ErwarteHauptmenu();
}

// The game-over page over a level whose HUD was on screen: the page stands alone, nothing of the HUD shows through it
// (its bright score and money once did, faded). Its "load the last save" puts the saved level under the page as it
// fades: every frame the page has faded from shows the level with its HUD, not black frames with the old still.
TEST_F(LevelSeitenFenster, SpielVorbeiSeiteDecktDasHudUndLaedtSichtbar)
{
    BaueLevel(44, Feld("TXT_LEVEL_STORY_01", "return -1.0f;"));
    StarteStory(44);
    Runden(20);
    KampagneModus* k = Kampagne();
    ASSERT_TRUE(k && k->Spieler1());
    {
        TSpeicher puffer(KampagneModus::PufferGroesse);
        ASSERT_TRUE(k->SpeichereSpielstand(puffer));
        Logik::AktuellesProfil()->SpeichereSpielstand("vorher", std::move(puffer));
        Logik::AktuellesProfil()->WarteAufSchreiben();
    }
    Runden(12);
    const SpielLauf::Bildwerte lebend = Schnappschuss("spielvorbei_level.png");
    ASSERT_TRUE(SpielLauf::HudDa(lebend)) << "no HUD to cover";
    // Where the HUD writes in the top left corner, and the rest of that corner.
    const auto Ecke = [](const SpielLauf::Bildwerte& b, bool hud, const SpielLauf::Bildwerte& maske) {
        const auto hell = [](uint32_t p) { return double(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)); };
        double summe = 0.0;
        size_t n = 0;
        for (int y = 0; y < 110; ++y)
            for (int x = 0; x < 200; ++x)
            {
                const size_t i = size_t(y) * 1280 + size_t(x);
                if ((hell(maske.pixel[i]) > 612) == hud)
                {
                    summe += hell(b.pixel[i]);
                    ++n;
                }
            }
        return n ? summe / double(n) : 0.0;
    };

    k->Spieler1()->SetGesundheit(0.0f);
    ASSERT_TRUE(RundenBis<SpielVorbeiMenu>()) << Log();
    Runden(12);
    const SpielLauf::Bildwerte seite = Schnappschuss("spielvorbei_seite.png");
    ASSERT_EQ(seite.pixel.size(), lebend.pixel.size());
    EXPECT_LT(Ecke(seite, true, lebend) - Ecke(seite, false, lebend), 20.0) << "the HUD shows through the page";

    const Logik::Welt* tot = k->GetWelt();
    ASSERT_TRUE(Oben<SpielVorbeiMenu>()->autoLadenKnopf->IstAktiv());
    Runde([this] {
        Taste(Orvix::Taste::Return, true);
        Taste(Orvix::Taste::Return, false);
    });
    ASSERT_NE(Kampagne(), nullptr);
    EXPECT_NE(Kampagne()->GetWelt(), tot) << "nothing loaded";
    // A page that fades out stays among the surface's children until its end.
    const auto seiten = [this] {
        return std::count_if(Ober().GetKinder().begin(), Ober().GetKinder().end(),
                             [](Gui::Basis* e) { return dynamic_cast<BasisMenu*>(e) != nullptr; });
    };
    int verblasst = 0;
    for (int i = 0; i < 40 && seiten() > 0; ++i)
    {
        const float deckkraft = MenuAnimation::Deckkraft(Ober(), gGlobaleZeit.jetzt);
        const SpielLauf::Bildwerte b = Schnappschuss("spielvorbei_laden_" + std::to_string(i) + ".png");
        Runden(1);
        if (deckkraft > 0.1f)
            continue;
        SCOPED_TRACE("frame " + std::to_string(i));
        EXPECT_TRUE(SpielLauf::HudDa(b)) << "no HUD under the faded page";
        EXPECT_GT(b.mittel, 0.6 * lebend.mittel) << "the level under the faded page is dark";
        ++verblasst;
    }
    EXPECT_EQ(seiten(), 0);
    EXPECT_GE(verblasst, 1) << "no frame between the page's fade and its end";
}
}
