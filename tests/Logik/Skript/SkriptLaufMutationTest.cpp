// SkriptLaufMutationTest.cpp -- the script-run fuzz corpus built and run against a small world, and again with every
// number and every name in it replaced by hostile ones: failures end as logged runs, never a crash.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>

#include "Objekte/MonsterObjekt.h"
#include "Objekte/SpielerObjekt.h"
#include "SanitizerBau.h"
#include "SkriptWeltHilfe.h"
#include "WeltTestHilfe.h"

using namespace Logik;
using namespace AngelScript;

namespace
{
constexpr int MaxAnweisungen = 2000;

// Every replacement is built first in a copy of the process, which the sanitizer build makes slow: there every
// fourth place is tried, with all its replacements, so that each replacement keeps its share.
constexpr int gJederWievielte = gSanitizerBau ? 4 : 1;

void Zeilenrueckruf(asIScriptContext* kontext, int* anweisungen)
{
    if (++*anweisungen > MaxAnweisungen)
        kontext->Abort();
}

class SkriptLaufMutation : public SkriptWeltTest
{
protected:
    void SetUp() override
    {
        SkriptWeltTest::SetUp();
        NeueWelt();
    }

    // The world of the fuzz target: a few tiles, a player, a named object and a named creature with a child.
    void NeueWelt()
    {
        aktuelleWelt = nullptr;
        welt = std::make_unique<Welt>();
        welt->karte.SetGroesse(8, 8);
        welt->karte.GetZelle(2, 3).tile[4] = 1;
        auto* kiste = new BasisObjekt(welt.get());
        kiste->SetEigename("kiste");
        auto* zombie = new MonsterObjekt(welt.get());
        zombie->SetEigename("zombie");
        zombie->SetPosition(TVektor(4, 4, 0));
        auto* kind = new BasisObjekt(welt.get());
        kind->SetVater(zombie);
        new SpielerObjekt(welt.get(), 0);
        aktuelleWelt = welt.get();
    }

