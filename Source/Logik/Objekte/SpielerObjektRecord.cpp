// SpielerObjektRecord.cpp -- the player record 'SPIL' around 'MONS', copies of players and the editor entry.
#include <algorithm>

#include "Objekte/ObjektEigenschaften.h"
#include "Objekte/SpielerAusruestung.h"
#include "Objekte/SpielerObjekt.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TEigenschaften_Serialisierung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Waffen/BasisWaffe.h"
#include "Waffen/WaffeWurffackel.h"

namespace Logik
{
namespace
{
// Saves, loads and copies a player and offers its index to the editor. The player's record wraps
// the one of MonsterObjekt: Speichere and Lade open their own segment, hand over to the base class
// and then go through the player's fields in the same order, so a change to one needs the same
// change in the other. Fields added later are read only from a matching version on. Loading and
// copying both end in SetAktWaffe, which puts the chosen weapon in hand.
constexpr uint32_t SPIL = SegmentKennung("SPIL");
}

// Without state only the base part and the player index are written; weapons, protection, values
// and animation belong to the state.
void SpielerObjekt::Speichere(TSpeicher& speicher, bool mitZustand) const
{
    TSegmentSchreiber schreiber(speicher, SPIL, Version);
    MonsterObjekt::Speichere(speicher, mitZustand);
    schreiber << uint32_t(spielerIndex);
    if (mitZustand)
    {
        // The count goes first so that a player with a different number of weapons can still read
        // past the list.
        schreiber << uint32_t(waffen.size());
        for (const BasisWaffe* w : waffen)
            schreiber << w->Vorhanden << w->Muni;
        schreiber << aktWaffe << wurffackel->Vorhanden << wurffackel->Muni << Taschenlampe;
        schreiber << letzterSchaden << letztesBlut << Modus << geschuetztBis;
        SpielerWerteGrenze::PruefeFuerSchreiben(SpielerWerte);
        TEigenschaften_Serialisierung::SchreibeBinaer(SpielerWerte, schreiber);
        anim.Speichere(speicher);
    }
    schreiber.Ende();
}

// Index and weapon are gathered in locals that start with the current values and are applied only
// after the record is closed. A record without them therefore leaves both unchanged. Without state
// the health is set to the starting value.
void SpielerObjekt::Lade(TSpeicher& speicher, bool mitZustand)
{
    TSegmentLeser leser(speicher);
    const uint32_t version = leser.Init(SPIL, Version);
    MonsterObjekt::Lade(speicher, mitZustand);
    uint32_t index = spielerIndex;
    if (version >= 257)
        leser >> index;
    uint32_t neueWaffe = aktWaffe;
    if (mitZustand)
    {
        // Records before version 263 have four more bytes here; they must be consumed or every
        // later field would be read from the wrong place.
        if (version < 263)
        {
            uint32_t unbenutzt = 0;
            leser >> unbenutzt;
        }
        uint32_t anzahl = 0;
        leser >> anzahl;
        // Five bytes an entry: a count the record cannot hold is refused before the loop runs.
        speicher.PruefeRest(uint64_t(anzahl) * 5);
        for (uint32_t i = 0; i < anzahl; ++i)
        {
            bool vorhanden = false;
            uint32_t muni = 0;
            leser >> vorhanden >> muni;
            // Entries of weapons this player does not have are read and dropped.
            if (i < waffen.size())
            {
                waffen[i]->Vorhanden = vorhanden;
                waffen[i]->Muni = std::min(muni, MaxMuni);
            }
        }
        // Read into a local first so that the flare count is capped at MaxMuni like the ammunition
        // above.
        uint32_t fackeln = 0;
        leser >> neueWaffe >> wurffackel->Vorhanden >> fackeln >> Taschenlampe;
        wurffackel->Muni = std::min(fackeln, MaxMuni);
        leser >> letzterSchaden >> letztesBlut;
        // From here on a field the record is too old for keeps its present value. Version 260, for
        // example, brings Modus and geschuetztBis but neither the values nor the animation.
        if (version >= 259)
            leser >> Modus;
        if (version >= 260)
            leser >> geschuetztBis;
        if (version >= 261)
        {
            // Filled separately and then moved in, so the player's values are replaced only once
            // reading has come through.
            TEigenschaften werte;
            SpielerWerteGrenze::Lies(werte, leser);
            SpielerWerte = std::move(werte);
        }
        if (version >= 262)
            anim.Lade(speicher);
    }
    else
        MaxGesundheit = Gesundheit = StartGesundheit();
    leser.Ende();
    SetSpielerIndex(index);
    SetAktWaffe(neueWaffe);
}

// A source that is not a player gives only its base part; the player's own fields then stay as
// they are.
void SpielerObjekt::KopiereVon(const BasisObjekt& quelle)
{
    MonsterObjekt::KopiereVon(quelle);
    const auto* s = dynamic_cast<const SpielerObjekt*>(&quelle);
    if (!s)
        return;
    SetSpielerIndex(s->spielerIndex);
    aktWaffe = s->aktWaffe;
    lampenRichtung = s->lampenRichtung;
    letzterSchaden = s->letzterSchaden;
    trefferWucht = s->trefferWucht;
    letztesBlut = s->letztesBlut;
    Modus = s->Modus;
    geschuetztBis = s->geschuetztBis;
    anim = s->anim;
    // aktWaffe was only assigned above; this call makes the choice take effect on this object.
    SetAktWaffe(aktWaffe);
}

void SpielerObjekt::GetEigenschaften(EigenschaftsListe& liste) const
{
    MonsterObjekt::GetEigenschaften(liste);
    auto* id = MitBeschreibung(new ObjektIntEigenschaft("Spieler-ID", this, int32_t(spielerIndex), false),
                               "Nummer des Spielers: 0 ist die Spielfigur im Einzelspieler-Modus, ab 1 die Figuren "
                               "der Mehrspieler-Modi.");
    id->hatMin = id->hatMax = true;
    id->min = 0;
    id->max = 10;
    liste.FuegeEigenschaftAn(id);
}

// The property is recognised by its type and by the same name GetEigenschaften gives it, so both
// places must change together. Clamping before the cast turns -1 into 0 rather than into a huge
// unsigned index.
void SpielerObjekt::SetEigenschaft(const ObjektBasisEigenschaft& e)
{
    MonsterObjekt::SetEigenschaft(e);
    // The world has four player slots: indices from the editor are held to 0..3.
    if (const auto* i = dynamic_cast<const ObjektIntEigenschaft*>(&e); i && e.name == "Spieler-ID")
        SetSpielerIndex(unsigned(std::clamp(i->wert, 0, 3)));
}
}
