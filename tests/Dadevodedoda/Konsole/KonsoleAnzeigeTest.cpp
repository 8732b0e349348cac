// KonsoleAnzeigeTest.cpp -- the on-screen console: log lines, input events, and what it queues to draw.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Grafik/Quarn_VertexBuffer.h"
#include "Grafik/ZeichenKontextZugang.h"
#include "GrafikTestHilfe.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Konsole/Quarn_KonsoleStandardAnzeige.h"

namespace
{
const std::string gFont16 = std::string(TELLWICK_QUELLE) + "/Daten/font16.fnt";

class KonsoleAnzeigeTest : public GlobalerNullKontextTest
{
protected:
    // The instances last uploaded through a drawer.
    std::vector<Quarn_GrafikInstanz> Hochgeladen(const Quarn_GrafikZeichner& z, size_t n)
    {
        std::vector<Quarn_GrafikInstanz> v(n);
        const auto* o = geraet->Finde(z.instanzBuffer->geraetBuffer);
        EXPECT_NE(o, nullptr);
        if (o && o->inhalt.size() >= n * 60)
            std::memcpy(v.data(), o->inhalt.data(), n * 60);
        return v;
    }
};

TEST_F(KonsoleAnzeigeTest, ZeilenUndEingabeKommenAn)
{
    Quarn_KonsoleStandardAnzeige k(gFont16);
    ASSERT_GT(k.font->zeilenhoehe, 0.0f);
    gKonsole.Print("hallo %d", 5);
    ASSERT_EQ(k.zeilen.zeilen.size(), 1u);
    EXPECT_NE(k.zeilen.zeilen[0].find("): hallo 5\n"), std::string::npos);
    EXPECT_FALSE(k.IstAktiv());
    k.aktiv = true;
    EXPECT_TRUE(k.IstAktiv());

    EXPECT_TRUE(k.OnUnicode(nullptr, u'h'));
    EXPECT_TRUE(k.OnUnicode(nullptr, u' '));
    EXPECT_FALSE(k.OnUnicode(nullptr, u'\u4E00'));
    EXPECT_TRUE(k.OnUnicode(nullptr, u'\u00E4'));
    // The completion stands behind the cursor; typing on does not accept it.
    EXPECT_EQ(k.eingabe.eingabe, "h \xC3\xA4");
    EXPECT_TRUE(k.OnKeyboardButton(nullptr, 14, true));
    EXPECT_FALSE(k.OnKeyboardButton(nullptr, 14, false));
    EXPECT_FALSE(k.OnKeyboardButton(nullptr, 57, true));
    EXPECT_EQ(k.eingabe.eingabe, "h \xC3");
    EXPECT_FALSE(k.OnMouseButton(nullptr, 0, true));
}

TEST_F(KonsoleAnzeigeTest, ZeichnetPanelBandCursorUndFarbigeZeilen)
{
    Quarn_KonsoleStandardAnzeige k(gFont16);
    const float g = k.font->zeilenhoehe;
    k.NeueZeile("!rot", 4);
    k.NeueZeile("?gelb", 5);
    k.NeueZeile(">gruen", 6);
    k.NeueZeile("weiss", 5);
    k.eingabe.eingabe = "ab";
    k.eingabe.cursor = 1;

    geraet->Vergiss();
    k.Zeichne();
    EXPECT_TRUE(geraet->aufrufe.empty()); // hidden: nothing
    k.sichtbar = true;
    k.Zeichne();
    EXPECT_TRUE(k.panelListe.instanzen.empty());
    EXPECT_TRUE(k.font->atlas.liste.instanzen.empty());

    const auto panel = Hochgeladen(k.panelZeichner, 3);
    const float erwartet[3][9] = {{0, 0, 0.5f, 800, 400, 0.2f, 0.3f, 0.5f, 0.5f},
                                  {0, 400, 0.5f, 800, g + 6, 0.5f, 0.5f, 0.5f, 0.5f},
                                  {k.font->GetTextBreite(">") + k.font->GetTextBreite("a") + 5, 400, 0.5f, 2, g + 6, 1,
                                   1, 0, 1}};
    for (int i = 0; i < 3; ++i)
    {
        const Quarn_GrafikInstanz& p = panel[size_t(i)];
        const float ist[9] = {p.zielX, p.zielY, p.zielZ, p.breite, p.hoehe, p.r, p.g, p.b, p.a};
        for (int j = 0; j < 9; ++j)
            EXPECT_FLOAT_EQ(ist[j], erwartet[i][j]) << i << "," << j;
    }

    // Glyphs: "weiss" lowest, then ">gruen", "gelb", "rot" above it; then the input ">ab" in green.
    const size_t glyphen = 5 + 6 + 4 + 3 + 3;
    const auto text = Hochgeladen(k.font->atlas.zeichner, glyphen);
    const TAlphaFarbe farben[] = {{1, 1, 1, 1}, {0, 1, 0, 1}, {1, 1, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}};
    const size_t laengen[] = {5, 6, 4, 3, 3};
    size_t i = 0;
    for (int z = 0; z < 5; ++z)
        for (size_t n = 0; n < laengen[z]; ++n, ++i)
            EXPECT_EQ(TAlphaFarbe(text[i].r, text[i].g, text[i].b, text[i].a), farben[z]) << z;
    // Lines stack upwards from 400 - G, one line height apart; the input line is written at 403.
    const auto& b = k.font->buchstaben;
    EXPECT_FLOAT_EQ(text[0].zielY, 400 - g - 4 + float(b['w'].yVersatz));
    EXPECT_FLOAT_EQ(text[5].zielY, 400 - 2 * g - 4 + float(b['>'].yVersatz));
    EXPECT_FLOAT_EQ(text[11].zielY, 400 - 3 * g - 4 + float(b['g'].yVersatz));
    EXPECT_FLOAT_EQ(text[15].zielY, 400 - 4 * g - 4 + float(b['r'].yVersatz));
    EXPECT_FLOAT_EQ(text[18].zielY, 403 - 4 + float(b['>'].yVersatz));
    EXPECT_FLOAT_EQ(text[0].zielX, 5 + float(b['w'].xVersatz));
}

TEST_F(KonsoleAnzeigeTest, SchriftartVarianten)
{
    {
        // A missing bitmap font leaves an empty font: the panel is drawn, no text.
        Quarn_KonsoleStandardAnzeige k(std::string(TELLWICK_QUELLE) + "/Daten/fehlt.fnt");
        EXPECT_EQ(k.font->zeilenhoehe, 0.0f);
        k.NeueZeile("text", 4);
        k.sichtbar = true;
        k.Zeichne();
        EXPECT_EQ(Hochgeladen(k.panelZeichner, 3)[1].hoehe, 6.0f);
        EXPECT_FALSE(k.OnUnicode(nullptr, u'a'));
    }
    {
        Quarn_KonsoleStandardAnzeige k("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
        EXPECT_EQ(k.font->zeilenhoehe, 12.0f);
    }
    EXPECT_THROW(Quarn_KonsoleStandardAnzeige("/gibt/es/nicht.ttf"), Quarn_Ausnahme);
    EXPECT_THROW(Quarn_KonsoleStandardAnzeige("/gibt/es/nicht.FNT"), Quarn_Ausnahme);
}

// Megabyte lines from a script took the console 15 s and gigabytes to open: each line is kept cut, with the count of
// what was cut, so a panel full of the longest lines draws no more glyphs than a screen of them.
TEST_F(KonsoleAnzeigeTest, LangeZeilenWerdenGekuerztBehalten)
{
    Quarn_KonsoleStandardAnzeige k(gFont16);
    const size_t max = Quarn_KonsolenZeilen::MaxZeilenLaenge;
    std::string megabyte(size_t(1) << 20, 'L');
    megabyte += '\n';
    for (size_t i = 0; i < Quarn_KonsolenZeilen::MaxZeilen; ++i)
        k.NeueZeile(megabyte.data(), unsigned(megabyte.size()));
    ASSERT_EQ(k.zeilen.zeilen.size(), Quarn_KonsolenZeilen::MaxZeilen);
    const std::string gekuerzt = std::string(max, 'L') + " [... " + std::to_string((1u << 20) - max) + " Bytes]\n";
    for (const std::string& zeile : k.zeilen.zeilen)
        ASSERT_EQ(zeile, gekuerzt);

    // At the bound a line stays whole, its line feed not counted; a character across it goes whole.
    const std::string genau(max, 'a');
    k.NeueZeile((genau + "\n").data(), unsigned(max + 1));
    EXPECT_EQ(k.zeilen.zeilen.back(), genau + "\n");
    const std::string umlaut = std::string(max - 1, 'a') + "\xC3\xA4";
    k.NeueZeile(umlaut.data(), unsigned(umlaut.size()));
    EXPECT_EQ(k.zeilen.zeilen.back(), std::string(max - 1, 'a') + " [... 2 Bytes]");
    k.NeueZeile(megabyte.data(), unsigned(megabyte.size()));

    k.sichtbar = true;
    k.Zeichne();
    const size_t sichtbar = size_t(Quarn_KonsoleStandardAnzeige::PanelHoehe / k.font->zeilenhoehe) + 1;
    EXPECT_GT(k.font->atlas.zeichner.GetKapazitaet(), max);
    EXPECT_LE(k.font->atlas.zeichner.GetKapazitaet(), sichtbar * gekuerzt.size() + 16);
}
} // namespace
