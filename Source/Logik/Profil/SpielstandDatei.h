// SpielstandDatei.h -- the save-game file: the "KSPT" container around a packed save-game buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "Speicher/SegmentKennung.h"

class TSpeicher;

namespace Logik
{
// The container: "KSPT", the version as 32-bit big-endian, from version 257 the save's write number as 64-bit
// big-endian, from version 258 the CRC-32 of the 16 bytes before it, then the zlib stream of the save-game
// buffer. A file without the tag is a save game stored unpacked. The write number orders the saves of a
// profile: file times lose their fraction of a second on some file systems and change when a folder is copied
// or restored. Being outside the stream's own check, the number carries one of its own: a flipped bit must not
// make an old save the newest for good.
inline constexpr uint32_t SpielstandMarke = SegmentKennung("KSPT");
inline constexpr uint32_t SpielstandVersion = 258;
// What a reader of the head needs from the start of a file: the longest head and the two bytes that open the
// zlib stream behind it.
inline constexpr size_t SpielstandKopfGroesse = 22;
// Version 257 wrote its number unguarded. Its files come from before the check, when no profile had written
// anywhere near this many saves: a number above it is a damaged one.
inline constexpr uint64_t SpielstandNummerUngeprueftMax = uint64_t(1) << 24;

// Frames the buffer's content as a container with the write number in `datei` (replacing its content). False
// when packing failed; the packer has logged why, and nothing must be written then.
bool PackeSpielstand(TSpeicher& inhalt, TSpeicher& datei, uint64_t nummer);

// The write number in the first bytes of a save file; 0 for a file from before the numbers (an older container
// or an unpacked save). Empty for a damaged head, which EntpackeSpielstand refuses as well: a file too short for
// its head, a version the reader refuses, a number that fails its check, or a head not followed by a zlib stream.
std::optional<uint64_t> SpielstandNummer(const uint8_t* kopf, size_t groesse);

// Turns a whole file (content 0 to size) into the save-game buffer in `ziel`, read position 0. An
// unpacked file is moved into `ziel` as it is. Throws Quarn_Ausnahme "Unable to read savegame." for a file
// too short for its header, "Invalid compressed savegame" for any other damaged head (SpielstandNummer) or a
// stream that does not unpack.
void EntpackeSpielstand(TSpeicher& datei, TSpeicher& ziel, const std::string& dateiName);

// Whether EntpackeSpielstand takes back a save-game buffer of that many bytes (it unpacks at most ZLib_MaxEntpackt):
// asked by the game before a save is confirmed and handed on, and again by the writer.
bool SpielstandLesbar(uint64_t groesse);

// The background task of a save: packs and writes the file with its write number to remote storage; logs a
// failure. A content SpielstandLesbar refuses is refused with its line and nothing is written. `pfad` is the
// profile's path, carried along and unused.
void SchreibeSpielstandDatei(TSpeicher inhalt, std::string pfad, std::string dateiName, uint64_t nummer);
}
