// ZielAnzeige.cpp -- adding, removing and following objective markers, and the segment 'ZANZ'.
#include "Welt/ZielAnzeige.h"

#include <array>

#include "Kern/FormatiereMeldung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Objekte/BasisObjekt.h"
#include "Profil/ProfilOptionen.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Sprache/Quarn_Lokalisierung.h"
#include "Welt/Welt.h"

namespace Logik
{
namespace
{
// Keeps the objective markers in a slot table, where the slot number is the id callers use. New
// markers get a start time on the world clock, stretched or shortened by the arrow option, and a
// marker counts as showing once that time has passed. The regular update moves markers along with
// their objects, starts and ends fades, and adjusts start times when the option changes. Saving
// writes the table slot by slot, so ids survive a load.
constexpr uint32_t ZANZ = SegmentKennung("ZANZ");

// The arrow option "konfig.pfeil": 0 at once, 1 normal, 2 never. Values the menu cannot set act as 1.
uint32_t PfeilOption()
{
    const uint32_t option = GetKonfigPfeil();
    return option > 2 ? 1u : option;
}

// Seconds as ticks, saturating instead of overflowing for the "never" factor.
TZeit AlsTicks(double sekunden)
{
    const double t = sekunden * gZeitFrequenzD;
    // Only NaN differs from itself. It would pass both range checks below and reach a cast that is
    // undefined for it.
    if (!(t == t))
        return TZeit(0);
    // INT64_MAX is about 9.223e18, so values under this bound still fit the cast below.
    if (t >= 9.2e18)
        return TZeit(INT64_MAX);
    if (t <= -9.2e18)
        return TZeit(INT64_MIN);
    return TZeit(int64_t(t));
}
}

TZeit ZielAnzeige::Jetzt() const { return welt->zeit.jetzt; }

void ZielAnzeige::Fuege(Ziel ziel, const std::string& text, TZeit startPause)
{
    if (!text.empty())
        ziel.text = Quarn_Lokalisierung::Uebersetze(text.c_str());
    static constexpr std::array<double, 3> Faktor{0.001, 1.5, 9999.0};
    // Ticks become seconds, are scaled and become ticks again: a pause of 2 s starts after 2 ms
    // with option 0, after 3 s with option 1 and after 19998 s with option 2. A pause of zero
    // starts at once under each option.
    ziel.start = Jetzt() + AlsTicks(double(startPause.ticks) * gZeitFrequenzRezD * Faktor[PfeilOption()]);
    ziele.Einfuegen(std::move(ziel));
}

void ZielAnzeige::AddZiel(const TVektor& position, const TVektor& groesse, const TAlphaFarbe& farbe,
                          const std::string& text, TZeit startPause)
{
    Ziel ziel;
    ziel.position = position;
    ziel.groesse = groesse;
    ziel.farbe = farbe;
    // An arrow scale above 1 is replaced by 1.2, so 3.0 and 1.1 both end up as 1.2, while 0.8
    // stays.
    if (groesse.z > 0.0f && groesse.x > 1.0f)
        ziel.groesse.x = 1.2f;
    Fuege(std::move(ziel), text, startPause);
}

void ZielAnzeige::AddZiel(const BasisObjekt* objekt, const TVektor& groesse, const TAlphaFarbe& farbe,
                          const std::string& text, TZeit startPause)
{
    if (!objekt)
        return;
    Ziel ziel;
    // Both id and address are kept so that Bewege can tell this object from a later one with the
    // same id. The position is left for Bewege to fill in.
    ziel.objekt = objekt->GetId();
    ziel.zeiger = objekt;
    ziel.groesse = groesse;
    ziel.farbe = farbe;
    Fuege(std::move(ziel), text, startPause);
}

void ZielAnzeige::EntferneZiel(uint32_t id)
{
    // A marker already fading keeps its fade: starting it again would make it flash back.
    if (!ziele.IstBelegt(id) || ziele[id].verblassen)
        return;
    const TZeit jetzt = Jetzt();
    // A marker still waiting for its start was not visible yet, so it is dropped without a fade.
    if (ziele[id].start < jetzt)
    {
        Ziel kopie = ziele[id];
        kopie.verblassen = true;
        kopie.verblassStart = jetzt;
        // The copy goes in while the old slot is still taken, so it cannot land there. Only then
        // is the id freed.
        ziele.Einfuegen(std::move(kopie));
    }
    ziele.Entferne(id);
}

void ZielAnzeige::EntferneAlleZiele()
{
    // The fading copies land in free slots; the walk covers the slots that existed when it began.
    const uint32_t kapazitaet = ziele.GetKapazitaet();
    // A copy that lands in a slot still ahead of the walk is met again, but EntferneZiel skips it
    // because it is already fading.
    for (uint32_t i = 0; i < kapazitaet; ++i)
        EntferneZiel(i);
}

void ZielAnzeige::Bewege()
{
    const TZeit jetzt = Jetzt();
    const TZeit halbeSekunde = TZeit::AusSekunden(0.5f);
    for (uint32_t i = 0; i < ziele.GetKapazitaet(); ++i)
    {
        if (!ziele.IstBelegt(i))
            continue;
        Ziel& z = ziele[i];
        if (z.objekt != -1)
        {
            const BasisObjekt* o = welt->GetObjekt(z.objekt);
            // An empty pointer is accepted because a loaded marker has only its id; the object
            // found first is then remembered. objektWeg overrules an equal address.
            if (o && !z.objektWeg && (!z.zeiger || z.zeiger == o))
            {
                z.zeiger = o;
                z.position = o->GetPosition();
            }
            else if (!z.verblassen)
            {
                // Gone, or another object has taken its id.
                z.verblassen = true;
                // Set once per fade. Setting it on each update would keep the fade from ever
                // ending.
                z.verblassStart = jetzt;
            }
        }
        // Half a second is also the time Zeichne needs to run its fade from 0 to 1.
        if (z.verblassen && jetzt - z.verblassStart > halbeSekunde)
            ziele.Entferne(i);
    }
    const uint32_t option = PfeilOption();
    for (Ziel& z : ziele)
    {
        // Option 0 pulls waiting markers forward to now. Option 2 pushes the start ahead on each
        // update, so it is never reached while the option stays. Back on option 1, such a far
        // start is cut to 30 s from now.
        if (option == 0 && z.start > jetzt)
            z.start = jetzt;
        else if (option == 1 && z.start > jetzt + AlsTicks(9999.0))
            z.start = jetzt + AlsTicks(30.0);
        else if (option == 2)
            z.start = jetzt + AlsTicks(99999.0);
    }
}

void ZielAnzeige::ObjektEntfernt(int32_t id)
{
    // Only a flag is set here; the fade starts in the next Bewege. Fixed markers carry -1 and must
    // not match.
    for (Ziel& z : ziele)
        if (z.objekt == id && id != -1)
            z.objektWeg = true;
}

void ZielAnzeige::Lade(TSpeicher& speicher)
{
    TSegmentLeser leser(speicher);
    leser.Init(ZANZ, Version);
    const uint32_t anzahl = speicher.LiesUInt();
    // One present byte per slot at least, so the count cannot ask for more than the buffer holds.
    speicher.PruefeRest(anzahl);
    TSlotVektor<Ziel> neu;
    neu.Reserviere(anzahl, false);
    for (uint32_t i = 0; i < anzahl; ++i)
    {
        uint8_t da = 0;
        leser >> da;
        if (da == 0)
            continue;
        Ziel z;
        uint32_t objekt = 0;
        leser >> objekt >> z.position >> z.groesse >> z.farbe >> z.text >> z.start >> z.verblassen >> z.verblassStart;
        // Saved as a signed number and read as unsigned, so the -1 of a fixed marker arrives as
        // 0xFFFFFFFF and the cast restores it.
        z.objekt = int32_t(objekt);
        neu.SetzeAn(i, z);
    }
    leser.Ende();
    ziele = std::move(neu);
}

void ZielAnzeige::Speichere(TSpeicher& speicher) const
{
    TSegmentSchreiber schreiber(speicher, ZANZ, Version);
    // The number of slots is written, not of markers, since empty slots must keep their place for
    // the ids to match after loading.
    schreiber << ziele.GetKapazitaet();
    for (uint32_t i = 0; i < ziele.GetKapazitaet(); ++i)
    {
        const bool da = ziele.IstBelegt(i);
        schreiber << uint8_t(da ? 1 : 0);
        if (!da)
            continue;
        const Ziel& z = ziele[i];
        // Lade reads these fields in exactly this order.
        schreiber << z.objekt << z.position << z.groesse << z.farbe << z.text << z.start << z.verblassen
                  << z.verblassStart;
    }
    schreiber.Ende();
}
}
