// CacheSiegel.h -- the check a binary cache record carries at its end: the size and CRC-32 of each atlas file
// written with it, the size and time of each picture the atlases were cut from, and a CRC-32 over the whole
// record, so a cache damaged on disk is told from one that is whole, and one whose pictures were edited since
// from one that still shows them.
#pragma once

#include <string>
#include <vector>

class TSpeicher;

namespace Logik
{
class CacheSiegel
{
public:
    // Appends the seal at the record's position: each file's size and CRC-32 as it lies on disk now, each source
    // picture's path, size and last-write time, then the CRC-32 of all the record's bytes before it. False when a
    // file or picture cannot be read.
    static bool Haenge(TSpeicher& satz, const std::vector<std::string>& dateien,
                       const std::vector<std::string>& quellen = {});
    // Checks a loaded record's seal, each file and each source picture named in it against the disk; throws
    // Quarn_Ausnahme naming the damaged, missing or changed file (the record itself as satzDatei). Afterwards
    // the record ends before its seal and is read from its start.
    static void Pruefe(TSpeicher& satz, const std::string& satzDatei, const std::vector<std::string>& dateien);
};
}
