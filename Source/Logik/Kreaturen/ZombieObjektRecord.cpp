// ZombieObjektRecord.cpp -- the zombie's record 'ZOMB' around 'MONS'.
#include <typeinfo>

#include "Kern/Quarn_Ausnahme.h"
#include "Kreaturen/KreaturHilfe.h"
#include "Kreaturen/ZombieObjekt.h"
#include "Objekte/DefWerte.h"
#include "Objekte/ObjektDef.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"

namespace Logik
{
using namespace Kreatur;

namespace
{
// Writes and reads the zombie's saved state, nested around the base creature's record. Speichere
// and Lade must name the fields in the same order, as the stream carries no field names; Lade also
// accepts older versions by skipping or leaving out what differs. The running state is present
// only with mitZustand, which must be the same on both sides.
constexpr uint32_t ZOMB = SegmentKennung("ZOMB");
constexpr const char* Funktion = "Logik::ZombieObjekt::Lade";
}

void ZombieObjekt::Speichere(TSpeicher& speicher, bool mitZustand) const
{
    TSegmentSchreiber schreiber(speicher, ZOMB, Version);
    MonsterObjekt::Speichere(speicher, mitZustand);
    if (mitZustand)
    {
        schreiber << zustand << ziel.GetRecordId() << naechsterIdleSound << naechsteSuche << naechsteIdleEntscheidung
                  << heim << letzterSchmerz << letzterSchlag << variante << farbe << skalierung << aktionsZeit
                  << uint32_t(getroffen.size());
        for (uint32_t g : getroffen)
            schreiber << g;
        weg.Speichere(speicher);
        blut.Speichere(speicher, true);
    }
    schreiber.Ende();
}

void ZombieObjekt::Lade(TSpeicher& speicher, bool mitZustand)
{
    TSegmentLeser leser(speicher);
    const uint32_t version = leser.Init(ZOMB, Version);
    MonsterObjekt::Lade(speicher, mitZustand);
    PruefeKreaturRecord(*this, Funktion);
    if (mitZustand)
    {
        uint32_t neuZustand = 0, zielId = 0, anzahl = 0;
        leser >> neuZustand >> zielId >> naechsterIdleSound >> naechsteSuche >> naechsteIdleEntscheidung >> heim >>
            letzterSchmerz >> letzterSchlag;
        // Records up to version 258 hold one more time here. It is read and dropped so that the
        // following fields stay aligned.
        if (version <= 258)
        {
            TZeit frueher;
            leser >> frueher;
        }
        leser >> variante >> farbe >> skalierung >> aktionsZeit >> anzahl;
        // Checked at 4 bytes per entry before the count sizes the vector.
        PruefeAnzahl(speicher, anzahl, 4);
        std::vector<uint32_t> liste(anzahl);
        for (uint32_t& g : liste)
            leser >> g;
        weg.Lade(speicher);
        if (version >= 259)
            blut.Lade(speicher, true);
        // Relies on TOT being the highest state number; a state added after it would be rejected
        // here.
        if (neuZustand > TOT)
            QUARN_MELDE_UND_WIRF("Kreatur - ungültiger Zustand im Record.", Funktion);
        // skalierung is packed into a vector so that the same check covers it.
        PruefeRecordVektoren({heim, TVektor(skalierung, 0, 0)}, Funktion);
        for (const TVektor& p : weg.punkte)
            PruefeRecordVektoren({p}, Funktion);
        zustand = neuZustand;
        ziel.SetzeId(int32_t(zielId));
        getroffen = std::move(liste);
        // Only a plain zombie picks its definition here, by variante. Derived classes read this
        // record too and keep the definition from their constructor.
        if (typeid(*this) == typeid(ZombieObjekt))
        {
            def = ObjektDefNachName("zombie");
            const std::string alt = DefString(def, "alternativDef", "");
            if (variante == 1 && !alt.empty())
                def = ObjektDefNachName(alt);
        }
    }
    leser.Ende();
}
}
