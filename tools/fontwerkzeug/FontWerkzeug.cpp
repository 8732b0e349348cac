// FontWerkzeug.cpp -- renders a TrueType font with the engine's generator and writes it as an "FNTH" file.
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "Kern/Quarn_Ausnahme.h"
#include "Kern/Utf8.h"
#include "Konsole/Quarn_Konsole.h"
#include "Konsole/Quarn_KonsolenVariable.h"
#include "PlattformSystemDienste.h"
#include "Schrift/Quarn_Font3D.h"
#include "Schrift/Quarn_FontGenerator.h"
#include "Speicher/TSpeicher.h"

namespace
{
// The generator's lines (the characters it could not render, why a file is refused) go to the error output, without
// the log's time prefix: the tool keeps no log file of its own.
class Generatorzeilen : public Quarn_KonsoleBasisAnzeige
{
public:
    void NeueZeile(const char* text, unsigned laenge) override
    {
        std::string zeile(text, laenge);
        if (const size_t ende = zeile.find("): "); ende != std::string::npos)
            zeile.erase(0, ende + 3);
        if (!zeile.empty())
            std::fprintf(stderr, "%s%s", zeile.c_str(), zeile.back() == '\n' ? "" : "\n");
    }
    bool IstAktiv() override { return true; }
};

// Renders the font and writes it; the exit code.
int Schreibe(const char* ttf, unsigned groesse, const char* ziel)
{
    alignas(Quarn_Font3D) unsigned char speicher[sizeof(Quarn_Font3D)];
    Quarn_Font3D* font;
    try
    {
        font = Quarn_FontGenerator::ErzeugeSchriftart(ttf, speicher, groesse);
    }
    catch (const Quarn_Ausnahme& a)
    {
        std::fprintf(stderr, "%s\n", a.meldung.c_str());
        return 1;
    }
    // A font without one glyph would draw no text at all in the game.
    unsigned mitGlyphe = 0;
    for (const char* z = Quarn_FontGenerator::Zeichensatz; const uint32_t c = DekodiereUtf8(z);)
        mitGlyphe += font->HatGlyphe(c);
    if (mitGlyphe == 0)
    {
        font->~Quarn_Font3D();
        std::fprintf(stderr, "%s: kein Zeichen in %u Pixeln renderbar, %s nicht geschrieben\n", ttf, groesse, ziel);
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
    const bool ok = s.SpeichereDatei(ziel, 0);
    font->~Quarn_Font3D();
    if (!ok)
    {
        std::fprintf(stderr, "Kann %s nicht schreiben\n", ziel);
        return 1;
    }
    return 0;
}
}

// Usage: fontwerkzeug <TrueType file> <pixel size> <output .fnt>. Exits with 1, the output left as it was, when the
// file cannot be rendered or not one character of the game's set renders from it.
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
    // The log only for its lines: no file is written.
    t_logfile.SetBool(false);
    gKonsole.StarteLog(".", "fontwerkzeug.log");
    int ergebnis = 1;
    {
        Generatorzeilen zeilen;
        ergebnis = Schreibe(argv[1], groesse, argv[3]);
    }
    gKonsole.BeendeLog();
    return ergebnis;
}
