// BossKette.cpp -- fuzz target: the records of chain segments, chain heads and bosses read one after another into
// one world, as a level reader does, so that hostile links meet each other; then what a level's scripts and the
// game do to them between and inside world updates (destroying any object, hanging objects on each other, linking
// segments, hits up to lethal ones, drawing), in the order the input gives; the survivors then run a few updates
// (every chain walk), save, and are destroyed in any order without a dangling link.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Bosse/WurmSegmentObjekt.h"
#include "FuzzEingabe.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Kern/TZeit.h"
#include "Objekte/BasisObjekt.h"
#include "Objekte/MonsterObjekt.h"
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

constexpr uint8_t ProgrammAnfang = 0xFF;
constexpr size_t MaxSchritte = 64;

// The world's clock reads this counter: every update one 50th of a second, the same on every run of an input.
int64_t zaehler = 0;
int64_t FuzzZaehler() { return zaehler; }

// The object of the n-th occupied slot (n taken modulo their number); null in an empty world.
Logik::BasisObjekt* NtesObjekt(const Logik::Welt& welt, uint8_t n)
{
    const auto& alle = welt.GetObjekte();
    std::vector<Logik::BasisObjekt*> belegt;
    for (uint32_t k = 0; k < alle.GetKapazitaet(); ++k)
        if (alle.IstBelegt(k))
            belegt.push_back(alle[k]);
    return belegt.empty() ? nullptr : belegt[n % belegt.size()];
}

// One step of the program: what a script or the game may do to the objects at any time. Everything here goes through
// the game's own functions, as the natives call them.
void Schritt(Logik::Welt& welt, uint8_t was, uint8_t wert, const Logik::ZeichenDurchgang& ansicht)
{
    using namespace Logik;
    switch (was % 7)
    {
    case 0:
        // The world's update: the clock, every object in slot order, then the deletions put off until now.
        zaehler += gZeitFrequenz / 50;
        welt.Bewege(ansicht);
        break;
    case 1:
        // VernichteObjekt: out of the game at once, deleted at the end of the next update.
        welt.Vernichte(NtesObjekt(welt, wert));
        break;
    case 2: {
        // HaengeAn: refused only where the parent would be the child's own descendant.
        BasisObjekt* kind = NtesObjekt(welt, wert & 0x0F);
        BasisObjekt* vater = (wert & 0xF0) == 0xF0 ? nullptr : NtesObjekt(welt, uint8_t(wert >> 4));
        if (kind && (!vater || kind->KannVaterWerden(vater)))
            kind->SetVater(vater);
        break;
    }
    case 3: {
        // A segment's VerbindeMit (refusing loops) or LoeseVerbindung, as a script links chains.
        auto* segment = dynamic_cast<WurmSegmentObjekt*>(NtesObjekt(welt, wert & 0x0F));
        auto* vorgaenger = dynamic_cast<WurmSegmentObjekt*>(NtesObjekt(welt, uint8_t(wert >> 4)));
        if (segment && vorgaenger && vorgaenger != segment)
            segment->VerbindeMit(vorgaenger);
        else if (segment)
            segment->LoeseVerbindung();
        break;
    }
    case 4:
    case 5: {
        // A hit between updates (a shot, the delayed damage of an explosion, a script's NimmSchaden); the high bit
        // makes it lethal.
        BasisObjekt* o = NtesObjekt(welt, wert & 0x7F);
        if (MonsterObjekt* m = o ? o->AlsMonster() : nullptr)
            m->NimmSchaden(nullptr, m->GetPosition(), (wert & 0x80) ? 1.0e6f : 5.0f, TVektor(1, 0, 0),
                           was % 7 == 4 ? Schaden_Schuss : Schaden_Explosion, true);
        break;
    }
    default: {
        // One drawing pass over every object, as the frame draws after the update.
        ZeichenDurchgang d(1.0f, int(wert % (ZeichenDurchgang::EFFEKT + 1)), TVektor(0, 0, 0));
        d.linksOben = ansicht.linksOben;
        d.rechtsUnten = ansicht.rechtsUnten;
        welt.ZeichneObjekte(d);
        break;
    }
    }
}
}

// The input: a flags byte (bit 0: records carry the running state; bit 1: delete the objects from the last), then
// records, each a class byte (index into the list above), a 16-bit big-endian length and that many bytes. A class
// byte of 0xFF ends the records: the bytes after it are the program, pairs of an operation and its argument (see
// Schritt), so that a mutation anywhere in it stays a program.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    if (groesse < 1 || groesse > (1u << 16))
        return 0;
    SetzeGrafik();
    Logik::ObjekteHelfer::FuelleFabrik();
    const bool mitZustand = daten[0] & 1;
    const bool rueckwaerts = daten[0] & 2;
    size_t ende = groesse;
    const uint8_t* programm = nullptr;
    size_t schritte = 0;
    for (size_t i = 1; i < groesse;)
    {
        if (daten[i] == ProgrammAnfang)
        {
            ende = i;
            programm = daten + i + 1;
            // Enough for any order of a few destructions, hits and draws between updates; a longer tail would only
            // make every input slow.
            schritte = std::min<size_t>((groesse - i - 1) / 2, MaxSchritte);
            break;
        }
        if (i + 3 > groesse)
            break;
        i += 3 + (size_t(daten[i + 1]) << 8 | daten[i + 2]);
    }
    const ZaehlerQuelle vorher = gZaehlerQuelle;
    gZaehlerQuelle = FuzzZaehler;
    zaehler = 0;
    std::vector<Logik::BasisObjekt*> objekte;
    {
        Logik::Welt welt;
        welt.laedt = true;
        size_t i = 1;
        while (i + 3 <= ende && objekte.size() < 32)
        {
            const char* klasse = Klassen[daten[i] % std::size(Klassen)];
            const size_t laenge = size_t(daten[i + 1]) << 8 | daten[i + 2];
            i += 3;
            if (laenge > ende - i)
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
        // Everything is in view, so that every object takes part in every update.
        Logik::ZeichenDurchgang ansicht(1.0f, Logik::ZeichenDurchgang::FARBE, TVektor(0, 0, 0));
        ansicht.linksOben = TVektor(-1.0e30f, -1.0e30f, 0);
        ansicht.rechtsUnten = TVektor(1.0e30f, 1.0e30f, 0);
        for (size_t k = 0; k < schritte; ++k)
            Schritt(welt, programm[2 * k], programm[2 * k + 1], ansicht);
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
    gZaehlerQuelle = vorher;
    return 0;
}
