// ImpObjekt.cpp -- the imp's construction, hostility, damage, death, drawing and record.
#include "Kreaturen/ImpObjekt.h"

#include <cmath>

#include "Kern/Quarn_Ausnahme.h"
#include "Kern/Zufall.h"
#include "Kreaturen/KreaturHilfe.h"
#include "Objekte/DefWerte.h"
#include "Objekte/ObjektDef.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Welt/Welt.h"

namespace Logik
{
using namespace Kreatur;

namespace
{
// Builds an imp from its definition, applies hits and death to it, draws it, and writes and reads
// its record. The fields zustand and feind link these parts to the update: SetAggressiv,
// SetFriedlich, NimmSchaden and Lade change them, and the next update acts on what it finds. Once
// NimmSchaden has set TOT, further hits do nothing. Speichere and Lade mirror each other field by
// field, so a change in one needs the same change in the other.
constexpr uint32_t IMP = SegmentKennung("IMP ");
constexpr const char* Funktion = "Logik::ImpObjekt::Lade";
}

ImpObjekt::ImpObjekt(Welt* welt) : MonsterObjekt(welt, 0), abstand(this), rudel(this), blut(this)
{
    def = ObjektDefNachName("imp");
    MaxGesundheit = Gesundheit = Wert(def, "gesundheit");
    team = 1;
    LaufKollRadius = Wert(def, "kollRadius");
    form.SetzeKreis(LaufKollRadius);
    skalierung = Wert(def, "skalierung") + Wert(def, "skalZufall") * ZufallM11();
    // One random number for all four channels.
    const float c = ZufallM11();
    const TAlphaFarbe f = def->GetFarbe("farbe"), z = def->GetFarbe("farbeZufall");
    farbe = TAlphaFarbe(f.r + c * z.r, f.g + c * z.g, f.b + c * z.b, f.a + c * z.a);
    if (welt)
        suchOderSichtZeit = welt->zeit.jetzt + ZufallsDauer(1.0f, 3.0f);
    anim.SetAnim(Sequenz(def, "stehen"), AnimZustand::SCHLEIFE);
    naechsterIdleSound = ZufallsDauer(1.0f, 10.0f);
}

void ImpObjekt::SetAggressiv(unsigned feindId)
{
    // The range test comes before the cast because GetObjekt takes an int: 0xFFFFFFFF would
    // otherwise turn into -1.
    BasisObjekt* o = welt && feindId <= 0x7FFFFFFFu ? welt->GetObjekt(int(feindId)) : nullptr;
    if (o && o->AlsMonster())
    {
        feind.Setze(o);
        zustand = ANGRIFF;
    }
    else
        feind.Leere();
}

void ImpObjekt::SetFriedlich()
{
    feind.Leere();
    zustand = IDLE;
}

bool ImpObjekt::IstAggressiv() const { return feind.IstGesetzt(); }

void ImpObjekt::SetZiel(const TVektor& laufZielPos) { idleZentrum = laufZielPos; }

SchadenReaktion ImpObjekt::NimmSchaden(BasisObjekt* taeter, const TVektor&, float menge, const TVektor& richtung,
                                       unsigned art, bool mitBluten)
{
    // Without this test a second hit on a dead imp would run Sterbe again.
    if (zustand == TOT || IstTotGemeldet())
        return SchadenReaktion_Stein;
    const TZeit jetzt = Jetzt(welt);
    const float f = Trefferfaktor(winkel, richtung);
    Gesundheit -= f * menge;
    // This limits only the cry and the pain animation to one per half second; the health loss
    // above counts for every hit.
    if (jetzt - letzterSchmerz > TZeit::AusSekunden(0.5f))
    {
        SpieleSound("imp_treffer.ogg", 1, 1.0f);
        SpieleEinmal(anim, Sequenz(def, "schmerz"));
        letzterSchmerz = jetzt;
    }
    Schubse(Tempo, richtung, menge, Wert(def, "schubsStaerke") * f);
    blut.NimmSchaden(richtung, art, mitBluten, f * menge);
    if (Gesundheit <= 0.0f)
    {
        // TOT is set before Sterbe, so a hit that came back to this imp during that call would be
        // turned away at the top.
        zustand = TOT;
        Sterbe(*this, taeter, 60);
        if (blut.todesZustand != BlutHelfer::GEPLATZT)
        {
            // The dot product of facing and hit direction is negative when the blow runs against
            // the facing. With winkel 0 and richtung (-1, 0) it is -1, so the hit came from the
            // front and schmImp1 plays.
            const bool vorn = std::sin(winkel) * richtung.y + std::cos(winkel) * richtung.x < 0.0f;
            SkaliereEffekt(StarteEffekt(welt, vorn ? "schmImp1" : "schmImp2", 1, position, winkel, Tempo), skalierung,
                           farbe);
            SpieleSound("imp_stirbt.ogg", 1, 1.0f);
        }
    }
    return SchadenReaktion_Blut;
}

void ImpObjekt::Zeichne(ZeichenDurchgang& d)
{
    if (IstImBild(*this, d))
        anim.Zeichne(d, position, farbe, winkel, skalierung, skalierung);
}

void ImpObjekt::Speichere(TSpeicher& speicher, bool mitZustand) const
{
    TSegmentSchreiber schreiber(speicher, IMP, Version);
    MonsterObjekt::Speichere(speicher, mitZustand);
    if (mitZustand)
    {
        // siehtFeind is not written, so a newly built imp that loads an attack follows a path
        // until its first sight test is due.
        schreiber << zustand << feind.GetRecordId() << naechsterIdleSound << suchOderSichtZeit << naechsteWanderung
                  << idleZentrum << letzterSchmerz << letzterSchuss;
        weg.Speichere(speicher);
        blut.Speichere(speicher, true);
    }
    schreiber.Ende();
}

void ImpObjekt::Lade(TSpeicher& speicher, bool mitZustand)
{
    TSegmentLeser leser(speicher);
    const uint32_t version = leser.Init(IMP, Version);
    MonsterObjekt::Lade(speicher, mitZustand);
    PruefeKreaturRecord(*this, Funktion);
    if (mitZustand)
    {
        uint32_t neuZustand = 0, feindId = 0;
        leser >> neuZustand >> feindId >> naechsterIdleSound >> suchOderSichtZeit >> naechsteWanderung >>
            idleZentrum >> letzterSchmerz >> letzterSchuss;
        weg.Lade(speicher);
        // Older records end without a blood block; reading one there would take bytes that belong
        // to something else.
        if (version > 256)
            blut.Lade(speicher, true);
        // The value is unsigned, so the upper bound is enough: 3 passes and 4 throws.
        if (neuZustand > TOT)
            QUARN_MELDE_UND_WIRF("Kreatur - ungültiger Zustand im Record.", Funktion);
        PruefeRecordVektoren({idleZentrum}, Funktion);
        for (const TVektor& p : weg.punkte)
            PruefeRecordVektoren({p}, Funktion);
        // State and enemy are taken over only after the checks, so a rejected record leaves these
        // two as they were, though the times and the path have already been overwritten.
        zustand = neuZustand;
        feind.SetzeId(int32_t(feindId));
    }
    leser.Ende();
}
}
