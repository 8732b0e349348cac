// BlockerObjekt.cpp -- the blocker's fades, its uncovering by players, its drawing, record and editor entries.
#include "Levelobjekte/BlockerObjekt.h"

#include <algorithm>
#include <numbers>

#include "Geschosse/GeschossHilfe.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Konsole/Quarn_KonsolenVariable.h"
#include "Levelobjekte/LevelobjektHilfe.h"
#include "Objekte/DefWerte.h"
#include "Objekte/MonsterObjekt.h"
#include "Objekte/ObjektEigenschaften.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Welt/Welt.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Logik
{
namespace
{
// Covers a rectangle of the map with darkness and fades it in or out. The fade isn't counted step
// by step: aktiv, blendStart and blendDauer describe it, and GetDunkelheit works out the current
// value from the world's time whenever it is needed. Bewege starts the uncovering when a player
// touches the area, Zeichne lays the dark pieces around an optional entrance with a gradient, and
// the remaining methods save the fields and offer them to the editor.
constexpr uint32_t BLCK = SegmentKennung("BLCK");
constexpr float Pi = std::numbers::pi_v<float>;

// The part of the fade that has passed, 0 to 1; a fade of no length has passed at once.
float Fortschritt(TZeit jetzt, TZeit start, TZeit dauer)
{
    if (dauer.ticks <= 0)
        return 1.0f;
    return std::clamp((jetzt - start).Sekunden() / dauer.Sekunden(), 0.0f, 1.0f);
}
}

BlockerObjekt::BlockerObjekt(Welt* welt) : BasisObjekt(welt, Objekt_IstAllzeitAktiv)
{
    def = ObjektDefNachName("blocker");
    // The graphics are set only when there is an atlas to draw them from; Zeichne also stops
    // without one.
    if (OverlayAtlas())
    {
        deckGrafik = 0;
        zugangGrafik = ErsteGrafik(def, "zugang");
    }
}

// Turns the fade round without a jump in darkness. If a fade-in has got to 0.3 and the blocker is
// switched off over 1 s, blendStart is set 0.7 s into the past: the new progress is 0.7 and the
// darkness 1 - 0.7 = 0.3, as before.
void BlockerObjekt::SetBlockerAktiv(bool ja, float sekunden)
{
    // A repeated call with the same state changes nothing, so it neither restarts a running fade
    // nor uses up the film.
    if (ja == aktiv)
        return;
    const TZeit jetzt = welt ? welt->zeit.jetzt : TZeit();
    // Must be read before blendStart and blendDauer are overwritten below, because it measures the
    // old fade.
    const float fortschritt = Fortschritt(jetzt, blendStart, blendDauer);
    aktiv = ja;
    blendDauer = TZeit::AusSekunden(sekunden);
    blendStart = jetzt - TZeit::AusSekunden((1.0f - fortschritt) * sekunden);
    // A film plays at most once per blocker, whether the world knows it or not.
    if (!aktivierungsFilm.empty() && welt)
        welt->StarteFilm(aktivierungsFilm, false, 0);
    aktivierungsFilm.clear();
}

// Ranges from 0 (uncovered) to 1 (fully dark). The same progress counts upwards while active and
// downwards otherwise.
float BlockerObjekt::GetDunkelheit() const
{
    const float t = Fortschritt(welt ? welt->zeit.jetzt : TZeit(), blendStart, blendDauer);
    return aktiv ? t : 1.0f - t;
}

bool BlockerObjekt::Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht)
{
    if (!BasisObjekt::Bewege(delta, ansicht))
        return false;
    // Only an active automatic blocker looks for players; once it is uncovered this check ends the
    // work early.
    if (!automatisch || !aktiv || !welt)
        return true;
    for (const BasisObjekt* spieler : welt->spieler)
    {
        if (!spieler)
            continue;
        const TVektor& p = spieler->GetPosition();
        // A player that isn't a creature counts as a point.
        const float r = spieler->AlsMonster() ? spieler->AlsMonster()->GetKollisionsRadius() : 0.0f;
        // Tests the square around the player against the block area, edges included: with a left
        // edge at 10 and a radius of 0.5 the contact begins at x = 9.5. The entrance isn't
        // considered.
        if (p.x + r >= blockOben.x && p.y + r >= blockOben.y && p.x - r <= blockUnten.x && p.y - r <= blockUnten.y)
        {
            SetBlockerAktiv(false, 1.0f);
            // One player is enough, and the blocker is no longer active after the call.
            break;
        }
    }
    return true;
}

