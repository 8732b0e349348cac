// SpielstandWerte.cpp -- fuzzes the campaign's save from the writer's side: a script sets player 1's and a creature's
// numbers to values of the input (any float, or one of the odd ones) through the natives every level script uses.
// Each native takes a value or refuses it; what it took keeps player 1 and the creature loadable. The game's writer
// then saves the level or refuses it, and a save it writes is read back by the game's reader, with the same numbers
// and a player 1 the game goes on with.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzOrdner.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Logik.h"
#include "Modi/KampagneModus.h"
#include "Objekte/MonsterObjekt.h"
#include "Objekte/ObjekteHelfer.h"
#include "Objekte/SpielbarerSpieler.h"
#include "Objekte/SpielerObjekt.h"
#include "Objekte/ZahlGrenze.h"
#include "Skript/SkriptHelfer.h"
#include "Skript/SkriptHuelle.h"
#include "Skript/SkriptVerwaltung.h"
#include "Speicher/TSpeicher.h"
#include "Welt/Welt.h"

namespace
{
constexpr const char* Modul = "fuzz_werte";
// One call of a native per step, as a level script calls it.
constexpr const char* Skript = R"(
void Setze(uint was, float w, MonsterObjekt@ m)
{
    switch (was)
    {
    case 0: m.SetGesundheit(w); break;
    case 1: m.SetMaxGesundheit(w); break;
    case 2: m.NimmSchaden(null, TVektor(0, 0, 0), w, TVektor(1, 0, 0), 0, false); break;
    case 3: m.SetTempo(TVektor(w, 0.5f, 0)); break;
    case 4: m.AddFurcht(TVektor(0, w, 0)); break;
    case 5: m.MachAktivitaet(w); break;
    case 6: m.SetPosition(TVektor(w, 2, 0)); break;
    case 7: m.SetWinkel(w); break;
    default: SetSpielerFloat("fuzz.wert", w); break;
    }
}
)";
constexpr uint32_t AnzahlNatives = 9;
constexpr const char* Kreatur = "kreatur";

