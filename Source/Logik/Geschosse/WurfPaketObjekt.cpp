// WurfPaketObjekt.cpp -- the parcel's flight, lead, carried light, burst, drawing and record.
#include "Geschosse/WurfPaketObjekt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Geschosse/GeschossHilfe.h"
#include "Kern/Zufall.h"
#include "Levelobjekte/LichtObjekt.h"
#include "Objekte/DefWerte.h"
#include "Objekte/EffektNachName.h"
#include "Objekte/MonsterObjekt.h"
#include "Objekte/ObjektDef.h"
#include "Objekte/ObjekteHelfer.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Ton/SoundUntermalung.h"
#include "Welt/Welt.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Logik
{
namespace
{
// Moves a projectile in straight steps toward a point recomputed from its target and makes it look
// lobbed through a sine of the distance left. Each update follows the target first, then either
// bursts at the point or steps on and adjusts a carried light. The drawing uses the same sine for
// size and relief. Records keep the target's id but not its pointer, which the next update looks
// up again.
constexpr uint32_t WUPO = SegmentKennung("WUPO");
constexpr float Pi = std::numbers::pi_v<float>;

// Turns the offset about the z axis by the target's angle: at 90 degrees, an offset of (1, 0, 2)
// gives the target's position plus (0, 1, 2).
TVektor PunktBei(const BasisObjekt& ziel, const TVektor& versatz)
{
    const TVektor& p = ziel.GetPosition();
    const float c = std::cos(ziel.GetWinkel()), s = std::sin(ziel.GetWinkel());
    return TVektor(p.x + versatz.x * c - versatz.y * s, p.y + versatz.x * s + versatz.y * c, p.z + versatz.z);
}
}

WurfPaketObjekt::WurfPaketObjekt(Welt* welt) : BasisObjekt(welt, 0) {}

WurfPaketObjekt::WurfPaketObjekt(Welt* welt, const std::string& defName, const TVektor& start, float neuesTempo,
                                 const TVektor& versatz, BasisObjekt* ziel)
    : BasisObjekt(welt, 0), zielVersatz(versatz), tempo(neuesTempo)
{
    SetPosition(start);
    def = ObjektDefNachName(defName);
    anim.SetAnim(def->GetSequenz("anim"), AnimZustand::SCHLEIFE);
    zielId = ziel ? ziel->GetId() : -1;
    zielObjekt = ziel;
    zielNummer = ziel && welt ? welt->GetRegistrierNummer(zielId) : 0;
    zielPunkt = ziel ? PunktBei(*ziel, versatz) : versatz;
    // Fixed at launch as the measure of the arc; a target that moves later changes zielPunkt but
    // not this length.
    gesamtWeg = (zielPunkt - start).Laenge();
}

WurfPaketObjekt::~WurfPaketObjekt()
{
    // Deleting a child has to take it out of kinder, or this loop would not end; the list is
    // therefore read afresh each round.
    while (!kinder.empty())
        delete kinder.back();
}

void WurfPaketObjekt::FolgeZiel()
{
    if (!welt || zielId == -1)
        return;
    BasisObjekt* gefunden = welt->GetObjekt(zielId);
    const uint64_t nummer = welt->GetRegistrierNummer(zielId);
    // Without a remembered object, as after a load, whatever the id names is accepted. Otherwise
    // pointer and registration number must both match, since a new object may reuse the id or even
    // the address. After a loss zielPunkt keeps its last value and the parcel flies on to it.
    if (!gefunden || (zielObjekt && (gefunden != zielObjekt || nummer != zielNummer)))
    {
        zielId = -1;
        zielObjekt = nullptr;
        return;
    }
    zielObjekt = gefunden;
    zielNummer = nummer;
    zielPunkt = PunktBei(*gefunden, zielVersatz);
}

bool WurfPaketObjekt::Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht)
{
    if (!BasisObjekt::Bewege(delta, ansicht))
        return false;
    const float dt = delta.Sekunden();
    FolgeZiel();
    const float d = (zielPunkt - position).Laenge();
    // Written as a negation so that a NaN distance also ends the flight, as every comparison with
    // NaN is false.
    if (!(d > 0.1f))
    {
        Platze();
        return false;
    }
    TVektor ziel = zielPunkt;
    // Leads by the flight time left: at distance 10 and tempo 5, a creature moving at (1, 0, 0) is
    // aimed at 2 units ahead. The lead shrinks with the distance, and arrival is judged by the
    // point without it.
    if (const MonsterObjekt* m = zielObjekt ? zielObjekt->AlsMonster() : nullptr; m && tempo > 0.0f)
        ziel += m->GetTempo() * (d / tempo);
    const TVektor rest = ziel - position;
    const float abstand = rest.Laenge();
    // Capped at the remaining distance so that a long step ends on the aim point instead of beyond
    // it.
    const float schritt = std::min(tempo * dt, abstand);
    if (abstand > 0.0f && schritt > 0.0f)
        SetPosition(position + rest * (schritt / abstand));
    PruefePosition(*this);

    if (auto* licht = kinder.empty() ? nullptr : dynamic_cast<LichtObjekt*>(kinder.front()))
    {
        // Taken before the height is overwritten below; otherwise each update would add its bonus
        // to an already raised height.
        if (lichtBasisHoehe <= 0.0f)
            lichtBasisHoehe = licht->hoehe;
        // With 5 of 10 units left this is sin(Pi / 2) = 1, the full bonus. The distance is the one
        // from before this step.
        const float bogen = gesamtWeg > 0.0f ? std::sin(Pi * d / gesamtWeg) : 0.0f;
        licht->hoehe = lichtBasisHoehe + DefZahl(def, "lichtBonusHoehe") * bogen;
    }
    return true;
}

