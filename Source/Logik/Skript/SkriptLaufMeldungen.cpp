// SkriptLaufMeldungen.cpp -- the one line that reports a run stopped or failed: where it stood and why.
#include <algorithm>
#include <string>

#include "Kern/FormatiereMeldung.h"
#include "Konsole/Quarn_Konsole.h"
#include "Skript/SkriptLaufIntern.h"
#include "Skript/SkriptVerwaltung.h"

using namespace AngelScript;

namespace Logik
{
using namespace SkriptIntern;

namespace
{
// A line of a function's section as the report names it; the file is the one the function's text came from where it
// is known.
std::string Beschreibe(asIScriptFunction* funktion, const char* sektion, int zeile)
{
    const FunktionsDaten* daten = Daten(funktion, false);
    const SkriptVerwaltung::Stelle stelle = SkriptVerwaltung::FindeStelle(sektion ? sektion : "", std::max(zeile, 0));
    const std::string& datei = daten && !daten->herkunft.empty() ? daten->herkunft : stelle.datei;
    return FormatiereMeldung("Sektion %s (Z: %s, Datei: \"%s\")", stelle.sektion.c_str(), stelle.zeile.c_str(),
                             datei.empty() ? "unbekannt" : datei.c_str());
}
}

namespace SkriptIntern
{
RohOrt NimmRohOrt(asIScriptContext* kontext)
{
    for (asUINT ebene = 0; kontext && ebene < kontext->GetCallstackSize(); ++ebene)
    {
        const char* sektion = nullptr;
        const int zeile = kontext->GetLineNumber(ebene, nullptr, &sektion);
        // A class's constructor the engine wrote itself has a section but no line.
        if (!sektion || !*sektion || zeile <= 0)
            continue;
        return {kontext->GetFunction(ebene), sektion, zeile};
    }
    return {};
}

std::string Ort(const RohOrt& ort)
{
    if (!ort.sektion)
        return "ohne Sektion (Datei: \"unbekannt\")";
    return Beschreibe(ort.funktion, ort.sektion, ort.zeile);
}

// The innermost frame that belongs to a line of a script section: an abort inside a registered function, or inside
// the engine's own stub of a template factory (an array's constructor), has no section of its own.
std::string Ort(asIScriptContext* kontext) { return Ort(NimmRohOrt(kontext)); }

// The engine tells a line only from a function's first line with code on; the search is done once for a function
// switched off.
std::string OrtVon(asIScriptFunction* funktion)
{
    int zeile = -1;
    for (int z = 1; zeile < 0 && z <= 1000000; ++z)
        zeile = funktion->FindNextLineWithCode(z);
    return Beschreibe(funktion, funktion->GetScriptSectionName(), zeile);
}

// The engine keeps the exception's line. A native that raises one returns first, and the run then stands at the
// statement after its call, which may be a line further down.
std::string AusnahmeOrt(asIScriptContext* kontext)
{
    const char* sektion = nullptr;
    const int zeile = kontext->GetExceptionLineNumber(nullptr, &sektion);
    asIScriptFunction* funktion = kontext->GetExceptionFunction();
    if (!funktion || !sektion || !*sektion || zeile <= 0)
        return Ort(kontext);
    return Ort(RohOrt{funktion, sektion, zeile});
}

std::string Grund(Grenze grenze)
{
    using S = SkriptVerwaltung;
    switch (grenze)
    {
    case Grenze::Zeilen:
        return FormatiereMeldung("nach %llu Zeilen abgebrochen: es kehrt nicht zurück",
                                 static_cast<unsigned long long>(S::MaxZeilenProLauf));
    case Grenze::Zeit:
        return FormatiereMeldung("nach %d ms abgebrochen: es kehrt nicht zurück", S::MaxMillisekundenProLauf);
    case Grenze::Speicher:
        return FormatiereMeldung("abgebrochen: es hält mehr als %zu MB Speicher", S::MaxSkriptSpeicher >> 20);
    case Grenze::Verschachtelung:
        return FormatiereMeldung("abgebrochen: Skripte starten einander mehr als %u-fach verschachtelt",
                                 S::MaxVerschachtelung);
    case Grenze::Aufruftiefe: return FormatiereMeldung("abgebrochen: Aufrufe mehr als %u tief", S::MaxAufruftiefe);
    case Grenze::Objekte: return FormatiereMeldung("abgebrochen: es erzeugt mehr als %u Objekte", S::MaxObjekteProLauf);
    case Grenze::WeltVoll:
        return FormatiereMeldung("abgebrochen: die Welt hält schon %zu Objekte", S::MaxObjekteJeWelt);
    case Grenze::SkriptObjekte:
        return FormatiereMeldung("abgebrochen: es hält mehr als %zu Objekte, Zeichenketten und Felder",
                                 S::MaxSkriptObjekte);
    case Grenze::SpeicherGesamt:
        return FormatiereMeldung("abgebrochen: es hält das meiste der %zu MB, die alle Skripte zusammen halten dürfen",
                                 S::MaxSkriptSpeicherGesamt >> 20);
    case Grenze::SkriptObjekteGesamt:
        return FormatiereMeldung("abgebrochen: es hält die meisten der %zu Objekte, die alle Skripte zusammen halten "
                                 "dürfen",
                                 S::MaxSkriptObjekteGesamt);
    case Grenze::BildSpeicher:
        return FormatiereMeldung("abgebrochen: es verlangt in einem Bild mehr als %zu MB in großen Blöcken (baue "
                                 "große Tabellen beim Laden oder in Teilen)",
                                 S::MaxNeuerSpeicherJeLauf >> 20);
    case Grenze::Wartende:
        return FormatiereMeldung("abgebrochen: es löst mehr Läufe aus, als die Bilder Zeit für sie haben; %zu "
                                 "Läufe der Skripte des Levels warten",
                                 S::MaxWartendeLaeufe);
    case Grenze::Keine: break;
    }
    return "abgebrochen";
}

void Melde(const std::string& ort, const std::string& was)
{
    const Unbelastet unbelastet;
    gKonsole.Print("!Skript in %s %s; es wird nicht mehr ausgeführt.", ort.c_str(), was.c_str());
}
}

std::string SkriptVerwaltung::OrtDesLaufs(asIScriptContext* kontext) { return Ort(kontext); }
}
