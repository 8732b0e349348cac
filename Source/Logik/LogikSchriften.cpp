// LogikSchriften.cpp -- the four shared GUI fonts, in the character set the current language needs.
#include "Logik.h"

#include "Kern/Quarn_Ausnahme.h"
#include "Konsole/Quarn_Konsole.h"
#include "Schrift/Quarn_Font3D.h"
#include "Schrift/Quarn_FontSammlung.h"
#include "Sprache/Quarn_Lokalisierung.h"

namespace Logik
{
namespace
{
// The collection never hands out null; a font without a single glyph means neither the TrueType file nor
// the default font could supply one.
bool HatGlyphen(const std::shared_ptr<Quarn_Font3D>& font) { return font && !font->buchstaben.empty(); }

void Ersetze(std::shared_ptr<Quarn_Font3D>& ziel, const std::string& datei, unsigned groesse, const char* fehler)
{
    ziel = gFontSammlung.GetSchriftart(gDatenVerzeichnis + datei, groesse);
    if (!HatGlyphen(ziel))
        QUARN_WIRF(fehler, "Logik::ErstelleFonts");
}
}

void ErstelleFonts()
{
    // The first two languages get by with the reduced character set of the two styled fonts.
    const bool reduziert = Quarn_Lokalisierung::GetIndex() <= 1;
    const std::string text = reduziert ? "guifont.ttf" : "guifont_ext.ttf";
    const std::string anzeige = reduziert ? "uptown.ttf" : "guifont_ext.ttf";
    gKonsole.Print(reduziert ? "Creating fonts, reduced character set" : "Creating fonts, full character set");

    const char* keineSchrift = "No font - no writing on screen";
    Ersetze(gSchriftKlein, text, 20, keineSchrift);
    Ersetze(gSchriftMittel, text, 28, keineSchrift);
    Ersetze(gSchriftGross, text, 128, keineSchrift);
    Ersetze(gPartikelSchrift, anzeige, 32, "No particle font");
}

void GibFontsFrei()
{
    gFontSammlung.Leeren();
    gSchriftKlein.reset();
    gSchriftMittel.reset();
    gSchriftGross.reset();
    gPartikelSchrift.reset();
}
}