void BlockerObjekt::Zeichne(ZeichenDurchgang& d)
{
    if (!(blockOben.x < blockUnten.x && blockOben.y < blockUnten.y) || !zeigeblocker.boolWert ||
        d.art != ZeichenDurchgang::UEBERLAGE || !OverlayAtlas())
        return;
    // The exact comparison works because the progress is clamped: a finished fade-out gives 1 - 1
    // = 0.
    if (GetDunkelheit() == 0.0f)
        return;
    const float l = blockOben.x, o = blockOben.y, r = blockUnten.x, u = blockUnten.y;
    const float zl = zugangOben.x, zo = zugangOben.y, zr = zugangUnten.x, zu = zugangUnten.y;
    // Without a width the entrance doesn't exist, and one piece covers the whole area.
    if (zl >= zr)
    {
        ZeichneStueck(d, l, o, r, u, deckGrafik, 0.0f, false);
        return;
    }
    // The pieces above and below take the full width, those beside the entrance only its height,
    // so they don't overlap by design; doubled pieces would look darker during a fade. For an area
    // from 0 to 10 on both axes and an entrance with x 4 to 6 and y 8 to 10, the upper piece ends
    // at y = 8, two pieces fill the sides, and the lower one is left out.
    if (zo > o)
        ZeichneStueck(d, l, o, r, zo, deckGrafik, 0.0f, false);
    if (zl > l)
        ZeichneStueck(d, l, zo, zl, zu, deckGrafik, 0.0f, false);
    if (r > zr)
        ZeichneStueck(d, zr, zo, r, zu, deckGrafik, 0.0f, false);
    if (u > zu)
        ZeichneStueck(d, l, zu, r, u, deckGrafik, 0.0f, false);
    // The entrance's gradient faces away from the first edge of the block area it shares.
    if (zu == u)
        ZeichneStueck(d, zl, zo, zr, zu, zugangGrafik, Pi / 2.0f, true);
    else if (zl == l)
        ZeichneStueck(d, zl, zo, zr, zu, zugangGrafik, Pi, false);
    else if (zo == o)
        ZeichneStueck(d, zl, zo, zr, zu, zugangGrafik, 3.0f * Pi / 2.0f, true);
    else
        ZeichneStueck(d, zl, zo, zr, zu, zugangGrafik, 0.0f, false);
}

void BlockerObjekt::ZeichneStueck(ZeichenDurchgang& d, float links, float oben, float rechts, float unten,
                                  int32_t grafik, float winkel, bool quer) const
{
    // A negative number stands for no graphic.
    if (grafik < 0)
        return;
    // 64 per world unit, and 0.1 more so that neighbouring pieces meet without a visible gap: 2
    // units become 128.1.
    float breite = (rechts - links) * 64.0f + 0.1f, hoehe = (unten - oben) * 64.0f + 0.1f;
    // The sprite is turned by a quarter, so its sides are swapped beforehand to cover the same
    // rectangle.
    if (quer)
        std::swap(breite, hoehe);
    d.ZeichneGrafik((links + rechts) / 2.0f, (oben + unten) / 2.0f, *OverlayAtlas(), uint32_t(grafik),
                    TAlphaFarbe(0.0f, 0.0f, 0.0f, GetDunkelheit()), breite, hoehe, winkel);
}

void BlockerObjekt::Speichere(TSpeicher& speicher, bool mitZustand) const
{
    TSegmentSchreiber s(speicher, BLCK, Version);
    BasisObjekt::Speichere(speicher, mitZustand);
    // These fields are written even without the running state, because they are the settings made
    // in the editor. Only the start of the fade depends on mitZustand.
    s << blockOben << blockUnten << zugangOben << zugangUnten << aktiv << blendDauer << automatisch << aktivierungsFilm;
    if (mitZustand)
        s << blendStart;
    s.Ende();
}

