// SpielstandDatei.h -- the save-game file: the "KSPT" container around a packed save-game buffer.
#pragma once

#include <cstdint>
#include <string>

#include "Speicher/SegmentKennung.h"

class TSpeicher;

namespace Logik
{
// The container: "KSPT", the version as 32-bit big-endian, then the zlib stream of the save-game buffer. A
// file without the tag is a save game stored unpacked.
inline constexpr uint32_t SpielstandMarke = SegmentKennung("KSPT");
inline constexpr uint32_t SpielstandVersion = 256;

// Frames the buffer's content as a container in `datei` (replacing its content). False when packing
// failed; the packer has logged why, and nothing must be written then.
bool PackeSpielstand(TSpeicher& inhalt, TSpeicher& datei);

// Turns a whole file (content 0 to size) into the save-game buffer in `ziel`, read position 0. An
// unpacked file is moved into `ziel` as it is. Throws Quarn_Ausnahme "Unable to read savegame." for a file
// too short for its header, "Invalid compressed savegame" for a version above SpielstandVersion or a
// stream that does not unpack.
void EntpackeSpielstand(TSpeicher& datei, TSpeicher& ziel, const std::string& dateiName);

// The background task of a save: packs and writes the file to remote storage; logs a failure. `pfad` is
// the profile's path, carried along and unused.
void SchreibeSpielstandDatei(TSpeicher inhalt, std::string pfad, std::string dateiName);
}
