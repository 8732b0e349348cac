// KatalogPruefungTest.cpp -- every text key the code and the levels look up is an id of the English catalogue: the
// "TXT_" literals of the sources (read at test time), the keys built from a prefix in a counted loop, each button
// caption's "_HINWEIS" tooltip, the fixed patterns of the weapon levels and difficulties, and the keys in levels.
#include <fstream>
#include <regex>

#include "InhaltUmgebung.h"

namespace
{
using namespace Inhalt;

std::string LiesDatei(const std::filesystem::path& pfad)
{
    std::ifstream datei(pfad, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(datei), std::istreambuf_iterator<char>());
}

// The string literals of an initializer "<name>[...] = { ... };" in the text; with braces inside, only the
// literal at that position of each inner brace (position 0 for a plain list).
std::vector<std::string> TabellenLiterale(const std::string& text, const std::string& name, size_t position)
{
    std::vector<std::string> werte;
    std::smatch m;
    if (!std::regex_search(text, m, std::regex("\\b" + name + "\\s*\\[[^\\]]*\\]\\s*=\\s*\\{")))
        return werte;
    const size_t anfang = size_t(m.position(0) + m.length(0));
    const size_t ende = text.find("};", anfang);
    const std::string tabelle = text.substr(anfang, ende == std::string::npos ? std::string::npos : ende - anfang);
    const std::regex literal("\"(TXT_[A-Za-z0-9_]+)\"");
    if (tabelle.find('{') == std::string::npos)
    {
        for (auto it = std::sregex_iterator(tabelle.begin(), tabelle.end(), literal); it != std::sregex_iterator();
             ++it)
            werte.push_back((*it)[1]);
        return werte;
    }
    for (size_t auf = tabelle.find('{'); auf != std::string::npos; auf = tabelle.find('{', auf + 1))
    {
        const std::string eintrag = tabelle.substr(auf + 1, tabelle.find('}', auf) - auf - 1);
        // Fields split at top-level commas are enough here: the tables hold literals, names and addresses.
        std::vector<std::string> felder;
        std::stringstream teile(eintrag);
        for (std::string feld; std::getline(teile, feld, ',');)
            felder.push_back(feld);
        std::smatch f;
        if (position < felder.size() && std::regex_search(felder[position], f, literal))
            werte.push_back(f[1]);
    }
    return werte;
}

// The caption keys given to NeuerKnopf: literals, and keys from a table the call reads through an array index, a
// structured binding or a member of the loop's element.
std::vector<std::string> KnopfSchluessel(const std::string& text)
{
    std::vector<std::string> schluessel;
    const std::regex aufruf("NeuerKnopf\\(\\s*(\"([^\"]+)\"|([A-Za-z_]\\w*)(\\[|\\.(\\w+))?)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), aufruf); it != std::sregex_iterator(); ++it)
    {
        const std::smatch& m = *it;
        if (m[2].matched)
        {
            schluessel.push_back(m[2]);
            continue;
        }
        const std::string name = m[3];
        if (m[4] == "[")
        {
            const auto werte = TabellenLiterale(text, name, 0);
            schluessel.insert(schluessel.end(), werte.begin(), werte.end());
            continue;
        }
        // The loop that names the variable, and the table it runs over.
        std::smatch schleife;
        if (!std::regex_search(text, schleife,
                               std::regex("for\\s*\\(([^:;)]*\\b" + name + "\\b[^:;)]*):\\s*(\\w+)\\s*\\)")))
            continue;
        size_t position = 0;
        const std::string kopf = schleife[1];
        if (const size_t klammer = kopf.find('['); klammer != std::string::npos)
        {
            // A structured binding: the position of the name in it.
            std::stringstream teile(kopf.substr(klammer + 1, kopf.find(']') - klammer - 1));
            size_t i = 0;
            for (std::string teil; std::getline(teile, teil, ','); ++i)
                if (std::regex_search(teil, std::regex("\\b" + name + "\\b")))
                    position = i;
        }
        else if (m[5].matched)
        {
            // A member: its place among the fields of the struct the loop's element is.
            std::smatch typ;
            if (!std::regex_search(kopf, typ, std::regex("(\\w+)\\s*&?\\s*" + name + "\\s*$")))
                continue;
            std::smatch rumpf;
            if (!std::regex_search(text, rumpf, std::regex("struct\\s+" + typ[1].str() + "\\s*\\{([^}]*)\\}")))
                continue;
            const std::string felder = rumpf[1];
            size_t i = 0;
            const std::regex feld("[\\w:*&<> ]+?\\b(\\w+)\\s*;");
            for (auto f = std::sregex_iterator(felder.begin(), felder.end(), feld); f != std::sregex_iterator();
                 ++f, ++i)
                if ((*f)[1] == m[5].str())
                    position = i;
        }
        const auto werte = TabellenLiterale(text, schleife[2], position);
        schluessel.insert(schluessel.end(), werte.begin(), werte.end());
    }
    return schluessel;
}

// Keys built as "<prefix>" + std::to_string(v) inside "for (int v = a; v < b" (or <=): every value of the loop.
std::vector<std::string> SchleifenSchluessel(const std::string& text)
{
    std::vector<std::string> schluessel;
    const std::regex zusammen("\"(TXT_[A-Za-z0-9_]+)\"\\s*\\+\\s*std::to_string\\(\\s*(\\w+)\\s*\\)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), zusammen); it != std::sregex_iterator(); ++it)
    {
        const std::string variable = (*it)[2];
        const std::string davor = text.substr(0, size_t(it->position(0)));
        const std::regex kopf("for\\s*\\(\\s*(?:int|unsigned|uint32_t|size_t)\\s+" + variable +
                              "\\s*=\\s*(\\d+)\\s*;\\s*" + variable + "\\s*(<=?)\\s*(\\d+)");
        std::smatch letzter;
        for (auto k = std::sregex_iterator(davor.begin(), davor.end(), kopf); k != std::sregex_iterator(); ++k)
            letzter = *k;
        if (letzter.empty())
            continue;
        const int von = std::stoi(letzter[1]), bis = std::stoi(letzter[3]) + (letzter[2] == "<=" ? 1 : 0);
        for (int v = von; v < bis; ++v)
            schluessel.push_back((*it)[1].str() + std::to_string(v));
    }
    return schluessel;
}

struct Fund
{
    std::string schluessel, wo;
};

// What the sources of Source/ and SourceExt/ look up.
std::vector<Fund> QuellSchluessel()
{
    std::vector<Fund> funde;
    const std::regex literal("\"(TXT_[A-Za-z0-9_]+)\"(\\s*\\+)?");
    for (const char* ordner : {"Source", "SourceExt"})
        for (const auto& e : std::filesystem::recursive_directory_iterator(gQuelle / ordner))
        {
            const std::string endung = e.path().extension().string();
            if (!e.is_regular_file() || (endung != ".cpp" && endung != ".h"))
                continue;
            const std::string text = LiesDatei(e.path());
            if (text.find("TXT_") == std::string::npos)
                continue;
            const std::string wo = std::filesystem::relative(e.path(), gQuelle).string();
            for (auto it = std::sregex_iterator(text.begin(), text.end(), literal); it != std::sregex_iterator(); ++it)
            {
                const std::string s = (*it)[1];
                // A prefix that something is appended to is no key of its own.
                if (!(*it)[2].matched && s.back() != '_')
                    funde.push_back({s, wo});
            }
            for (const std::string& s : SchleifenSchluessel(text))
                funde.push_back({s, wo + " (loop)"});
            for (const std::string& s : KnopfSchluessel(text))
                funde.push_back({s + "_HINWEIS", wo + " (button tooltip)"});
        }
    return funde;
}

// The keys built from patterns: seven weapons by five levels, the three aim-arrow options, four difficulties, and
// the ids without "TXT_".
std::vector<Fund> MusterSchluessel()
{
    std::vector<Fund> funde;
    for (int waffe = 1; waffe <= 7; ++waffe)
        for (int stufe = 1; stufe <= 5; ++stufe)
            funde.push_back({"TXT_SPIEL_WAFFE" + std::to_string(waffe) + "_STUFE" + std::to_string(stufe), "pattern"});
    for (int i = 0; i < 3; ++i)
        funde.push_back({"TXT_KONFIG_SPIEL_RPFEIL_" + std::to_string(i), "pattern"});
    for (int i = 1; i <= 4; ++i)
        funde.push_back({"TXT_STORYSTART_SCHWER" + std::to_string(i) + "_NAME", "pattern"});
    // Ids without the prefix: a button's caption and the screen-mode format.
    for (const char* id : {"Fertig", "%1%x%2%"})
        funde.push_back({id, "pattern"});
    return funde;
}

// Every quoted "TXT_" key in a level file's bytes (the literals of its object and film scripts), and the keys of a
// mode map's name. The level's own name is the level check's.
std::vector<Fund> LevelSchluessel()
{
    std::vector<Fund> funde;
    const std::regex schluessel("\"(TXT_[A-Za-z0-9_]+)\"");
    for (const std::string& datei : LevelDateien())
    {
        const std::string text = LiesDatei(gQuelle / "Daten" / datei);
        for (auto it = std::sregex_iterator(text.begin(), text.end(), schluessel); it != std::sregex_iterator(); ++it)
            funde.push_back({(*it)[1], datei});
        const std::string stamm = std::filesystem::path(datei).stem().string();
        if (Beginnt(stamm, "surv_"))
            funde.push_back({stamm + "_text", datei});
        if (Beginnt(stamm, "surv_") || Beginnt(stamm, "dm_"))
            funde.push_back({stamm, datei});
    }
    return funde;
}

std::string Fehlende(const std::vector<Fund>& funde)
{
    std::set<std::string> fehlt;
    for (const Fund& f : funde)
        if (!ImKatalog(f.schluessel))
            fehlt.insert(f.schluessel + "  (" + f.wo + ")");
    return FehlSammler::Liste(fehlt);
}

class KatalogPruefung : public ::testing::Test
{
protected:
    void SetUp() override { LadeKataloge(); }
};

TEST_F(KatalogPruefung, QuellenSchluesselStehenImEnglischenKatalog)
{
    const std::vector<Fund> funde = QuellSchluessel();
    // The scan sees the code: a plain literal, a loop's keys, a table of button captions and a member of one.
    for (const char* erwartet : {"TXT_MENU_OPTIONEN", "TXT_KONFIG_GRAFIK_SCHATTEN_4", "TXT_KONFIG_STEUERUNG_SPALTE2",
                                 "TXT_STORYSTART_SCHWER4_NAME_HINWEIS", "TXT_KONFIG_SEITE_SOUND_HINWEIS",
                                 "TXT_FEEDBACK_GPLUSBUTTON_HINWEIS", "TXT_MENU_OPTIONEN_HINWEIS", "Fertig_HINWEIS"})
        EXPECT_TRUE(std::any_of(funde.begin(), funde.end(), [&](const Fund& f) { return f.schluessel == erwartet; }))
            << erwartet;
    EXPECT_EQ(Fehlende(funde), "");
}

TEST_F(KatalogPruefung, MusterUndLevelSchluesselStehenImEnglischenKatalog)
{
    EXPECT_EQ(Fehlende(MusterSchluessel()), "");
    EXPECT_EQ(Fehlende(LevelSchluessel()), "");
}

TEST_F(KatalogPruefung, EinFehlenderSchluesselWirdGemeldet)
{
    EXPECT_TRUE(ImKatalog("TXT_MENU_OPTIONEN"));
    EXPECT_FALSE(ImKatalog("TXT_GIBT_ES_NICHT"));
    EXPECT_EQ(Fehlende({{"TXT_GIBT_ES_NICHT", "hier"}}), "  TXT_GIBT_ES_NICHT  (hier)\n");
}
}
