// PartikelWelt.cpp -- fuzzes the particle world's 'PRTW' record reader (levels and save games), then runs and
// saves what it read.
#include <cstdint>

#include "FuzzEingabe.h"
#include "Inhalte/PartikelVerwaltung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Kern/Quarn_Zeit.h"
#include "Partikel/PartikelWelt.h"

namespace
{
size_t BelegteDefinitionen()
{
    size_t n = 0;
    for (auto it = Logik::PartikelVerwaltung::GetStore().begin(); it != Logik::PartikelVerwaltung::GetStore().end();
         ++it)
        ++n;
    return n;
}

// The names the corpus uses: a plain effect, a smudge that moves, one that emits a lot.
uint32_t Definitionen()
{
    static const uint32_t rauch = [] {
        Partikeleffektdefinition d;
        d.mLebenszeit = 2.0f;
        d.mNeuePartikelProSek = 50;
        const uint32_t id = Logik::PartikelVerwaltung::AddDefinition("rauch", d);
        d.mIstSchmotter = d.mIstBeweglich = true;
        Logik::PartikelVerwaltung::AddDefinition("schmier", d);
        d.mIstSchmotter = false;
        d.mNeuePartikelProSek = 2000;
        d.mFolgeEffekt = int32_t(id);
        d.mFolgeProPartikel = true;
        Logik::PartikelVerwaltung::AddDefinition("flut", d);
        return id;
    }();
    return rauch;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    TSpeicher s;
    if (!LadeFuzzEingabe(s, daten, groesse, 1u << 16))
        return 0;
    const uint32_t rauch = Definitionen();
    const size_t definitionen = BelegteDefinitionen();
    Quarn_Zeit uhr;
    Logik::PartikelWelt welt;
    welt.SetUhr(&uhr);
    welt.StarteEffekt(rauch, 1, 2, 0, TVektor(0, 0, 0));
    try
    {
        welt.LadeZustand(s);
    }
    catch (const Quarn_Ausnahme&)
    {
        // Refused whole: the world and the definition store as they were.
        const Logik::Partikeleffekt* e = welt.GetEffekt(0);
        if (!e || e->definitionId != rauch || BelegteDefinitionen() != definitionen)
            __builtin_trap();
    }
    if (s.GetPosition() > s.GetGroesse())
        __builtin_trap();
    // What was read runs, pushes, saves and goes without leaving definitions behind.
    uhr.letzterSchritt = TZeit::AusSekunden(0.05f);
    for (int i = 0; i < 2; ++i)
    {
        uhr.jetzt += uhr.letzterSchritt;
        welt.Bewege();
    }
    welt.WendeDruckwelleAn(5.0f, 1.0f, TVektor(0, 0, 0), 0.0f, 0.5f, 1.0f);
    TSpeicher aus;
    welt.SpeichereZustand(aus);
    welt.Leere();
    if (BelegteDefinitionen() != definitionen)
        __builtin_trap();
    return 0;
}
