// KreaturenJagd.cpp -- one world update with 300 creatures of five kinds hunting two players across a 128 x 128-tile
// map with walls, path searches included, and the share of it spent searching paths.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>

#include "BenchKarte.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Inhalte/TileFlags.h"
#include "Kern/Zufall.h"
#include "Kreaturen/CyborgObjekt.h"
#include "Kreaturen/ImpObjekt.h"
#include "Kreaturen/ZombieObjekt.h"
#include "Kreaturen/ZominbieObjekt.h"
#include "Kreaturen/ZumboObjekt.h"
#include "Objekte/MonsterObjekt.h"
#include "Welt/Wegenetz.h"
#include "Welt/Welt.h"

namespace
{
using Uhr = std::chrono::steady_clock;
// Times a world update in which 300 creatures hunt two circling targets, and works out how much of
// it goes into path searches. The linker wrapper adds the duration and number of the searches to
// two globals. The scene installs the graphics manager and its definitions, builds the path net,
// places the creatures and runs 240 updates. After that the benchmark zeroes the globals, so the
// searches of the setup do not count, and divides them by its own total time and number of
// updates.
Uhr::duration gWegsuche{};
long gWegsuchen = 0;
}

// The creatures call the path search across object files, so the linker (--wrap) routes those calls through
// here to time them; the game's own code has no hook for it.
extern "C" Logik::Weg __real__ZN5Logik8Wegenetz8FindeWegERK7TVektorS3_fb(Logik::Wegenetz*, const TVektor&,
                                                                         const TVektor&, float, bool);
// With --wrap, the linker sends undefined references to the mangled name to the __wrap_ symbol and
// resolves the __real_ symbol to the game's function. The name encodes the parameters, and extern
// "C" keeps it from being mangled again. A changed signature of FindeWeg therefore needs a new
// name in both declarations. The method's object arrives as the ordinary first parameter.
extern "C" Logik::Weg __wrap__ZN5Logik8Wegenetz8FindeWegERK7TVektorS3_fb(Logik::Wegenetz* netz, const TVektor& start,
                                                                         const TVektor& ziel, float radius,
                                                                         bool durchbrechen)
{
    const Uhr::time_point a = Uhr::now();
    Logik::Weg weg = __real__ZN5Logik8Wegenetz8FindeWegERK7TVektorS3_fb(netz, start, ziel, radius, durchbrechen);
    gWegsuche += Uhr::now() - a;
    ++gWegsuchen;
    return weg;
}

