// CachePruefung.h -- whether a binary cache may stand in for its XML sources, and the way back to the XML.
#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>

namespace Logik
{
// The last-write time of a file; for a missing one the earliest time there is (file_clock's own epoch lies
// in the future, so a literal 0 would make a missing file the newest).
std::filesystem::file_time_type GetDateiZeit(const std::string& pfad);

// Whether the cache is to be read: it is not older than any of its sources (equal times count as fresh; a
// missing file counts as the earliest time), and neither the caller (erzwinge) nor `immer_neuladen` asks
// for the XML.
bool IstCacheAktuell(const std::string& cache, std::initializer_list<std::string> quellen, bool erzwinge);

// Runs lies. A Quarn_Ausnahme out of it is logged as
// "!<ursprung>: Zwischenspeicher unbrauchbar (<message>), lese \"<xml>\"." and answered with false, so the
// caller reads the XML instead: a cache written only in part must not stop every later start.
bool LadeAusCache(const char* ursprung, const char* xml, const std::function<void()>& lies);
}
