// Profil.h -- one player's profile: the property tree kept in remote storage, and the save-game storage.
#pragma once

#include <cstdint>
#include <future>
#include <string>
#include <string_view>
#include <vector>

#include "Profil/SpielstandEintrag.h"
#include "Speicher/Quarn_Rettungskopie.h"
#include "Speicher/TEigenschaften.h"
#include "Speicher/TSpeicher.h"

namespace Logik
{
// Everything the game remembers about the player between runs lives in one tree, saved as "profil.pff" in
// the binary property-tree form. Values are addressed by dotted paths; numbers are floats unless a user
// stores another type. The tree is written only by Speichere; callers save after changes that must last.
//
// Save games are files "<name>.save" in the same storage. Writes run in the background, at most one at a
// time: a new write, every other save-game operation and the destructor wait for the one in flight.
//
// Without remote storage (the services' no-service mode) nothing is read or written.
class Profil
{
public:
    static constexpr const char* DateiName = "profil.pff";
    // Where unreadable bytes of the profile file are kept before it is first overwritten.
    static constexpr const char* RettungsName = "profil.pff.bak";

    // Reads the profile file (by default "profil.pff"; further profiles of the same user have files of their
    // own). Unreadable or short contents are logged; the values read so far stay, and the file's bytes are
    // kept for the rescue copy.
    Profil(std::string name, std::string pfad, std::string datei = DateiName);
    // Waits for a save-game write in flight.
    ~Profil();
    Profil(const Profil&) = delete;
    Profil& operator=(const Profil&) = delete;

    const std::string& GetName() const { return name; }
    const std::string& GetPfad() const { return pfad; }
    const std::string& GetDatei() const { return datei; }
    TEigenschaften& GetWerte() { return werte; }
    const TEigenschaften& GetWerte() const { return werte; }

    // Reads a profile file's whole content into the tree, merging. Malformed data is logged; the values read
    // so far stay and the bytes are kept for the rescue copy, which the next Speichere writes first.
    void LiesDatei(TSpeicher& daten);
    bool HatRettung() const { return rettung.Offen(); }

    // Writes the whole tree into the profile's file when its reader takes it back whole; otherwise, and when the
    // write fails, the old file stays and a line says why.
    void Speichere();

    // The value at the path, or the default when the path is missing. A float node and an unsigned node
    // are converted into each other (a float to unsigned by truncation, negative to 0, above the range to
    // the largest value); a node of any other type, without value, or a NaN yields the default.
    float GetFloat(std::string_view pfad, float standard) const;
    unsigned int GetUInt(std::string_view pfad, unsigned int standard) const;
    static float LiesFloat(const TEigenschaften& baum, std::string_view pfad, float standard);
    static unsigned int LiesUInt(const TEigenschaften& baum, std::string_view pfad, unsigned int standard);

    // The free values of level scripts (SetProfilFloat) live below "skript.<level>": each level's part apart from
    // the game's values and from the other levels'. A level is bounded so that it can neither bloat the profile,
    // which every start reads and writes whole, nor nest it deeper than its reader takes; the bounds are far beyond
    // what a level's flags and counters need. All parts together are bounded by their bytes, not by how many levels
    // have one: a long campaign of levels that each keep a flag is never stopped by the number of its levels.
    static constexpr const char* SkriptWurzel = "skript";
    // When each level's part was last written, as a number that grows (the node's own value is the last one given):
    // where the parts pass their bound, those of the levels written longest ago go first.
    static constexpr const char* SkriptReihe = "skriptreihe";
    // Bytes of a key, and its pieces between dots.
    static constexpr size_t MaxSkriptSchluessel = 64;
    static constexpr size_t MaxSkriptTeile = 8;
    // What one level's part holds: its nodes (each piece of a key is one) and the bytes of its binary form.
    static constexpr size_t MaxSkriptKnotenJeLevel = 128;
    static constexpr uint64_t MaxSkriptBytesJeLevel = 8 * 1024;
    // What the reader takes of all levels' parts together, with the order they were written in: the bytes of their
    // binary form. The parts of levels left longest ago make room for a new value, each with a line; a part is never
    // dropped for its own level's value.
    static constexpr uint64_t MaxSkriptBytes = 512 * 1024;
    // The bytes all levels' parts and their order hold now.
    uint64_t SkriptBytes() const;
    // The level's part as one piece of a path: its name without "TXT_", lower case, every character other than a
    // letter, digit, '_' or '-' made '_', at most 48 bytes; "_" for a level without name.
    static std::string SkriptTeil(std::string_view levelName);
    // Where a key of the level's scripts is kept.
    static std::string SkriptPfad(std::string_view levelName, std::string_view schluessel);
    // Stores the float under the key in the level's part, the parts of other levels left longest ago dropped where
    // the parts together would pass MaxSkriptBytes. Empty when stored; otherwise the bound it would cross, and
    // nothing changed.
    std::string SetzeSkriptWert(std::string_view levelName, std::string_view schluessel, float wert);
    // Achievements a script grants (GibErrungenschaft) are kept as "achie." + id, the game's own among them: an id
    // takes the bounds of a key, and new ids stop once the profile holds this many. Empty when the id may be kept,
    // otherwise the bound it would cross.
    static constexpr size_t MaxErrungenschaften = 128;
    std::string PruefeSkriptErrungenschaft(std::string_view id) const;
    // The level's own value; where it has none, the value at the key itself, where levels kept theirs before they
    // had parts of their own (a missing one reads 0).
    float LiesSkriptWert(std::string_view levelName, std::string_view schluessel) const;

    // Save games. The buffer is taken over; the write happens in the background.
    void SpeichereSpielstand(const std::string& spielstandName, TSpeicher daten);
    void SpeichereAutoSpielstand(TSpeicher daten);
    void SpeichereSchnellSpielstand(TSpeicher daten);
    // Slot 0..4 for "_autosave" or "_quicksave": the first free one, else the oldest (IstNeuer; the lower on a
    // tie).
    unsigned int WaehleSpielstandPlatz(const std::string& praefix);
    // Fills the buffer with the save game's unpacked content at read position 0; throws Quarn_Ausnahme
    // "Unable to read savegame." (missing, empty, short or truncated file) or "Invalid compressed savegame".
    // Without remote storage the buffer is left as it is, at read position 0.
    void LadeSpielstand(const std::string& spielstandName, TSpeicher& daten);
    void LoescheSpielstand(const std::string& spielstandName);
    // Every save game in storage order, with its write number; SortiereNeuesteZuerst gives the order to show.
    std::vector<SpielstandEintrag> ListeSpielstaende();

    // Blocks until the save-game write in flight, if any, has finished.
    void WarteAufSchreiben();

    // The file name a named save game is written under.
    static std::string SpielstandDateiName(const std::string& spielstandName);

private:
    // Drops the parts of the levels written longest ago, but not the part `bleibt`, each with a line, until all
    // parts keep within MaxSkriptBytes; false when they still do not.
    bool HalteSkriptGrenze(std::string_view bleibt);
    // The level's part was written now; true when its place in the order is new and adds bytes.
    bool MerkeSkriptTeil(const std::string& teil);
    // Takes the next write number: one above the highest of the save games there.
    void StarteSchreiben(std::string dateiName, TSpeicher daten);

    std::string name;
    std::string pfad;
    std::string datei;
    TEigenschaften werte;
    std::future<void> offenesSchreiben;
    // The bytes of a profile file that could not be read, until they are saved as the rescue copy.
    Quarn_Rettungskopie rettung;
};
}
