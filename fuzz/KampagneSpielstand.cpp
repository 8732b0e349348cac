// KampagneSpielstand.cpp -- fuzzes the campaign's save-game reader: a save file (packed or not) read into a running
// level either replaces it whole, with a player 1 the game can go on with, or is refused with the level left running.
#include <cstddef>
#include <cstdint>

#include "FuzzOrdner.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Logik.h"
#include "Modi/KampagneModus.h"
#include "Objekte/SpielbarerSpieler.h"
#include "Objekte/SpielerObjekt.h"
#include "Skript/SkriptHelfer.h"
#include "Skript/SkriptVerwaltung.h"
#include "SpielstandFuzzHilfe.h"
#include "Welt/Welt.h"

namespace
{
// A campaign running a small level with a player, made once for the process.
Spiel::KampagneModus& Kampagne()
{
    static Spiel::KampagneModus* modus = [] {
        Logik::SkriptVerwaltung::Init();
        Logik::SkriptHelfer::RegistriereSpielSchnittstelle();
        // Players name their animations by the graphics manager's sequences.
        Logik::gGrafikVerwaltung = new Logik::GrafikVerwaltung(64);
        Logik::gDatenVerzeichnis = FuzzOrdner().string() + "/";
        {
            Logik::Welt welt;
            welt.karte.SetGroesse(4, 4);
            (new Logik::SpielerObjekt(&welt, 0))->SetPosition(TVektor(2, 2, 0));
            TSpeicher s;
            welt.Speichere(s);
            s.SpeichereDatei(FuzzOrdner() / Spiel::KampagneModus::LevelDatei(0), 0);
        }
        auto* k = new Spiel::KampagneModus();
        k->LadeLevel(0, true);
        return k;
    }();
    return *modus;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    Spiel::KampagneModus& k = Kampagne();
    TSpeicher inhalt;
    if (!EntpackeFuzzSpielstand(daten, groesse, inhalt))
        return 0;
    const Logik::Welt* vorher = k.GetWelt();
    const bool gelesen = k.LadeSpielstandAusSpeicher(inhalt, "fuzz");
    if (!k.GetWelt() || Logik::aktuelleWelt != k.GetWelt() || (!gelesen && k.GetWelt() != vorher))
        __builtin_trap();
    // Large maps read from a few bytes only slow the run down from here on.
    if (!gelesen || k.GetWelt()->karte.zellen.size() > (1u << 14))
        return 0;
    // What the reader takes, the game can be played on from: player 1 there and alive, its numbers finite, after the
    // difficulty was applied again.
    if (!Logik::SpielbarerSpieler::Mangel(*k.GetWelt()).empty())
        __builtin_trap();
    // What was read saves and reads again, unless its writer refuses it (a level that ends, events that do not come
    // to rest): then the buffer is empty and the older save stays.
    TSpeicher nochmal;
    if (!k.SpeichereSpielstand(nochmal))
        return 0;
    nochmal.Zurueckspulen();
    if (!k.LadeSpielstandAusSpeicher(nochmal, "fuzz"))
        __builtin_trap();
    return 0;
}
