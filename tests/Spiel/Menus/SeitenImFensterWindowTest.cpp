// SeitenImFensterWindowTest.cpp -- the application in a real window of 960 x 540, then changed to 1280 x 720, in
// English and in German, with the frame counter on: the main menu, the level-end page and the story's end page
// stand whole in the window and in its middle, the counter covers no button, and every button's caption stays
// on one line inside its button (the game's screenshots of each are kept in the build folder as seite_*.png).
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "GuiButton.h"
#include "GuiHinweis.h"
#include "GuiOberflaeche.h"
#include "Konsole/Quarn_KonsolenVariable.h"
#include "MenuFotoFensterHilfe.h"
#include "MenuTestHilfe.h"
#include "GuiSchieber.h"
#include "Menus/DeathMatchStartMenu.h"
#include "GuiText.h"
#include "Menus/FunkyGuiZeichner.h"
#include "Menus/HauptMenu.h"
#include "Menus/KonfigMenu.h"
#include "Menus/MenuModul.h"
#include "Schrift/Quarn_Font3D.h"
#include "Menus/SpielVorbeiMenu.h"
#include "Menus/LevelAbschlussDialog.h"
#include "Menus/MultiSurvivalStartMenu.h"
#include "Menus/StoryEndeMenu.h"
#include "Modi/MultiSurvivalModus.h"
#include "Welt/Welt.h"

