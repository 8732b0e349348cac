// SkriptFunktionsDaten.cpp -- what the game keeps with a script function: the file its text came from, whether it is
// switched off, and the account of what its runs hold.
#include <algorithm>
#include <string>

#include "Skript/SkriptGlobale.h"
#include "Skript/SkriptLaufIntern.h"
#include "Skript/SkriptVerwaltung.h"

using namespace AngelScript;

namespace Logik
{
using namespace SkriptIntern;

namespace
{
// What the engine keeps with a function for us; the add-ons use 1000 to 1999.
constexpr asPWORD FunktionsDatenTyp = 2000;

void LoescheDaten(asIScriptFunction* funktion)
{
    auto* daten = static_cast<FunktionsDaten*>(funktion->GetUserData(FunktionsDatenTyp));
    if (daten && daten->konto)
    {
        daten->konto->funktion = nullptr;
        AusDerSumme(daten->konto);
        std::erase(gKonten, daten->konto);
        LassLos(daten->konto);
    }
    delete daten;
}
}

namespace SkriptIntern
{
FunktionsDaten* Daten(asIScriptFunction* funktion, bool anlegen)
{
    if (!funktion)
        return nullptr;
    auto* daten = static_cast<FunktionsDaten*>(funktion->GetUserData(FunktionsDatenTyp));
    if (!daten && anlegen)
    {
        const Unbelastet unbelastet;
        daten = new FunktionsDaten();
        funktion->SetUserData(daten, FunktionsDatenTyp);
    }
    return daten;
}

void RichteFunktionsDatenEin(asIScriptEngine* engine)
{
    engine->SetFunctionUserDataCleanupCallback(LoescheDaten, FunktionsDatenTyp);
}
}

void SkriptVerwaltung::SetHerkunft(asIScriptFunction* funktion, const std::string& datei)
{
    if (FunktionsDaten* daten = Daten(funktion, !datei.empty()))
        daten->herkunft = datei;
}

bool SkriptVerwaltung::IstAbgeschaltet(asIScriptFunction* funktion)
{
    const FunktionsDaten* daten = Daten(funktion, false);
    return daten && daten->abgeschaltet;
}

void SkriptVerwaltung::SchalteAb(asIScriptFunction* funktion)
{
    if (FunktionsDaten* daten = Daten(funktion, true))
    {
        daten->abgeschaltet = true;
        // What it holds stays in the sums until freed; its globals let go of it when no script runs.
        if (daten->konto)
            SkriptGlobale::Merke(daten->konto);
    }
}
}
