// SprachKatalogTest.cpp -- the catalogues the game ships: each is what msgfmt makes of its source, knows every
// text id the application uses, and has a tooltip for every button; translated patterns never throw.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "Kern/Utf8.h"
#include "KonsolenVariablenSicherung.h"
#include "Schrift/Quarn_FontGenerator.h"
#include "Sprache/Quarn_Lokalisierung.h"
#include "TestDatei.h"
#include "TestOrdner.h"
#include "TextFormat.h"

namespace
{
const std::filesystem::path Quelle = TELLWICK_QUELLE;

// Every "TXT_..." literal of the application's sources; button captions separately.
void SammleSchluessel(std::set<std::string>& alle, std::set<std::string>& knoepfe)
{
    const std::regex text("\"(TXT_[A-Z0-9_]+)\"");
    const std::regex knopf("NeuerKnopf\\(\\s*\"(TXT_[A-Z0-9_]+)\"");
    for (const auto& e : std::filesystem::recursive_directory_iterator(Quelle / "Source/Spiel"))
    {
        if (e.path().extension() != ".cpp")
            continue;
        const std::string inhalt = LiesTestDatei(e.path());
        for (std::sregex_iterator it(inhalt.begin(), inhalt.end(), text), ende; it != ende; ++it)
            alle.insert((*it)[1]);
        for (std::sregex_iterator it(inhalt.begin(), inhalt.end(), knopf), ende; it != ende; ++it)
            knoepfe.insert((*it)[1]);
    }
}

class SprachKatalog : public ::testing::Test
{
protected:
    void TearDown() override { Quarn_Lokalisierung::Init(Quelle / "tests/keine-sprachen"); }
    // The language switch stores its choice in a console variable.
    KonsolenVariablenSicherung variablen;
};

TEST_F(SprachKatalog, KatalogeSindUebersetzteQuellen)
{
    if (std::system("msgfmt --version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no msgfmt";
    TestOrdner ordner;
    int anzahl = 0;
    for (const auto& e : std::filesystem::directory_iterator(Quelle / "Sprachen/po"))
    {
        const std::string code = e.path().stem().string();
        const std::filesystem::path mo = ordner.pfad / (code + ".mo");
        const std::string befehl = "msgfmt --check --output-file='" + mo.string() + "' '" + e.path().string() + "'";
        ASSERT_EQ(std::system(befehl.c_str()), 0) << befehl;
        EXPECT_EQ(LiesTestDatei(mo), LiesTestDatei(Quelle / "Sprachen" / (code + ".mo")))
            << code << ": run tools/mache-sprachen";
        ++anzahl;
    }
    EXPECT_GE(anzahl, 2);
}

TEST_F(SprachKatalog, JederSchluesselUebersetztUndJederKnopfMitHinweis)
{
    std::set<std::string> alle, knoepfe;
    SammleSchluessel(alle, knoepfe);
    ASSERT_GT(alle.size(), 140u);
    ASSERT_GT(knoepfe.size(), 15u);
    // Keys the pages build from a number.
    for (int i = 0; i < 8; ++i)
        alle.insert(Quarn_Lokalisierung::GetNamensSchluessel(i));
    struct Reihe
    {
        const char *vor, *nach;
        int von, bis;
    } const reihen[] = {{"TXT_STORYSTART_SCHWER", "_NAME", 1, 4},
                        {"TXT_KONFIG_SPIEL_RPFEIL_", "", 0, 2},
                        {"TXT_KONFIG_STEUERUNG_SPALTE", "", 0, 2},
                        {"TXT_KONFIG_GRAFIK_SCHATTEN_", "", 1, 4},
                        {"TXT_KONFIG_GRAFIK_LEUCHT_", "", 1, 3}};
    for (const Reihe& r : reihen)
    {
        // The bare prefixes in the sources are no keys of their own.
        alle.erase(r.vor);
        for (int i = r.von; i <= r.bis; ++i)
            alle.insert(r.vor + std::to_string(i) + r.nach);
    }
    // The weapon upgrades' level texts, by weapon and level.
    for (int waffe = 1; waffe <= 7; ++waffe)
        for (int stufe = 1; stufe <= 5; ++stufe)
            alle.insert("TXT_SPIEL_WAFFE" + std::to_string(waffe) + "_STUFE" + std::to_string(stufe));
    for (const std::string& k : knoepfe)
        alle.insert(k + "_HINWEIS");
    alle.insert("Fertig");
    alle.insert("Fertig_HINWEIS");
    alle.insert("%1%x%2%");
    alle.insert("AXIS");
    // Every source lists every key; the shipped English catalogue translates each.
    const std::regex msgid("^msgid \"(.+)\"$");
    for (const auto& e : std::filesystem::directory_iterator(Quelle / "Sprachen/po"))
    {
        std::set<std::string> ids;
        std::istringstream zeilen(LiesTestDatei(e.path()));
        for (std::string zeile; std::getline(zeilen, zeile);)
            if (std::smatch m; std::regex_match(zeile, m, msgid))
                ids.insert(m[1]);
        for (const std::string& k : alle)
            EXPECT_TRUE(ids.count(k)) << e.path().filename() << " lacks " << k;
    }
    Quarn_Lokalisierung::Init(Quelle / "Sprachen");
    Quarn_Lokalisierung::Wechsle(0);
    for (const std::string& k : alle)
        EXPECT_NE(Spiel::Text(k), k) << k;
}

// Every translated text is drawn as written: each of its characters is one the fonts are made with (German
// quotation marks the fonts lack once showed as blanks around a name).
TEST(SprachKatalogSchrift, JedesZeichenIstInDenSchriften)
{
    std::set<uint32_t> zeichen{' ', '\n'};
    for (const char* z = Quarn_FontGenerator::Zeichensatz; const uint32_t c = DekodiereUtf8(z);)
        zeichen.insert(c);
    const std::regex msgid("^msgid \"(.*)\"$"), msgstr("^msgstr \"(.*)\"$"), weiter("^\"(.*)\"$");
    int texte = 0;
    for (const auto& e : std::filesystem::directory_iterator(Quelle / "Sprachen/po"))
    {
        std::istringstream zeilen(LiesTestDatei(e.path()));
        std::string id, text;
        bool imText = false;
        const auto pruefe = [&] {
            // The catalogue's header under the empty id is no text the player sees.
            if (id.empty() || text.empty())
                return;
            ++texte;
            std::string gelesen;
            for (size_t i = 0; i < text.size(); ++i)
                gelesen += text[i] == '\\' && i + 1 < text.size() ? (++i, text[i] == 'n' ? '\n' : text[i]) : text[i];
            for (const char* p = gelesen.c_str(); const uint32_t c = DekodiereUtf8(p);)
                EXPECT_TRUE(zeichen.count(c)) << e.path().filename() << " " << id << ": U+" << std::hex << c
                                              << " is in no font";
        };
        for (std::string zeile; std::getline(zeilen, zeile);)
        {
            std::smatch m;
            if (std::regex_match(zeile, m, msgid))
            {
                pruefe();
                id = m[1], text.clear(), imText = false;
            }
            else if (std::regex_match(zeile, m, msgstr))
                text = m[1], imText = true;
            else if (imText && std::regex_match(zeile, m, weiter))
                text += m[1];
            else
                imText = false;
        }
        pruefe();
    }
    EXPECT_GT(texte, 400);
}

// With the shipped catalogues: an empty text stays empty (the catalogues' header is filed under the empty id and
// once stood as a label), and a number takes the language's decimal mark.
TEST(TextFormat, LeererTextUndDezimalzeichenJeSprache)
{
    KonsolenVariablenSicherung variablen;
    Quarn_Lokalisierung::Init(Quelle / "Sprachen");
    int geprueft = 0;
    for (const auto& [sprache, zahl] : {std::pair{0, "1.50"}, std::pair{1, "1,50"}})
    {
        Quarn_Lokalisierung::Wechsle(sprache);
        EXPECT_EQ(Spiel::Text(""), "") << sprache;
        EXPECT_EQ(Spiel::Dezimalzahl(1.5, 2), zahl);
        EXPECT_EQ(Spiel::Dezimalzahl(12.0, 0), "12");
        ++geprueft;
    }
    Quarn_Lokalisierung::Init(Quelle / "tests/keine-sprachen");
    EXPECT_EQ(Spiel::Dezimalzahl(0.26, 1), "0.3");
    EXPECT_EQ(geprueft, 2);
}

TEST(TextFormat, UebersetzteMusterWerfenNie)
{
    using Spiel::FormatiereText;
    EXPECT_EQ(FormatiereText("%1% x %2%", 1920, 1080), "1920 x 1080");
    EXPECT_EQ(FormatiereText("%2% vor %1%", "a", "b"), "b vor a");
    // Too many and too few values, and broken patterns, as a catalogue might have them.
    EXPECT_EQ(FormatiereText("nur %1%", "a", "b", "c"), "nur a");
    EXPECT_EQ(FormatiereText("%1% und %2%", "a"), "a und ");
    EXPECT_NO_THROW(FormatiereText("%1", 5));
    EXPECT_NO_THROW(FormatiereText("%|", 5));
    EXPECT_NO_THROW(FormatiereText("%9%", 5));
    EXPECT_EQ(FormatiereText("ohne", 5), "ohne");
}
}