// A campaign running a small level with player 1 and a zombie, made once for the process.
Spiel::KampagneModus& Kampagne()
{
    static Spiel::KampagneModus* modus = [] {
        Logik::SkriptVerwaltung::Init();
        Logik::SkriptHelfer::RegistriereSpielSchnittstelle();
        Logik::gGrafikVerwaltung = new Logik::GrafikVerwaltung(64);
        Logik::gDatenVerzeichnis = FuzzOrdner().string() + "/";
        Logik::ObjekteHelfer::FuelleFabrik();
        {
            Logik::Welt welt;
            welt.karte.SetGroesse(8, 8);
            (new Logik::SpielerObjekt(&welt, 0))->SetPosition(TVektor(2, 2, 0));
            Logik::BasisObjekt* zombie = Logik::ObjekteHelfer::ErstelleObjekt("ZombieObjekt", &welt);
            zombie->SetEigename(Kreatur);
            zombie->SetPosition(TVektor(6, 6, 0));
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

AngelScript::asIScriptFunction* Setze()
{
    if (!Logik::SkriptVerwaltung::GetModul(Modul))
    {
        Logik::SkriptVerwaltung::ErzeugeModul(Modul);
        Logik::SkriptVerwaltung::Kompiliere(Modul, Skript);
    }
    AngelScript::asIScriptFunction* f =
        Logik::SkriptVerwaltung::GetModul(Modul)->GetFunctionByDecl("void Setze(uint, float, MonsterObjekt@)");
    if (!f)
        __builtin_trap();
    return f;
}

struct Programm
{
    const uint8_t* d;
    size_t rest;
    uint8_t Byte()
    {
        if (!rest)
            return 0;
        --rest;
        return *d++;
    }
    float Zahl()
    {
        static const float odd[] = {0.0f,     -0.0f,     1.0f, -1.0f,  1e30f,       -1e30f, 3.4e38f, INFINITY,
                                    -INFINITY, NAN,      1e-40f, 100.0f, 16777217.0f, 0.5f,   -3.4e38f, 1e-38f};
        const uint8_t b = Byte();
        if (b & 1)
            return odd[(b >> 1) % 16];
        uint32_t bits = 0;
        for (int i = 0; i < 4; ++i)
            bits = bits << 8 | Byte();
        return std::bit_cast<float>(bits);
    }
};

// The numbers of a creature a save holds, compared as stored: bit for bit (NaN included).
struct Stand
{
    float gesundheit, maximum, aktivitaet, winkel;
    TVektor tempo, furcht, position;
    float wert;
};
Stand StandVon(const Logik::MonsterObjekt& m, float wert)
{
    return {m.Gesundheit, m.MaxGesundheit, m.Aktivitaet, m.GetWinkel(), m.Tempo, m.Furcht, m.GetPosition(), wert};
}
bool Bits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool Bits(const TVektor& a, const TVektor& b) { return Bits(a.x, b.x) && Bits(a.y, b.y) && Bits(a.z, b.z); }
// Health comes back through the difficulty's share of the maximum, applied again on loading: within its rounding.
bool Nah(float a, float b, float maximum)
{
    return Bits(a, b) || std::fabs(a - b) <= 1e-5f * std::fabs(a) + 4e-45f * std::fabs(maximum);
}
bool Gleich(const Stand& a, const Stand& b)
{
    return Nah(a.gesundheit, b.gesundheit, a.maximum) && Bits(a.maximum, b.maximum) &&
           Bits(a.aktivitaet, b.aktivitaet) && Bits(a.winkel, b.winkel) && Bits(a.tempo, b.tempo) &&
           Bits(a.furcht, b.furcht) && Bits(a.position, b.position) && Bits(a.wert, b.wert);
}
// What a native leaves in a creature must be loadable: a maximum above 0 and finite, a health no hit misses.
bool Ladbar(const Logik::MonsterObjekt& m)
{
    return Logik::ZahlGrenze::MaxGesundheit(m.MaxGesundheit) && Logik::ZahlGrenze::Gesundheit(m.Gesundheit);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    if (groesse > 4096)
        return 0;
    Spiel::KampagneModus& k = Kampagne();
    // Every input from the level's start.
    k.LadeLevel(0, false);
    Logik::Welt* welt = k.GetWelt();
    Logik::SpielerObjekt* spieler = k.Spieler1();
    auto* kreatur = welt ? dynamic_cast<Logik::MonsterObjekt*>(welt->FindeObjekt(Kreatur)) : nullptr;
    if (!spieler || !kreatur)
        __builtin_trap();
    AngelScript::asIScriptFunction* setze = Setze();
    Programm p{daten, groesse};
    for (unsigned schritt = 0; p.rest && schritt < 64; ++schritt)
    {
        const uint8_t befehl = p.Byte();
        Logik::MonsterObjekt* ziel = befehl & 1 ? kreatur : spieler;
        const uint32_t was = (befehl >> 1) % AnzahlNatives;
        const float wert = p.Zahl();
        AngelScript::asIScriptContext* kontext = Logik::SkriptVerwaltung::GibKontext();
        if (kontext->Prepare(setze) < 0 || kontext->SetArgDWord(0, was) < 0 || kontext->SetArgFloat(1, wert) < 0 ||
            kontext->SetArgObject(2, Logik::SkriptNatives::GriffVon(ziel)) < 0)
            __builtin_trap();
        // A refused value ends the run with its exception, as it ends a level script's.
        const int ergebnis = kontext->Execute();
        kontext->Unprepare();
        Logik::SkriptVerwaltung::GibKontextFrei(kontext);
        if (ergebnis != AngelScript::asEXECUTION_FINISHED && ergebnis != AngelScript::asEXECUTION_EXCEPTION)
            __builtin_trap();
        if (!Ladbar(*ziel))
            __builtin_trap();
    }
    const Stand spielerVorher = StandVon(*spieler, spieler->SpielerWerte.Get<float>("fuzz.wert", -7.0f));
    const Stand kreaturVorher = StandVon(*kreatur, 0.0f);

    // The writer may refuse (player 1 killed by a hit): then there is nothing to read.
    TSpeicher gespeichert;
    if (!k.SpeichereSpielstand(gespeichert))
        return 0;
    gespeichert.Zurueckspulen();
    if (!k.LadeSpielstandAusSpeicher(gespeichert, "fuzz"))
        __builtin_trap();
    welt = k.GetWelt();
    spieler = k.Spieler1();
    kreatur = welt ? dynamic_cast<Logik::MonsterObjekt*>(welt->FindeObjekt(Kreatur)) : nullptr;
    if (!spieler || !kreatur || !Logik::SpielbarerSpieler::Mangel(*welt).empty())
        __builtin_trap();
    if (!Gleich(spielerVorher, StandVon(*spieler, spieler->SpielerWerte.Get<float>("fuzz.wert", -7.0f))) ||
        !Gleich(kreaturVorher, StandVon(*kreatur, 0.0f)))
        __builtin_trap();
    return 0;
}
