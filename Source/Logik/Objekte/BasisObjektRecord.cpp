// BasisObjektRecord.cpp -- the object base record 'BOBJ' in level files and save games, and copying objects.
#include <cstring>

#include "Inhalte/GrafikVerwaltung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Konsole/Quarn_Konsole.h"
#include "Objekte/BasisKomponente.h"
#include "Objekte/BasisObjekt.h"
#include "Objekte/KomponentenHelfer.h"
#include "Skript/SkriptVerwaltung.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Welt/Welt.h"

namespace Logik
{
namespace
{
constexpr uint32_t BOBJ = SegmentKennung("BOBJ");
// 266 adds the mark of an object a level's script brought in; an object without it is written as 265, as the level
// files are.
constexpr uint32_t BobjVersion = 266;
constexpr uint32_t VCTR = SegmentKennung("VCTR");

// The graphics manager holds definitions by name; an object only keeps the pointer.
std::string DefName(const ObjektDef* def)
{
    if (!def || !gGrafikVerwaltung)
        return {};
    for (const auto& [name, eintrag] : gGrafikVerwaltung->aktiveDefs)
        if (&eintrag == def)
            return name;
    return {};
}

// Joining would close a loop: kind is vater itself or one of its ancestors. Records and the editor name
// parents by id, so a broken or hostile one could otherwise make every later move recurse without end.
bool WaereZyklus(const BasisObjekt* kind, const BasisObjekt* vater)
{
    for (const BasisObjekt* o = vater; o; o = o->GetVater())
        if (o == kind)
            return true;
    return false;
}

// A parent a record names joins unless that closes a loop or makes a chain or tree past the bounds every move of
// it would walk. A refusal is said once per world: a hostile file may name thousands.
void HaengeGelesen(BasisObjekt& kind, BasisObjekt* vater)
{
    if (!vater)
        return;
    const BasisObjekt::Anhang anhang = kind.PruefeVater(vater);
    if (anhang == BasisObjekt::Anhang::Erlaubt)
    {
        kind.SetVater(vater);
        return;
    }
    static uint64_t gemeldetFuer = 0;
    const Welt* welt = kind.GetWelt();
    if (!welt || welt->laufNummer == gemeldetFuer)
        return;
    gemeldetFuer = welt->laufNummer;
    // The level's file; a world without scripts knows only its name.
    const std::string datei = SkriptVerwaltung::GetHerkunft(welt->GetModulName());
    gKonsole.Print("?Logik::BasisObjekt::Lade(): in \"%s\" hängt Objekt %d nicht an Objekt %d, %s",
                   (datei.empty() ? welt->name : datei).c_str(), kind.GetId(), vater->GetId(),
                   BasisObjekt::Grund(anhang).c_str());
}
}

bool BasisObjekt::KannVaterWerden(const BasisObjekt* kandidat) const
{
    return kandidat && !WaereZyklus(this, kandidat);
}

void BasisObjekt::Speichere(TSpeicher& speicher, bool mitZustand) const
{
    TSegmentSchreiber schreiber(speicher, BOBJ, vomSkript ? BobjVersion : 265);
    schreiber << position.x << position.y << position.z << winkel << dauerSkript;
    schreiber << int32_t(vater ? vater->id : -1) << uint32_t(kinder.size());
    for (const BasisObjekt* kind : kinder)
        schreiber << int32_t(kind->id);
    schreiber << eigenname << flags;

    const uint32_t slots = komponenten.GetKapazitaet();
    schreiber << slots;
    for (uint32_t i = 0; i < slots; ++i)
    {
        const char* klasse = komponenten.IstBelegt(i) ? KomponentenHelfer::GetKlassenName(komponenten[i]) : nullptr;
        // A component of an unregistered class could not be read back: it is left out like a free slot.
        schreiber << uint8_t(klasse ? 1 : 0);
        if (!klasse)
            continue;
        schreiber << std::string(klasse);
        komponenten[i]->Speichere(speicher, mitZustand);
    }

    if (mitZustand)
        schreiber << skriptZeit << skriptCountdown << DefName(def) << int32_t(punkteZielSpieler);
    if (vomSkript)
        schreiber << vomSkript;
    schreiber.Ende();
}

void BasisObjekt::Lade(TSpeicher& speicher, bool mitZustand)
{
    TSegmentLeser leser(speicher);
    const uint32_t version = leser.Init(BOBJ, BobjVersion);

    if (version >= 259)
    {
        // The world files objects by position: it follows even a record that breaks off halfway.
        try
        {
            leser >> position.x >> position.y >> position.z >> winkel;
        }
        catch (...)
        {
            if (welt)
                welt->ObjektVersetzt(*this);
            throw;
        }
        if (welt)
            welt->ObjektVersetzt(*this);
    }
    if (version >= 257)
    {
        std::string koerper;
        leser >> koerper;
        SetDauerSkript(koerper);
    }
    if (version >= 258)
    {
        int32_t vaterId = -1;
        leser >> vaterId;
        if (vaterId != -1 && welt)
        {
            HaengeGelesen(*this, welt->GetObjekt(vaterId));
        }
        if (version >= 265 || vaterId != -1)
        {
            uint32_t anzahl = 0;
            leser >> anzahl;
            speicher.PruefeRest(uint64_t(anzahl) * 4);
            for (uint32_t i = 0; i < anzahl; ++i)
            {
                int32_t kindId = -1;
                leser >> kindId;
                if (BasisObjekt* kind = welt ? welt->GetObjekt(kindId) : nullptr)
                    HaengeGelesen(*kind, this);
            }
        }
    }
    if (version >= 260)
    {
        std::string name;
        leser >> name;
        SetEigename(name);
    }
    if (version >= 261)
        leser >> flags;
    if (version >= 262)
    {
        LoescheKomponenten();
        uint32_t slots = 0;
        leser >> slots;
        // Every slot takes at least its present byte: a count the record cannot hold is broken.
        speicher.PruefeRest(slots);
        if (slots > komponenten.GetKapazitaet())
            komponenten.Reserviere(slots);
        std::string klasse;
        for (uint32_t i = 0; i < slots; ++i)
        {
            uint8_t vorhanden = 0;
            leser >> vorhanden;
            if (!vorhanden)
                continue;
            leser >> klasse;
            BasisKomponente* komponente = nullptr;
            try
            {
                komponente = KomponentenHelfer::ErstelleKomponente(klasse);
            }
            catch (const Quarn_Ausnahme& a)
            {
                // The class name comes from the file: reported like every other broken record.
                MeldeInternenFehler(a.meldung, a.funktion, a.datei, a.zeile);
                throw;
            }
            try
            {
                komponente->Lade(speicher, mitZustand);
            }
            catch (...)
            {
                delete komponente;
                throw;
            }
            komponenten.Einfuegen(komponente);
            komponente->SetTraeger(this);
        }
    }
    if (mitZustand)
    {
        leser >> skriptZeit >> skriptCountdown;
        // A script that had stopped itself stays stopped.
        if (skriptCountdown.ticks < 0 && skript && welt)
        {
            welt->GibObjektSkriptFrei(skript);
            skript = nullptr;
        }
        if (version >= 263)
        {
            std::string defName;
            leser >> defName;
            if (!defName.empty() && gGrafikVerwaltung)
                def = gGrafikVerwaltung->GetObjektDef(defName);
        }
        if (version >= 264)
            leser >> punkteZielSpieler;
    }
    if (version >= 266)
        leser >> vomSkript;
    leser.Ende();
}

void SchreibeTVektorListe(TSpeicher& speicher, const std::vector<TVektor>& liste)
{
    speicher.SchreibeUInt(VCTR);
    speicher.SchreibeUInt64(liste.size());
    for (const TVektor& v : liste)
    {
        speicher.SchreibeFloat(v.x);
        speicher.SchreibeFloat(v.y);
        speicher.SchreibeFloat(v.z);
    }
}

void SchreibeWortListe(TSpeicher& speicher, const std::vector<uint32_t>& liste)
{
    speicher.SchreibeUInt(VCTR);
    speicher.SchreibeUInt64(liste.size());
    for (uint32_t wort : liste)
        speicher.SchreibeUInt(wort);
}
}
