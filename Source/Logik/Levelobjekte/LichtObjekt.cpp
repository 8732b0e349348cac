// LichtObjekt.cpp -- a light's construction, timed lights, its animation, the fear it spreads and its drawing.
#include "Levelobjekte/LichtObjekt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Geschosse/GeschossHilfe.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Kern/Zufall.h"
#include "Levelobjekte/LevelobjektHilfe.h"
#include "Objekte/Angst.h"
#include "Welt/Halloween.h"
#include "Welt/Welt.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Logik
{
namespace
{
// Keeps two sets of values for a light: the base values that are set, and the current values that
// are drawn. Each update first resets the current values to the base ones, then lets the animation
// alter them, and finally spreads fear from the base values. A timed light ends by returning false
// from Bewege. Drawing changes nothing in the light: depending on the pass it queues a light
// record or draws the fear glow, both from the current values.
constexpr float Pi = std::numbers::pi_v<float>;

// The glow of lights that frighten creatures, taken once from the graphics manager and kept for the run.
int32_t gAngstScheinGrafik = -1;
}

LichtObjekt::LichtObjekt(Welt* welt) : BasisObjekt(welt, 0)
{
    flags |= Objekt_IstAllzeitAktiv;
    // The index is shared by all lights. If the graphics manager does not exist yet it stays at
    // -1, no glow is drawn, and the next light constructed tries again.
    if (gAngstScheinGrafik < 0 && gGrafikVerwaltung)
        gAngstScheinGrafik = gGrafikVerwaltung->GetGrafik("leuchtstern");
}

LichtObjekt* LichtObjekt::StarteZeitlicht(Welt* welt, float radius, const TVektor& p, const TFarbe& farbe,
                                          float sekunden, bool schatten)
{
    if (!welt)
        return nullptr;
    auto* licht = new LichtObjekt(welt);
    // The height goes into hoehe and not into the position, so z is set to 0 here.
    licht->SetPosition(TVektor(p.x, p.y, 0.0f));
    licht->SetFarbe(farbe);
    licht->SetRadius(radius);
    licht->StarteZeitablauf(TZeit::AusSekunden(sekunden));
    licht->wirftSchatten = schatten;
    // With z at 0 or below, the light keeps its default height of 2 tiles.
    if (p.z > 0.0f)
        licht->hoehe = p.z;
    return licht;
}

LichtObjekt* LichtObjekt::StarteParallelZeitlicht(Welt* welt, float richtWinkel, float bodenWinkel, const TFarbe& farbe,
                                                  float sekunden, bool schatten)
{
    if (!welt)
        return nullptr;
    auto* licht = new LichtObjekt(welt);
    // The place has no effect on the drawn light: Zeichne skips the view test for parallel lights,
    // and AddParallelLicht receives no position.
    licht->SetPosition(TVektor(10.0f, 10.0f, 0.0f));
    licht->SetFarbe(farbe);
    licht->parallel = true;
    licht->SetWinkel(richtWinkel);
    licht->kegelBodenWinkel = bodenWinkel;
    licht->StarteZeitablauf(TZeit::AusSekunden(sekunden));
    licht->wirftSchatten = schatten;
    return licht;
}

void LichtObjekt::KopiereVon(const BasisObjekt& quelle)
{
    BasisObjekt::KopiereVon(quelle);
    // A source of another class hands over only its base part. angstZeit is not among the copied
    // fields, so the copy keeps its own.
    const auto* l = dynamic_cast<const LichtObjekt*>(&quelle);
    if (!l)
        return;
    basisFarbe = l->basisFarbe;
    basisRadius = l->basisRadius;
    wirftSchatten = l->wirftSchatten;
    hoehe = l->hoehe;
    streckeX = l->streckeX;
    streckeY = l->streckeY;
    radialGroesse = l->radialGroesse;
    kegelInnen = l->kegelInnen;
    kegelAussen = l->kegelAussen;
    kegelBodenWinkel = l->kegelBodenWinkel;
    animTyp = l->animTyp;
    // The absolute start time is copied too, so a copy of a half-faded light in the same world
    // goes on from the same point instead of starting afresh.
    startZeit = l->startZeit;
    lebensdauer = l->lebensdauer;
    parallel = l->parallel;
    angst = l->angst;
    angstScheinGroesse = l->angstScheinGroesse;
    angstScheinFarbe = l->angstScheinFarbe;
    SetzeAktuelleWerte();
}

void LichtObjekt::SetFarbe(const TFarbe& neu) { basisFarbe = farbe = neu; }

void LichtObjekt::SetRadius(float neu) { basisRadius = radius = neu; }

void LichtObjekt::SetAnimTyp(uint32_t typ)
{
    // A negative number turns into a huge unsigned one and is refused as well. A refused type
    // leaves the previous one in place.
    if (typ <= AUSBLENDEN)
        animTyp = int32_t(typ);
}

void LichtObjekt::StarteZeitablauf(TZeit dauer)
{
    animTyp = AUSBLENDEN;
    // Without a world both this and Bewege fall back to TZeit(), so no time passes and the light
    // does not fade.
    startZeit = welt ? welt->zeit.jetzt : TZeit();
    lebensdauer = dauer;
}

void LichtObjekt::SetSubPosition(const TVektor& p)
{
    BasisObjekt::SetSubPosition(p);
    aktPosition = position;
}

void LichtObjekt::SetzeAktuelleWerte()
{
    // This undoes the last frame's animation. Without it wobbling and fading would build on
    // already altered values and drift away from the base.
    aktPosition = position;
    farbe = basisFarbe;
    radius = basisRadius;
}

bool LichtObjekt::Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht)
{
    if (!BasisObjekt::Bewege(delta, ansicht))
        return false;
    SetzeAktuelleWerte();
    // The world's tempo scales the wobble: at 0 a wobbling light stands still at its base values,
    // at 2 it swings twice as far.
    const float s = welt ? float(welt->zeit.tempo) : 1.0f;
    switch (animTyp)
    {
    case FLACKERND:
        // Dark in 2 of 23 frames on average; a frozen world never flickers.
        if (s > 0.0f && Zufall() % 23 < 2)
            farbe = TFarbe(0.0f, 0.0f, 0.0f);
        break;
    case WABERND:
        // With Zufall() running from 0 to 32767, the factor lies between -0.2 and 0.2. At tempo 1
        // each channel therefore varies by up to 20 percent, by its own draw, so the hue shifts
        // too. The radius varies by up to 13 percent, the position by up to 0.3 tiles on each
        // axis.
        for (float TFarbe::*kanal : {&TFarbe::r, &TFarbe::g, &TFarbe::b})
            farbe.*kanal = basisFarbe.*kanal + basisFarbe.*kanal * s * (float(Zufall()) * 1.2207404e-5f - 0.2f);
        radius = basisRadius + basisRadius * s * (float(Zufall()) * 7.934812e-6f - 0.13f);
        aktPosition.x = position.x + s * (float(Zufall()) * 1.8311106e-5f - 0.3f);
        aktPosition.y = position.y + s * (float(Zufall()) * 1.8311106e-5f - 0.3f);
        break;
    case AUSBLENDEN: {
        const float verstrichen = ((welt ? welt->zeit.jetzt : TZeit()) - startZeit).Sekunden();
        // A lifetime of 0 is over as soon as any time has passed since the start.
        const float f = lebensdauer.ticks > 0 ? verstrichen / lebensdauer.Sekunden() : verstrichen > 0.0f ? 2.0f : 0.0f;
        // With a lifetime of 2 seconds, after 0.5 seconds f is 0.25 and three quarters of the
        // colour remain. At exactly 1 the light is black but still lives; only beyond 1 does it
        // end, and then it spreads no more fear.
        farbe = basisFarbe * (1.0f - std::min(f, 1.0f));
        if (f > 1.0f)
            return false;
        break;
    }
    default: break;
    }
    // Base colour and base radius count here, so a dark flicker frame or a fading colour does not
    // weaken the fear.
    if (angst > 0.0f && Leuchtkraft(basisFarbe.r, basisFarbe.g, basisFarbe.b) > 0.0f && basisRadius > 0.0f)
        VerbreiteAngst(welt, angstZeit, angst, TVektor(position.x, position.y, position.z + hoehe), basisRadius,
                       vater ? vater->GetId() : -1, kegelAussen, kegelInnen, winkel, kegelBodenWinkel);
    return true;
}

