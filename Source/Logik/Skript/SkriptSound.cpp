// SkriptSound.cpp -- scripts play sound effects and music by file name through the game's sound table.
#include "Skript/LevelKontingent.h"
#include "Skript/SkriptHelfer.h"
#include "Skript/SkriptNatives.h"
#include "Ton/SoundUntermalung.h"
#include "Welt/Welt.h"

using namespace AngelScript;

namespace Logik
{
namespace
{
// The level's sounds begun per second; without a world nothing bounds them.
bool SoundErlaubt()
{
    Welt* welt = SkriptNatives::AktWelt();
    return !welt || LevelKontingent::Erlaube(*welt, LevelKontingent::Art::Sound);
}

void SpieleKrach(const std::string& datei)
{
    if (!SoundErlaubt())
        return;
    const int slot = gSoundUntermalung.HoleSoundIndex(datei, SoundUntermalung::Krach);
    if (slot >= 0)
        gSoundUntermalung.SpieleAb(slot, 1.0f, false);
}

void SpieleKrachVariante(const std::string& datei, uint32_t anzahlVarianten)
{
    if (SoundErlaubt())
        gSoundUntermalung.SpieleSoundVariante(datei, anzahlVarianten, 1.0f, false);
}

// An empty name stops the music.
void SpieleMusik(const std::string& datei, bool wiederholend)
{
    if (datei.empty())
        gSoundUntermalung.StoppeMusik();
    else if (SoundErlaubt())
        gSoundUntermalung.SpieleSound("musik_" + datei + ".ogg", SoundUntermalung::Musik, 1.0f, wiederholend);
}
}

void SkriptHelfer::RegistriereSound()
{
    using SkriptNatives::Global;
    Global<&SpieleKrach>("void SpieleKrach( const string& in Datei)");
    Global<&SpieleKrachVariante>("void SpieleKrach( const string& in Datei, uint AnzVarianten)");
    Global<&SpieleMusik>("void SpieleMusik( const string& in Datei, bool Wiederholend = false)");
}
}
