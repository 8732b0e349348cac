// FilmEntscheidung.cpp -- the decision element: highlights, panel layout and the segment 'FENT'.
#include "Film/FilmEntscheidung.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Film/FilmModul.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Grafik/ZeichenKontextZugang.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Kern/Quarn_Zeit.h"
#include "Logik.h"
#include "Schrift/Quarn_Font3D.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Spieler/SpielerEingabe.h"
#include "Sprache/Quarn_Lokalisierung.h"

namespace Logik
{
namespace
{
TAlphaFarbe Mal(const TAlphaFarbe& a, const TAlphaFarbe& b)
{
    return TAlphaFarbe(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
}
TAlphaFarbe Plus(const TAlphaFarbe& a, const TAlphaFarbe& b)
{
    return TAlphaFarbe(a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a);
}
// Alpha is given separately, so that a grey with alpha 0 can brighten a colour through Plus
// without making it more opaque.
TAlphaFarbe Grau(float wert, float alpha) { return TAlphaFarbe(wert, wert, wert, alpha); }
}

// The atlas is built here too, since Lade does not build it and Zeichne uses it without a null
// test.
FilmEntscheidung::FilmEntscheidung(FilmBasis* vater) : FilmBasis("", vater) { BaueAtlas(); }

// The texts lie in the order of Seite, which serves as index into "texte" and "hervor" alike.
FilmEntscheidung::FilmEntscheidung(const std::string& name, FilmBasis* vater, const std::string& links,
                                   const std::string& mitte, const std::string& rechts)
    : FilmBasis(name, vater), texte{links, mitte, rechts}
{
    ErzeugeStandardParameter();
    BaueAtlas();
}

// Defined here because the header only declares the atlas class, and the unique_ptr needs the
// complete type to delete it.
FilmEntscheidung::~FilmEntscheidung() = default;

void FilmEntscheidung::BaueAtlas()
{
    atlas = std::make_unique<Quarn_ZeichenAtlas>(512, 0u, 16u, 16u);
    // The block is copied into this atlas so that frames and panels can be drawn from one atlas.
    // Without the manager's block, graphic 0 is not added.
    if (gGrafikVerwaltung && gGrafikVerwaltung->farbAtlas && gGrafikVerwaltung->farbAtlas->IstGrafik(0))
    {
        Quarn_ZeichenAtlas& farben = *gGrafikVerwaltung->farbAtlas;
        const TBereich block = farben.GetGrafikdaten(0);
        if (block.pixel)
            atlas->AddGrafik(0, block, 0, 0, farben.GetGrafikBreite(0), farben.GetGrafikHoehe(0));
    }
    atlas->AddGrafikAusDatei(1, gDatenVerzeichnis + "entscheidung_hinten.png");
    atlas->AddGrafikAusDatei(2, gDatenVerzeichnis + "entscheidung_maus.png");
    atlas->AddGrafikAusDatei(3, gDatenVerzeichnis + "entscheidung_pad.png");
}

void FilmEntscheidung::Bewege()
{
    // Without a module the cursor counts as centred and the time step as 0, so the highlights
    // stand still.
    const float x = modul ? modul->GetAuswahlX() : 0.0f;
    // Fades run at 3 per second: a step of 1/60 s gives 0.05, so a highlight needs 20 frames from
    // 0 to 1.
    const float f = 3.0f * (modul ? modul->GetUhr().letzterSchritt.Sekunden() : 0.0f);
    // The same bounds as in FilmModul::SendeKlick, with exactly -0.33 and 0.33 belonging to the
    // middle. Change them only together, or the highlighted panel and the signal sent differ.
    const bool drin[3] = {x < -0.33f, x >= -0.33f && x <= 0.33f, x > 0.33f};
    for (int i = 0; i < 3; ++i)
        hervor[size_t(i)] = std::clamp(hervor[size_t(i)] + (drin[i] ? f : -f), 0.0f, 1.0f);
    // Faded before the buttons are tested, so a frame with a click ends at the full value 1.
    blitz = std::max(blitz - f, 0.0f);
    if (gSpielerEingabe[0].IstRunter(SPIELER_SCHUSS) || gSpielerEingabe[0].IstRunter(SPIELER_WURF))
        blitz = 1.0f;
}

void FilmEntscheidung::Zeichne(const TVektor& position, float rotation, const TVektor& skalierung)
{
    FilmZeichenLage lage;
    if (!BereiteZeichnenVor(position, rotation, skalierung, false, lage))
        return;
    const FilmPlatzierung& p = lage.platz;
    const TAlphaFarbe& farbe = lage.farbe;
    const float w = lage.breite, h = lage.hoehe;
    // The height of a 16:9 picture of the target's width: 1080 for a width of 1920.
    const float c = 0.5625f * w;

    const uint32_t symbol = gSpielerEingabe[0].zielPerStick ? 3 : 2;
    const float iw = float(atlas->GetGrafikBreite(symbol)), ih = float(atlas->GetGrafikHoehe(symbol));

    // Each panel gets a slot of about a third of the width, but never more than what lies beside
    // the symbol. The panel takes 0.8 of its slot, with a margin of 0.1 on both sides.
    const float a = std::min(0.333f * w, (w - iw) / 2.0f);
    const float e = 0.8f * a, saum = 0.1f * a;
    const float band = 0.3f * c, l = 0.6f * band;
    // Places the panel so that it and a symbol row of equal height end at the bottom of the 16:9
    // band. For 1920 x 1200: c = 1080, band = 324, l = 194.4 and m = 751.2, and m + 2 * l = 1140
    // is the band's lower edge.
    const float m = (h - c) / 2.0f + (c - band) + (l - band) / 2.0f;

    const bool zentriert = atlas->liste.zentriert;
    // The positions below are corners, not centres. The old setting is put back after the last
    // graphic.
    atlas->liste.zentriert = false;
    struct Tafel
    {
        int seite;
        float x;
    };
    const Tafel tafeln[3] = {{MITTE, w / 2.0f - a / 2.0f + saum}, {LINKS, saum}, {RECHTS, w - a + saum}};
    Quarn_Font3D* font = gSchriftGross.get();
    for (const Tafel& t : tafeln)
    {
        const std::string& text = texte[size_t(t.seite)];
        if (text.empty())
            continue;
        // Examples for the formula below: hv = 0 gives o = 0, 0.125 gives 1, 0.25 gives 0.25, and
        // 1 gives 1.
        const float hv = hervor[size_t(t.seite)];
        // The highlight pulses twice while it fades in.
        const float o = 1.0f - (1.0f - hv) * std::fabs(std::cos(4.0f * std::numbers::pi_v<float> * hv));
        // The grey rises from 32 to 64 of 255 with o. The flash is added after the tint and scaled
        // by hv, so a panel without highlight does not flash.
        const TAlphaFarbe fuellung =
            Plus(Mal(farbe, Grau((1.0f + o) * 32.0f / 255.0f, 1.0f)), Grau(blitz * hv * 64.0f / 255.0f, 0.0f));
        const TAlphaFarbe rahmen =
            Plus(Mal(farbe, Grau((64.0f + 44.0f * o) / 255.0f, 1.0f)), Grau(blitz * hv * 144.0f / 255.0f, 0.0f));
        const TAlphaFarbe schrift = Mal(farbe, TAlphaFarbe(140.0f / 255.0f, 166.0f / 255.0f, 1.0f, 1.0f));
        atlas->ZeichneGrafik(1, TVektor(t.x, m, 0.5f), fuellung, e, l, p.rotation);
        // Four edges of 3 pixels. Negative sizes let the bottom and right edges grow inwards, and
        // the side edges leave out 3 pixels at each end, so that a translucent frame is not drawn
        // twice in the corners.
        atlas->ZeichneGrafik(0, TVektor(t.x, m, 0.5f), rahmen, e, 3.0f, 0.0f);
        atlas->ZeichneGrafik(0, TVektor(t.x, m + l, 0.5f), rahmen, e, -3.0f, 0.0f);
        atlas->ZeichneGrafik(0, TVektor(t.x, m + 3.0f, 0.5f), rahmen, 3.0f, l - 6.0f, 0.0f);
        atlas->ZeichneGrafik(0, TVektor(t.x + e, m + 3.0f, 0.5f), rahmen, -3.0f, l - 6.0f, 0.0f);
        if (font)
        {
            font->SetSkalierung(0.28f);
            font->farbe = schrift;
            font->winkel = 0.0f;
            font->ausrichtungH = Quarn_Font3D::MITTE_H;
            font->ausrichtungV = Quarn_Font3D::MITTE_V;
            // The text goes in as an argument of "%s", so a percent sign in it is not taken for a
            // format directive.
            font->SchreibeInRechteck(t.x + 20.0f, m, e - 20.0f, l, "%s",
                                     Quarn_Lokalisierung::Uebersetze(text.c_str()).c_str());
        }
    }
    if (iw > 0.0f && ih > 0.0f)
        atlas->ZeichneGrafik(symbol, TVektor((w - iw) / 2.0f, m + l + (l - ih) / 2.0f, 0.5f), farbe, iw, ih,
                             p.rotation);
    atlas->liste.zentriert = zentriert;
    // Drawn before the font, because the texts have to lie on the panels.
    atlas->Zeichne();
    if (font)
    {
        font->Zeichne();
        // The font is shared, so its scale goes back to 1 for its other users.
        font->SetSkalierung(1.0f);
    }
    ZeichneKinder(p.position, p.rotation, p.skalierung);
}

void FilmEntscheidung::Lade(TSpeicher& speicher)
{
    TSegmentLeser leser(speicher, SegmentKennung("FENT"), Version);
    FilmBasis::Lade(speicher);
    // The order must match Speichere. The flash is not stored.
    leser >> texte[0] >> texte[1] >> texte[2] >> hervor[0] >> hervor[1] >> hervor[2];
    leser.Ende();
}

void FilmEntscheidung::Speichere(TSpeicher& speicher) const
{
    TSegmentSchreiber schreiber(speicher, SegmentKennung("FENT"), Version);
    FilmBasis::Speichere(speicher);
    schreiber << texte[0] << texte[1] << texte[2] << hervor[0] << hervor[1] << hervor[2];
    schreiber.Ende();
}
}
