// Quarn_Zeit.h -- a clock advanced once per frame, with timed callbacks.
#pragma once

#include <boost/function.hpp>
#include <vector>

#include "Kern/TZeit.h"

class Quarn_Zeit
{
public:
    // Starts at 0.02 s with a last step of 0.02 s.
    Quarn_Zeit();

    // Per-frame update: the mean of the last two frame intervals, times the speed, capped.
    void Aktualisiere();
    // Advances by a step and runs the callbacks that have become due.
    void Weiter(TZeit schritt);
    // A limit of 0 or less removes it.
    void SetMaxSchritt(TZeit limit);
    // Runs the function once the clock has passed now + delay; returns an id for StoppeTimer.
    int StarteTimer(TZeit verzoegerung, boost::function<void()> funktion);
    // Removes a pending timer; an id that is not pending is ignored.
    void StoppeTimer(int id);

    // Owners set these directly.
    bool pausiert = false;
    double tempo = 1.0;

    // Owners read these directly.
    TZeit jetzt;
    TZeit letzterSchritt;
    // The mean real interval the last update measured, before speed, pause and cap: what the frame rate is
    // read from, since a slow frame shows in it however short the step it allowed the clock.
    TZeit letztesIntervall;

    // For SetzeSpielzeitZurueck.
    void VerwirfTimer() { timer.clear(); }
    size_t AnzahlTimer() const { return timer.size(); }

private:
    struct Eintrag
    {
        int id;
        TZeit faellig;
        boost::function<void()> funktion;
    };

    int64_t zaehlerJetzt = 0;
    int64_t zaehlerVorher = 0;
    TZeit maxSchritt;
    std::vector<Eintrag> timer;
    bool laeuft = false;
    std::vector<int> gestoppt;
    int naechsteId = 0;

    void Entferne(int id);
};

// The engine clock (GUI and menus defer work on it) and the game clock.
extern Quarn_Zeit gGlobaleZeit;
extern Quarn_Zeit gSpielZeit;

// Resets the game clock when a game mode starts a level.
void SetzeSpielzeitZurueck();