void BlockerObjekt::Lade(TSpeicher& speicher, bool mitZustand)
{
    TSegmentLeser leser(speicher);
    const uint32_t version = leser.Init(BLCK, Version);
    BasisObjekt::Lade(speicher, mitZustand);
    PruefeRecordPose(*this, "Logik::BlockerObjekt::Lade");
    leser >> blockOben >> blockUnten >> zugangOben >> zugangUnten >> aktiv >> blendDauer >> automatisch;
    PruefeRecordZahlen({blockOben.x, blockOben.y, blockOben.z, blockUnten.x, blockUnten.y, blockUnten.z, zugangOben.x,
                        zugangOben.y, zugangOben.z, zugangUnten.x, zugangUnten.y, zugangUnten.z},
                       "Logik::BlockerObjekt::Lade");
    // Older records have no film, and reading one would take the bytes of whatever comes next.
    if (version >= 257)
        leser >> aktivierungsFilm;
    if (mitZustand)
        leser >> blendStart;
    // Set again after the base record has been read, so the flag from the constructor holds
    // whatever was loaded.
    flags |= Objekt_IstAllzeitAktiv;
    leser.Ende();
}

void BlockerObjekt::GetEigenschaften(EigenschaftsListe& liste) const
{
    BasisObjekt::GetEigenschaften(liste);
    // With a world the edges are limited to the map; without one only the lower limit of 0
    // remains.
    const Bereich x = welt ? Zwischen(0.0, welt->karte.breite) : AbMin(0.0);
    const Bereich y = welt ? Zwischen(0.0, welt->karte.hoehe) : AbMin(0.0);
    FloatEintrag(liste, this, "Linke Kante", blockOben.x, x, "Linke Kante des Blockbereichs.");
    FloatEintrag(liste, this, "Obere Kante", blockOben.y, y, "");
    FloatEintrag(liste, this, "Rechte Kante", blockUnten.x, x, "Rechte Kante des Blockbereichs.");
    FloatEintrag(liste, this, "Untere Kante", blockUnten.y, y, "Untere Kante des Blockbereichs.");
    BoolEintrag(liste, this, "Aktiv ab Start", aktiv, "Soll der Blocker ab Start aktiv sein?");
    FloatEintrag(liste, this, "Zugang - Linke Kante", zugangOben.x, x, "Linke Kante des Zugangsbereichs.");
    FloatEintrag(liste, this, "Zugang - Oberkante", zugangOben.y, y, "Oberkante des Zugangsbereichs.");
    FloatEintrag(liste, this, "Zugang - Rechte Kante", zugangUnten.x, x, "Rechte Kante des Zugangsbereichs.");
    FloatEintrag(liste, this, "Zugang - Unterkante", zugangUnten.y, y, "Untere Kante des Zugangsbereichs.");
    BoolEintrag(liste, this, "Automatisch", automatisch,
                "Falls gesetzt, wird der Blocker automatisch aufgedeckt, wenn einer der Spieler den Blockerbereich "
                "betritt.");
    StringEintrag(liste, this, "Aktivierungsfilm", aktivierungsFilm,
                  "Film, der bei der ersten Aktivierung des Blockers gestartet wird. Leer für keinen.");
}

// The names must match those in GetEigenschaften letter by letter, as they are the only link
// between entry and field. The chain stops at the first reader that returns true. aktiv is written
// directly here, not through SetBlockerAktiv, so an edit starts neither a fade nor the film.
void BlockerObjekt::SetEigenschaft(const ObjektBasisEigenschaft& e)
{
    BasisObjekt::SetEigenschaft(e);
    const Bereich x = welt ? Zwischen(0.0, welt->karte.breite) : AbMin(0.0);
    const Bereich y = welt ? Zwischen(0.0, welt->karte.hoehe) : AbMin(0.0);
    (void)(LiesFloat(e, "Linke Kante", x, blockOben.x) || LiesFloat(e, "Obere Kante", y, blockOben.y) ||
           LiesFloat(e, "Rechte Kante", x, blockUnten.x) || LiesFloat(e, "Untere Kante", y, blockUnten.y) ||
           LiesBool(e, "Aktiv ab Start", aktiv) || LiesFloat(e, "Zugang - Linke Kante", x, zugangOben.x) ||
           LiesFloat(e, "Zugang - Oberkante", y, zugangOben.y) ||
           LiesFloat(e, "Zugang - Rechte Kante", x, zugangUnten.x) ||
           LiesFloat(e, "Zugang - Unterkante", y, zugangUnten.y) || LiesBool(e, "Automatisch", automatisch) ||
           LiesString(e, "Aktivierungsfilm", aktivierungsFilm));
}
}
