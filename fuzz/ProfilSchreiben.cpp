// ProfilSchreiben.cpp -- fuzz target: the profile from the writer's side. The input is a program of values the game
// and the level scripts store (floats of any bit pattern, numbers, texts of any bytes, under dotted paths of any
// pieces, script values under any level and key); the profile is then saved. The writer writes only what its reader
// takes back: a file written is read by the next start without a rescue into the same tree, and a tree the writer
// refuses leaves the file as it was.
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzEingabe.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Profil/Profil.h"
#include "ProfilFuzzSpeicher.h"
#include "SkriptFuzzLog.h"
#include "Speicher/TEigenschaften_Serialisierung.h"
#include "Speicher/TSpeicher.h"

namespace
{
OnlineSpeicher& Speicher()
{
    static OnlineSpeicher& speicher = (StarteFuzzLog(), ProfilFuzzSpeicher("profilschreiben"));
    return speicher;
}

std::vector<uint8_t> Lies(const std::string& name)
{
    return LiesGanz(Speicher(), name);
}

// The program's bytes, read from the front; past the end everything reads as zero and empty.
struct Programm
{
    const uint8_t* daten;
    size_t rest;
    uint8_t Byte()
    {
        if (rest == 0)
            return 0;
        --rest;
        return *daten++;
    }
    uint32_t Wort()
    {
        uint32_t w = 0;
        for (int i = 0; i < 4; ++i)
            w = w << 8 | Byte();
        return w;
    }
    // A text of a length byte's bytes; a length of 255 reads a longer one of the next word's length (bounded).
    std::string Text()
    {
        size_t laenge = Byte();
        if (laenge == 255)
            laenge = std::min<size_t>(Wort() & 0xFFFFF, rest);
        laenge = std::min(laenge, rest);
        std::string t(reinterpret_cast<const char*>(daten), laenge);
        daten += laenge;
        rest -= laenge;
        return t;
    }
};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    if (groesse > (1u << 20))
        return 0;
    OnlineSpeicher& speicher = Speicher();
    speicher.FileDelete(Logik::Profil::RettungsName);
    speicher.FileDelete(Logik::Profil::DateiName);
    // The file as an earlier start left it, which a refused tree must leave as it is.
    {
        Logik::Profil alt("fuzz", "profil_fuzz/");
        alt.GetWerte().Set<float>("geld", 5.0f);
        alt.Speichere();
    }
    const std::vector<uint8_t> vorher = Lies(Logik::Profil::DateiName);
    if (vorher.empty())
        __builtin_trap();

    Logik::Profil profil("fuzz", "profil_fuzz/");
    Programm p{daten, groesse};
    for (unsigned schritt = 0; p.rest > 0 && schritt < 4096; ++schritt)
    {
        const uint8_t befehl = p.Byte();
        const std::string pfad = p.Text();
        TEigenschaften& w = profil.GetWerte();
        switch (befehl % 6)
        {
        case 0: w.Set<float>(pfad, std::bit_cast<float>(p.Wort())); break;
        case 1: w.Set<unsigned>(pfad, p.Wort()); break;
        case 2: w.Set<int>(pfad, int32_t(p.Wort())); break;
        case 3: w.Set<std::string>(pfad, p.Text()); break;
        case 4: {
            const std::string schluessel = p.Text();
            profil.SetzeSkriptWert(pfad, schluessel, std::bit_cast<float>(p.Wort()));
            break;
        }
        default: w.Set<TVektor>(pfad, TVektor(std::bit_cast<float>(p.Wort()), 0.0f, -0.0f)); break;
        }
    }
    // The tree's binary form, where it has one (a tree deeper than the reader takes has none).
    TSpeicher eins;
    bool hatForm = true;
    try
    {
        TEigenschaften_Serialisierung::SchreibeBinaer(profil.GetWerte(), eins);
    }
    catch (const Quarn_Ausnahme&)
    {
        hatForm = false;
    }
    profil.Speichere();
    const std::vector<uint8_t> nachher = Lies(Logik::Profil::DateiName);
    // Written: exactly the tree's bytes. Refused: the old file, byte for byte.
    const bool geschrieben = hatForm && nachher.size() == eins.GetGroesse() &&
                             std::memcmp(nachher.data(), eins.GetDaten(), eins.GetGroesse()) == 0;
    if (!geschrieben)
    {
        if (nachher != vorher)
            __builtin_trap();
        return 0;
    }
    Logik::Profil zurueck("fuzz", "profil_fuzz/");
    if (zurueck.HatRettung())
        __builtin_trap();
    TSpeicher zwei;
    TEigenschaften_Serialisierung::SchreibeBinaer(zurueck.GetWerte(), zwei);
    if (!GleicheBytes(eins, zwei))
        __builtin_trap();
    return 0;
}
