// MenschObjektRecord.cpp -- the human's record 'MNSH' in the forms of its versions 256 to 262.
#include "Inhalte/GrafikVerwaltung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Kreaturen/KreaturHilfe.h"
#include "Kreaturen/MenschObjekt.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"

namespace Logik
{
using namespace Kreatur;

namespace
{
constexpr uint32_t MNSH = SegmentKennung("MNSH");
constexpr const char* Funktion = "Logik::MenschObjekt::Lade";
}

void MenschObjekt::Speichere(TSpeicher& speicher, bool mitZustand) const
{
    // The base record is written inside this one, and Lade has to read everything in exactly the
    // order used here.
    TSegmentSchreiber schreiber(speicher, MNSH, Version);
    MonsterObjekt::Speichere(speicher, mitZustand);
    schreiber << defName << modus << chefId << farbe << relGroesse;
    if (mitZustand)
    {
        // A pointer means nothing in a later run, so the sequence is stored by its name.
        const std::string sequenz = gGrafikVerwaltung ? gGrafikVerwaltung->GetSequenzName(skriptAnim) : std::string();
        schreiber << aktion << sequenz << wiederholungen << signal << letzterTreffer << letztesBlut;
        anim.Speichere(speicher);
        // chefId is written a second time here. Lade reads it in both places, so dropping either
        // one would shift everything that follows.
        schreiber << zielPunkt << befehlsZeit << chefId;
        weg.Speichere(speicher);
    }
    schreiber.Ende();
}

void MenschObjekt::Lade(TSpeicher& speicher, bool mitZustand)
{
    TSegmentLeser leser(speicher);
    const uint32_t v = leser.Init(MNSH, Version);
    MonsterObjekt::Lade(speicher, mitZustand);
    PruefeKreaturRecord(*this, Funktion);
    std::string name;
    // From 261 on, name and mode stand outside the state. Older records hold them in the state
    // part, if at all: the mode from 258, the name from 259.
    if (v >= 261)
    {
        leser >> name >> modus;
        // Comes before the state is read, so the animation loaded below replaces the standing one
        // that the definition sets.
        SetObjektDef(name);
    }
    if (v >= 262)
    {
        leser >> chefId >> farbe >> relGroesse;
        // Packs the five floats into two vectors so that the vector check covers them; the last
        // component is mere filling.
        PruefeRecordVektoren({TVektor(farbe.r, farbe.g, farbe.b), TVektor(farbe.a, relGroesse, 0)}, Funktion);
    }
    if (mitZustand)
    {
        if (v == 259 || v == 260)
        {
            leser >> name;
            SetObjektDef(name);
        }
        if (v >= 258 && v <= 260)
            leser >> modus;
        // Read into a local first: aktion takes the value only after it has passed the range check
        // below.
        uint32_t neueAktion = 0;
        std::string sequenz;
        leser >> neueAktion >> sequenz >> wiederholungen >> signal >> letzterTreffer >> letztesBlut;
        anim.Lade(speicher);
        if (v >= 257)
        {
            leser >> zielPunkt >> befehlsZeit >> chefId;
            PruefeRecordVektoren({zielPunkt}, Funktion);
        }
        weg.Lade(speicher);
        if (neueAktion > FEUERN)
            QUARN_MELDE_UND_WIRF("Kreatur - ungültiger Zustand im Record.", Funktion);
        for (const TVektor& p : weg.punkte)
            PruefeRecordVektoren({p}, Funktion);
        aktion = neueAktion;
        // A name the graphics have no sequence for gives their default one; an empty one keeps the sequence.
        if (!sequenz.empty() && gGrafikVerwaltung)
        {
            const AnimSequenz* s = gGrafikVerwaltung->FindeSequenz(sequenz);
            skriptAnim = s ? s : &gGrafikVerwaltung->GetStandardSequenz();
        }
    }
    leser.Ende();
}
}
