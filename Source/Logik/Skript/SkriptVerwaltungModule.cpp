// SkriptVerwaltungModule.cpp -- named script modules, their compilation and the pool of execution contexts.
#include "Skript/SkriptVerwaltung.h"

#include <algorithm>
#include <string_view>

#include "Kern/Quarn_Ausnahme.h"
#include "Konsole/Quarn_Konsole.h"

using namespace AngelScript;

namespace Logik
{
namespace
{
std::string MitName(const char* format, const std::string& name)
{
    const std::string platzhalter = "%s";
    std::string text = format;
    text.replace(text.find(platzhalter), platzhalter.size(), name);
    return text;
}

// The C locale's white space.
bool IstLeerraum(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
}

void SkriptVerwaltung::PruefeEngine(const char* funktion)
{
    if (!engine)
        QUARN_WIRF("SkriptVerwaltung: script engine not initialised", funktion);
}

void SkriptVerwaltung::ErzeugeModul(const std::string& name)
{
    PruefeEngine("Logik::SkriptVerwaltung::ErzeugeModul");
    if (module.count(name))
        QUARN_WIRF(MitName("Script module \"%s\" defined twice", name), "Logik::SkriptVerwaltung::ErzeugeModul");
    asIScriptModule* modul = engine->GetModule(name.c_str(), asGM_ALWAYS_CREATE);
    if (!modul)
        QUARN_WIRF(MitName("Script module \"%s\" undefined", name), "Logik::SkriptVerwaltung::ErzeugeModul");
    module[name] = modul;
}

asIScriptModule* SkriptVerwaltung::GetModul(const std::string& name)
{
    const auto it = module.find(name);
    if (it == module.end())
        QUARN_WIRF(MitName("SkriptVerwaltung: Module \"%s\" not found", name), "Logik::SkriptVerwaltung::GetModul");
    return it->second;
}

void SkriptVerwaltung::VernichteModul(const std::string& name)
{
    const auto it = module.find(name);
    if (it == module.end())
        QUARN_WIRF(MitName("SkriptVerwaltung: Module \"%s\" not found", name),
                   "Logik::SkriptVerwaltung::VernichteModul");
    // A context in the pool still holds the function it ran last, and with it the module's globals.
    for (asIScriptContext* kontext : frei)
        kontext->Unprepare();
    engine->DiscardModule(name.c_str());
    module.erase(it);
    abschnitte.erase(name);
    // Module names are never used again: an origin kept here would stay until the program ends.
    herkunft.erase(name);
}

void SkriptQuellen::Haenge(const std::string& kopf, const std::string& code, const std::string& fuss,
                           std::string skript, std::string datei)
{
    const auto Umbrueche = [](const std::string& t) { return int(std::count(t.begin(), t.end(), '\n')); };
    const int ab = 1 + Umbrueche(text) + Umbrueche(kopf);
    abschnitte.push_back({ab, 1 + Umbrueche(code), std::move(skript), std::move(datei)});
    text += kopf;
    text += code;
    text += fuss;
}

namespace
{
const SkriptQuellen::Abschnitt* FindeAbschnitt(const std::vector<SkriptQuellen::Abschnitt>& liste, int zeile)
{
    // In the order of their lines: the last that starts at or before the line, if the line is still its.
    const auto it = std::upper_bound(liste.begin(), liste.end(), zeile,
                                     [](int z, const SkriptQuellen::Abschnitt& a) { return z < a.ab; });
    if (it == liste.begin())
        return nullptr;
    const SkriptQuellen::Abschnitt& a = *(it - 1);
    return zeile < a.ab + a.zeilen ? &a : nullptr;
}
}

SkriptVerwaltung::Stelle SkriptVerwaltung::FindeStelle(const std::string& sektion, int zeile)
{
    const auto it = abschnitte.find(sektion);
    const SkriptQuellen::Abschnitt* a = it == abschnitte.end() ? nullptr : FindeAbschnitt(it->second, zeile);
    if (!a)
        return {sektion, std::to_string(zeile), GetHerkunft(sektion)};
    return {sektion + ", Skript " + a->skript, std::to_string(zeile - a->ab + 1) + " im Skript",
            a->datei.empty() ? GetHerkunft(sektion) : a->datei};
}

const char* SkriptVerwaltung::FindeSkriptZeile(const char* sektion, int zeile, int& skriptZeile, const char*& datei)
{
    const std::string_view name = sektion ? sektion : "";
    const auto it = abschnitte.find(name);
    const SkriptQuellen::Abschnitt* a = it == abschnitte.end() ? nullptr : FindeAbschnitt(it->second, zeile);
    const auto h = herkunft.find(name);
    datei = a && !a->datei.empty() ? a->datei.c_str() : h != herkunft.end() ? h->second.c_str() : nullptr;
    skriptZeile = a ? zeile - a->ab + 1 : zeile;
    return a ? a->skript.c_str() : nullptr;
}

int SkriptVerwaltung::Kompiliere(const std::string& name, const SkriptQuellen& quellen)
{
    // Noted before the build, whose messages name lines.
    if (module.count(name))
        abschnitte[name] = quellen.abschnitte;
    return Kompiliere(name, quellen.text);
}

std::string SkriptVerwaltung::ErsetzeAuto(std::string text)
{
    // Searching on from the same place after a rewrite finds nothing new there ("zuto" is no "auto"), so
    // stepping one character on is the same walk.
    for (size_t pos = text.find("auto", 1); pos != std::string::npos; pos = text.find("auto", pos + 1))
    {
        const size_t danach = pos + 4;
        if (!IstLeerraum(text[pos - 1]))
            continue;
        if (danach < text.size() && (IstLeerraum(text[danach]) || text[danach] == '.'))
            text[pos] = 'z';
    }
    return text;
}

int SkriptVerwaltung::Kompiliere(const std::string& name, const std::string& text)
{
    const std::string quelle = ErsetzeAuto(text);
    const auto it = module.find(name);
    if (it == module.end())
        QUARN_WIRF(MitName("Script module \"%s\" undefined", name), "Logik::SkriptVerwaltung::Kompiliere");
    asIScriptModule* modul = it->second;
    // Every refusal names the file the script came from (a level, Tiles.xml) below the engine's own lines, which
    // know only the section.
    const auto Abgelehnt = [&name]() {
        if (const std::string datei = GetHerkunft(name); !datei.empty())
            gKonsole.Print("!  Datei: \"%s\"", datei.c_str());
        QUARN_WIRF("Script compilation error. See log for details", "Logik::SkriptVerwaltung::Kompiliere");
    };
    if (const int zeile = FindeZuTiefeZeile(quelle))
    {
        const Stelle stelle = FindeStelle(name, zeile);
        gKonsole.Print("!SkriptVerwaltung::Kompiliere(): Skript in Sektion %s zu tief verschachtelt (Z: %s).",
                       stelle.sektion.c_str(), stelle.zeile.c_str());
        Abgelehnt();
    }
    // The compiler ends the process on some texts: only a text a throwaway copy built without ending is built here.
    if (!UebersteheProbebau(modul, name, quelle))
        Abgelehnt();
    if (modul->AddScriptSection(name.c_str(), quelle.c_str(), 0, 0) < 0)
        Abgelehnt();
    const int ergebnis = modul->Build();
    if (ergebnis < 0)
        Abgelehnt();
    return ergebnis;
}

asIScriptContext* SkriptVerwaltung::GibKontext()
{
    PruefeEngine("Logik::SkriptVerwaltung::GibKontext");
    if (frei.empty())
    {
        asIScriptContext* neu = engine->CreateContext();
        if (!neu)
            QUARN_WIRF("SkriptVerwaltung: no context could be created", "Logik::SkriptVerwaltung::GibKontext");
        frei.push_back(neu);
    }
    asIScriptContext* kontext = frei.back();
    // Every run is counted, also one executed without Fuehre; set on every loan, since a borrower may have
    // put its own callback in place.
    Lauf& lauf = laeufe[kontext];
    lauf = Lauf();
    if (kontext->SetLineCallback(asFUNCTION(ZeilenCallback), &lauf, asCALL_CDECL) < 0)
        gKonsole.Print("!SkriptVerwaltung::GibKontext(): Zeilenzähler nicht gesetzt.");
    benutzt.push_back(kontext);
    frei.pop_back();
    return kontext;
}

void SkriptVerwaltung::SetHerkunft(const std::string& modul, const std::string& datei)
{
    // A name without a module is never discarded, so its entry would never go.
    if (module.count(modul))
        herkunft[modul] = datei;
}

size_t SkriptVerwaltung::AnzahlHerkuenfte() { return herkunft.size(); }

std::string SkriptVerwaltung::GetHerkunft(const std::string& modul)
{
    const auto it = herkunft.find(modul);
    return it == herkunft.end() ? std::string() : it->second;
}

void SkriptVerwaltung::LasseRueckgabenLos()
{
    for (asIScriptContext* kontext : frei)
        if (kontext->GetReturnObject())
            kontext->Unprepare();
}

void SkriptVerwaltung::GibKontextFrei(asIScriptContext* kontext)
{
    const auto it = std::find(benutzt.begin(), benutzt.end(), kontext);
    if (it == benutzt.end())
        QUARN_WIRF("SkriptVerwaltung: given context was not found in \"used\" list",
                   "Logik::SkriptVerwaltung::GibKontextFrei");
    // A run stopped deep inside keeps its frames, and every handle and object on them, until the context is
    // prepared again: possibly never, or only after the world they belong to has gone. Those are let go now. A
    // finished run holds its function, and preparing the same function again is then nearly free; what it
    // returned goes at the end of the frame (LasseRueckgabenLos), since asking every run for it costs a tenth
    // of a call.
    if (kontext->GetState() != asEXECUTION_FINISHED)
        kontext->Unprepare();
    frei.push_back(kontext);
    benutzt.erase(it);
}
}
