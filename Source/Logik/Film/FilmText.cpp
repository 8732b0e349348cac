// FilmText.cpp -- the text element: its box, drawing and the segment 'FTXT'.
#include "Film/FilmText.h"

#include <vector>

#include "Grafik/Quarn_ZeichenKontext.h"
#include "Grafik/ZeichenKontextZugang.h"
#include "Logik.h"
#include "Schrift/Quarn_Font3D.h"
#include "Schrift/Quarn_TextUmbruch.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Sprache/Quarn_Lokalisierung.h"

namespace Logik
{
// Draws a translated text centred in a box and shrinks it until the wrapped lines fit. Zeichne
// works out the placement, asks Einpassen for the scale, writes with the shared font
// gSchriftMittel and then draws the children. Einpassen keeps its last result, so wrapping is
// repeated only when the box or the font's line height changes.
FilmText::FilmText(FilmBasis* vater) : FilmBasis("", vater) {}

FilmText::FilmText(const std::string& name, FilmBasis* vater, const std::string& text)
    : FilmBasis(name, vater), text(Quarn_Lokalisierung::Uebersetze(text.c_str()))
{
    ErzeugeStandardParameter();
}

float FilmText::Einpassen(float breite, float hoehe)
{
    Quarn_Font3D& font = *gSchriftMittel;
    auto& e = einpassung;
    // The text is not part of this key, so whatever changes the text must also reset einpassung,
    // as Lade does.
    if (e.breite == breite && e.hoehe == hoehe && e.zeilenhoehe == font.zeilenhoehe)
        return e.skalierung;
    // Starts with the smallest scale, which remains the result if no size in the loop fits.
    e = {breite, hoehe, font.zeilenhoehe, MinSkalierung};
    // Wrapped into a box of unbounded height, the text's lines must fit the box's height as the box writes them.
    std::vector<char> puffer(text.size() + Quarn_TextUmbruch::Reserve + 1);
    for (float s = 1.0f; s >= MinSkalierung; s *= 0.95f)
    {
        font.SetSkalierung(s);
        // Wrapping works on a writable buffer, so each try starts from a fresh copy.
        std::copy(text.begin(), text.end(), puffer.begin());
        puffer[text.size()] = 0;
        const float zeile = s * font.zeilenhoehe;
        const float n = float(Quarn_TextUmbruch::Umbreche(puffer.data(), breite, 1.0e9f, zeile, font).size());
        // Each gap between lines adds one unit: three lines of 28 need 86, at scale 0.95 about
        // 81.8, so a box 82 high gets 0.95.
        if (n * zeile + (n - 1.0f) <= hoehe)
        {
            e.skalierung = s;
            break;
        }
    }
    font.SetSkalierung(1.0f);
    return e.skalierung;
}

void FilmText::Zeichne(const TVektor& position, float rotation, const TVektor& skalierung)
{
    FilmZeichenLage lage;
    if (!BereiteZeichnenVor(position, rotation, skalierung, false, lage))
        return;
    const FilmPlatzierung& p = lage.platz;
    const TAlphaFarbe& farbe = lage.farbe;
    const float w = lage.breite, h = lage.hoehe;
    const TVektor pixel = FilmRaumZuPixel(p.position, w, h);
    // Without the font only the text is left out; the children are still drawn.
    if (gSchriftMittel)
    {
        Quarn_Font3D& font = *gSchriftMittel;
        const float bw = p.skalierung.x * w, bh = p.skalierung.y * h;
        font.SetSkalierung(Einpassen(bw, bh));
        font.farbe = farbe;
        font.ausrichtungH = Quarn_Font3D::MITTE_H;
        font.ausrichtungV = Quarn_Font3D::MITTE_V;
        font.winkel = p.rotation;
        // The "%s" keeps percent signs in the text from being read as format codes.
        font.SchreibeInRechteck(pixel.x - bw / 2, pixel.y - bh / 2, bw, bh, "%s", text.c_str());
        font.Zeichne();
        // The font is shared, so angle and scale are reset for its next user.
        font.winkel = 0.0f;
        font.SetSkalierung(1.0f);
    }
    ZeichneKinder(p.position, p.rotation, p.skalierung);
}

void FilmText::Lade(TSpeicher& speicher)
{
    TSegmentLeser leser(speicher, SegmentKennung("FTXT"), Version);
    FilmBasis::Lade(speicher);
    leser >> text;
    leser.Ende();
    einpassung = {};
}

void FilmText::Speichere(TSpeicher& speicher) const
{
    TSegmentSchreiber schreiber(speicher, SegmentKennung("FTXT"), Version);
    FilmBasis::Speichere(speicher);
    schreiber << text;
    schreiber.Ende();
}
}
