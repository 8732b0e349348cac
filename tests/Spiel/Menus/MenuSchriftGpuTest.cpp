// MenuSchriftGpuTest.cpp -- every text of the shipped catalogues, in English and German, written with the menu font
// on GL at each size the menus write it, at whole and at fractional pixel positions: each glyph leaves pixels where
// it is drawn. A glyph that lands between the pixels it would cover vanishes from the word, as the "l" of "Pistol,"
// did in the shop.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "GlKontextHilfe.h"
#include "Kern/Utf8.h"
#include "KonsolenVariablenSicherung.h"
#include "Logik.h"
#include "Menus/MenuModul.h"
#include "Schrift/Quarn_Font3D.h"
#include "Schrift/Quarn_FontSammlung.h"
#include "Sprache/Quarn_Lokalisierung.h"
#include "TestDatei.h"

namespace
{
constexpr int SchriftB = 1024, SchriftH = 512;
const std::filesystem::path Quelle = TELLWICK_QUELLE;

// The ids of the catalogue sources: what tools/mache-sprachen compiles into the catalogues the game reads.
std::set<std::string> KatalogSchluessel()
{
    std::set<std::string> ids;
    const std::regex zeile("^msgid \"(.+)\"$", std::regex::ECMAScript | std::regex::multiline);
    for (const char* code : {"en_US", "de_DE"})
    {
        const std::string text = LiesTestDatei(Quelle / "Sprachen/po" / (std::string(code) + ".po"));
        for (std::sregex_iterator it(text.begin(), text.end(), zeile), ende; it != ende; ++it)
            ids.insert((*it)[1]);
    }
    return ids;
}

struct Glyphe
{
    const std::string* text;
    uint32_t zeichen;
    float groesse;
    float x, y, b, h;
};

class MenuSchrift : public ::testing::Test
{
protected:
    void TearDown() override
    {
        Logik::GibFontsFrei();
        Quarn_Lokalisierung::Init(Quelle / "tests/keine-sprachen");
    }

    // Draws the queued glyphs, each in one of three colours so that neighbours cannot stand in for each other, and
    // notes every glyph that left no pixel of its colour in its box.
    void Pruefe(Quarn_Font3D& schrift, std::vector<Glyphe>& glyphen, std::vector<std::string>& leer)
    {
        auto& instanzen = schrift.atlas.liste.instanzen;
        ASSERT_EQ(instanzen.size(), glyphen.size());
        for (size_t i = 0; i < instanzen.size(); ++i)
        {
            instanzen[i].r = float(i % 3 == 0);
            instanzen[i].g = float(i % 3 == 1);
            instanzen[i].b = float(i % 3 == 2);
        }
        kontext->SetRenderZiel(nullptr);
        kontext->Leeren(1, TAlphaFarbe(0.0f, 0.0f, 0.0f, 1.0f));
        schrift.Zeichne();
        const std::vector<uint32_t> bild = LiesRueckseite(*kontext, SchriftB, SchriftH);
        for (size_t i = 0; i < glyphen.size(); ++i)
        {
            const Glyphe& g = glyphen[i];
            const int kanal = 16 - 8 * int(i % 3);
            int pixel = 0;
            for (int y = std::max(int(g.y), 0); y < std::min(int(g.y + g.h) + 1, SchriftH); ++y)
                for (int x = std::max(int(g.x), 0); x < std::min(int(g.x + g.b) + 1, SchriftB); ++x)
                    pixel += int((bild[size_t(y) * SchriftB + size_t(x)] >> kanal) & 0xFF) > 48;
            if (pixel == 0)
                leer.push_back("'" + std::string(1, char(g.zeichen < 128 ? g.zeichen : '?')) + "' (" +
                               std::to_string(g.zeichen) + ") at " + std::to_string(g.groesse) + " px of \"" + *g.text +
                               "\"");
        }
        ++geprueft;
        glyphen.clear();
    }

