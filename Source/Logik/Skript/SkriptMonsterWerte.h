// SkriptMonsterWerte.h -- the creature fields the script interface reads and writes, in one place.
#pragma once

#include "Kern/FormatiereMeldung.h"
#include "Objekte/MonsterObjekt.h"
#include "Objekte/ZahlGrenze.h"
#include "Skript/SkriptNatives.h"

// The creature base's fields are plain members; scripts reach them through these natives, which take the
// object last. Everything else of the interface that needs a creature's team goes through GetTeam too.
// A number that would not survive the creature's save, or no damage could bring to 0, stops the script with its line
// and leaves the field as it was.
namespace Logik::SkriptMonsterWerte
{
inline float GetGesundheit(MonsterObjekt* m) { return m->Gesundheit; }
// Stored as given: no clamping and no death.
inline void SetGesundheit(float wert, MonsterObjekt* m)
{
    if (SkriptNatives::ZahlErlaubt("SetGesundheit", wert))
        m->Gesundheit = wert;
}
inline float GetMaxGesundheit(MonsterObjekt* m) { return m->MaxGesundheit; }
// The health stays. Loading a save rescales health by its share of the maximum, which needs one above 0.
inline void SetMaxGesundheit(float wert, MonsterObjekt* m)
{
    if (!SkriptNatives::ZahlErlaubt("SetMaxGesundheit", wert))
        return;
    if (!ZahlGrenze::MaxGesundheit(wert))
        return SkriptNatives::WirfImSkript(
            FormatiereMeldung("SetMaxGesundheit(%s) abgewiesen: ein Maximum liegt über 0", ZahlGrenze::Text(wert).c_str()));
    m->MaxGesundheit = wert;
}
inline unsigned GetTeam(const MonsterObjekt* m) { return m->team; }
inline void SetTeam(unsigned team, MonsterObjekt* m) { m->team = team; }
inline void SetTempo(const TVektor& tempo, MonsterObjekt* m)
{
    if (SkriptNatives::ZahlErlaubt("SetTempo", tempo))
        m->SetTempo(tempo);
}
inline void AddFurcht(const TVektor& menge, MonsterObjekt* m)
{
    if (SkriptNatives::ZahlErlaubt("AddFurcht", menge))
        m->AddFurcht(menge);
}
inline void SetZiel(const TVektor& ziel, MonsterObjekt* m)
{
    if (SkriptNatives::ZahlErlaubt("SetZiel", ziel))
        m->SetZiel(ziel);
}
inline void MachAktivitaet(float menge, MonsterObjekt* m)
{
    if (SkriptNatives::ZahlErlaubt("MachAktivitaet", menge))
        m->MachAktivitaet(menge);
}
// Damage of NaN would leave the health NaN, whatever hits after it.
inline SchadenReaktion NimmSchaden(BasisObjekt* taeter, const TVektor& wo, float menge, const TVektor& richtung,
                                   unsigned art, bool mitBluten, MonsterObjekt* m)
{
    if (!SkriptNatives::ZahlErlaubt("NimmSchaden", menge))
        return SchadenReaktion_Stein;
    return m->NimmSchaden(taeter, wo, menge, richtung, art, mitBluten);
}
}
