// SkriptKontingent.h -- what one script may do per run and per span of time where a call outlasts the run: lines
// into the log, save games, dialogs, decals and effects. A script's run stays within its time and statement bounds
// while it writes the log full, saves ten times a second or opens the shop again every frame; these allowances bound
// what such a script leaves behind. Each allowance is far beyond what a level or film of the game asks for.
#pragma once

#include <cstddef>
#include <string>

#include "Kern/TZeit.h"

namespace AngelScript
{
class asIScriptEngine;
}

namespace Logik
{
class Welt;

namespace SkriptKontingent
{
enum class Art
{
    Log,
    Spielstand,
    Dialog,
    Fleck,
    Effekt,
};

// Lines and bytes a script may write into the log per run and per second of the real clock.
inline constexpr unsigned LogZeilenJeLauf = 50;
inline constexpr size_t LogBytesJeLauf = 8 * 1024;
inline constexpr unsigned LogZeilenJeSekunde = 200;
inline constexpr size_t LogBytesJeSekunde = 32 * 1024;
// Bytes of a script's text one log line shows; the rest is cut with a mark that says how much.
inline constexpr size_t MaxLogZeichen = 1000;
// A script's save request and its dialogs: one save, and the dialogs of one run, then a pause in the world's time
// (which stands while a dialog pauses the world, so the pause counts from the player's return to the level).
inline constexpr unsigned DialogeJeLauf = 3;
inline constexpr float SpielstandPauseSekunden = 10.0f;
inline constexpr float DialogPauseSekunden = 15.0f;
// Decals and effects (particle effects, explosions, lights) per run and per second of the world's time.
inline constexpr unsigned FleckenJeLauf = 100;
inline constexpr unsigned FleckenJeSekunde = 200;
inline constexpr unsigned EffekteJeLauf = 200;
inline constexpr unsigned EffekteJeSekunde = 600;

// Keeps each script function's account with the function; the engine's start calls it once.
void RichteEin(AngelScript::asIScriptEngine* engine);

// Whether the running script may do one more of that kind now (`jetzt` on the kind's clock: the counter for the
// log, the world's clock for the rest), taking `bytes` of output. The script is the function its innermost run
// started with. A refusal is logged once per script and kind, naming where it stands; a call outside any script
// run is always allowed.
bool Erlaube(Art art, TZeit jetzt, size_t bytes = 0);

// The script's text as one log line: one final line feed dropped (the log ends every line itself), control
// characters written as "\n", "\r", "\t" or "\xNN", and the text cut after MaxLogZeichen bytes on a character
// boundary with " [... N Bytes]" for what was cut.
std::string AlsLogZeile(const std::string& text);

// What Konsole.Log and Konsole.LogDebug write: the line above with the log's time prefix, within the script's
// allowance and that of its level (LevelKontingent.h), the current world's.
void SchreibeLog(const std::string& text);

// Every line the game writes for a script (a name it looked up in vain, a film it asked for that the level does not
// have) goes through here: made one line as above, and inside a script run counted like the script's own lines. A
// native's line in a loop would otherwise write the disk full at the log's speed. Unlike the script's own text, such a
// line repeated with only other names in it is folded into a count (Quarn_KonsolenKonto).
void Melde(const char* format, ...) __attribute__((format(printf, 1, 2)));

// While one lives, what Melde writes counts for the world's level as its scripts' lines, in a run or not: what a
// script made (a particle component) acts in the world's update, outside the script's run.
class FuerDieSkripte
{
public:
    explicit FuerDieSkripte(Welt& welt);
    ~FuerDieSkripte();
    FuerDieSkripte(const FuerDieSkripte&) = delete;
    FuerDieSkripte& operator=(const FuerDieSkripte&) = delete;

private:
    Welt* vorher;
};
}
}