    // Builds the text and runs each of its functions without parameters, each for a bounded number of statements;
    // then the world takes one update. Whether it built.
    bool BaueUndLaufe(const std::string& text)
    {
        NeueWelt();
        SkriptVerwaltung::ErzeugeModul("mutant");
        bool gebaut = true;
        try
        {
            SkriptVerwaltung::Kompiliere("mutant", text);
            asIScriptModule* modul = SkriptVerwaltung::GetModul("mutant");
            for (asUINT i = 0; i < modul->GetFunctionCount(); ++i)
            {
                asIScriptFunction* f = modul->GetFunctionByIndex(i);
                if (f->GetParamCount() != 0)
                    continue;
                int anweisungen = 0;
                asIScriptContext* k = SkriptVerwaltung::GibKontext();
                k->SetLineCallback(asFUNCTION(Zeilenrueckruf), &anweisungen, asCALL_CDECL);
                if (k->Prepare(f) >= 0)
                    k->Execute();
                k->Unprepare();
                k->ClearLineCallback();
                SkriptVerwaltung::GibKontextFrei(k);
            }
        }
        catch (const Quarn_Ausnahme&)
        {
            gebaut = false;
        }
        SkriptVerwaltung::VernichteModul("mutant");
        welt->Bewege(WeltTest::Ansicht(0, 0, 8, 8));
        EXPECT_EQ(SkriptVerwaltung::AnzahlBenutzteKontexte(), 0u);
        return gebaut;
    }
};

// Every text of the corpus with what it is; a text added to the corpus is added here.
const std::map<std::string, KorpusText> LaufKorpusErwartet = {
    {"bedingt_null.as", KorpusText::Absturz},
    {"feindlich.as", KorpusText::Baut},
    {"funktionszeiger_void.as", KorpusText::Absturz},
    {"klasse_opadd.as", KorpusText::Absturz},
    {"klasse_opcall.as", KorpusText::Absturz},
    {"namensvetter.as", KorpusText::Baut},
    {"null_mal_null.as", KorpusText::Absturz},
    {"null_plusplus.as", KorpusText::Absturz},
    {"null_vorzeichen.as", KorpusText::Absturz},
    {"objekte.as", KorpusText::Baut},
    {"profil.as", KorpusText::Baut},
    {"spieler.as", KorpusText::Baut},
    {"void_bitweise.as", KorpusText::Absturz},
    {"welt.as", KorpusText::Baut},
};

TEST_F(SkriptLaufMutation, KorpusBautUndLaeuft)
{
    const auto texte = LiesKorpusDateien("SkriptLauf");
    std::set<std::string> namen;
    for (const auto& [name, text] : texte)
    {
        namen.insert(name);
        const auto erwartet = LaufKorpusErwartet.find(name);
        ASSERT_NE(erwartet, LaufKorpusErwartet.end()) << name << " is not in the table";
        log.zeilen.clear();
        EXPECT_EQ(BaueUndLaufe(text), erwartet->second == KorpusText::Baut)
            << name << ::testing::PrintToString(Zeilen("!"));
        EXPECT_EQ(Zeilen("!SkriptVerwaltung::Kompiliere(): Skript in Sektion mutant (Z: ").size(),
                  erwartet->second == KorpusText::Absturz ? 1u : 0u)
            << name << ::testing::PrintToString(Zeilen("!"));
    }
    EXPECT_EQ(namen.size(), LaufKorpusErwartet.size());
}

// The texts of the corpus that build and run: the natives can meet replaced values only in those. Each is a case of
// its own, so that the cases share the machine's cores (every build is a copy of the process first).
std::vector<std::string> LaufendeTexte()
{
    std::vector<std::string> namen;
    for (const auto& [name, art] : LaufKorpusErwartet)
        if (art == KorpusText::Baut)
            namen.push_back(name);
    return namen;
}

class SkriptLaufMutationJeText : public SkriptLaufMutation, public ::testing::WithParamInterface<std::string>
{
};

// Each number and each text of the corpus in turn, replaced by values outside every table and names nobody holds.
TEST_P(SkriptLaufMutationJeText, FeindlicheZahlenUndNamen)
{
    const std::regex zahl(R"([0-9]+(\.[0-9]+)?f?)");
    const std::regex text(R"("[^"]*")");
    const char* zahlen[] = {"0xFFFFFFFF", "4294967290", "1e30f", "-1e30f", "0"};
    const char* namen[] = {"\"\"", "\"gibtsnicht\"", "\"Basis\"", "\"kiste\""};
    int versuche = 0, gebaut = 0, folge = 0;
    const std::string t = LiesKorpusDateien("SkriptLauf").at(GetParam());
    for (auto it = std::sregex_iterator(t.begin(), t.end(), zahl); it != std::sregex_iterator(); ++it, ++folge)
        for (const char* z : zahlen)
        {
            // Not inside a name: the digit must not follow a letter.
            const size_t pos = size_t(it->position());
            if (pos > 0 && (std::isalpha(static_cast<unsigned char>(t[pos - 1])) || t[pos - 1] == '_'))
                continue;
            if (folge % gJederWievielte != 0)
                continue;
            ++versuche;
            gebaut += BaueUndLaufe(t.substr(0, pos) + z + t.substr(pos + size_t(it->length())));
        }
    for (auto it = std::sregex_iterator(t.begin(), t.end(), text); it != std::sregex_iterator(); ++it, ++folge)
        for (const char* n : namen)
        {
            if (folge % gJederWievielte != 0)
                continue;
            ++versuche;
            gebaut += BaueUndLaufe(t.substr(0, size_t(it->position())) + n +
                                   t.substr(size_t(it->position()) + size_t(it->length())));
        }
    // At least three in four replacements still build, so that the natives really meet the values.
    EXPECT_GT(versuche, 0);
    EXPECT_GE(4 * gebaut, 3 * versuche) << gebaut << " of " << versuche;
}

INSTANTIATE_TEST_SUITE_P(Korpus, SkriptLaufMutationJeText, ::testing::ValuesIn(LaufendeTexte()),
                         [](const auto& info) { return info.param.substr(0, info.param.find('.')); });
}
