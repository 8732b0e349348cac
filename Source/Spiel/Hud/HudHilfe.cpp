// HudHilfe.cpp -- the HUD elements' shared helpers.
#include "Hud/HudHilfe.h"

#include <algorithm>
#include <limits>

#include "Film/Untertitel.h"
#include "Grafik/Quarn_Screen3D.h"
#include "Hud/PunkteAnzeige.h"
#include "Hud/SpielerAnzeige.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Konsole/Quarn_KonsolenVariable.h"
#include "Logik.h"
#include "Objekte/ObjektDef.h"
#include "Schrift/Quarn_Font3D.h"

namespace Spiel
{
// Holds what the HUD elements have in common: the source of their layout values, screen measures,
// fade arithmetic and font settings. An element turns elapsed ticks into a share with Anteil or a
// frame into a step with BlendSchritt, then uses or clamps the result. Fonts are shared objects
// whose state StelleSchrift overwrites, so a writer sets the font anew before writing.
// VerbindeHudMitFilmen installs a callback that works out the occupied areas afresh at each call.
const Logik::ObjektDef* HudDefinition()
{
    static const Logik::ObjektDef leer;
    return Logik::gGrafikVerwaltung ? Logik::gGrafikVerwaltung->GetObjektDef("hud") : &leer;
}

float Anteil(TZeit vergangen, TZeit dauer)
{
    if (dauer.ticks <= 0)
        return 1.0f;
    // Divides as double so that large tick counts keep their precision. Only the upper end is
    // bounded: a negative elapsed time gives a negative share.
    return std::min(1.0f, float(double(vergangen.ticks) / double(dauer.ticks)));
}

float BlendSchritt(float dt, TZeit dauer)
{
    if (dauer.ticks <= 0)
        return std::numeric_limits<float>::infinity();
    // A frame of 0.016 s in a fade of 0.2 s gives a step of 0.08.
    return dt / dauer.Sekunden();
}

// The comparison is false for NaN, which therefore takes the 0 branch; infinity gives 1.
float Klemme01(float wert) { return wert > 0.0f ? std::min(wert, 1.0f) : 0.0f; }

float BildschirmBreite() { return float(gScreen.modus.breite); }

float BildschirmHoehe() { return float(gScreen.modus.hoehe); }

float ZaehlerUnterkante()
{
    // Written unscaled at the small font's line height.
    const Quarn_Font3D* schrift = Logik::gSchriftKlein.get();
    return zeigefps.boolWert && schrift ? ZaehlerOben + schrift->zeilenhoehe : 0.0f;
}

void VerbindeHudMitFilmen()
{
    Logik::gHudBereiche = [](float breite, float hoehe) {
        std::vector<Logik::BildBereich> bereiche = SpielerAnzeige::Bereiche(breite, hoehe);
        bereiche.push_back(PunkteAnzeige::Bereich());
        // A hint shown at the top would otherwise lie under the counter's digits.
        if (const float unten = ZaehlerUnterkante(); unten > 0.0f)
            bereiche.push_back({0.5f * breite - ZaehlerHalbeBreite, 0.0f, 0.5f * breite + ZaehlerHalbeBreite, unten});
        return bereiche;
    };
}

void StelleSchrift(Quarn_Font3D& schrift, float groesse, const TAlphaFarbe& farbe, int ausrichtungH, int ausrichtungV)
{
    schrift.groesse = groesse;
    // A font without glyphs has no line height; it writes nothing at any scale.
    schrift.skalierung = schrift.zeilenhoehe > 0.0f ? groesse / schrift.zeilenhoehe : 1.0f;
    schrift.farbe = farbe;
    schrift.ausrichtungH = ausrichtungH;
    schrift.ausrichtungV = ausrichtungV;
    schrift.winkel = 0.0f;
}

void SchreibeMitRand(Quarn_Font3D& schrift, float x, float y, const char* text, float rand)
{
    // The rim overwrites the font's colour, so it is kept here and put back for the text, which is
    // written last to lie over the copies.
    const TAlphaFarbe farbe = schrift.farbe;
    schrift.farbe = TAlphaFarbe(0.0f, 0.0f, 0.0f, farbe.a * 0.8f);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx != 0 || dy != 0)
                schrift.SchreibeAusgerichtet(x + rand * float(dx), y + rand * float(dy), text);
    schrift.farbe = farbe;
    schrift.SchreibeAusgerichtet(x, y, text);
}
}
