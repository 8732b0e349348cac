// OnlineDatei.h -- the online services' own files in the per-user folder: read with a fallback, written safely.
#pragma once

#include <filesystem>
#include <functional>

class TSpeicher;

namespace OnlineDatei
{
// Reads the file and hands its bytes to the reader. A missing file is not an error: false, nothing else. A file
// the reader refuses (Quarn_Ausnahme) or that cannot be read is logged and moved aside as "<name>.bak", so the
// next write starts a fresh one and the bytes stay for a look; the result is false then too.
bool Lies(const std::filesystem::path& datei, const std::function<void(TSpeicher&)>& leser, const char* was);
// Replaces the file through a synced temporary; a failure is logged and leaves the old file.
bool Schreibe(const std::filesystem::path& datei, const TSpeicher& inhalt, const char* was);
}
