// SpielDienste.h -- what the game modes and the HUD ask of the world outside them: sounds and the global film
// module. Tests replace entries to watch the calls.
#pragma once

#include <functional>
#include <string>

class TSpeicher;

namespace Logik
{
class FilmVerwaltung;
class Welt;
}

namespace Spiel
{
struct SpielDienste
{
    // A slot of the game's sound table at a volume; nothing without audio output.
    std::function<void(int slot, float lautstaerke)> spieleSlot;
    // A sound file of the table by name, in a sound group (Logik::SoundUntermalung::SoundTyp), at a volume.
    std::function<void(const std::string& datei, int gruppe, float lautstaerke)> spieleSound;

    // The global film module, which runs on the game clock: exclusive films between and above the levels.
    // Whether it runs a film, and whether a running film waits for a click.
    std::function<bool()> filmLaeuft;
    std::function<bool()> filmWartetAufKlick;
    // The cursor the films see, each component -1..1; a click (0 left, 1 right).
    std::function<void(float x, float y)> filmZeiger;
    std::function<void(int taste)> filmKlick;
    std::function<void(bool klicksErlaubt)> bewegeFilme;
    std::function<void()> zeichneFilme;
    // Stops every film and drops its elements, animations and variables.
    std::function<void()> setzeFilmeZurueck;
    // The module's state as the segment 'FMDL'; reading resolves running films by name in the world's films
    // and throws Quarn_Ausnahme on a malformed segment.
    std::function<void(TSpeicher&)> speichereFilme;
    std::function<void(TSpeicher&, const Logik::FilmVerwaltung&)> ladeFilme;
    // The elements of a world's own film module.
    std::function<void(Logik::Welt&)> zeichneWeltFilme;
};

// The game's entries, filled with the real services on first use.
SpielDienste& Spieldienste();
}
