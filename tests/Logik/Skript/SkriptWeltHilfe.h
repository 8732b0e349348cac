// SkriptWeltHilfe.h -- the script engine with the game's whole interface, a small current world, a profile and a
// record of granted achievements, and short ways to run a few lines of script against them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../Film/FilmDefHilfe.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Profil/Errungenschaft.h"
#include "ProfilUmgebung.h"
#include "Skript/SkriptHelfer.h"
#include "SkriptTestHilfe.h"
#include "Speicher/TSpeicher.h"
#include "Welt/Welt.h"

class SkriptWeltTest : public SkriptTest
{
protected:
    void SetUp() override
    {
        SkriptTest::SetUp();
        Logik::SkriptHelfer::RegistriereSpielSchnittstelle();
        profil.StarteVerwaltung();
        Logik::gErrungenschaftsZiel = [this](const std::string& id) { errungenschaften.push_back(id); };
        welt = std::make_unique<Logik::Welt>();
        welt->karte.SetGroesse(10, 10);
        Logik::aktuelleWelt = welt.get();
        log.zeilen.clear();
    }
    void TearDown() override
    {
        Logik::aktuelleWelt = nullptr;
        welt.reset(); // before the engine goes
        Logik::gErrungenschaftsZiel = nullptr;
        profil.BeendeVerwaltung();
        SkriptTest::TearDown();
    }

    // Runs the lines as the body of "void f()" and returns the engine's result; a script exception's text is
    // kept in `ausnahme`.
    int Lauf(const std::string& koerper)
    {
        ausnahme.clear();
        AngelScript::asIScriptFunction* f = nullptr;
        try
        {
            f = Baue("void f()\n{\n" + koerper + "\n}\n", "void f()");
        }
        catch (const Quarn_Ausnahme&)
        {
            for (const std::string& zeile : Zeilen("!"))
                ADD_FAILURE() << zeile;
        }
        if (!f)
            return -1;
        AngelScript::asIScriptContext* k = Logik::SkriptVerwaltung::GibKontext();
        int r = k->Prepare(f);
        if (r >= 0)
            r = k->Execute();
        if (r == AngelScript::asEXECUTION_EXCEPTION)
            ausnahme = k->GetExceptionString();
        k->Unprepare();
        Logik::SkriptVerwaltung::GibKontextFrei(k);
        return r;
    }

    // Whether the text builds as a module; a refusal leaves the compiler's lines in the log.
    bool Baut(const std::string& text)
    {
        const std::string name = "baut" + std::to_string(naechstesModul++);
        Logik::SkriptVerwaltung::ErzeugeModul(name);
        try
        {
            Logik::SkriptVerwaltung::Kompiliere(name, text);
            return true;
        }
        catch (const Quarn_Ausnahme&)
        {
            return false;
        }
    }

    // The unsigned result of a script that ends with "return ...;".
    uint32_t UInt(const std::string& koerper)
    {
        uint32_t wert = 0xDEADu;
        Fuehre("uint", koerper, [&](AngelScript::asIScriptContext* k) { wert = k->GetReturnDWord(); });
        return wert;
    }

    Logik::Profil& Profil() { return *Logik::AktuellesProfil(); }
    // A value the current level's scripts keep (SetProfilFloat), read and set where they keep it.
    float LevelWert(const std::string& schluessel, float standard = 0.0f)
    {
        return Profil().GetFloat(Logik::Profil::SkriptPfad(welt->name, schluessel), standard);
    }
    void SetzeLevelWert(const std::string& schluessel, float wert)
    {
        EXPECT_EQ(Profil().SetzeSkriptWert(welt->name, schluessel, wert), "");
    }

    // An empty current world in place of the old one, which is no longer current while it goes.
    void FrischeWelt()
    {
        Logik::aktuelleWelt = nullptr;
        welt = std::make_unique<Logik::Welt>();
        Logik::aktuelleWelt = welt.get();
    }
    // The films into the current world as a level file carries them.
    void LadeFilme(const std::vector<Logik::FilmDef>& filme)
    {
        if (filme.empty())
            return;
        TSpeicher f = FmvwRecord(filme);
        welt->filmVerwaltung.Lade(f);
    }
    // The level as the game reads it: the world with the films saved, then loaded into a fresh current world.
    void Neuladen(const std::vector<Logik::FilmDef>& filme = {})
    {
        LadeFilme(filme);
        TSpeicher s;
        welt->Speichere(s);
        s.Zurueckspulen();
        FrischeWelt();
        welt->LadeAusSpeicher(s);
    }

    ProfilUmgebung profil;
    std::unique_ptr<Logik::Welt> welt;
    std::vector<std::string> errungenschaften;
    std::string ausnahme;
};
