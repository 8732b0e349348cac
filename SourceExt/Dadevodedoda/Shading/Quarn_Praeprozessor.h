// Quarn_Praeprozessor.h -- the engine's in-memory C preprocessor for shader sources.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>

// Fills at most groesse - 1 characters and a terminating zero, like the C library's line reading, and
// returns the buffer; null ends the input. An empty string is not the end.
using Quarn_PraeproEingabe = char* (*)(char* puffer, int groesse, void* benutzerDaten);
// Receives every character of the result, in order.
using Quarn_PraeproAusgabe = void (*)(int zeichen, void* benutzerDaten);
// Receives one formatted piece of a message: the head, the text, the line end, one piece per chain line.
using Quarn_PraeproMeldung = void (*)(void* benutzerDaten, const char* format, va_list argumente);
// Opens "#include" and pre-included files; always asked with mode "r". The preprocessor closes the stream.
using Quarn_PraeproDateiOeffnen = FILE* (*)(const char* name, const char* modus);

// The tags of the option list. A tag that is absent keeps its default.
enum Quarn_PraeproOption : int
{
    PRAEPRO_ENDE = 0,
    PRAEPRO_KOMMENTARE_BEHALTEN = 1,   // bool, off
    PRAEPRO_DEFINIERE = 2,             // text "name=value"; without "=" the value is "1"
    PRAEPRO_FEHLER_OHNE_ERGEBNIS = 3,  // bool: errors leave the result code at 0
    PRAEPRO_INCLUDE_VERZEICHNIS = 4,   // text, at most 20
    PRAEPRO_OHNE_QUEMBCPP = 5,         // bool
    PRAEPRO_OHNE_EINGEBAUTE = 6,       // bool: no __LINE__, __FILE__, __FUNCTION__, __FUNC_LINE__, __DATE__, __TIME__
    PRAEPRO_OHNE_ZEILENKOMMENTARE = 7, // bool: "//" is no comment
    PRAEPRO_SIZEOF_GROESSEN = 8,       // text: six sizes, or "*" and seven pointer sizes
    PRAEPRO_ENTFERNE = 9,              // text: a predefined macro to remove
    PRAEPRO_MAKROS_AUSGEBEN = 10,      // none; twice also dumps quembcpp
    PRAEPRO_EINGABENAME = 11,          // text, "[stdin]"
    PRAEPRO_EINGABE = 12,              // Quarn_PraeproEingabe, standard input
    PRAEPRO_AUSGABE = 13,              // Quarn_PraeproAusgabe, required
    PRAEPRO_BENUTZERDATEN = 14,        // pointer handed to every callback
    PRAEPRO_ZEILENMARKEN = 15,         // bool, on
    PRAEPRO_MELDUNG = 16,              // Quarn_PraeproMeldung, messages dropped without
    PRAEPRO_WARNE_UNBEKANNTE_DIREKTIVE = 17,      // bool, off
    PRAEPRO_ZEILENMARKE_MIT_LINE = 18,            // bool, on
    PRAEPRO_VERSIONSBANNER = 19,                  // bool, on
    PRAEPRO_INCLUDES_ANZEIGEN = 20,               // bool, off
    PRAEPRO_KLAMMERN_PRUEFEN = 21,                // bool, off
    PRAEPRO_LEERRAUM_BEHALTEN = 22,               // bool, off
    PRAEPRO_KOMMENTARE_VERSCHACHTELT = 23,        // bool, off
    PRAEPRO_WARNE_VERSCHACHTELTE_KOMMENTARE = 24, // bool, off
    PRAEPRO_WARNE_FEHLENDE_INCLUDES = 25,         // bool, on
    PRAEPRO_AUSGABE_AN = 26,                      // bool, on
    PRAEPRO_VORAB_DATEI = 27,                     // text, at most 20 together with 28
    PRAEPRO_VORAB_DATEI_2 = 28,                   // text
    PRAEPRO_VERKETTUNG_EXPANDIEREN = 29,          // bool, off: expand the token after "##" first
    PRAEPRO_FUNKTIONSANFANG = 30,                 // text put at the start of every function body
    PRAEPRO_FUNKTION_AUSNEHMEN = 31,              // text, repeatable
    PRAEPRO_FUNKTIONEN_MELDEN = 32,               // bool, off
    PRAEPRO_ANFUEHRUNGSZEICHEN_NORMAL = 33,       // bool, off
    PRAEPRO_INCLUDE_RELATIV = 34,                 // bool, on
    PRAEPRO_DATEI_OEFFNEN = 35,                   // Quarn_PraeproDateiOeffnen, the C library's fopen
};

// One entry of the option list: a tag and a pointer-sized value. The list ends with tag 0.
struct Quarn_PraeproTag
{
    int tag = PRAEPRO_ENDE;
    std::uintptr_t wert = 0;

    constexpr Quarn_PraeproTag() = default;
    constexpr explicit Quarn_PraeproTag(int t) : tag(t) {}
    constexpr Quarn_PraeproTag(int t, bool b) : tag(t), wert(b ? 1 : 0) {}
    Quarn_PraeproTag(int t, std::nullptr_t) : tag(t) {}
    Quarn_PraeproTag(int t, const char* text) : tag(t), wert(reinterpret_cast<std::uintptr_t>(text)) {}
    Quarn_PraeproTag(int t, void* zeiger) : tag(t), wert(reinterpret_cast<std::uintptr_t>(zeiger)) {}
    Quarn_PraeproTag(int t, Quarn_PraeproEingabe f) : tag(t), wert(reinterpret_cast<std::uintptr_t>(f)) {}
    Quarn_PraeproTag(int t, Quarn_PraeproAusgabe f) : tag(t), wert(reinterpret_cast<std::uintptr_t>(f)) {}
    Quarn_PraeproTag(int t, Quarn_PraeproMeldung f) : tag(t), wert(reinterpret_cast<std::uintptr_t>(f)) {}
    Quarn_PraeproTag(int t, Quarn_PraeproDateiOeffnen f) : tag(t), wert(reinterpret_cast<std::uintptr_t>(f)) {}
};

// Runs the preprocessor once over one input. Returns 1 when the run could not be set up (no output
// callback, no memory) or when an error was reported and PRAEPRO_FEHLER_OHNE_ERGEBNIS is off, else 0.
// Fatal messages end the processing early; what was written until then stays with the caller.
int Praeprozessiere(const Quarn_PraeproTag* liste);
