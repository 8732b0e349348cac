// BlutHelfer.cpp -- blood drops, the burst of a body and the record 'SMPF'.
#include "Objekte/BlutHelfer.h"

#include <cmath>

#include "Kern/Zufall.h"
#include "Objekte/DefWerte.h"
#include "Objekte/EffektNachName.h"
#include "Objekte/MonsterObjekt.h"
#include "Objekte/ObjektDef.h"
#include "Partikel/PartikelWelt.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Welt/Welt.h"

namespace Logik
{
namespace
{
// Damage to a creature becomes blood drops here, and a killing hit is sorted into plain death or a
// burst body. NimmSchaden adds up the damage of one tick, starts the drops and then reads the
// owner's health, which must already be lowered; Platze throws the pieces and the cloud. Both
// death states are final, since NimmSchaden returns early on them. The sums, the drop remainder
// and the death state survive saving through Speichere and Lade.
constexpr uint32_t SMPF = SegmentKennung("SMPF");
constexpr float ZweiPi = 6.2831855f;

// A random direction of random length up to laenge.
TVektor Zufallsschub(float laenge)
{
    const float r = ZufallXY(0.0f, 1.0f);
    const float a = float(Zufall()) * ZweiPi / 32767.0f;
    return TVektor(std::cos(a), std::sin(a), 0.0f) * (r * laenge);
}

uint32_t Starte(Welt& welt, const std::string& name, uint32_t varianten, const TVektor& wo, const TVektor& tempo)
{
    // The angle is taken from the velocity, so each effect points the way it flies.
    return StarteEffektNachName(welt.partikelWelt, name, varianten, wo.x, wo.y, std::atan2(tempo.y, tempo.x), tempo);
}
}

uint32_t BlutHelfer::NimmSchaden(const TVektor& richtung, unsigned schadenArt, bool mitBluten, float menge)
{
    if (!mitBluten || schadenArt == Schaden_Feuer || schadenArt == Schaden_Gift || todesZustand == GESTORBEN ||
        todesZustand == GEPLATZT)
        return todesZustand;
    Welt* welt = besitzer->GetWelt();
    const TZeit jetzt = welt ? welt->zeit.jetzt : TZeit();
    // Equal world times mean the same frame: two hits of 30 then count as 60 against the burst
    // limit. Without a world the time stays at its default, so such hits keep adding up.
    if (jetzt == schadenZeit)
        schadenSumme += menge;
    else
    {
        schadenZeit = jetzt;
        schadenSumme = menge;
    }
    todesZustand = GETROFFEN;

    const ObjektDef* def = besitzer->GetDef();
    // With 6 damage per drop, a hit of 10 gives 1.67, rounded to 2 drops, and carries -0.33; the
    // next hit of 10 gives 1.33, so 1 drop and 0.33 carried. The remainder may be negative, which
    // keeps the total right over many hits.
    const float x = menge / DefFloat(def, "schadenProBlut", 6.0f) + blutRest;
    const uint32_t tropfen = DefAnzahl(std::floor(x + 0.5f));
    blutRest = x - float(tropfen);
    if (welt)
    {
        const float startTempo = DefFloat(def, "blutStartTempo", 16.0f);
        const float zufall = DefFloat(def, "blutTempoZufall", 3.0f);
        const std::string typ = DefString(def, "blutTyp", "schmBlut1");
        const uint32_t varianten = DefAnzahl(DefFloat(def, "blutTypVar", 5.0f));
        for (uint32_t i = 0; i < tropfen; ++i)
            Starte(*welt, typ, varianten, besitzer->GetPosition(), richtung * startTempo + Zufallsschub(zufall));
    }

    if (besitzer->Gesundheit > 0.0f)
        return GETROFFEN;
    const float grenze = DefFloat(def, "platzGrenze", 0.5f);
    // At limit 0.5 and 100 maximum health, 51 damage in one frame bursts the body and exactly 50
    // only kills it. A limit of zero, below zero or NaN turns bursting off.
    if (!(grenze > 0.0f && schadenSumme > grenze * besitzer->MaxGesundheit))
        return todesZustand = GESTORBEN;
    Platze(richtung);
    return todesZustand = GEPLATZT;
}

void BlutHelfer::Platze(const TVektor& richtung)
{
    Welt* welt = besitzer->GetWelt();
    const ObjektDef* def = besitzer->GetDef();
    if (welt)
    {
        const float anteil = DefFloat(def, "platzTempoAnteil", 1.0f);
        const float bonus = DefFloat(def, "platzTempoBonus", 0.5f);
        const float zufall = DefFloat(def, "platzTempoZufall", 5.0f);
        const TVektor grundTempo = richtung * bonus + besitzer->GetTempo() * anteil;
        const TVektor& p = besitzer->GetPosition();

        const uint32_t zufallsTeile = DefAnzahl(DefFloat(def, "platzTypAnzahlZuf", 10.0f));
        uint32_t teile = DefAnzahl(DefFloat(def, "platzTypAnzahl", 10.0f));
        // The test avoids a modulo by zero. The defaults of 10 and 10 give 10 to 19 pieces.
        if (zufallsTeile)
            teile += Zufall() % zufallsTeile;
        const std::string typ = DefString(def, "platzTyp", "schmLeiche1");
        const uint32_t varianten = DefAnzahl(DefFloat(def, "platzTypVar", 9.0f));
        for (uint32_t i = 0; i < teile; ++i)
        {
            const TVektor wo = p + Zufallsschub(0.7f * besitzer->LaufKollRadius);
            Starte(*welt, typ, varianten, wo, grundTempo + Zufallsschub(zufall));
        }

        const uint32_t wolke =
            StarteEffektNachName(welt->partikelWelt, DefString(def, "platzWolkeTyp", "holzwolke"),
                                 DefAnzahl(DefFloat(def, "platzWolkeTypVar", 1.0f)), p.x, p.y, 0.0f, grundTempo);
        // The cloud may not have started, for instance when its name has no definition, so it is
        // adjusted only if found.
        if (Partikeleffekt* e = welt->partikelWelt.GetEffekt(wolke))
        {
            const float groesse = DefFloat(def, "platzWolkeGroesse", 1.0f);
            e->groesseSkalierung = TVektor(groesse, groesse, groesse);
            // Unlike the Def helpers, GetFarbe is called on the definition itself, so a null one
            // needs its own default here.
            e->farbSkalierung = def ? def->GetFarbe("platzWolkeFarbe", TAlphaFarbe(0.8f, 0.3f, 0.2f, 1.0f))
                                    : TAlphaFarbe(0.8f, 0.3f, 0.2f, 1.0f);
            e->zeitSkalierung = DefFloat(def, "platzWolkeZeitSkal", 1.0f);
        }
    }
    besitzer->SpieleSound("klatt1.ogg", 5, 1.0f);
}

void BlutHelfer::Speichere(TSpeicher& speicher, bool mitZustand) const
{
    if (!mitZustand)
        return;
    TSegmentSchreiber schreiber(speicher, SMPF, Version);
    // Lade reads these fields in the same order; a change here needs the same change there.
    schreiber << todesZustand << schadenSumme << schadenZeit << blutRest;
    schreiber.Ende();
}

void BlutHelfer::Lade(TSpeicher& speicher, bool mitZustand)
{
    if (!mitZustand)
        return;
    TSegmentLeser leser(speicher, SMPF, Version);
    // Reading goes into a fresh helper, so a record that throws leaves the present state
    // untouched. The owner is not in the record and is passed on from this object.
    BlutHelfer neu(besitzer);
    leser >> neu.todesZustand >> neu.schadenSumme >> neu.schadenZeit >> neu.blutRest;
    leser.Ende();
    *this = neu;
}
}