void LichtObjekt::Zeichne(ZeichenDurchgang& d)
{
    // The current colour decides, so a light in a dark flicker frame draws neither its record nor
    // its glow.
    if (Leuchtkraft(farbe.r, farbe.g, farbe.b) <= 0.0f || basisRadius <= 0.0f)
        return;
    // The margin of twice the radius lets a light whose centre is off the screen still shine into
    // the picture. A parallel light has no reach and is always kept.
    if (!parallel && !ImSichtfeld(d, position, 2.0f * radius))
        return;
    if (d.art == ZeichenDurchgang::LICHTER)
        ZeichneLicht(d);
    else if (d.art == ZeichenDurchgang::UEBERLAGE)
        ZeichneAngstschein(d);
}

void LichtObjekt::ZeichneLicht(ZeichenDurchgang& d) const
{
    TVektor richtung(0.0f, -1.0f, 0.0f);
    // A cone angle of 0 gives (0, 0, -1), straight down; pi/2 gives a horizontal direction along
    // winkel. A point light without a cone keeps the fixed direction above.
    if (parallel || kegelAussen < Pi)
    {
        const float a = kegelBodenWinkel;
        richtung = TVektor(std::cos(winkel) * std::sin(a), std::sin(winkel) * std::sin(a), -std::cos(a));
    }
    TFarbe c = farbe;
    // Plain placed lights dim with the laughter of the seasonal event; frightening lights and lights that carry
    // objects (a fire's) keep shining.
    if ((animTyp == STETIG || animTyp == FLACKERND) && angst <= 0.0f && kinder.empty())
        c *= HalloweenLichtFaktor();
    const TVektor ausdehnung(streckeX, streckeY, radialGroesse);
    if (parallel)
        d.AddParallelLicht(richtung, TVektor(c.r, c.g, c.b), wirftSchatten ? 1 : 0, ausdehnung);
    else
        d.AddLicht(TVektor(aktPosition.x, aktPosition.y, hoehe), richtung, TVektor(c.r, c.g, c.b),
                   TVektor(radius, kegelInnen, kegelAussen), wirftSchatten ? 1 : 0, ausdehnung);
}

void LichtObjekt::ZeichneAngstschein(ZeichenDurchgang& d) const
{
    Quarn_ZeichenAtlas* atlas = OverlayAtlas();
    if (angst <= 0.0f || angstScheinFarbe <= 0.0f || angstScheinGroesse <= 0.0f || !atlas || gAngstScheinGrafik < 0)
        return;
    // With radius 3 and scale 1 the glow measures 144. It uses the current radius and colour, so
    // it wobbles and fades with the light.
    const float groesse = angstScheinGroesse * 48.0f * radius;
    const TFarbe c = farbe * angstScheinFarbe;
    // Every glow turns by its own, screen-dependent angle.
    const float w = std::fmod((aktPosition.x - d.linksOben.x) * d.zoom * 64.0f * 0.0003854f +
                                  (aktPosition.y - d.linksOben.y) * d.zoom * 0.0158144f + float(id) * 2.739f,
                              2.0f * Pi);
    d.ZeichneGrafik(aktPosition.x, aktPosition.y, *atlas, uint32_t(gAngstScheinGrafik),
                    TAlphaFarbe(c.r, c.g, c.b, -0.6f), groesse, groesse, w);
}
}
