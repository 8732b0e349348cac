// WaffenAusbauSchriftTest.cpp -- the shop drawn by the menus' renderer on the recording device, with the shipped
// fonts and catalogues, at the smallest window the game allows and a large one: every text of the page is written at
// the page's own size, inside the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../MitschnittFenster.h"
#include "Grafik/Quarn_Screen3D.h"
#include "GuiText.h"
#include "GuiVaterBasis.h"
#include "Kern/Quarn_Zeit.h"
#include "KonsolenVariablenSicherung.h"
#include "Logik.h"
#include "Menus/MenuModul.h"
#include "Menus/WaffenAusbauDialog.h"
#include "Objekte/SpielerObjekt.h"
#include "Schrift/Quarn_Font3D.h"
#include "Sprache/Quarn_Lokalisierung.h"
#include "Waffen/BasisWaffe.h"
#include "Welt/Welt.h"

namespace
{
// The texts of the page's tree.
std::vector<const Gui::Text*> Texte(Gui::Basis& wurzel)
{
    std::vector<const Gui::Text*> texte;
    std::vector<Gui::Basis*> offen{&wurzel};
    while (!offen.empty())
    {
        Gui::Basis* e = offen.back();
        offen.pop_back();
        if (const auto* t = dynamic_cast<const Gui::Text*>(e))
            texte.push_back(t);
        if (Gui::VaterBasis* v = e->AlsVater())
            offen.insert(offen.end(), v->GetKinder().begin(), v->GetKinder().end());
    }
    return texte;
}

class WaffenAusbauSchrift : public MitschnittFenster
{
protected:
    void SetUp() override
    {
        MitschnittFenster::SetUp();
        gGlobaleZeit.VerwirfTimer();
    }
    void TearDown() override
    {
        gGlobaleZeit.VerwirfTimer();
        MitschnittFenster::TearDown();
    }
};
}

// The levels the shop sells, under "Now:" and "Next:", were written at seven tenths of the page's size: letters about
// seven pixels high at 960 x 540. Each text of the page stands at the page's size, inside the window.
TEST_P(WaffenAusbauSchrift, JederTextInDerGroesseDerSeite)
{
    int geprueft = 0;
    for (const int sprache : {0, 1})
    {
        SCOPED_TRACE(sprache == 0 ? "English" : "German");
        Quarn_Lokalisierung::Wechsle(sprache);
        Logik::ErstelleFonts();
        Logik::Welt welt;
        auto* spieler = new Logik::SpielerObjekt(&welt, 0);
        for (unsigned w = 0; w < 3; ++w)
            spieler->GetWaffe(w)->Vorhanden = true;
        spieler->SetAktWaffe(1);
        auto host = std::make_unique<Spiel::MenuModul>();
        auto* seite = new Spiel::WaffenAusbauDialog(spieler);
        host->ZeigeSeite(seite);
        for (int i = 0; i < 3; ++i)
        {
            gGlobaleZeit.Weiter(TZeit::AusSekunden(0.5f));
            geraet->uploads.clear();
            host->Zeichne();
        }
        std::vector<Quarn_GrafikInstanz> glyphen;
        for (const auto& liste : Gezeichnet(*geraet, Logik::gSchriftKlein->atlas))
            glyphen.insert(glyphen.end(), liste.begin(), liste.end());
        ASSERT_GT(glyphen.size(), 60u);
        // The size each text of the page is written at, from its glyphs inside its box: drawn height over the
        // height the glyph has in the font.
        std::vector<std::pair<std::string, float>> groessen;
        float groesste = 0.0f;
        for (const Gui::Text* t : Texte(*seite))
        {
            if (t->text.empty())
                continue;
            const TVektor p = t->GetAbsolutePosition();
            float skal = 0.0f;
            for (const Quarn_GrafikInstanz& g : glyphen)
                if (g.quelleHoehe > 0.0f && g.zielX >= p.x - 1.0f && g.zielX + g.breite <= p.x + t->groesse.x + 1.0f &&
                    g.zielY >= p.y - 1.0f && g.zielY + g.hoehe <= p.y + t->groesse.y + 1.0f)
                    skal = std::max(skal, g.hoehe / g.quelleHoehe);
            groessen.emplace_back(t->text, skal * Logik::gSchriftKlein->zeilenhoehe);
            groesste = std::max(groesste, groessen.back().second);
        }
        for (const Quarn_GrafikInstanz& g : glyphen)
        {
            EXPECT_GE(g.zielX, 0.0f);
            EXPECT_GE(g.zielY, 0.0f);
            EXPECT_LE(g.zielX + g.breite, float(b));
            EXPECT_LE(g.zielY + g.hoehe, float(h));
        }
        ASSERT_GE(groessen.size(), 6u);
        // Lines of at least 12 pixels: at 960 x 540 the page's text has 14.
        EXPECT_GE(groesste, 12.0f);
        for (const auto& [text, zeile] : groessen)
            EXPECT_GE(zeile, 0.95f * groesste)
                << "\"" << text << "\" is written in lines of " << zeile << " pixels, the page's " << groesste;
        host.reset();
        Logik::GibFontsFrei();
        ++geprueft;
    }
    EXPECT_EQ(geprueft, 2);
}

INSTANTIATE_TEST_SUITE_P(Fenster, WaffenAusbauSchrift,
                         ::testing::Values(FensterGroesse{960, 540}, FensterGroesse{1920, 1080}),
                         MitschnittFenster::Name);
