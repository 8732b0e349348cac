// SoundUntermalung.h -- the game's sound table and player: slots, four kinds with profile volumes, one music.
#pragma once

#include <boost/signals2/connection.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Kern/TZeit.h"
#include "Klang/Quarn_AudioSound.h"
#include "Speicher/SegmentKennung.h"

class Quarn_AudioKanal;
class Quarn_AudioSample;
class TSpeicher;

namespace Logik
{
class Welt;

// Every sound of the game goes through the one global object below. A slot's index is its identity:
// callers of the fixed sounds keep the number, everything else gets a slot by file name on first use, found by
// its name without a walk through the table. The names a level gives (its scripts, its sound components, its films,
// its save games) come in through the door of names (HoleLevelSound), so one file is one slot however the level spells
// it; the slots a level brought in are its own, counted in its ledger and freed for later names when it ends.
// Works against the global audio output `gAudio`; without audio output nothing sounds and nothing fails.
// Main thread only.
class SoundUntermalung
{
public:
    enum SoundTyp : int
    {
        Krach = 0,       // effects
        Hintergrund = 1, // ambience, looped
        Musik = 2,       // one at a time, streamed, looped
        Sprache = 3,     // speech
    };
    static constexpr int AnzahlTypen = 4;
    // 'SOUN': the playing music inside a save game.
    static constexpr uint32_t Kennung = SegmentKennung("SOUN");
    static constexpr uint32_t Version = 256;

    struct SoundEintrag
    {
        std::string datei;
        int sampleIndex = -1;
        Quarn_AudioSample* sample = nullptr;
        SoundTyp typ = Krach;
        TZeit letztesAbspielen;
        // The slot's missing sample has been reported (its file named when the load failed): a sound played
        // every frame must not repeat it.
        bool gemeldet = false;
        // The level (its world's run number) that brought the slot in and keeps it, 0 for the game's own; and what
        // its sample holds in memory.
        uint64_t level = 0;
        uint64_t bytes = 0;
    };
    // What HoleLevelSound answers instead of a slot.
    static constexpr int Verweigert = -1;
    static constexpr int Wartet = -2;

    // The table with its fixed slots; touches no audio.
    SoundUntermalung();
    SoundUntermalung(const SoundUntermalung&) = delete;
    SoundUntermalung& operator=(const SoundUntermalung&) = delete;

    // The slot of that file, for the game's own use; a new one is added and loaded. An existing slot keeps its kind,
    // and one a level brought in becomes the game's.
    int HoleSoundIndex(const std::string& datei, SoundTyp typ);
    // The slot of a file a level names (`level` its world; null for no level's, whose slot is the game's), by the
    // door's name for it (DatenNamen::Pruefe; Verweigert when the door refused it, which said so once). A file new to
    // the table is loaded when the level's ledger allows one more this frame (LevelKontingent::Art::Datei; Wartet for
    // a later frame otherwise), its time charged to the level's frame rather than to a script's run, and kept for the
    // level until it ends. Music is named by the door as music (a music file, DatenOrdner::Musik) and waits for its
    // frame like every file: opening its stream reads it.
    int HoleLevelSound(const std::string& name, SoundTyp typ, Welt* level);
    // A level's music by the name it gave (its scripts, its films and its saves name it): played when the door lets it
    // in; when it must wait for a later frame's file allowance, asked for again each frame (Arbeiten) until it plays,
    // the level ends, or other music is asked for or stopped. Refused, it is not played. `position` (ms) is where it
    // begins. Music a level plays keeps that name for the save.
    void SpieleLevelMusik(const std::string& name, Welt* level, bool wiederholen, std::optional<uint32_t> position = {});
    // Whether a level's music waits for a frame with room.
    bool MusikWartet() const { return wartendeMusik.has_value(); }
    // A level's world goes: the slots it brought in are freed for later names and their samples released (their
    // sounds stop), but for a music still playing or fading, which becomes the game's.
    void GibLevelFrei(uint64_t laufNummer);
    // One of `anzahl` numbered variants of the name (at most 9): the first '1' in it replaced by '1' .. '0' + anzahl.
    static std::string Variante(const std::string& datei, unsigned anzahl);
    void LadeSample(int slot);
    void LadeAlleSamples();

    // Creates the four channel groups, applies the profile's volumes and follows every profile change.
    // False when any group is missing (then nothing sounds).
    bool ErstelleKanaele();
    void AktualisiereLautstaerken();
    void SetLautstaerke(SoundTyp typ, float lautstaerke);
    float GetLautstaerke(SoundTyp typ) const;

    // An empty handle when nothing was started. A slot sounds at most once per step of the global clock.
    Quarn_AudioSound SpieleAb(int slot, float lautstaerke, bool wiederholen);
    Quarn_AudioSound SpieleSound(const std::string& datei, SoundTyp typ, float lautstaerke, bool wiederholen);
    // One of `anzahl` numbered variants (at most 9): the first '1' in the name is replaced by '1' .. '0' + anzahl.
    Quarn_AudioSound SpieleSoundVariante(const std::string& datei, unsigned anzahl, float lautstaerke,
                                         bool wiederholen);
    // The current music fades out over a second.
    void StoppeMusik();
    // Once per frame, beside the audio output's own Arbeiten: a level's waiting music asked for again, the fade of the
    // replaced music.
    void Arbeiten();

    // The 'SOUN' record. LadeZustand throws Quarn_Ausnahme (logged) on a malformed record, before
    // changing anything.
    void SpeichereZustand(TSpeicher& speicher);
    void LadeZustand(TSpeicher& speicher);

    // Stops every sound, releases every sample and empties the table.
    void Schluss();

    const std::vector<SoundEintrag>& GetTabelle() const { return tabelle; }
    Quarn_AudioKanal* GetKanal(SoundTyp typ) const;
    int GetMusikSlot() const { return musikSlot; }
    const Quarn_AudioSound& GetMusik() const { return musik; }
    const Quarn_AudioSound& GetAusblendMusik() const { return ausblendMusik; }

private:
    struct Kanal
    {
        Quarn_AudioKanal* kanal = nullptr;
        float lautstaerke = 1.0f;
    };

    bool IstSlot(int slot) const { return slot >= 0 && static_cast<size_t>(slot) < tabelle.size(); }
    // A slot for a file not in the table: one a level left, else a new one at the end.
    int NeuerSlot(const std::string& datei, SoundTyp typ);
    // The current music, still playing, becomes the fading one; an older fading music stops at once.
    void BlendeMusikAus();
    // The waiting music of the level that plays now asked for again; that of a level that went is forgotten.
    void FrageMusikNach();

    std::vector<SoundEintrag> tabelle;
    // The slot of each file name in the table, and the slots levels left for later names.
    std::unordered_map<std::string, int> slotVon;
    std::vector<int> freieSlots;
    Kanal kanaele[AnzahlTypen];
    Quarn_AudioSound musik;
    int musikSlot = -1;
    // The name a level played the music by (empty for the game's own): the save keeps the music by it.
    std::string musikName;
    struct WartendeMusik
    {
        std::string name;
        uint64_t level = 0;
        bool wiederholen = false;
        std::optional<uint32_t> position;
    };
    std::optional<WartendeMusik> wartendeMusik;
    Quarn_AudioSound ausblendMusik;
    int ausblendSlot = -1;
    TZeit ausblendStart;
    boost::signals2::scoped_connection profilVerbindung;
};

// Constructed by static initialisation; the logic layer's start-up creates its channels and loads it.
extern SoundUntermalung gSoundUntermalung;
}
