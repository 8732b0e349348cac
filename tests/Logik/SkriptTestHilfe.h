// SkriptTestHilfe.h -- a started script engine with a recorded log, and short ways to run a script function.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <angelscript.h>

#include "LogMitschnitt.h"
#include "Skript/SkriptVerwaltung.h"

// The texts of a fuzz target's committed corpus ("fuzz/korpus/<ziel>") by file name.
inline std::map<std::string, std::string> LiesKorpusDateien(const std::string& ziel)
{
    std::map<std::string, std::string> texte;
    for (const auto& eintrag : std::filesystem::directory_iterator(TELLWICK_QUELLE "/fuzz/korpus/" + ziel))
    {
        std::ifstream datei(eintrag.path(), std::ios::binary);
        std::stringstream inhalt;
        inhalt << datei.rdbuf();
        texte[eintrag.path().filename().string()] = inhalt.str();
    }
    return texte;
}

// The same texts in text order.
inline std::vector<std::string> LiesKorpus(const std::string& ziel)
{
    std::vector<std::string> texte;
    for (auto& [name, text] : LiesKorpusDateien(ziel))
        texte.push_back(std::move(text));
    std::sort(texte.begin(), texte.end());
    return texte;
}

// What a text of a script corpus is, stated by whoever wrote it into the corpus.
enum class KorpusText
{
    Baut,
    // An ordinary compile error.
    Fehler,
    // The engine's compiler would end the process on it: the trial build refuses it.
    Absturz,
};

class SkriptTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Logik::SkriptVerwaltung::Init();
        log.zeilen.clear();
    }
    void TearDown() override { Logik::SkriptVerwaltung::Schluss(); }

    // Compiles the text into a fresh module and returns the function of that declaration.
    AngelScript::asIScriptFunction* Baue(const std::string& text, const std::string& deklaration)
    {
        const std::string name = "test" + std::to_string(naechstesModul++);
        Logik::SkriptVerwaltung::ErzeugeModul(name);
        Logik::SkriptVerwaltung::Kompiliere(name, text);
        AngelScript::asIScriptFunction* f =
            Logik::SkriptVerwaltung::GetModul(name)->GetFunctionByDecl(deklaration.c_str());
        EXPECT_NE(f, nullptr) << deklaration;
        return f;
    }

    // Runs "T f()" with the given body on a pooled context and hands the finished context to lies.
    template <class Leser> void Fuehre(const std::string& typ, const std::string& koerper, Leser lies)
    {
        AngelScript::asIScriptFunction* f = Baue(typ + " f()\n{\n" + koerper + "\n}\n", typ + " f()");
        ASSERT_NE(f, nullptr);
        AngelScript::asIScriptContext* k = Logik::SkriptVerwaltung::GibKontext();
        ASSERT_GE(k->Prepare(f), 0);
        ASSERT_EQ(k->Execute(), AngelScript::asEXECUTION_FINISHED) << koerper;
        lies(k);
        Logik::SkriptVerwaltung::GibKontextFrei(k);
    }

    float Zahl(const std::string& koerper)
    {
        float wert = -12345.0f;
        Fuehre("float", koerper, [&](AngelScript::asIScriptContext* k) { wert = k->GetReturnFloat(); });
        return wert;
    }

    template <class T> T Wert(const std::string& typ, const std::string& koerper)
    {
        T wert{};
        Fuehre(typ, koerper, [&](AngelScript::asIScriptContext* k) { wert = *static_cast<T*>(k->GetReturnObject()); });
        return wert;
    }

    // The log lines that begin with the given text.
    std::vector<std::string> Zeilen(const std::string& anfang) const
    {
        std::vector<std::string> treffer;
        for (const auto& z : log.zeilen)
            if (z.compare(0, anfang.size(), anfang) == 0)
                treffer.push_back(z);
        return treffer;
    }

    // The lines of stopped or failed runs, from their message on (a test clock's stamps keep their prefix).
    std::vector<std::string> Abbruchzeilen() const
    {
        std::vector<std::string> zeilen;
        for (const std::string& z : log.zeilen)
            if (const size_t stelle = z.find("!Skript in "); stelle != std::string::npos)
                zeilen.push_back(z.substr(stelle));
        return zeilen;
    }

    LogMitschnitt log;
    int naechstesModul = 0;
};
