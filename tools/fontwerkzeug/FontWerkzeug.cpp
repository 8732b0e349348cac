// FontWerkzeug.cpp -- renders a TrueType font with the engine's generator and writes it as an "FNTH" file.
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "Kern/Quarn_Ausnahme.h"
#include "PlattformSystemDienste.h"
#include "Schrift/Quarn_Font3D.h"
#include "Schrift/Quarn_FontGenerator.h"
#include "Speicher/TSpeicher.h"

// Usage: fontwerkzeug <TrueType file> <pixel size> <output .fnt>
int main(int argc, char** argv)
{
    // The font file is written as every file of the game is: safely, through the system layer.
    SetSystemDienste(&gPlattformSystemDienste);
    if (argc != 4)
    {
        std::fprintf(stderr, "Aufruf: %s <TrueType-Datei> <Pixelgröße> <Ausgabe.fnt>\n", argv[0]);
        return 2;
    }
    const unsigned groesse = unsigned(std::strtoul(argv[2], nullptr, 10));
    alignas(Quarn_Font3D) unsigned char speicher[sizeof(Quarn_Font3D)];
    Quarn_Font3D* font;
    try
    {
        font = Quarn_FontGenerator::ErzeugeSchriftart(argv[1], speicher, groesse);
    }
    catch (const Quarn_Ausnahme& a)
    {
        std::fprintf(stderr, "%s\n", a.meldung.c_str());
        return 1;
    }
    // Version 258: size, the glyph atlas body, the glyph count and three metrics words per code point.
    TSpeicher s;
    s.SchreibeDaten("FNTH", 4);
    s.SchreibeUInt(258);
    s.SchreibeFloat(font->zeilenhoehe);
    font->atlas.Speichern(s);
    s.SchreibeUInt(uint32_t(font->buchstaben.size()));
    for (const Quarn_Font3D::Buchstabe& b : font->buchstaben)
    {
        s.SchreibeUInt(uint32_t(b.xVersatz));
        s.SchreibeUInt(uint32_t(b.yVersatz));
        s.SchreibeUInt(uint32_t(b.vorschub));
    }
    const bool ok = s.SpeichereDatei(argv[3], 0);
    font->~Quarn_Font3D();
    if (!ok)
    {
        std::fprintf(stderr, "Kann %s nicht schreiben\n", argv[3]);
        return 1;
    }
    return 0;
}
