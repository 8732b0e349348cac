// BossKette.cpp -- fuzz target: the records of chain segments, chain heads and bosses read one after another into
// one world, as a level reader does, so that hostile links meet each other; the survivors then run a few updates
// (every chain walk), save, and are destroyed in any order without a dangling link.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzEingabe.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Objekte/BasisObjekt.h"
#include "Objekte/ObjekteHelfer.h"
#include "Welt/Welt.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace
{
const char* const Klassen[] = {"WurmSegmentObjekt", "SeesternObjekt",  "BossWurmObjekt", "BossFinalMaulObjekt",
                               "BossKaeferObjekt",  "BossFinalObjekt", "Boss1Objekt"};

void SetzeGrafik()
{
    static Logik::GrafikVerwaltung* g = [] {
        auto* v = new Logik::GrafikVerwaltung(64);
        v->sequenzen["normal"].AddFrame(0, TZeit(1000000));
        return v;
    }();
    Logik::gGrafikVerwaltung = g;
}
}

// The input: a flags byte (bit 0: records carry the running state; bit 1: delete the objects from the last),
// then records, each a class byte (index into the list above), a 16-bit big-endian length and that many bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    if (groesse < 1 || groesse > (1u << 16))
        return 0;
    SetzeGrafik();
    Logik::ObjekteHelfer::FuelleFabrik();
    const bool mitZustand = daten[0] & 1;
    const bool rueckwaerts = daten[0] & 2;
    std::vector<Logik::BasisObjekt*> objekte;
    {
        Logik::Welt welt;
        welt.laedt = true;
        size_t i = 1;
        while (i + 3 <= groesse && objekte.size() < 32)
        {
            const char* klasse = Klassen[daten[i] % std::size(Klassen)];
            const size_t laenge = size_t(daten[i + 1]) << 8 | daten[i + 2];
            i += 3;
            if (laenge > groesse - i)
                break;
            TSpeicher s;
            LadeFuzzEingabe(s, daten + i, laenge, 1u << 16);
            i += laenge;
            Logik::BasisObjekt* o = Logik::ObjekteHelfer::ErstelleObjekt(klasse, &welt);
            try
            {
                o->Lade(s, mitZustand);
                objekte.push_back(o);
            }
            catch (const Quarn_Ausnahme&)
            {
                delete o;
            }
            if (s.GetPosition() > s.GetGroesse())
                __builtin_trap();
        }
        welt.laedt = false;
        const Logik::ZeichenDurchgang ansicht(1.0f, Logik::ZeichenDurchgang::FARBE, TVektor(0, 0, 0));
        for (int schritt = 0; schritt < 3; ++schritt)
        {
            welt.zeit.Weiter(TZeit::AusSekunden(0.02f));
            const auto& alle = welt.GetObjekte();
            for (uint32_t k = 0; k < alle.GetKapazitaet(); ++k)
                if (alle.IstBelegt(k) && !alle[k]->Bewege(TZeit::AusSekunden(0.02f), ansicht))
                    delete alle[k];
        }
        for (const Logik::BasisObjekt* o : welt.GetObjekte())
        {
            TSpeicher s;
            o->Speichere(s, mitZustand);
        }
        if (rueckwaerts)
            for (uint32_t k = welt.GetObjekte().GetKapazitaet(); k-- > 0;)
                if (welt.GetObjekte().IstBelegt(k))
                    delete welt.GetObjekte()[k];
    }
    return 0;
}
