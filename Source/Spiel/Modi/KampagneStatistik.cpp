// KampagneStatistik.cpp -- reading and writing the story statistics, the money left on a map, the new-story reset.
#include "Modi/KampagneStatistik.h"

#include <algorithm>

#include "Profil/ProfilVerwaltung.h"
#include "Speicher/TEigenschaften.h"
#include "Skript/SkriptHelfer.h"
#include "Welt/Karte.h"

namespace Spiel
{
// Keeps the story's counters as named values in the current profile and derives some of them from
// a level's map. Each accessor asks for the profile anew, so after a profile switch the next call
// works on the new one. The setters only change values in the profile; SpeichereSpielstand calls
// Speichere itself after counting. MerkeFundeAmStart has to see the map before play changes it,
// because ZaehleFundeAmEnde subtracts what is left from the maxima stored then.
uint32_t LiesStatistik(const std::string& name)
{
    const Logik::Profil* profil = Logik::AktuellesProfil();
    return profil ? profil->GetUInt(name, 0) : 0;
}

void SetzeStatistik(const std::string& name, uint32_t wert)
{
    if (Logik::Profil* profil = Logik::AktuellesProfil())
        profil->GetWerte().Set<unsigned int>(name, wert);
}

// Reads, adds and writes back in unsigned arithmetic, so a sum past the 32-bit range wraps round.
void ErhoeheStatistik(const std::string& name, uint32_t um) { SetzeStatistik(name, LiesStatistik(name) + um); }

float LiesStatistikFloat(const std::string& name, float standard)
{
    const Logik::Profil* profil = Logik::AktuellesProfil();
    return profil ? profil->GetFloat(name, standard) : standard;
}

void SetzeStatistikFloat(const std::string& name, float wert)
{
    if (Logik::Profil* profil = Logik::AktuellesProfil())
        profil->GetWerte().Set<float>(name, wert);
}

std::string LevelZeitSchluessel(uint32_t levelNr) { return "stats.lvlzeit" + std::to_string(levelNr); }

uint32_t WaffenstufenWert(uint32_t stufe)
{
    // Totals, not the price of one step: level 2 counts 800, which already holds the 300 of level
    // 1.
    constexpr uint32_t werte[5] = {0, 300, 800, 1550, 2550};
    return werte[std::min(stufe, 4u)];
}

uint32_t GeldAufKarte(const Logik::Karte& karte)
{
    uint32_t summe = 0;
    // A cell with tile 559 in one layer and 561 in another adds 55.
    for (uint32_t y = 0; y < karte.hoehe; ++y)
        for (uint32_t x = 0; x < karte.breite; ++x)
            for (uint32_t tile : karte.GetZelle(x, y).tile)
                summe += tile == 559 ? 5 : tile == 560 ? 20 : tile == 561 ? 50 : 0;
    return summe;
}

Funde FundeAufKarte(const Logik::Karte& karte)
{
    Funde f;
    for (uint32_t y = 0; y < karte.hoehe; ++y)
        for (uint32_t x = 0; x < karte.breite; ++x)
            for (uint32_t tile : karte.GetZelle(x, y).tile)
            {
                // Each range test adds 1 or 0.
                f.waffen += tile >= 581 && tile <= 586;
                f.ruestung += tile >= 590 && tile <= 594;
                f.geheim += tile >= 600 && tile <= 607;
            }
    return f;
}

void MerkeFundeAmStart(TEigenschaften& lvl, const Logik::Karte& karte)
{
    const Funde f = FundeAufKarte(karte);
    lvl.Set<float>("lvl.maxwaffe", float(f.waffen));
    lvl.Set<float>("lvl.maxruest", float(f.ruestung));
    lvl.Set<float>("lvl.maxgeheim", float(f.geheim));
}

void ZaehleFundeAmEnde(TEigenschaften& lvl, const Logik::Karte& karte)
{
    const Funde f = FundeAufKarte(karte);
    // Only what the level started with can have been found; a pickup a script laid later adds nothing.
    const auto gefunden = [&lvl](const char* max, uint32_t uebrig) {
        const float start = lvl.Get<float>(max, 0.0f);
        // Subtracted as floats so that a surplus goes negative and is clamped: 3 at the start and
        // 5 left give 0, where unsigned values would wrap.
        return std::max(start - float(uebrig), 0.0f);
    };
    lvl.Set<float>("lvl.waffe", gefunden("lvl.maxwaffe", f.waffen));
    lvl.Set<float>("lvl.ruest", gefunden("lvl.maxruest", f.ruestung));
    lvl.Set<float>("lvl.geheim", gefunden("lvl.maxgeheim", f.geheim));
}

void SetzeStoryStatistikZurueck()
{
    for (const char* name : {"stats.punkte", "stats.kills", "stats.laden", "stats.speich", "stats.tode"})
        SetzeStatistik(name, 0);
    // The new story's money and weapon levels must be set before this runs: 100 money and one
    // weapon at level 2 give 900.
    uint32_t geldStart = Logik::SkriptHelfer::GetGeld();
    for (uint32_t waffe = 0; waffe < 7; ++waffe)
        geldStart += WaffenstufenWert(Logik::SkriptHelfer::GetWaffenstufe(waffe));
    SetzeStatistik("stats.geldstart", geldStart);
    for (const char* name : {"stats.geldnoe", "stats.lauf", "stats.zeit"})
        SetzeStatistik(name, 0);
    SetzeStatistikFloat("stats.schwer", float(Logik::SkriptHelfer::GetSchwierigkeit()));
    // LadeSpielstandAusSpeicher keeps the larger of the saved and the profile's time, so a time
    // left from the previous story would override a smaller one in a new save.
    for (uint32_t level = 0; level < 15; ++level)
        SetzeStatistik(LevelZeitSchluessel(level), 0);
}
}