namespace
{
using namespace Spiel;

struct Rechteck
{
    float x0, y0, x1, y1;
    bool Schneidet(const Rechteck& r) const { return x0 < r.x1 && r.x0 < x1 && y0 < r.y1 && r.y0 < y1; }
};

Rechteck Von(const Gui::Basis& e)
{
    const TVektor p = e.GetAbsolutePosition();
    return {p.x, p.y, p.x + e.groesse.x, p.y + e.groesse.y};
}

class SeitenImFenster : public MenuFotoFenster, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        MenuFotoFenster::SetUp();
        vorherFps = zeigefps.boolWert;
        vorherSprache = sprache.intWert;
        zeigefps.SetBool(true);
        sprache.SetInt(GetParam());
        displaywidth.SetInt(960);
        displayheight.SetInt(540);
    }
    void TearDown() override
    {
        MenuFotoFenster::TearDown();
        zeigefps.SetBool(vorherFps);
        sprache.SetInt(vorherSprache);
    }

    // The page shown alone, photographed, and checked: every element it shows inside the window, the page in the
    // window's middle, no button under the frame counter, each button's caption drawn and inside its box. With
    // `volleGroesse` the captions are written at the menus' full size, none made smaller to fit.
    void Pruefe(BasisMenu* seite, const std::string& name, bool volleGroesse = false)
    {
        const int w = gScreen.modus.breite, h = gScreen.modus.hoehe;
        const std::string groesse = std::to_string(w) + "x" + std::to_string(h);
        SCOPED_TRACE(name + " at " + groesse + " in language " + std::to_string(GetParam()));
        const SpielLauf::Bildwerte bild =
            Foto("seite_" + name + "_" + groesse + "_" + std::to_string(GetParam()) + ".png");
        ASSERT_EQ(bild.pixel.size(), size_t(w) * size_t(h));
        const auto Pixel = [&](int x, int y) { return bild.pixel[size_t(y) * size_t(w) + size_t(x)]; };
        // The captions' ink: brighter in every channel than the buttons' frames and the dark backgrounds (a disabled
        // button's grey caption included).
        const auto Tinte = [&](int x0, int y0, int x1, int y1) {
            int n = 0;
            for (int y = std::max(y0, 0); y < std::min(y1, h); ++y)
                for (int x = std::max(x0, 0); x < std::min(x1, w); ++x)
                {
                    const uint32_t p = Pixel(x, y);
                    n += std::min({(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF}) > 85;
                }
            return n;
        };

        const Rechteck fenster{-0.5f, -0.5f, float(w) + 0.5f, float(h) + 0.5f};
        const Rechteck s = Von(*seite);
        EXPECT_NEAR(0.5f * (s.x0 + s.x1), 0.5f * float(w), 1.0f);
        EXPECT_NEAR(0.5f * (s.y0 + s.y1), 0.5f * float(h), 1.0f);
        int elemente = 0;
        for (const Gui::Basis* e : Finde<Gui::Basis>(*seite))
        {
            if (!e->IstSichtbar() || e->groesse.x <= 0.0f || e->groesse.y <= 0.0f)
                continue;
            const Rechteck r = Von(*e);
            ++elemente;
            EXPECT_TRUE(r.x0 >= fenster.x0 && r.y0 >= fenster.y0 && r.x1 <= fenster.x1 && r.y1 <= fenster.y1)
                << "an element at (" << r.x0 << ", " << r.y0 << ") to (" << r.x1 << ", " << r.y1 << ")";
        }
        EXPECT_GT(elemente, 3);

        // The counter's digits at the top in the middle, and no button there.
        const Rechteck zaehler{0.5f * float(w) - 50.0f, 0.0f, 0.5f * float(w) + 50.0f, 24.0f};
        EXPECT_GT(Tinte(int(zaehler.x0), 0, int(zaehler.x1), int(zaehler.y1)), 10) << "no frame counter in its place";
        const std::vector<Gui::Button*> knoepfe = Finde<Gui::Button>(*seite);
        ASSERT_GE(knoepfe.size(), 2u);
        int geprueft = 0;
        for (const Gui::Button* k : knoepfe)
        {
            const Rechteck r = Von(*k);
            SCOPED_TRACE("button \"" + k->beschriftung + "\"");
            EXPECT_FALSE(r.Schneidet(zaehler));
            // Drawn, on one line (the rows with ink inside its frame span well under its height; two wrapped lines
            // fill it), and nothing of its caption over its upper or lower edge; all in the middle of its width, away
            // from the focus marks at its corners.
            const int x0 = int(r.x0 + 0.2f * (r.x1 - r.x0)), x1 = int(r.x1 - 0.2f * (r.x1 - r.x0));
            EXPECT_GT(Tinte(int(r.x0) + 4, int(r.y0) + 4, int(r.x1) - 4, int(r.y1) - 4), 20);
            int oben = -1, unten = -1;
            for (int y = int(r.y0) + 3; y < int(r.y1) - 3; ++y)
                if (Tinte(x0, y, x1, y + 1) > 0)
                {
                    if (oben < 0)
                        oben = y;
                    unten = y;
                }
            EXPECT_LE(float(unten - oben + 1), 0.65f * (r.y1 - r.y0)) << "the caption is not one line";
            EXPECT_EQ(Tinte(x0, int(r.y0) - 5, x1, int(r.y0) - 1), 0);
            EXPECT_EQ(Tinte(x0, int(r.y1) + 2, x1, int(r.y1) + 6), 0);
            // Room between the caption and the frame at both ends (the focused button's marks stand there).
            if (k->oberflaeche && k->oberflaeche->fokusElement == k)
                continue;
            const int y0 = int(r.y0 + 0.3f * (r.y1 - r.y0)), y1 = int(r.y1 - 0.3f * (r.y1 - r.y0));
            EXPECT_EQ(Tinte(int(r.x0) + 3, y0, int(r.x0) + 7, y1), 0) << "the caption touches the left of its frame";
            EXPECT_EQ(Tinte(int(r.x1) - 7, y0, int(r.x1) - 3, y1), 0) << "the caption touches the right of its frame";
            ++geprueft;
        }
        EXPECT_GE(geprueft, 1);

        // Every caption at one size: the width its ink spans (in the middle rows, away from the focus marks) against
        // the width the menu font gives the caption at its own scale is the same for each button, where a long
        // caption written smaller on its own had two thirds of the others' (German "Geschichte fortsetzen").
        ASSERT_NE(anwendung->GetMenuModul(), nullptr);
        auto* zeichner = dynamic_cast<FunkyGuiZeichner*>(anwendung->GetMenuModul()->GetRenderer());
        ASSERT_TRUE(zeichner && zeichner->GetSchrift());
        Quarn_Font3D& schrift = *zeichner->GetSchrift();
        float kleinste = 1e9f, groesste = 0.0f;
        int gemessen = 0;
        for (const Gui::Button* k : knoepfe)
        {
            // The focused button's marks would count as ink.
            if (k->oberflaeche && k->oberflaeche->fokusElement == k)
                continue;
            const Rechteck r = Von(*k);
            const int y0 = int(r.y0 + 0.35f * (r.y1 - r.y0)), y1 = int(r.y1 - 0.35f * (r.y1 - r.y0));
            int links = -1, rechts = -1;
            for (int x = int(r.x0) + 3; x < int(r.x1) - 3; ++x)
                if (Tinte(x, y0, x + 1, y1) > 0)
                {
                    if (links < 0)
                        links = x;
                    rechts = x;
                }
            schrift.SetSkalierung(1.0f);
            const float eigen = schrift.GetTextBreite(k->beschriftung.c_str());
            if (links < 0 || eigen <= 0.0f)
                continue;
            const float anteil = float(rechts - links + 1) / eigen;
            kleinste = std::min(kleinste, anteil);
            groesste = std::max(groesste, anteil);
            ++gemessen;
        }
        EXPECT_GE(gemessen, 2);
        EXPECT_LE(groesste, 1.12f * kleinste) << "captions drawn at " << kleinste << " to " << groesste
                                              << " of the font's scale";
        // At full size a caption's ink spans the menus' scale times its width in the font, less the little room
        // its first and last letters keep: "Geschichte fortsetzen" fitted into the theme's button width wrote
        // every caption of the page at two thirds of it.
        if (volleGroesse)
        {
            EXPECT_GE(kleinste, 0.88f * seite->GetSkalierung()) << "captions drawn smaller than the menus' size";
        }
    }

    // The co-op start page with the mouse resting on its start button: the tooltip that comes up hides no control
    // of the page, the map choice least of all.
    void PruefeHinweis()
    {
        anwendung->SchliesseMenus();
        auto* coop = new MultiSurvivalStartMenu(MultiSurvivalEinstellungen{});
        anwendung->ZeigeMenu(coop);
        Runden(6);
        const Rechteck start = Von(*coop->startKnopf);
        sys->cursorX = 0.5f * (start.x0 + start.x1);
        sys->cursorY = 0.5f * (start.y0 + start.y1);
        Runden(10);
        ASSERT_NE(coop->oberflaeche, nullptr);
        const Gui::Basis* hinweis = coop->oberflaeche->hinweisElement;
        ASSERT_NE(hinweis, nullptr) << "no tooltip over the start button";
        const Rechteck h = Von(*hinweis);
        int bedienbare = 0;
        for (Gui::Basis* e : Finde<Gui::Basis>(*coop))
            if (e != coop->startKnopf && e->IstSichtbar() && e->NimmtFokus())
            {
                ++bedienbare;
                EXPECT_FALSE(h.Schneidet(Von(*e)))
                    << "the tooltip covers a control at (" << Von(*e).x0 << ", " << Von(*e).y0 << ")";
            }
        EXPECT_GE(bedienbare, 2);
        Foto("seite_coop_" + std::to_string(gScreen.modus.breite) + "x" + std::to_string(gScreen.modus.hoehe) + "_" +
             std::to_string(GetParam()) + ".png");
        sys->cursorX = sys->cursorY = 0.0f;
    }

    // Every page's sliders show their values: white writing on each handle, which the handle's own light blue never
    // reaches (the sound page's three once showed none where the deathmatch page's read "50 %").
    void PruefeSchieber()
    {
        const struct
        {
            const char* name;
            std::function<BasisMenu*()> seite;
            int schieber;
        } faelle[] = {{"deathmatch", [] { return new DeathMatchStartMenu(DeathMatchEinstellungen{}); }, 2},
                      {"sound", [] { return new KonfigMenu(KonfigMenu::Hauptmenu, KonfigMenu::SeiteSound); }, 3}};
        for (const auto& fall : faelle)
        {
            SCOPED_TRACE(fall.name);
            anwendung->SchliesseMenus();
            BasisMenu* seite = fall.seite();
            anwendung->ZeigeMenu(seite);
            const int w = gScreen.modus.breite, h = gScreen.modus.hoehe;
            const SpielLauf::Bildwerte bild = Foto("seite_" + std::string(fall.name) + "_" + std::to_string(w) + "x" +
                                                   std::to_string(h) + "_" + std::to_string(GetParam()) + ".png");
            ASSERT_EQ(bild.pixel.size(), size_t(w) * size_t(h));
            int schieber = 0;
            for (const Gui::Schieber* s : Finde<Gui::Schieber>(*seite))
            {
                if (!s->IstSichtbar())
                    continue;
                const Rechteck r = Von(*s);
                int weiss = 0;
                for (int y = std::max(int(r.y0), 0); y < std::min(int(r.y1), h); ++y)
                    for (int x = std::max(int(r.x0), 0); x < std::min(int(r.x1), w); ++x)
                    {
                        const uint32_t p = bild.pixel[size_t(y) * size_t(w) + size_t(x)];
                        weiss += std::min({(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF}) > 200;
                    }
                EXPECT_GT(weiss, 10) << "no value on the slider at (" << r.x0 << ", " << r.y0 << ")";
                ++schieber;
            }
            EXPECT_EQ(schieber, fall.schieber);
        }
    }

    // The game-over page with the mouse resting on each of its buttons in turn: no tooltip covers the page's text
    // (where the window leaves no free place, a button beside is covered rather than what the page says).
    void PruefeHinweiseSpielVorbei()
    {
        anwendung->SchliesseMenus();
        auto* seite = new SpielVorbeiMenu(nullptr);
        anwendung->ZeigeMenu(seite);
        Runden(6);
        int geprueft = 0;
        for (Gui::Button* knopf : Finde<Gui::Button>(*seite))
        {
            if (knopf->hinweisText.empty())
                continue;
            SCOPED_TRACE("tooltip of \"" + knopf->beschriftung + "\"");
            const Rechteck k = Von(*knopf);
            sys->cursorX = 0.5f * (k.x0 + k.x1);
            sys->cursorY = 0.5f * (k.y0 + k.y1);
            ASSERT_NE(seite->oberflaeche, nullptr);
            for (int i = 0; i < 30 && !seite->oberflaeche->hinweisElement; ++i)
                Runden(1);
            const Gui::Basis* hinweis = seite->oberflaeche->hinweisElement;
            if (!hinweis)
                continue;
            const Rechteck h = Von(*hinweis);
            int texte = 0;
            for (Gui::Basis* e : Finde<Gui::Basis>(*seite))
            {
                const auto* text = dynamic_cast<const Gui::Text*>(e);
                if (e == knopf || !e->IstSichtbar() || !text || text->text.empty())
                    continue;
                ++texte;
                EXPECT_FALSE(h.Schneidet(Von(*e))) << "the tooltip covers a text at (" << Von(*e).x0 << ", "
                                                   << Von(*e).y0 << ")";
            }
            EXPECT_GE(texte, 1);
            ++geprueft;
            sys->cursorX = sys->cursorY = 0.0f;
            Runden(12);
        }
        EXPECT_GE(geprueft, 2);
        Foto("seite_spielvorbei_" + std::to_string(gScreen.modus.breite) + "x" + std::to_string(gScreen.modus.hoehe) +
             "_" + std::to_string(GetParam()) + ".png");
    }

    // The pages in turn, each alone; the story's end page stays open at the end.
    void AlleSeiten(Logik::Welt& welt)
    {
        PruefeSchieber();
        PruefeHinweiseSpielVorbei();
        PruefeHinweis();
        anwendung->SchliesseMenus();
        auto* haupt = new HauptMenu();
        anwendung->ZeigeMenu(haupt);
        Pruefe(haupt, "hauptmenu", true);
        anwendung->SchliesseMenus();
        auto* abschluss = new LevelAbschlussDialog(nullptr, &welt);
        anwendung->ZeigeMenu(abschluss);
        Pruefe(abschluss, "levelende");
        anwendung->SchliesseMenus();
        storyEnde = new StoryEndeMenu();
        anwendung->ZeigeMenu(storyEnde);
        Pruefe(storyEnde, "storyende");
    }

    StoryEndeMenu* storyEnde = nullptr;
    bool vorherFps = false;
    int vorherSprache = 0;
};

TEST_P(SeitenImFenster, StehenGanzImFensterAuchNachDemWechsel)
{
    Starte();
    ASSERT_EQ(gScreen.modus.breite, 960);
    Logik::Welt welt;
    welt.karte.SetGroesse(4, 4);
    welt.name = "TXT_LEVEL_STORY_05";
    AlleSeiten(welt);
    // The window grows while the story's end page is open: the page stands in its middle again.
    gScreen.AendereDarstellung({1280, 720, 0, 0}, false, false);
    ASSERT_EQ(gScreen.modus.breite, 1280);
    Runden(2);
    const Rechteck s = Von(*storyEnde);
    EXPECT_NEAR(0.5f * (s.x0 + s.x1), 640.0f, 1.0f);
    EXPECT_NEAR(0.5f * (s.y0 + s.y1), 360.0f, 1.0f);
    AlleSeiten(welt);
}

INSTANTIATE_TEST_SUITE_P(Sprachen, SeitenImFenster, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "Englisch" : "Deutsch"; });
}
