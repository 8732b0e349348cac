// Praeprozessor.cpp -- libFuzzer target: the shader preprocessor over arbitrary source bytes.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "Shading/Quarn_Praeprozessor.h"

namespace
{
// Runs the preprocessor entirely through callbacks that share one Eingabe: Lies feeds the source
// from memory, Schreibe only counts output, Melde drops messages and Oeffne serves includes.
// Neither output nor result is checked, so a run fails only by crashing or hanging.
struct Eingabe
{
    const std::uint8_t* daten;
    std::size_t groesse, pos;
    std::size_t ausgegeben;
};

// The piece length follows from the position: 7 bytes at 0, 14 at 7, 28 at 21. The cap of groesse
// - 1 leaves room for the closing zero.
char* Lies(char* puffer, int groesse, void* benutzer)
{
    auto* e = static_cast<Eingabe*>(benutzer);
    if (e->pos >= e->groesse)
        return nullptr;
    // Uneven pieces so that chunk borders fall everywhere.
    const std::size_t n =
        std::min<std::size_t>({e->groesse - e->pos, static_cast<std::size_t>(groesse - 1), 7 + e->pos % 61});
    std::memcpy(puffer, e->daten + e->pos, n);
    puffer[n] = 0;
    e->pos += n;
    return puffer;
}

void Schreibe(int, void* benutzer) { ++static_cast<Eingabe*>(benutzer)->ausgegeben; }

void Melde(void*, const char*, va_list) {}

// Only "a.h" opens, so an include in the input cannot reach real files. Its text pastes tokens,
// AH(q) giving q1, and uses __FILE__ inside an include.
FILE* Oeffne(const char* name, const char*)
{
    if (std::strcmp(name, "a.h") != 0)
        return nullptr;
    FILE* f = std::tmpfile();
    if (f)
    {
        std::fputs("#define AH(x) x ## 1\nAH(q) __FILE__\n", f);
        // Without this, reading would start at the end of the text just written.
        std::rewind(f);
    }
    return f;
}
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    if (groesse == 0)
        return 0;
    // The first byte picks options, the rest is the source.
    const std::uint8_t schalter = daten[0];
    // A one-byte input leaves an empty source, and the first Lies call returns null.
    Eingabe e{daten + 1, groesse - 1, 0, 0};
    const Quarn_PraeproTag liste[] = {
        {PRAEPRO_EINGABENAME, "SpoeSpoe"},
        {PRAEPRO_EINGABE, &Lies},
        {PRAEPRO_AUSGABE, &Schreibe},
        {PRAEPRO_MELDUNG, &Melde},
        {PRAEPRO_BENUTZERDATEN, static_cast<void*>(&e)},
        {PRAEPRO_DATEI_OEFFNEN, &Oeffne},
        {PRAEPRO_VERSIONSBANNER, false},
        {PRAEPRO_ZEILENMARKEN, (schalter & 1) != 0},
        {PRAEPRO_KOMMENTARE_BEHALTEN, (schalter & 2) != 0},
        {PRAEPRO_OHNE_ZEILENKOMMENTARE, (schalter & 4) != 0},
        {PRAEPRO_LEERRAUM_BEHALTEN, (schalter & 8) != 0},
        {PRAEPRO_KOMMENTARE_VERSCHACHTELT, (schalter & 16) != 0},
        {PRAEPRO_VERKETTUNG_EXPANDIEREN, (schalter & 32) != 0},
        {PRAEPRO_ANFUEHRUNGSZEICHEN_NORMAL, (schalter & 64) != 0},
        {PRAEPRO_FUNKTIONSANFANG, (schalter & 128) != 0 ? "init();" : ""},
        {PRAEPRO_KLAMMERN_PRUEFEN, true},
        {PRAEPRO_MAKROS_AUSGEBEN, nullptr},
        Quarn_PraeproTag(),
    };
    Praeprozessiere(liste);
    return 0;
}
