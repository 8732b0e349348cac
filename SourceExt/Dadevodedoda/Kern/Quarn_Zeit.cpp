// Quarn_Zeit.cpp -- per-frame clocks and their timed callbacks.
#include "Kern/Quarn_Zeit.h"

#include <algorithm>

#include "Kern/Quarn_Ausnahme.h"

namespace
{
// The interval times the speed, in ticks. The speed comes from scripts: a clock never runs backwards, so a
// negative or NaN speed stands it still, and a step past the tick range saturates.
TZeit Schritt(int64_t intervall, double tempo)
{
    const double ticks = double(intervall) * gZeitFrequenzRezD * tempo * gZeitFrequenzD;
    if (!(ticks > 0.0))
        return TZeit();
    if (ticks >= 9.2e18)
        return TZeit(INT64_MAX);
    return TZeit(int64_t(ticks));
}
}

Quarn_Zeit gGlobaleZeit;
Quarn_Zeit gSpielZeit;

Quarn_Zeit::Quarn_Zeit()
{
    zaehlerJetzt = LiesZaehler();
    zaehlerVorher = 0;
    Weiter(TZeit::AusSekunden(0.02f));
}

void Quarn_Zeit::Aktualisiere()
{
    const int64_t alterVorher = zaehlerVorher;
    zaehlerVorher = zaehlerJetzt;
    zaehlerJetzt = LiesZaehler();
    const int64_t intervall = (zaehlerJetzt - alterVorher) >> 1;
    letztesIntervall = TZeit(intervall);
    if (pausiert)
    {
        letzterSchritt = TZeit();
        return;
    }
    TZeit schritt = Schritt(intervall, tempo);
    if (maxSchritt.ticks > 0 && schritt > maxSchritt)
        schritt = maxSchritt;
    Weiter(schritt);
}

void Quarn_Zeit::Weiter(TZeit schritt)
{
    jetzt += schritt;
    letzterSchritt = schritt;
    laeuft = true;
    // The length is re-read on every test: callbacks may append timers, which this walk examines too.
    for (size_t i = 0; i < timer.size();)
    {
        if (std::find(gestoppt.begin(), gestoppt.end(), timer[i].id) != gestoppt.end() || timer[i].faellig >= jetzt)
        {
            ++i;
            continue;
        }
        // Take the callable out before calling it: a callback that starts a timer may reallocate the vector.
        boost::function<void()> funktion = std::move(timer[i].funktion);
        timer.erase(timer.begin() + std::ptrdiff_t(i));
        if (funktion)
            funktion();
        else
            QUARN_INTERNER_FEHLER("Timer ohne Funktion.", "Quarn_Zeit::Weiter");
    }
    laeuft = false;
    while (!gestoppt.empty())
    {
        const int id = gestoppt.back();
        gestoppt.pop_back();
        Entferne(id);
    }
}

void Quarn_Zeit::SetMaxSchritt(TZeit limit) { maxSchritt = limit.ticks > 0 ? limit : TZeit(); }

int Quarn_Zeit::StarteTimer(TZeit verzoegerung, boost::function<void()> funktion)
{
    const int id = naechsteId++;
    timer.push_back({id, jetzt + verzoegerung, std::move(funktion)});
    return id;
}

void Quarn_Zeit::StoppeTimer(int id)
{
    if (laeuft)
        gestoppt.push_back(id);
    else
        Entferne(id);
}

void Quarn_Zeit::Entferne(int id)
{
    auto it = std::find_if(timer.begin(), timer.end(), [id](const Eintrag& e) { return e.id == id; });
    if (it != timer.end())
        timer.erase(it);
}

void SetzeSpielzeitZurueck()
{
    gSpielZeit.jetzt = TZeit();
    gSpielZeit.pausiert = false;
    gSpielZeit.tempo = 1.0;
    gSpielZeit.VerwirfTimer();
}