namespace
{
using benchkarte::Seite;
constexpr int Anzahl = 300;

// A player stand-in of team 0 that runs a circle round the middle of the map and cannot die.
class Beute : public Logik::MonsterObjekt
{
public:
    // phase is set before the body runs, so Setze(0) already gives the right start: phase 0 starts
    // at (94.5, 64.5), phase pi at (34.5, 64.5).
    Beute(Logik::Welt* welt, float phase) : MonsterObjekt(welt), phase(phase)
    {
        team = 0;
        Gesundheit = MaxGesundheit = 1e30f;
        LaufKollRadius = 0.35f;
        form.SetzeKreis(0.35f);
        Setze(0.0f);
    }
    bool Bewege(const TZeit& delta, const Logik::ZeichenDurchgang& ansicht) override
    {
        // When the base update returns false, the angle stays as it is and the caller gets the
        // same answer.
        if (!MonsterObjekt::Bewege(delta, ansicht))
            return false;
        // Undoes the damage of the last update, so the hunters keep a living target however long
        // the benchmark runs.
        Gesundheit = MaxGesundheit;
        // 0.1 radians per second on a radius of 30 tiles is a speed of 3 tiles per second, so a
        // full circle takes about 63 s.
        winkelZeit += delta.Sekunden() * 0.1f;
        Setze(winkelZeit);
        return true;
    }

private:
    // Computes the place from the angle instead of adding up steps, so no error builds up over
    // long runs. Both coordinates stay between 34.5 and 94.5, inside the map.
    void Setze(float t)
    {
        SetPosition(TVektor(64.5f + 30.0f * std::cos(t + phase), 64.5f + 30.0f * std::sin(t + phase), 0.0f));
    }
    float phase;
    float winkelZeit = 0.0f;
};

void SetzeDefinitionen(Logik::GrafikVerwaltung& g)
{
    for (const char* name : {"zombie", "zumbo", "minbie"})
    {
        Logik::ObjektDef& d = g.aktiveDefs[name];
        d.SetFloat("gesundheit", 50.0f);
        d.SetFloat("kollRadius", 0.4f);
        d.SetFloat("rotTempo", 8.0f);
        d.SetFloat("idleRadius", 2.0f);
        d.SetFloat("laufTempo", 4.0f);
        d.SetFloat("angriffTempo", 25.0f);
        // The diagonal of a 128 x 128 map is about 181 tiles, so a radius of 200 spans it from any
        // place.
        d.SetFloat("suchRadius", 200.0f);
        d.SetFloat("schadenAbstand", 0.6f);
        d.SetZeit("schadenZeit", TZeit::AusSekunden(1.0f));
        d.SetFloat("schadenMin", 1.0f);
        d.SetFloat("schadenMax", 1.0f);
        d.SetFloat("skalierung", 1.0f);
    }
    Logik::ObjektDef& imp = g.aktiveDefs["imp"];
    imp.SetFloat("gesundheit", 40.0f);
    imp.SetFloat("kollRadius", 0.35f);
    imp.SetFloat("rotTempo", 6.0f);
    imp.SetFloat("laufTempo", 10.0f);
    imp.SetFloat("idleRadius", 2.0f);
    imp.SetFloat("suchRadius", 200.0f);
    imp.SetFloat("haltAbstand", 4.0f);
    imp.SetFloat("rueckAbstand", 2.5f);
    imp.SetFloat("rueckTempo", 8.0f);
    imp.SetZeit("schussAbstand", TZeit::AusSekunden(1.0f));
    imp.SetFloat("schussTempo", 6.0f);
    imp.SetFloat("skalierung", 1.0f);
    Logik::ObjektDef& cyborg = g.aktiveDefs["cyborg"];
    cyborg.SetFloat("gesundheit", 100.0f);
    cyborg.SetFloat("laufKollRadius", 0.4f);
    cyborg.SetFloat("kollRadius", 0.5f);
    cyborg.SetZeit("scanMinAbstand", TZeit::AusSekunden(0.5f));
    cyborg.SetZeit("scanMaxAbstand", TZeit::AusSekunden(1.0f));
    cyborg.SetFloat("feindSuchRadius", 200.0f);
    cyborg.SetFloat("augeReichweite", 6.0f);
    cyborg.SetZeit("folgeMinDauer", TZeit::AusSekunden(0.5f));
    cyborg.SetZeit("folgeMaxDauer", TZeit::AusSekunden(1.0f));
    cyborg.SetFloat("rotTempo", 6.0f);
    cyborg.SetFloat("laufTempo", 3.0f);
    cyborg.SetFloat("minZielDistanz", 3.0f);
    cyborg.SetFloat("skalierung", 1.0f);
    g.aktiveDefs["feuerball"].SetFloat("schaden", 1.0f);
    // The range of this shot is set as a time, not as a distance.
    g.aktiveDefs["plasmaSchuss"].SetZeit("reichweite", TZeit::AusSekunden(0.05f));
}

struct Szene : benchkarte::BenchWelt
{
    Szene() : BenchWelt(Logik::blockiertLauf, 12, true), grafik(std::make_unique<Logik::GrafikVerwaltung>(64))
    {
        // The global is a plain pointer; grafik stays the owner, and the destructor clears the
        // global again.
        Logik::gGrafikVerwaltung = grafik.get();
        SetzeDefinitionen(*grafik);
        // The path net is built from the map before a creature exists that could search in it.
        welt->wegenetz.Initialisiere(*welt);
        welt->spieler[0] = new Beute(welt.get(), 0.0f);
        welt->spieler[1] = new Beute(welt.get(), 3.14159265f);
        for (int i = 0; i < Anzahl; ++i)
        {
            Logik::MonsterObjekt* k = nullptr;
            // The remainder deals the kinds out evenly, 60 of each; i = 7 gives 2, a
            // ZominbieObjekt.
            switch (i % 5)
            {
            case 0: k = new Logik::ZombieObjekt(welt.get()); break;
            case 1: k = new Logik::ZumboObjekt(welt.get()); break;
            case 2: k = new Logik::ZominbieObjekt(welt.get()); break;
            case 3: k = new Logik::ImpObjekt(welt.get()); break;
            default: k = new Logik::CyborgObjekt(welt.get()); break;
            }
            // Spread over the map on free cells.
            for (;;)
            {
                // Draws new points until one falls on a cell whose tile[4] is 0. The loop has no
                // other end, so the map must have such cells.
                const TVektor p(ZufallXY(2.0f, Seite - 2.0f), ZufallXY(2.0f, Seite - 2.0f), 0.0f);
                if (welt->karte.GetZelle(uint32_t(p.x), uint32_t(p.y)).tile[4] == 0)
                {
                    k->SetPosition(p);
                    break;
                }
            }
            // Replaces the health from construction, so that the number of creatures does not
            // shrink during the measurement.
            k->Gesundheit = k->MaxGesundheit = 1e30f;
        }
        // Past the first searches (1 to 3 s after the start), so that the hunt is on.
        for (int i = 0; i < 240; ++i)
            Frame();
    }
    ~Szene()
    {
        // grafik is a member of this class and would be destroyed before the base class releases
        // its world. The world goes first here, so its objects still find the graphics manager
        // while they are destroyed.
        welt.reset();
        Logik::gGrafikVerwaltung = nullptr;
    }
    std::unique_ptr<Logik::GrafikVerwaltung> grafik;
};

void BM_WeltMit300JagendenKreaturen(benchmark::State& state)
{
    Szene szene;
    // Cleared after the scene is built, because its 240 warm-up updates search paths too.
    gWegsuche = {};
    gWegsuchen = 0;
    Uhr::duration gesamt{};
    for (auto _ : state)
    {
        const Uhr::time_point a = Uhr::now();
        szene.Frame();
        gesamt += Uhr::now() - a;
    }
    // A share between 0 and 1: 2 ms of searching in 10 ms of updates gives 0.2.
    state.counters["anteil_wegsuche"] =
        std::chrono::duration<double>(gWegsuche).count() / std::chrono::duration<double>(gesamt).count();
    state.counters["wegsuchen_pro_update"] = double(gWegsuchen) / double(state.iterations());
    // The zombies of all three kinds that are hunting at the end: the scene does what it says.
    int jagend = 0;
    // The object list can hold null entries; dynamic_cast turns a null pointer into null, so they
    // drop out without a check of their own.
    for (const Logik::BasisObjekt* o : szene.welt->GetObjekte())
        if (const auto* z = dynamic_cast<const Logik::ZombieObjekt*>(o))
            jagend += z->zustand == Logik::ZombieObjekt::JAGD;
    state.counters["zombies_jagend"] = jagend;
}
BENCHMARK(BM_WeltMit300JagendenKreaturen)->Unit(benchmark::kMicrosecond);
}
