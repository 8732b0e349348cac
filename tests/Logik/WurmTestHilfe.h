// WurmTestHilfe.h -- segments built from pixel corners, and the application folder pointed at the sources.
#pragma once

#include <filesystem>

#include "Kern/Quarn_System.h"
#include "Zeichnen/WurmSegment.h"

// Makes the tentacle shaders of the source tree the ones the renderer finds, for the life of the object.
struct AnwendungsOrdner
{
    std::filesystem::path alt = gSystem.anwendungsOrdner;
    explicit AnwendungsOrdner(const std::filesystem::path& neu = TELLWICK_QUELLE) { gSystem.anwendungsOrdner = neu; }
    ~AnwendungsOrdner() { gSystem.anwendungsOrdner = alt; }
    AnwendungsOrdner(const AnwendungsOrdner&) = delete;
    AnwendungsOrdner& operator=(const AnwendungsOrdner&) = delete;
};

// Four corners (x, y pairs) with one colour for all of them.
inline Logik::WurmSegment Segment(const float ecken[8], const TAlphaFarbe& farbe, float relief = 0.0f)
{
    Logik::WurmSegment s;
    for (int e = 0; e < 4; ++e)
    {
        s.ecken[e].position = TVektor(ecken[2 * e], ecken[2 * e + 1], 0.0f);
        s.ecken[e].farbe = farbe;
        s.ecken[e].relief = relief;
    }
    return s;
}
