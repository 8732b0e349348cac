// SoundUntermalungZustand.cpp -- the playing music in a save game: the 'SOUN' record.
#include "Ton/SoundUntermalung.h"

#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "DatenNamen.h"
#include "Welt/Welt.h"

namespace Logik
{
void SoundUntermalung::SpeichereZustand(TSpeicher& speicher)
{
    TSegmentSchreiber segment(speicher, Kennung, Version);
    // The menus' own music may still play under a level started from the console; a save holds only music its
    // reader lets a level play, so that it loads without a refusal. The reader's door judges the name as the level
    // spelled it, before the folder's links; so does this.
    const std::string& name = musikName.empty() && IstSlot(musikSlot) ? tabelle[musikSlot].datei : musikName;
    if (musik.IstAktiv() && IstSlot(musikSlot) && DatenNamen::IstMusikName(name))
    {
        speicher.SchreibeString(name);
        // GetPosition answers 0 (logged) when the position cannot be read.
        segment << static_cast<uint32_t>(musik.GetPosition());
    }
    else
        speicher.SchreibeString(std::string());
    segment.Ende();
}

void SoundUntermalung::LadeZustand(TSpeicher& speicher)
{
    // Everything is read before anything changes, so a broken record leaves the music as it was.
    TSegmentLeser segment(speicher, Kennung, Version);
    std::string name;
    uint32_t position = 0;
    segment >> name;
    if (!name.empty())
        segment >> position;
    segment.Ende();

    // A save game without music silences the music of the game it replaces.
    if (name.empty())
    {
        StoppeMusik();
        return;
    }
    // The name is the saved level's: it passes the door like every name a level gives, and waits for a frame with
    // room like every music a level names.
    SpieleLevelMusik(name, aktuelleWelt, false, position);
}
}
