// Datenlader.cpp -- cutting the application's sprites out of "Grafiken.png".
#include "Datenlader.h"

#include <string>

#include "Bild/Quarn_Bild.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Konsole/Quarn_Konsole.h"
#include "Logik.h"
#include "SpielAtlas.h"

namespace Spiel
{
const Datenlader::Rechteck Datenlader::rechtecke[RechteckAnzahl] =
    {{0, 1152, 1152, 128, 128}, {1, 192, 593, 36, 36},     {2, 80, 540, 60, 40},      {3, 872, 1008, 106, 106},
     {4, 1054, 1004, 196, 132}, {5, 698, 1200, 308, 30},   {6, 698, 1249, 308, 30},   {7, 256, 850, 128, 128},
     {8, 384, 850, 128, 128},   {9, 512, 850, 128, 128},   {10, 640, 850, 128, 128},  {11, 768, 850, 128, 128},
     {12, 896, 850, 128, 128},  {13, 1024, 850, 128, 128}, {14, 1152, 850, 128, 128}, {15, 920, 1136, 84, 56},
     {16, 384, 940, 128, 128},  {17, 633, 1200, 32, 30},   {18, 633, 1249, 32, 30}};

namespace
{
// The first rectangle the picture is too small for, null when all fit.
const Datenlader::Rechteck* ZuKlein(const Quarn_Bild& bild)
{
    for (const Datenlader::Rechteck& r : Datenlader::rechtecke)
        if (uint64_t(r.x) + r.breite > bild.breite || uint64_t(r.y) + r.hoehe > bild.hoehe)
            return &r;
    return nullptr;
}

// Copies the rectangles of the picture read again to where the atlas holds their graphics.
bool ZeichneNeu(const std::string& pfad, const Quarn_GfxAtlas& atlas, Quarn_Bild& ziel)
{
    Quarn_Bild bild;
    if (!bild.LadeBildAusDatei(pfad) || ZuKlein(bild))
    {
        gKonsole.Print("!Spiel::Datenlader: \"%s\" nicht wieder lesbar oder zu klein, die Spielgrafiken bleiben leer.",
                       pfad.c_str());
        return false;
    }
    for (const Datenlader::Rechteck& r : Datenlader::rechtecke)
        if (const Quarn_GfxAtlas::Eintrag* e = atlas.GetEintrag(r.grafik))
        {
            TBereich von, nach;
            bild.LockSubBereich(von, r.x, r.y, r.breite, r.hoehe);
            ziel.LockSubBereich(nach, e->x, e->y, r.breite, r.hoehe);
            von.Kopiere(nach);
        }
    return true;
}
}

void Datenlader::LiesGrafikenEin()
{
    const char* funktion = "Spiel::Datenlader::LiesGrafikenEin";
    const std::string pfad = Logik::gDatenVerzeichnis + "Grafiken.png";
    Quarn_Bild bild;
    if (!bild.LadeBildAusDatei(pfad))
        QUARN_WIRF("Unable to load file \"" + pfad + "\".", funktion);
    // A picture cut short would leave graphics blank or half copied: refused as a whole instead.
    if (const Rechteck* r = ZuKlein(bild))
        QUARN_WIRF("Picture \"" + pfad + "\" (" + std::to_string(bild.breite) + "x" + std::to_string(bild.hoehe) +
                       ") is too small for graphic " + std::to_string(r->grafik) + ".",
                   funktion);
    if (!SpielAtlas)
        QUARN_MELDE_UND_WIRF("No sprite atlas to fill.", funktion);
    for (const Rechteck& r : rechtecke)
        SpielAtlas->AddGrafik(r.grafik, bild, r.x, r.y, r.breite, r.hoehe);
    // Once its texture has them the atlas lets its pixels go, and reads the picture again after a lost texture.
    const Quarn_GfxAtlas* atlas = SpielAtlas;
    SpielAtlas->SetNeuaufbau([pfad, atlas](Quarn_Bild& ziel) { return ZeichneNeu(pfad, *atlas, ziel); });
}
}
