// FeuerballSchussObjekt.cpp -- the fireball's flight, hit, trail, drawing and record.
#include "Geschosse/FeuerballSchussObjekt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Geschosse/GeschossHilfe.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Objekte/DefWerte.h"
#include "Objekte/EffektNachName.h"
#include "Objekte/MonsterObjekt.h"
#include "Objekte/ObjektDef.h"
#include "Partikel/PartikelWelt.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Welt/Welt.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Logik
{
namespace
{
// Flies a fireball from its start until it hits something or has used up its range. Each update
// sweeps the coming step through the world first; a hit deals damage, sets off an explosion and
// ends the object, otherwise the fireball moves and drags its particle trail along. The distance
// counter weg drives both the easing in and the end of the flight, and drawing uses the same
// easing as opacity and light strength. The trail is known only by its effect id, which the
// destructor uses to stop it.
constexpr uint32_t FEBA = SegmentKennung("FEBA");
constexpr float Pi = std::numbers::pi_v<float>;
constexpr unsigned MonsterTeam = 1;
}

// Leaves velocity and damage at zero, for Lade to fill in from a record with running state.
FeuerballSchussObjekt::FeuerballSchussObjekt(Welt* welt) : BasisObjekt(welt, 0)
{
    def = ObjektDefNachName("feuerball");
    reichweite = DefZahl(def, "reichweite");
    anim.SetAnim(def->GetSequenz("grafik"), AnimZustand::SCHLEIFE);
}

FeuerballSchussObjekt::FeuerballSchussObjekt(Welt* welt, const TVektor& start, const TVektor& v, float neueReichweite)
    : BasisObjekt(welt, 0), tempo(v), reichweite(neueReichweite)
{
    SetPosition(start);
    SetSubWinkel(std::atan2(v.y, v.x));
    def = ObjektDefNachName("feuerball");
    anim.SetAnim(def->GetSequenz("grafik"), AnimZustand::SCHLEIFE);
    schaden = DefZahl(def, "schaden");
}

FeuerballSchussObjekt::~FeuerballSchussObjekt()
{
    // A trail that ended by itself is not stopped again.
    if (welt && schweif != -1 && welt->partikelWelt.GetEffekt(uint32_t(schweif)))
        welt->partikelWelt.StoppeEffekt(uint32_t(schweif));
}

// The factor follows weg: 0 tiles give 0, 0.25 give 0.5, and from 0.5 on it stays 1.
float FeuerballSchussObjekt::Anlauf() const { return std::min(1.0f, 2.0f * weg); }

bool FeuerballSchussObjekt::Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht)
{
    if (!BasisObjekt::Bewege(delta, ansicht))
        return false;
    if (!welt)
        return true;
    const float k = Anlauf();
    const float dt = delta.Sekunden();
    Treffer t;
    welt->TesteStrecke(t, position, tempo * dt, Schuss, MonsterTeam, -1, -1);
    // anteil is the fraction of the step covered before the hit, so 1 means a free path and p
    // below is the point of impact.
    if (t.anteil < 1.0f)
    {
        const TVektor p = position + tempo * (dt * t.anteil);
        if (MonsterObjekt* m = t.objekt ? t.objekt->AlsMonster() : nullptr)
            m->NimmSchaden(this, p, schaden, Einheit(tempo), Schaden_Feuer, true);
        else
            welt->zerstoerung.BeschaedigeTile(std::atan2(tempo.y, tempo.x), nullptr, p, schaden, 3.0f, 0);
        welt->zerstoerung.MachExplosion(p, 1.5f, 10.0f, 2.0f, 0xFFFFFFFFu, nullptr);
        return false;
    }
    // Started by the first update without a hit. If no effect could be made, schweif stays -1 and
    // the next update tries again; a trail that ended by itself keeps its id and is not restarted.
    if (schweif == -1)
    {
        const uint32_t id = StarteEffektNachName(welt->partikelWelt, "feuerball_schweif", 1, position.x, position.y,
                                                 std::atan2(tempo.y, tempo.x), tempo);
        if (id != PartikelWelt::KeinEffekt)
            schweif = int32_t(id);
    }
    SetPosition(position + tempo * (dt * k));
    PruefePosition(*this);
    anim.Bewege(delta);
    // Looked up by id in each update, because the effect may have ended in the meantime.
    if (Partikeleffekt* e = schweif != -1 ? welt->partikelWelt.GetEffekt(uint32_t(schweif)) : nullptr)
    {
        e->position.x = position.x;
        e->position.y = position.y;
    }
    // Counts the full step, not the one shortened by k. Scaled by k it would stay 0, since k is 0
    // at weg 0, and the fireball would never leave its start. In small steps the first half tile
    // counted moves it only about a quarter tile.
    weg += tempo.Laenge() * dt;
    return !(weg > reichweite);
}

void FeuerballSchussObjekt::Zeichne(ZeichenDurchgang& d)
{
    // The margin of 3 tiles keeps a fireball just outside the picture drawn, as its light can
    // still reach in.
    if (!ImSichtfeld(d, position, 3.0f))
        return;
    const float k = Anlauf();
    if (d.art == ZeichenDurchgang::UEBERLAGE)
    {
        const int32_t grafik = anim.GetGrafik();
        if (grafik >= 0 && gGrafikVerwaltung)
            d.ZeichneGrafik(position.x, position.y, *gGrafikVerwaltung->farbAtlas, uint32_t(grafik),
                            TAlphaFarbe(1, 1, 1, k), 0.0f, 0.0f, winkel);
    }
    else if (d.art == ZeichenDurchgang::LICHTER)
    {
        const TAlphaFarbe c = def ? def->GetFarbe("lichtFarbe") : TAlphaFarbe(0, 0, 0, 1);
        d.AddLicht(TVektor(position.x, position.y, DefZahl(def, "lichtHoehe")), TVektor(0, 0, -1),
                   TVektor(k * c.r, k * c.g, k * c.b), TVektor(DefZahl(def, "lichtRadius"), Pi, Pi), 0,
                   TVektor(0.0f, 0.0f, 0.2f));
    }
}

void FeuerballSchussObjekt::Speichere(TSpeicher& speicher, bool mitZustand) const
{
    TSegmentSchreiber schreiber(speicher, FEBA, Version);
    BasisObjekt::Speichere(speicher, mitZustand);
    if (mitZustand)
    {
        // Lade reads in exactly this order; a new field goes to the end under a higher Version, as
        // schweif did after the animation.
        schreiber << tempo << schaden << reichweite << weg;
        anim.Speichere(speicher);
        schreiber << schweif;
    }
    schreiber.Ende();
}

void FeuerballSchussObjekt::Lade(TSpeicher& speicher, bool mitZustand)
{
    constexpr const char* funktion = "Logik::FeuerballSchussObjekt::Lade";
    TSegmentLeser leser(speicher);
    const uint32_t version = leser.Init(FEBA, Version);
    BasisObjekt::Lade(speicher, mitZustand);
    PruefeRecordPose(*this, funktion);
    if (mitZustand)
    {
        leser >> tempo >> schaden >> reichweite >> weg;
        PruefeRecordZahlen({tempo.x, tempo.y, tempo.z, schaden, reichweite, weg}, funktion);
        // Older records leave the animation as the constructor set it, and without a stored trail
        // id schweif stays -1, so the next update starts a new trail.
        if (version >= 257)
            anim.Lade(speicher);
        if (version >= 258)
            leser >> schweif;
    }
    leser.Ende();
}
}
