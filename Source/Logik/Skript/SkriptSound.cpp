// SkriptSound.cpp -- scripts play sound effects and music by file name through the game's sound table.
#include "Objekte/BasisObjekt.h"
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
    return !welt || LevelKontingent::Einlass(*welt, {LevelKontingent::Art::Sound});
}

// Every file a script names is its level's, and passes the door of names with it; a sound that must wait for a later
// frame is not heard this time.
int Slot(const std::string& datei, SoundUntermalung::SoundTyp typ)
{
    return gSoundUntermalung.HoleLevelSound(datei, typ, SkriptNatives::AktWelt());
}

void SpieleKrach(const std::string& datei)
{
    if (!SoundErlaubt())
        return;
    if (const int slot = Slot(datei, SoundUntermalung::Krach); slot >= 0)
        gSoundUntermalung.SpieleAb(slot, 1.0f, false);
}

void SpieleKrachVariante(const std::string& datei, uint32_t anzahlVarianten)
{
    if (!SoundErlaubt())
        return;
    if (const int slot = Slot(SoundUntermalung::Variante(datei, anzahlVarianten), SoundUntermalung::Krach); slot >= 0)
        gSoundUntermalung.SpieleAb(slot, 1.0f, false);
}

// An empty name stops the music.
void SpieleMusik(const std::string& datei, bool wiederholend)
{
    if (datei.empty())
        gSoundUntermalung.StoppeMusik();
    else if (SoundErlaubt())
        // Music that must wait for its frame plays in a later one.
        gSoundUntermalung.SpieleLevelMusik("musik_" + datei + ".ogg", SkriptNatives::AktWelt(), wiederholend);
}
}

// The object's own sound as a script asks for it: a name of the level's, at the object's distance from player 1.
void SpieleObjektSound(const std::string& datei, uint32_t anzahlVarianten, float relLautstaerke, BasisObjekt* objekt)
{
    const float lautstaerke = objekt->GetSoundLautstaerke();
    if (lautstaerke <= 0.0f || !SoundErlaubt())
        return;
    if (const int slot = Slot(SoundUntermalung::Variante(datei, anzahlVarianten), SoundUntermalung::Krach); slot >= 0)
        gSoundUntermalung.SpieleAb(slot, lautstaerke * relLautstaerke, false);
}

void SkriptHelfer::RegistriereSound()
{
    using SkriptNatives::Global;
    Global<&SpieleKrach>("void SpieleKrach( const string& in Datei)");
    Global<&SpieleKrachVariante>("void SpieleKrach( const string& in Datei, uint AnzVarianten)");
    Global<&SpieleMusik>("void SpieleMusik( const string& in Datei, bool Wiederholend = false)");
}
}
