// DatenNamen.h -- the one door for every file a level or its scripts name: one name for one file, and nothing from
// outside the game's data folders.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Logik
{
class Welt;

// Where a level's files are read: the data folder (film pictures, masks, picture effects, tutorial pictures) and the
// sound folder beside it (sounds, speech). Music is read from the sound folder too, but only its music: a file at its
// top named "musik_<name>.ogg", as the level spells it (a link the folder holds by such a name is followed).
enum class DatenOrdner
{
    Daten,
    Sound,
    Musik,
};

// A level spells the files it names as it likes ("./x.ogg", ".//./x.ogg", "Sprache/../x.ogg"); behind this door the
// game's caches know each file by one name, its path below the folder in the filesystem's own normal form (".", ".."
// and the folder's symbolic links resolved by the filesystem, '/' between the parts), so a file is one entry however it
// is spelled. Refused, each with a line that names the level (its name and file) and the name: one longer than the
// system resolves, an absolute one, one whose parts lead out of the folder (a ".." past it, or one after a link that
// the system takes elsewhere), music that is no music file, and one that names no file there. A link the folder holds
// is the folder owner's, not the level's, and is followed wherever it points. A file refused is reported once per
// level, however often and however spelled it is asked for, and past MaxZeilenJeLevel lines a level's refusals are only
// counted. Every cache that loads what a level names comes through here with that level; what the door and the caches
// keep for a level goes when its world goes (LevelEndet). Main thread only.
namespace DatenNamen
{
// PATH_MAX: a longer path the system does not resolve.
constexpr size_t MaxNamensLaenge = 4096;
constexpr unsigned MaxZeilenJeLevel = 16;
// Refused names a level's door remembers, so that it says each once.
constexpr size_t MaxGemerkt = 1024;

// The name the caches know the file by, or nothing when it is refused; an empty name is no file and refused without a
// word. `level` is the level whose name it is; null for a name of no level's, which the game's own contexts give (a
// film with no level playing): each refusal of such a name is said.
std::optional<std::string> Pruefe(DatenOrdner ordner, const std::string& name, const Welt* level);
// Whether a name the caches know a file by (a sound folder's one) is music the door lets a level play.
bool IstMusik(const std::string& kanonisch);
// Whether a level's name for a file of the sound folder is music as Pruefe judges it: by the parts the name is spelled
// with, before the folder's links. What a level plays by such a name is its music, whatever file a link leads to.
bool IstMusikName(const std::string& name);
// The folder as the game reads from it now: the data directory, or "Sound" in the application folder.
std::filesystem::path Ordner(DatenOrdner ordner);
// A level's world goes: the sound table and the film pictures let go of what they hold for it, and the door forgets
// what it refused.
void LevelEndet(uint64_t laufNummer);
// What the door refused for a level (its world's run number, 0 for no level's) so far, and the lines it wrote for it.
unsigned Verweigert(uint64_t laufNummer);
unsigned Zeilen(uint64_t laufNummer);
}
}