void WurfPaketObjekt::Platze()
{
    if (!welt)
        return;
    // The zombie comes from the creatures' part of the game; while its class is not registered nothing bursts out.
    if (ObjekteHelfer::KenntKlasse("ZombieObjekt"))
    {
        BasisObjekt* zombie = ObjekteHelfer::ErstelleObjekt("ZombieObjekt", welt);
        zombie->SetPosition(position);
        // Scales the random number to radians, 32767 being a full turn.
        zombie->SetWinkel(float(Zufall()) * (2.0f * Pi / 32767.0f));
    }
    // The splashes start at height 0, whatever the parcel's own z.
    for (int i = 0; i < 4; ++i)
        StarteEffektNachName(welt->partikelWelt, "schmWurmMatsch", 1, position.x, position.y, 0.0f, TVektor(0, 0, 0));
    const float lautstaerke = GetSoundLautstaerke();
    if (lautstaerke > 0.0f)
        gSoundUntermalung.SpieleSound("platzen2.ogg", SoundUntermalung::Krach, lautstaerke, false);
}

float WurfPaketObjekt::Bogen() const
{
    // A path of length 0 gives no arc and avoids the division by zero.
    return gesamtWeg > 0.0f ? std::sin(Pi * (zielPunkt - position).Laenge() / gesamtWeg) : 0.0f;
}

void WurfPaketObjekt::Zeichne(ZeichenDurchgang& d)
{
    if (!welt || !ImSichtfeld(d, position, 1.0f))
        return;
    const float s = Bogen();
    // The picture spins by 10 radians per second of world time. With groesse 1 and groesseBonus
    // 0.5 it is drawn at 1.5 half way.
    anim.Zeichne(d, position, TAlphaFarbe(1, 1, 1, 1), 10.0f * welt->zeit.jetzt.Sekunden() + winkel,
                 DefZahl(def, "groesse") + DefZahl(def, "groesseBonus") * s,
                 DefZahl(def, "schatten") + DefZahl(def, "schattenBonus") * s);
}

void WurfPaketObjekt::Speichere(TSpeicher& speicher, bool mitZustand) const
{
    TSegmentSchreiber schreiber(speicher, WUPO, Version);
    BasisObjekt::Speichere(speicher, mitZustand);
    if (mitZustand)
    {
        // LadeFelder reads these in the same order; a change here needs the same change there.
        schreiber << zielId << zielVersatz << zielPunkt << tempo << gesamtWeg;
        anim.Speichere(speicher);
    }
    schreiber.Ende();
}

void WurfPaketObjekt::Lade(TSpeicher& speicher, bool mitZustand)
{
    LadeUndLoeseBeiFehler(*this, [&] { LadeFelder(speicher, mitZustand); });
}

void WurfPaketObjekt::LadeFelder(TSpeicher& speicher, bool mitZustand)
{
    constexpr const char* funktion = "Logik::WurfPaketObjekt::Lade";
    TSegmentLeser leser(speicher);
    leser.Init(WUPO, Version);
    BasisObjekt::Lade(speicher, mitZustand);
    PruefeRecordPose(*this, funktion);
    if (mitZustand)
    {
        leser >> zielId >> zielVersatz >> zielPunkt >> tempo >> gesamtWeg;
        PruefeRecordZahlen({zielVersatz.x, zielVersatz.y, zielVersatz.z, zielPunkt.x, zielPunkt.y, zielPunkt.z, tempo,
                            gesamtWeg},
                           funktion);
        anim.Lade(speicher);
        // A pointer kept from before the load would make FolgeZiel drop the loaded target as a
        // reused id.
        zielObjekt = nullptr;
        zielNummer = 0;
    }
    leser.Ende();
}
}
