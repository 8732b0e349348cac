// Karte.cpp -- fuzz target: 'KART' segments read into a tile map, which must then answer queries and save stably.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "FuzzEingabe.h"
#include "Kern/Quarn_Ausnahme.h"
#include "TileFuzzUmgebung.h"
#include "Welt/Karte.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    Logik::TileVerwaltung& tv = TileFuzz::Verwaltung();
    TSpeicher s;
    if (!LadeFuzzEingabe(s, daten, groesse, 1u << 20))
        return 0;
    Logik::Karte k;
    try
    {
        k.Lade(s);
    }
    catch (const Quarn_Ausnahme&)
    {
        if (k.breite != 0 || !k.zellen.empty())
            __builtin_trap();
        return 0;
    }
    if (k.zellen.size() != size_t(k.breite) * k.hoehe)
        __builtin_trap();
    // Large maps read from a few bytes (no layers stored) only slow the run down from here on.
    if (k.zellen.size() > (1u << 14))
        return 0;
    // Queries at the corners and in the middle, and the scripts' block edits with values from the input.
    for (float x : {-0.5f, 0.0f, float(k.breite) * 0.5f, float(k.breite) - 0.01f})
        for (float y : {-0.5f, 0.0f, float(k.hoehe) * 0.5f, float(k.hoehe) - 0.01f})
        {
            const TVektor p(x, y, 0);
            k.GetBodenTyp(p);
            k.GetTile(p, 5);
            tv.TestePunkt(k, p, ~0u);
            tv.GetAbprallWinkel(k, p);
        }
    uint32_t w[6] = {};
    std::memcpy(w, daten, std::min(groesse, sizeof w));
    k.VerschiebeBereich(w[0] & 0xFF, w[1] & 0xFF, w[2], w[3], int32_t(w[4] % 9) - 4, int32_t(w[5] % 9) - 4);
    k.KopiereBereich(w[1] & 0xFF, w[0] & 0xFF, w[3] & 0xFF, w[2] & 0xFF, w[4] & 0xFF, w[5] & 0xFF);
    // What was read and edited saves and reads back to the same bytes.
    if (!SpeichertStabil(k))
        __builtin_trap();
    return 0;
}
