// SoundUntermalung.cpp -- the sound table: fixed slots, loading, channel groups, volumes and playing.
#include "Ton/SoundUntermalung.h"

#include <algorithm>
#include <filesystem>

#include "DatenNamen.h"
#include "Kern/FehlNamen.h"
#include "Kern/Quarn_System.h"
#include "Kern/Quarn_Zeit.h"
#include "Kern/Zufall.h"
#include "Klang/Quarn_Audio.h"
#include "Konsole/Quarn_Konsole.h"
#include "Profil/ProfilOptionen.h"
#include "Profil/ProfilVerwaltung.h"
#include "Skript/LevelKontingent.h"
#include "Skript/SkriptVerwaltung.h"
#include "Welt/Welt.h"

namespace Logik
{
// Files are addressed by slot number; playing by name finds the slot through slotVon, adds and
// loads it when new, and ends in SpieleAb, which starts the sample on the channel of the slot's
// kind. Two music handles exist side by side: the current music and the one it replaced, whose
// volume Arbeiten lowers frame by frame. The channels must be created before anything sounds,
// while samples can be loaded independently of them. Schluss empties the table, fixed slots
// included.
SoundUntermalung gSoundUntermalung;

namespace
{
struct FesterSlot
{
    int slot;
    const char* datei;
};

// Callers address these by number; the gaps 39..43 and 56..59 stay empty.
constexpr FesterSlot FesteSlots[] = {
    {0, "explo.ogg"},           {1, "explo2.ogg"},           {2, "explo3.ogg"},           {3, "knarre.ogg"},
    {4, "shotgun.ogg"},         {5, "granate.ogg"},          {6, "plasma.ogg"},           {7, "smg.ogg"},
    {8, "flamme.ogg"},          {9, "strahl.ogg"},           {10, "sammeln.ogg"},         {11, "sammelnmuni.ogg"},
    {12, "holz.ogg"},           {13, "glas1.ogg"},           {14, "glas2.ogg"},           {15, "button.ogg"},
    {16, "steine.ogg"},         {17, "metall.ogg"},          {18, "keinemuni.ogg"},       {19, "regen.ogg"},
    {20, "meer.ogg"},           {21, "swusch.ogg"},          {22, "splotsch.ogg"},        {23, "wasser.ogg"},
    {24, "dampf.ogg"},          {25, "herzschlag.ogg"},      {26, "zombiegen1.ogg"},      {27, "zombiegen2.ogg"},
    {28, "zombiegen3.ogg"},     {29, "zombieangst1.ogg"},    {30, "zombieangst2.ogg"},    {31, "zombieangst3.ogg"},
    {32, "zombiehit1.ogg"},     {33, "zombiehit2.ogg"},      {34, "zombiehit3.ogg"},      {35, "zombiehit4.ogg"},
    {36, "zombieidle1.ogg"},    {37, "zombieidle2.ogg"},     {38, "zombieidle3.ogg"},     {44, "tuer.ogg"},
    {45, "beam.ogg"},           {46, "frosch_idle.wav"},     {47, "frosch_idle2.wav"},    {48, "frosch_idle3.wav"},
    {49, "frosch_wach.wav"},    {50, "frosch_sprung.wav"},   {51, "frosch_angst.wav"},    {52, "frosch_angst2.wav"},
    {53, "frosch_schmerz.wav"}, {54, "frosch_schmerz2.wav"}, {55, "frosch_schmerz3.wav"},
};
// The first file added later gets slot 60, so the gaps never take a name.
constexpr int AnzahlFesteSlots = 60;

// Indexed by SoundTyp, so the order must follow that enum.
constexpr KonfigOption Optionen[SoundUntermalung::AnzahlTypen] = {KonfigLautstaerkeKrach, KonfigLautstaerkeHintergrund,
                                                                  KonfigLautstaerkeMusik, KonfigLautstaerkeSprache};

// SpieleAb compares these values for equality, so it relies on the clock standing still within a
// step.
TZeit Jetzt() { return gGlobaleZeit.jetzt; }
}

SoundUntermalung::SoundUntermalung()
{
    tabelle.reserve(200);
    // Must come before the loop, which writes by index. Slots the loop skips keep an empty name,
    // which LadeSample and SpieleAb refuse.
    tabelle.resize(AnzahlFesteSlots);
    for (const FesterSlot& f : FesteSlots)
    {
        tabelle[f.slot].datei = f.datei;
        slotVon[f.datei] = f.slot;
    }
    // Rain and sea must have their kind before loading, since LadeSample turns looping on by kind
    // and SpieleAb picks the channel by it.
    tabelle[19].typ = Hintergrund;
    tabelle[20].typ = Hintergrund;
}

// The caller must have looked the name up first: a second slot for the same file would take over
// its entry in slotVon. Appending may move the table, so a SoundEintrag reference taken before
// this call must not be used after it.
int SoundUntermalung::NeuerSlot(const std::string& datei, SoundTyp typ)
{
    SoundEintrag eintrag;
    eintrag.datei = datei;
    eintrag.typ = typ;
    int slot;
    if (!freieSlots.empty())
    {
        slot = freieSlots.back();
        freieSlots.pop_back();
        // Overwrites the whole entry, so no sample index, owner or play time of the earlier file
        // survives.
        tabelle[size_t(slot)] = eintrag;
    }
    else
    {
        tabelle.push_back(eintrag);
        slot = static_cast<int>(tabelle.size() - 1);
    }
    // Empty names stay out of the map; HoleSoundIndex finds them by walking the table.
    if (!datei.empty())
        slotVon[datei] = slot;
    return slot;
}

// With the fixed table in place an empty name gives slot 39, the first gap. `typ` counts only for
// a file that is new.
int SoundUntermalung::HoleSoundIndex(const std::string& datei, SoundTyp typ)
{
    if (datei.empty())
    {
        // The empty name is the first slot without a file.
        for (size_t i = 0; i < tabelle.size(); ++i)
            if (tabelle[i].datei.empty())
                return static_cast<int>(i);
    }
    else if (const auto it = slotVon.find(datei); it != slotVon.end())
    {
        // What the game itself plays stays when the level that loaded it first ends.
        SoundEintrag& e = tabelle[size_t(it->second)];
        // The ledger is told while the entry still holds the level's number; clearing it first
        // would lose whose bytes they were.
        if (e.level)
        {
            LevelKontingent::DateiGeht(e.level, e.bytes);
            e.level = 0;
        }
        return it->second;
    }
    const int slot = NeuerSlot(datei, typ);
    LadeSample(slot);
    return slot;
}

// The checks run from cheap to costly: a file already in the table is answered without using up
// the frame's allowance, and its owner stays the same. Both refusals are negative, so IstSlot
// rejects them if they are passed on as slots.
int SoundUntermalung::HoleLevelSound(const std::string& name, SoundTyp typ, Welt* level)
{
    const std::optional<std::string> datei =
        DatenNamen::Pruefe(typ == Musik ? DatenOrdner::Musik : DatenOrdner::Sound, name, level);
    if (!datei)
        return Verweigert;
    if (const auto it = slotVon.find(*datei); it != slotVon.end())
        return it->second;
    if (!level)
        return HoleSoundIndex(*datei, typ);
    // Music too: opening its stream reads the file while the frame waits.
    if (!LevelKontingent::Einlass(*level, {LevelKontingent::Art::Datei}))
        return Wartet;
    int slot;
    {
        // Reading and decoding the file is the level's work: its frame pays for it, not the run that named it.
        const SkriptVerwaltung::FuerDasSpiel spiel;
        const SkriptVerwaltung::ZeitDesLevels zeit;
        slot = NeuerSlot(*datei, typ);
        LadeSample(slot);
    }
    // Taken only after NeuerSlot, which may have moved the table.
    SoundEintrag& e = tabelle[size_t(slot)];
    // Set even when loading failed: the slot then counts 0 bytes, and later requests find the name
    // without reading the file again.
    e.level = level->laufNummer;
    LevelKontingent::DateiKommt(*level, e.bytes);
    return slot;
}

// A slot number kept beyond this call may later stand for another file, because NeuerSlot reuses
// the freed ones.
void SoundUntermalung::GibLevelFrei(uint64_t laufNummer)
{
    // 0 marks the game's own slots; without this return they would all match below and be freed.
    if (!laufNummer)
        return;
    if (wartendeMusik && wartendeMusik->level == laufNummer)
        wartendeMusik.reset();
    for (size_t i = 0; i < tabelle.size(); ++i)
    {
        SoundEintrag& e = tabelle[i];
        if (e.level != laufNummer)
            continue;
        // A music plays on into what follows the level (a page, the next level), which may ask for it again.
        if (int(i) == musikSlot || (int(i) == ausblendSlot && ausblendMusik.IstAktiv()))
        {
            e.level = 0;
            continue;
        }
        // The index is used here and the name in the next step, so both must happen before the
        // entry is reset.
        if (e.sample)
            gAudio.VernichteSample(e.sampleIndex);
        slotVon.erase(e.datei);
        e = SoundEintrag();
        freieSlots.push_back(static_cast<int>(i));
    }
}

void SoundUntermalung::LadeSample(int slot)
{
    if (!IstSlot(slot) || tabelle[slot].datei.empty())
    {
        gKonsole.Print("?Spiel::SoundUntermalung::LadeSample(): Sound effect %d is not defined.", slot);
        return;
    }
    SoundEintrag& e = tabelle[slot];
    // Already loaded. A failed load leaves -1, so another call tries again.
    if (e.sampleIndex != -1)
        return;
    if (FehlNamen::gMelder && !std::filesystem::exists(gSystem.anwendungsOrdner / "Sound" / e.datei))
        FehlNamen::Melde(FehlNamen::Art::Sound, e.datei);
    const bool musik = e.typ == Musik;
    e.sampleIndex = gAudio.ErzeugeSample(gSystem.anwendungsOrdner / "Sound" / e.datei, musik, musik);
    if (e.sampleIndex == -1)
    {
        gKonsole.Print("?Spiel::SoundUntermalung::LadeSample(): Unable to load sound effect \"%s\".", e.datei.c_str());
        // The failure has just been printed, so SpieleAb stays quiet about this slot.
        e.gemeldet = true;
        return;
    }
    e.sample = gAudio.GetSample(e.sampleIndex);
    e.bytes = e.sample ? e.sample->GetBytes() : 0;
    if (e.sample && (e.typ == Hintergrund || musik))
        e.sample->SetWiederholen(true);
}

void SoundUntermalung::LadeAlleSamples()
{
    // The fixed table leaves some slots empty on purpose; only asking for one of them by number is worth a line.
    for (size_t i = 0; i < tabelle.size(); ++i)
        if (!tabelle[i].datei.empty())
            LadeSample(static_cast<int>(i));
}

bool SoundUntermalung::ErstelleKanaele()
{
    bool alle = true;
    for (Kanal& k : kanaele)
    {
        k.kanal = gAudio.IstInitialisiert() ? gAudio.ErzeugeKanal() : nullptr;
        // The channel is created before this test, so one failure does not keep the remaining
        // kinds from getting theirs.
        alle = alle && k.kanal;
    }
    AktualisiereLautstaerken();
    // Needed when there is no profile manager now: the assignment below is then skipped and an
    // earlier connection would remain.
    profilVerbindung.disconnect();
    if (gProfilVerwaltung)
        profilVerbindung = gProfilVerwaltung->geaendert.connect([this] { AktualisiereLautstaerken(); });
    return alle;
}

void SoundUntermalung::AktualisiereLautstaerken()
{
    for (int typ = 0; typ < AnzahlTypen; ++typ)
    {
        const float v = GetKonfigFloat(Optionen[typ]);
        kanaele[typ].lautstaerke = v;
        // A profile without the key gets the default, so the options menu shows what is heard.
        SetKonfigFloat(Optionen[typ], v);
        // A value outside 0..1 is remembered but not passed on: with 1.5 the channel keeps its
        // previous volume.
        if (kanaele[typ].kanal && v >= 0.0f && v <= 1.0f)
            kanaele[typ].kanal->SetLautstaerke(v);
    }
}

void SoundUntermalung::SetLautstaerke(SoundTyp typ, float lautstaerke)
{
    if (typ < 0 || typ >= AnzahlTypen)
        return;
    kanaele[typ].lautstaerke = lautstaerke;
    if (kanaele[typ].kanal)
        kanaele[typ].kanal->SetLautstaerke(lautstaerke);
    // Without this the next profile change would bring the old volume back through
    // AktualisiereLautstaerken.
    SetKonfigFloat(Optionen[typ], lautstaerke);
}

float SoundUntermalung::GetLautstaerke(SoundTyp typ) const
{
    return typ >= 0 && typ < AnzahlTypen ? kanaele[typ].lautstaerke : 0.0f;
}

Quarn_AudioKanal* SoundUntermalung::GetKanal(SoundTyp typ) const
{
    return typ >= 0 && typ < AnzahlTypen ? kanaele[typ].kanal : nullptr;
}

// `musik` still refers to the same sound afterwards, so callers replace or clear it at once;
// otherwise the next call would restart the fade.
void SoundUntermalung::BlendeMusikAus()
{
    if (!musik.IstAktiv())
        return;
    if (ausblendMusik.IstAktiv())
        ausblendMusik.Stopp();
    ausblendMusik = musik;
    // GibLevelFrei needs this number to spare the sample that is still fading.
    ausblendSlot = musikSlot;
    // Only a music that really begins to fade restarts the fade: a second stop must not bring an
    // already fading music back to full volume.
    ausblendStart = Jetzt();
}

Quarn_AudioSound SoundUntermalung::SpieleAb(int slot, float lautstaerke, bool wiederholen)
{
    // The effects channel is tested on behalf of all four kinds.
    if (!kanaele[Krach].kanal)
        return {};
    if (!IstSlot(slot) || tabelle[slot].datei.empty())
    {
        gKonsole.Print("?Spiel::SoundUntermalung::SpieleAb(): Tried to play undefined sound effect %d.", slot);
        return {};
    }
    SoundEintrag& e = tabelle[slot];
    if (!e.sample || e.sampleIndex == -1)
    {
        if (!e.gemeldet)
            gKonsole.Print("?Spiel::SoundUntermalung::SpieleAb(): Sound effect %d is not loaded.", slot);
        e.gemeldet = true;
        return {};
    }
    const TZeit jetzt = Jetzt();
    // Two hits in the same step give one sound; the second caller gets an empty handle.
    if (jetzt == e.letztesAbspielen)
        return {};
    if (e.typ == Musik)
    {
        // Already on, even when its channel has ended, until StoppeMusik.
        if (slot == musikSlot)
            return {};
        // Must run before musikSlot changes, because it copies the old number for the fading
        // music.
        BlendeMusikAus();
        musikSlot = slot;
        musikName.clear();
        wartendeMusik.reset();
    }
    if (wiederholen)
        e.sample->SetWiederholen(true);
    Quarn_AudioSound sound;
    if (e.sample->IstGeladen())
        sound = e.sample->SpieleAb(kanaele[e.typ].kanal, lautstaerke);
    // May be empty when the sample was not ready; musikSlot is set all the same, so the slot
    // counts as the current music.
    if (e.typ == Musik)
        musik = sound;
    e.letztesAbspielen = jetzt;
    return sound;
}

Quarn_AudioSound SoundUntermalung::SpieleSound(const std::string& datei, SoundTyp typ, float lautstaerke,
                                               bool wiederholen)
{
    return SpieleAb(HoleSoundIndex(datei, typ), lautstaerke, wiederholen);
}

// "zombiehit1.ogg" with 4 gives zombiehit1 to zombiehit4. A count of 12 is cut to 9, so the
// highest digit is '1' + 8 = '9'. A name without a '1' comes back unchanged.
std::string SoundUntermalung::Variante(const std::string& datei, unsigned anzahl)
{
    if (anzahl < 2)
        return datei;
    std::string name = datei;
    const size_t stelle = name.find('1');
    // Past nine the digit would run into ':' and beyond, and every draw would add a slot for a file no one has.
    if (stelle != std::string::npos)
        name[stelle] = static_cast<char>(name[stelle] + Zufall() % std::min(anzahl, 9u));
    return name;
}

Quarn_AudioSound SoundUntermalung::SpieleSoundVariante(const std::string& datei, unsigned anzahl, float lautstaerke,
                                                       bool wiederholen)
{
    return SpieleSound(Variante(datei, anzahl), Krach, lautstaerke, wiederholen);
}

void SoundUntermalung::StoppeMusik()
{
    BlendeMusikAus();
    musik = {};
    // Allows the same music to be started again, which SpieleAb refuses while the slot is current.
    musikSlot = -1;
    musikName.clear();
    wartendeMusik.reset();
}

void SoundUntermalung::Arbeiten()
{
    // Comes before the early return, since music can be waiting while nothing fades.
    FrageMusikNach();
    if (!ausblendMusik.IstAktiv())
        return;
    // Seconds since the fade began: 0.25 gives volume 0.75, and past 1 the sound is stopped.
    const double t = static_cast<double>((Jetzt() - ausblendStart).ticks) * gZeitFrequenzRezD;
    if (t <= 1.0)
        ausblendMusik.SetLautstaerke(static_cast<float>(std::max(0.0, 1.0 - t)));
    else
        ausblendMusik.Stopp();
}

// Sounds stop first, then samples are released, and the table goes last because it holds the
// sample indices.
void SoundUntermalung::Schluss()
{
    for (Kanal& k : kanaele)
        if (k.kanal)
            k.kanal->StoppeAlles();
    if (musik.IstAktiv())
        musik.Stopp();
    if (ausblendMusik.IstAktiv())
        ausblendMusik.Stopp();
    musik = {};
    ausblendMusik = {};
    // The slot numbers go with the table.
    musikSlot = -1;
    // Music still waiting is dropped too, so a later Arbeiten does not ask for it.
    musikName.clear();
    wartendeMusik.reset();
    ausblendSlot = -1;
    for (SoundEintrag& e : tabelle)
        if (e.sample)
            gAudio.VernichteSample(e.sampleIndex);
    tabelle.clear();
    slotVon.clear();
    freieSlots.clear();
}
}
