// KampagneSpielstand.cpp -- quick save and quick load of a running story level: a 128 x 128 map with 500 objects,
// written through the profile's storage and read back into a new world.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "Inhalte/GrafikVerwaltung.h"
#include "Kern/Quarn_Zeit.h"
#include "Logik.h"
#include "Modi/KampagneModus.h"
#include "Objekte/SpielerObjekt.h"
#include "OnlineDienst.h"
#include "Profil/ProfilVerwaltung.h"
#include "Skript/SkriptHelfer.h"
#include "Skript/SkriptVerwaltung.h"
#include "Speicher/TSpeicher.h"
#include "TestOrdner.h"
#include "Welt/Welt.h"

namespace
{
// The script engine, a profile on local storage in a folder of its own, and a campaign running a large level.
struct Umgebung
{
    Umgebung()
    {
        Logik::SkriptVerwaltung::Init();
        Logik::SkriptHelfer::RegistriereSpielSchnittstelle();
        OnlineDienst::Init(ordner.pfad);
        Logik::gProfilVerwaltung = new Logik::ProfilVerwaltung;
        // Players name their animations by the graphics manager's sequences.
        grafik = std::make_unique<Logik::GrafikVerwaltung>(64);
        Logik::gGrafikVerwaltung = grafik.get();
        Logik::gDatenVerzeichnis = ordner.pfad.string() + "/";
        {
            Logik::Welt w;
            w.karte.SetGroesse(128, 128);
            for (uint32_t i = 0; i < w.karte.zellen.size(); ++i)
                for (uint32_t e = 0; e < 3; ++e)
                    w.karte.zellen[i].tile[e] = (i * 7 + e) % 40;
            (new Logik::SpielerObjekt(&w, 0))->SetPosition(TVektor(64, 64, 0));
            // The creature classes join the factory later; plain objects stand in for them.
            for (int i = 0; i < 499; ++i)
                (new Logik::BasisObjekt(&w))->SetPosition(TVektor(float(i % 128), float(i / 4), 0));
            TSpeicher s;
            w.Speichere(s);
            s.SpeichereDatei(ordner.pfad / Spiel::KampagneModus::LevelDatei(0), 0);
        }
        kampagne = std::make_unique<Spiel::KampagneModus>();
        kampagne->LadeLevel(0, true);
        for (int i = 0; i < 10; ++i)
        {
            gSpielZeit.Weiter(TZeit::AusSekunden(0.02f));
            kampagne->Bewege();
        }
    }
    ~Umgebung()
    {
        kampagne.reset();
        Logik::gGrafikVerwaltung = nullptr;
        grafik.reset();
        delete Logik::gProfilVerwaltung;
        Logik::gProfilVerwaltung = nullptr;
        OnlineDienst::Shutdown();
        Logik::SkriptVerwaltung::Schluss();
    }
    Logik::Profil& Profil() { return *Logik::AktuellesProfil(); }

    TestOrdner ordner;
    std::unique_ptr<Logik::GrafikVerwaltung> grafik;
    std::unique_ptr<Spiel::KampagneModus> kampagne;
};

// The quick save as the mode makes it: the running level into a buffer, packed and written in the background; the
// write is waited for, so the time is the whole save.
void BM_SchnellSpeichern(benchmark::State& state)
{
    Umgebung u;
    uint32_t bytes = 0;
    for (auto _ : state)
    {
        TSpeicher puffer(Spiel::KampagneModus::PufferGroesse);
        u.kampagne->SpeichereSpielstand(puffer);
        bytes = puffer.GetGroesse();
        u.Profil().SpeichereSchnellSpielstand(std::move(puffer));
        u.Profil().WarteAufSchreiben();
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_SchnellSpeichern)->Unit(benchmark::kMillisecond);

// The quick load: the newest save game read, unpacked and built into a new world that replaces the running one.
void BM_SchnellLaden(benchmark::State& state)
{
    Umgebung u;
    TSpeicher puffer(Spiel::KampagneModus::PufferGroesse);
    u.kampagne->SpeichereSpielstand(puffer);
    u.Profil().SpeichereSchnellSpielstand(std::move(puffer));
    for (auto _ : state)
        if (!u.kampagne->LadeSpielstand("_quicksave0"))
            state.SkipWithError("load refused");
    size_t objekte = 0;
    for (const Logik::BasisObjekt* o : u.kampagne->GetWelt()->GetObjekte())
        objekte += o != nullptr;
    state.counters["objects"] = double(objekte);
}
BENCHMARK(BM_SchnellLaden)->Unit(benchmark::kMillisecond);
}
