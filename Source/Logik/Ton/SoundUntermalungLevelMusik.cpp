// SoundUntermalungLevelMusik.cpp -- a level's music by the name it gave: played, or waiting for a frame with room.
#include "Ton/SoundUntermalung.h"

#include "Welt/Welt.h"

namespace Logik
{
void SoundUntermalung::SpieleLevelMusik(const std::string& name, Welt* level, bool wiederholen,
                                        std::optional<uint32_t> position)
{
    // What was asked for last is what plays: an older waiting music gives way.
    wartendeMusik.reset();
    const int slot = HoleLevelSound(name, Musik, level);
    if (slot == Wartet && level)
    {
        // Opening its stream reads the file, which the frame has no room for; a later frame has.
        wartendeMusik = WartendeMusik{name, level->laufNummer, wiederholen, position};
        return;
    }
    if (slot < 0)
        return;
    SpieleAb(slot, 1.0f, wiederholen);
    if (slot != musikSlot)
        return;
    // The level's spelling, which its door judged as music: a save names the music by it.
    musikName = name;
    if (position && musik.IstAktiv())
        musik.SetPosition(*position);
}

void SoundUntermalung::FrageMusikNach()
{
    if (!wartendeMusik)
        return;
    // Only the level that asked, while it plays, still wants it.
    if (!aktuelleWelt || aktuelleWelt->laufNummer != wartendeMusik->level)
    {
        wartendeMusik.reset();
        return;
    }
    const WartendeMusik w = std::move(*wartendeMusik);
    SpieleLevelMusik(w.name, aktuelleWelt, w.wiederholen, w.position);
}
}