    GlSpielBildschirm bildschirm{SchriftB, SchriftH};
    std::unique_ptr<Quarn_ZeichenKontext>& kontext = bildschirm.kontext;
    KonsolenVariablenSicherung variablen;
    int geprueft = 0;
};

TEST_F(MenuSchrift, JedeGlypheJedesKatalogtextsHinterlaesstPixel)
{
    ASSERT_TRUE(kontext) << "no surfaceless EGL context";
    Quarn_Lokalisierung::Init(Quelle / "Sprachen");
    const std::set<std::string> ids = KatalogSchluessel();
    ASSERT_GT(ids.size(), 300u);
    // The menu's scale at 1280 x 720 and on large screens, times the sizes its texts take: the version line, the
    // shop's descriptions, plain text and the level-end title.
    std::vector<float> groessen;
    for (const float skalierung : {Spiel::MenuModul::Skalierung(1280.0f, 720.0f), 1.0f})
        for (const float faktor : {0.5f, 0.7f, 1.0f, 1.6f})
            groessen.push_back(skalierung * faktor);
    // Where the text starts between two pixels.
    const float versaetze[][2] = {{0.0f, 0.0f}, {0.25f, 0.75f}, {0.5f, 0.5f}, {0.75f, 0.25f}};
    size_t glyphenGesamt = 0;
    std::vector<std::string> leer;
    for (const int sprache : {0, 1})
    {
        Quarn_Lokalisierung::Wechsle(sprache);
        ASSERT_EQ(Quarn_Lokalisierung::GetIndex(), sprache);
        Logik::ErstelleFonts();
        Quarn_Font3D& schrift = *Logik::gSchriftKlein;
        ASSERT_FALSE(schrift.buchstaben.empty());
        std::vector<std::string> texte;
        for (const std::string& id : ids)
            texte.push_back(Quarn_Lokalisierung::Uebersetze(id.c_str()));
        std::vector<Glyphe> glyphen;
        for (const float skalierung : groessen)
            for (const auto& versatz : versaetze)
            {
                schrift.skalierung = skalierung;
                schrift.groesse = skalierung * schrift.zeilenhoehe;
                const float zeile = schrift.groesse + 2.0f;
                float y = 0.0f;
                for (const std::string& text : texte)
                {
                    // One line a text, cut where the picture ends: a longer text goes on in the next line.
                    const char* p = text.c_str();
                    while (*p)
                    {
                        if (y + zeile > float(SchriftH))
                        {
                            Pruefe(schrift, glyphen, leer);
                            y = 0.0f;
                        }
                        const float x0 = 2.0f + versatz[0], y0 = y + versatz[1];
                        float x = x0;
                        const char* start = p;
                        std::string stueck;
                        while (*p)
                        {
                            const char* vor = p;
                            const uint32_t c = DekodiereUtf8(p);
                            bool hat;
                            const float vorschub = schrift.GetVorschub(c, hat);
                            if (x + vorschub > float(SchriftB) - 2.0f && vor > start)
                            {
                                p = vor;
                                break;
                            }
                            x += vorschub;
                            if (hat)
                                glyphen.push_back({&text, c, schrift.groesse, 0, 0, 0, 0});
                        }
                        const size_t vorher = schrift.atlas.liste.instanzen.size();
                        const std::string teil(start, p);
                        schrift.SchreibeText(x0, y0, teil.c_str());
                        auto& instanzen = schrift.atlas.liste.instanzen;
                        ASSERT_EQ(instanzen.size(), glyphen.size()) << teil;
                        for (size_t i = vorher; i < instanzen.size(); ++i)
                        {
                            Glyphe& g = glyphen[i];
                            g.x = instanzen[i].zielX, g.y = instanzen[i].zielY;
                            g.b = instanzen[i].breite, g.h = instanzen[i].hoehe;
                        }
                        glyphenGesamt += instanzen.size() - vorher;
                        y += zeile;
                    }
                }
                if (!glyphen.empty())
                    Pruefe(schrift, glyphen, leer);
            }
    }
    // Both languages' texts at every size and position went through the check.
    EXPECT_GT(glyphenGesamt, 2u * groessen.size() * 4u * 5000u);
    EXPECT_GT(geprueft, 64);
    std::string liste;
    for (size_t i = 0; i < leer.size() && i < 20; ++i)
        liste += "\n  " + leer[i];
    EXPECT_TRUE(leer.empty()) << leer.size() << " glyphs left no pixel, among them:" << liste;
}
}
