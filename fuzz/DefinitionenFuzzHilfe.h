// DefinitionenFuzzHilfe.h -- a data folder with one small picture triple and a fresh graphics manager per input.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Bild/Quarn_Bild.h"
#include "FuzzOrdner.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Inhalte/PartikelVerwaltung.h"
#include "Logik.h"

inline void BereiteDatenVor()
{
    static const bool fertig = [] {
        const auto& ordner = FuzzOrdner();
        Quarn_Bild bild(32, 32, PXFMT_A8R8G8B8, 1);
        for (uint32_t i = 0; i < 32 * 32; ++i)
            reinterpret_cast<uint32_t*>(bild.pixel)[i] = 0xFF000000u | i;
        for (const char* name : {"a.png", "a_nm.png", "a_rl.png"})
            bild.SpeicherePNG(ordner / name);
        Logik::gDatenVerzeichnis = ordner.string() + "/";
        return true;
    }();
    (void)fertig;
}

// Constructed per input; also the global manager the definitions resolve sequences through.
struct FuzzGrafik
{
    std::unique_ptr<Logik::GrafikVerwaltung> grafik = std::make_unique<Logik::GrafikVerwaltung>(64);
    FuzzGrafik()
    {
        BereiteDatenVor();
        Logik::gGrafikVerwaltung = grafik.get();
    }
    ~FuzzGrafik() { Logik::PartikelVerwaltung::Leere(); }
};
