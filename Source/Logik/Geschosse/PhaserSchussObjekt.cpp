// PhaserSchussObjekt.cpp -- the phaser's flight, contact damage, effect, drawing and record.
#include "Geschosse/PhaserSchussObjekt.h"

#include <cmath>
#include <utility>
#include <vector>

#include "Geschosse/GeschossHilfe.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Objekte/DefWerte.h"
#include "Objekte/EffektNachName.h"
#include "Objekte/MonsterObjekt.h"
#include "Objekte/ObjektDef.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Welt/Welt.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Logik
{
namespace
{
// Moves a phaser piece in a straight line and hurts what it overlaps, without testing its path
// against walls. Bewege moves first, then gathers creatures around the new position, damages them
// in proportion to the elapsed time and counts restZeit down. A hit does not end the flight, so
// one piece can hurt several creatures and the same one in successive updates.
constexpr uint32_t PHSO = SegmentKennung("PHSO");
// The creatures' team: the phaser is theirs.
constexpr unsigned MonsterTeam = 1;
}

PhaserSchussObjekt::PhaserSchussObjekt(Welt* welt) : BasisObjekt(welt, 0) {}

PhaserSchussObjekt::PhaserSchussObjekt(Welt* welt, const std::string& defName, const TVektor& start, const TVektor& v)
    : BasisObjekt(welt, 0), tempo(v)
{
    SetPosition(start);
    // Drawing and the trail effect use this angle; it is set once, since the velocity does not
    // change in flight.
    SetSubWinkel(std::atan2(v.y, v.x));
    def = ObjektDefNachName(defName);
    anim.SetAnim(def->GetSequenz("grafik"), AnimZustand::SCHLEIFE);
    restZeit = def->GetZeit("lebensdauer");
}

bool PhaserSchussObjekt::Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht)
{
    if (!BasisObjekt::Bewege(delta, ansicht))
        return false;
    if (!welt)
        return true;
    const float dt = delta.Sekunden();
    SetPosition(position + tempo * dt);
    PruefePosition(*this);
    anim.Bewege(delta);

    const float r = DefZahl(def, "kollRadius");
    std::vector<MonsterObjekt*> getroffen;
    // A first, coarse selection of living creatures around the new position; the exact circle test
    // follows in the loop below.
    welt->SammleMonsterImKreis(r, getroffen, position, MonsterTeam, Objekt_IstLebendig);
    // Scaled by time so that the total does not depend on the frame rate: 40 per second over 0.05
    // seconds is 2.
    const float schaden = dt * DefZahl(def, "schadenProSek");
    // By id and registration: one hit may remove another creature of the list.
    std::vector<std::pair<int, uint64_t>> ziele;
    for (const MonsterObjekt* m : getroffen)
        ziele.emplace_back(m->GetId(), welt->GetRegistrierNummer(m->GetId()));
    for (const auto& [zielId, nummer] : ziele)
    {
        // Checked anew before each hit: if an earlier hit removed this creature, or its id now
        // belongs to another object, the numbers differ and the entry is skipped.
        MonsterObjekt* m =
            welt->GetRegistrierNummer(zielId) == nummer ? welt->GetObjekt(zielId)->AlsMonster() : nullptr;
        // The direction of the hit runs from the phaser to the creature, not along the flight.
        if (m && m->TesteKreis(position, r).Anteil < 1.0f)
            m->NimmSchaden(this, position, schaden, Einheit(m->GetPosition() - position), Schaden_Schuss, true);
    }

    StarteEffektNachName(welt->partikelWelt, "phaserBeamFlupp", 1, position.x, position.y, winkel, TVektor(0, 0, 0));
    restZeit -= delta;
    // Counted down after the damage, so the last update still hurts. With a lifetime of 0.1
    // seconds and steps of 0.04 the phaser acts three times and goes when -0.02 is left.
    return restZeit.ticks > 0;
}

void PhaserSchussObjekt::Zeichne(ZeichenDurchgang& d)
{
    const int32_t grafik = anim.GetGrafik();
    // Drawn in the overlay pass only; a negative graphic means the animation has nothing to show.
    if (d.art != ZeichenDurchgang::UEBERLAGE || grafik < 0 || !gGrafikVerwaltung || !ImSichtfeld(d, position, 2.0f))
        return;
    d.ZeichneGrafik(position.x, position.y, *gGrafikVerwaltung->farbAtlas, uint32_t(grafik), TAlphaFarbe(0, 0, 0, 1),
                    0.0f, 0.0f, winkel);
}

void PhaserSchussObjekt::Speichere(TSpeicher& speicher, bool mitZustand) const
{
    TSegmentSchreiber schreiber(speicher, PHSO, Version);
    BasisObjekt::Speichere(speicher, mitZustand);
    if (mitZustand)
    {
        // The remaining time is stored instead of an end time, so a loaded phaser lives on for
        // just that long, whatever the world time is. Lade reads in the same order.
        schreiber << tempo << restZeit;
        anim.Speichere(speicher);
    }
    schreiber.Ende();
}

void PhaserSchussObjekt::Lade(TSpeicher& speicher, bool mitZustand)
{
    TSegmentLeser leser(speicher);
    leser.Init(PHSO, Version);
    BasisObjekt::Lade(speicher, mitZustand);
    PruefeRecordPose(*this, "Logik::PhaserSchussObjekt::Lade");
    if (mitZustand)
    {
        leser >> tempo >> restZeit;
        PruefeRecordZahlen({tempo.x, tempo.y, tempo.z}, "Logik::PhaserSchussObjekt::Lade");
        anim.Lade(speicher);
    }
    leser.Ende();
}
}
