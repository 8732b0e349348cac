// TextPlatzWindowTest.cpp -- the application in a real 1280 x 720 window: the controls page's table fits its
// scroll area (no cut texts, no idle horizontal bar, the wheel stops at the last row, no tooltip over it); its
// screenshots are kept in the build folder.
#include "GuiHinweis.h"
#include "GuiScrollBereich.h"
#include "GuiTabelle.h"
#include "Konsole/Quarn_KonsolenVariable.h"
#include "Logik.h"
#include "MenuFotoFensterHilfe.h"
#include "MenuTestHilfe.h"
#include "Menus/KonfigMenu.h"
#include "Schrift/Quarn_Font3D.h"
#include "Sprache/Quarn_Lokalisierung.h"
#include "StandardMouse.h"

namespace
{
using namespace Spiel;

class TextPlatzFenster : public MenuFotoFenster
{
protected:
    // The mouse (the test back end's window cursor) onto a point of the window, a frame later.
    void Zeiger(float x, float y)
    {
        sys->cursorX = x;
        sys->cursorY = y;
        Runden(1);
    }
};

bool Ueberlappen(const Gui::Basis& a, const Gui::Basis& b)
{
    const TVektor pa = a.GetAbsolutePosition(), pb = b.GetAbsolutePosition();
    return pa.x < pb.x + b.groesse.x && pb.x < pa.x + a.groesse.x && pa.y < pb.y + b.groesse.y &&
           pb.y < pa.y + a.groesse.y;
}

TEST_F(TextPlatzFenster, SteuerungstabellePasstInIhrenBereich)
{
    Starte();
    // A second mouse: the mouse inputs then carry their device's number ("Mouse1 Right mouse button").
    sys->NeueMaus();
    anwendung->SchliesseMenus();
    auto* seite = new KonfigMenu(KonfigMenu::Hauptmenu, KonfigMenu::SeiteSteuerung);
    anwendung->ZeigeMenu(seite);
    Foto("menu_steuerung.png");

    Gui::Tabelle& tabelle = *seite->belegung;
    auto* bereich = dynamic_cast<Gui::ScrollBereich*>(tabelle.vater);
    ASSERT_NE(bereich, nullptr);
    const float s = tabelle.GetSkalierung();
    // Every column is as wide as it is drawn, and nothing sticks out sideways: no horizontal bar.
    EXPECT_EQ(bereich->schieberOben, nullptr);
    EXPECT_EQ(bereich->schieberUnten, nullptr);
    EXPECT_LE(tabelle.groesse.x, bereich->sichtGroesse.x + 0.5f);
    // Each text fits its cell at the menu font's drawn size (the cell keeps 4 pixels on each side), the mouse
    // inputs with their device's number too; a text that fits is drawn whole.
    const Quarn_Font3D& schrift = *Logik::gSchriftKlein;
    int zahlen = 0;
    for (int r = 0; r < tabelle.GetZeilenAnzahl(); ++r)
        for (int c = 0; c < tabelle.GetSpaltenAnzahl(); ++c)
        {
            const Gui::Tabelle::Zelle* zelle = tabelle.GetZelle(c, r);
            if (!zelle || zelle->text.empty())
                continue;
            const float platz = tabelle.spalten[size_t(c)].groesse * s - 8.0f;
            EXPECT_LE(schrift.GetBreite(zelle->text.c_str()) * s, platz) << "\"" << zelle->text << "\"";
            zahlen += zelle->text.rfind(Quarn_Lokalisierung::Uebersetze("TXT_STEUERGERAET_MAUS") + "1", 0) == 0;
        }
    EXPECT_GT(zahlen, 0);
    // The table is as tall as its rows are drawn, and the wheel stops with the last row at the bottom.
    float zeilen = 0.0f;
    for (const Gui::Tabelle::Linie& z : tabelle.zeilen)
        zeilen += z.groesse;
    EXPECT_NEAR(tabelle.groesse.y, std::max(zeilen * s, bereich->sichtGroesse.y), 1.0f);
    const TVektor mitte = bereich->GetAbsolutePosition() + bereich->groesse * 0.5f;
    Zeiger(mitte.x, mitte.y);
    // Notch by notch, a frame apart.
    for (int i = 0; i < 60; ++i)
    {
        Runde([this] {
            Orvix::MausBericht b;
            b.rad = -120.0f;
            static_cast<Orvix::StandardMouse*>(Orvix::InputSystem::GetInstance()->GetFirstMouse())
                ->VerarbeiteBericht(b);
        });
        Runde();
    }
    EXPECT_NEAR(bereich->scrollVersatz.y, std::max(tabelle.groesse.y - bereich->sichtGroesse.y, 0.0f), 1.0f);
    const SpielLauf::Bildwerte unten = Foto("menu_steuerung_unten.png");
    // No focus corner at the table's end: the bottom rows of each column's last 25 pixels, where a corner of the
    // whole column would stand, hold no white.
    ASSERT_EQ(unten.pixel.size(), size_t(1280 * 720));
    const int boden = int(bereich->GetAbsolutePosition().y + bereich->sichtGroesse.y);
    int weiss = 0;
    for (int c = 0; c < tabelle.GetSpaltenAnzahl(); ++c)
    {
        const int rechts = int(tabelle.GetAbsolutePosition().x +
                               (tabelle.spalten[size_t(c)].position + tabelle.spalten[size_t(c)].groesse) * s);
        for (int y = boden - 3; y < boden; ++y)
            for (int x = rechts - 25; x < rechts - 1; ++x)
            {
                const uint32_t p = unten.pixel[size_t(y) * 1280 + size_t(x)];
                weiss += ((p >> 16) & 0xFF) > 180 && ((p >> 8) & 0xFF) > 180 && (p & 0xFF) > 180;
            }
    }
    EXPECT_EQ(weiss, 0);

    // The page buttons' tooltips would open over the table.
    for (Gui::Button* knopf : Finde<Gui::Button>(*seite))
    {
        const TVektor m = knopf->GetAbsolutePosition() + knopf->groesse * 0.5f;
        if (m.x < bereich->GetAbsolutePosition().x + bereich->groesse.x)
            continue;
        Zeiger(m.x, m.y);
        Runden(10);
        ASSERT_NE(seite->oberflaeche, nullptr);
        for (Gui::Hinweis* hinweis : Finde<Gui::Hinweis>(*seite->oberflaeche))
            EXPECT_FALSE(Ueberlappen(*hinweis, *bereich)) << hinweis->text;
    }
}
}
