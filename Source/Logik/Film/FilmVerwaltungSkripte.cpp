// FilmVerwaltungSkripte.cpp -- the generated script text of a level's films, its compilation and the step functions.
#include <cstdio>

#include "Film/FilmVerwaltung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Konsole/Quarn_Konsole.h"
#include "Skript/SkriptVerwaltung.h"

namespace Logik
{
namespace
{
std::string FunktionsName(const std::string& film, const char* art, size_t schritt)
{
    return film + art + std::to_string(schritt);
}
}

void FilmVerwaltung::HaengeFilmAn(SkriptQuellen& text, const FilmDef& film)
{
    for (size_t i = 0; i < film.schritte.size(); ++i)
    {
        const FilmSchritt& s = film.schritte[i];
        if (!s.startCode.empty())
        {
            const std::string name = FunktionsName(film.name, "_Start", i);
            text.Haenge("void " + name + "() {\n", s.startCode, "\n}\n", name, "");
        }
        if (!s.signalCode.empty())
        {
            const std::string name = FunktionsName(film.name, "_BeiSignal", i);
            text.Haenge("void " + name + "(const string signal) {\n", s.signalCode, "\n}\n", name, "");
        }
    }
}

SkriptQuellen FilmVerwaltung::SkriptText(const std::set<std::string>& ausgelassen) const
{
    SkriptQuellen text;
    text.text.reserve(100000);
    for (const auto& [name, film] : filme)
        if (!ausgelassen.count(name))
            HaengeFilmAn(text, *film);
    return text;
}

std::string FilmVerwaltung::ErzeugeSkriptText() const
{
    std::set<std::string> ausgelassen;
    for (const auto& [name, film] : filme)
        if (!IstBezeichner(name))
            ausgelassen.insert(name);
    return SkriptText(ausgelassen).text;
}

bool FilmVerwaltung::Kompiliere(const SkriptQuellen& text) const
{
    try
    {
        SkriptVerwaltung::Kompiliere(modulName, text);
        return true;
    }
    catch (const Quarn_Ausnahme& e)
    {
        gKonsole.Print("!Fehler beim Übersetzen der Film-Skripte:");
        gKonsole.Print("!  %s", e.meldung.c_str());
        return false;
    }
}

bool FilmVerwaltung::UebersetztAllein(const FilmDef& film) const
{
    SkriptQuellen text;
    HaengeFilmAn(text, film);
    const std::string probe = modulName + "_einzeln";
    SkriptVerwaltung::ErzeugeModul(probe);
    bool gut = true;
    try
    {
        SkriptVerwaltung::Kompiliere(probe, text);
    }
    catch (const Quarn_Ausnahme&)
    {
        gut = false;
    }
    SkriptVerwaltung::VernichteModul(probe);
    return gut;
}

void FilmVerwaltung::ErzeugeSkripte()
{
    // A build that fails discards what the module held, so no handle of an earlier build may stay.
    for (auto& [name, film] : filme)
        for (FilmSchritt& s : film->schritte)
            s.startFunktion = s.signalFunktion = nullptr;

    std::set<std::string> ausgelassen;
    for (const auto& [name, film] : filme)
        if (!IstBezeichner(name))
        {
            gKonsole.Print("!Film \"%s\" ausgelassen: der Name taugt nicht als Skript-Bezeichner.", name.c_str());
            ausgelassen.insert(name);
        }
    const SkriptQuellen text = SkriptText(ausgelassen);
    // A level without films (or with none that can be built) has nothing to compile; the engine would call an
    // empty build a failure.
    if (text.text.empty())
        return;
    if (Kompiliere(text))
    {
        SetzeFunktionen();
        return;
    }
    if (!hatModul)
        return;
    // One broken film must not take the level's other films down with it: each film is tried alone, and the
    // module is built again without those that fail.
    bool weniger = false;
    for (const auto& [name, film] : filme)
        if (!ausgelassen.count(name) && !UebersetztAllein(*film))
        {
            gKonsole.Print("!Film \"%s\" ausgelassen: seine Skripte lassen sich nicht übersetzen.", name.c_str());
            ausgelassen.insert(name);
            weniger = true;
        }
    if (weniger && Kompiliere(SkriptText(ausgelassen)))
        SetzeFunktionen();
}

void FilmVerwaltung::SetzeFunktionen()
{
    AngelScript::asIScriptModule* modul = SkriptVerwaltung::GetModul(modulName);
    for (auto& [name, film] : filme)
        for (size_t i = 0; i < film->schritte.size(); ++i)
        {
            FilmSchritt& s = film->schritte[i];
            s.startFunktion = modul->GetFunctionByName(FunktionsName(name, "_Start", i).c_str());
            s.signalFunktion = modul->GetFunctionByName(FunktionsName(name, "_BeiSignal", i).c_str());
        }
}
}
