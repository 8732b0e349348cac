// PlattformDatei.h -- files that survive a crash or power loss mid-write: every writer of the game uses these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace PlattformDatei
{
// Writes the bytes to the temporary file (created or emptied, never through a link), optionally sets its
// modification time (nanoseconds since 1970) and syncs it. On failure the temporary is removed and fehler
// says why.
bool SchreibeTemporaer(const std::filesystem::path& temp, const void* daten, size_t groesse,
                       std::optional<int64_t> zeit = std::nullopt, std::string* fehler = nullptr);

// Renames the synced temporary over the target and syncs the folder, so the change outlives a power loss.
// On failure the temporary is removed, the target is untouched and fehler says why.
bool Ersetze(const std::filesystem::path& temp, const std::filesystem::path& ziel, std::string* fehler = nullptr);

// Both steps through "<ziel>.tmp".
bool SchreibeSicher(const std::filesystem::path& ziel, const void* daten, size_t groesse,
                    std::string* fehler = nullptr);

// Removes the temporaries a crashed write left in the folder (names ending in ".tmp"); the number removed.
int EntferneReste(const std::filesystem::path& ordner);
} // namespace PlattformDatei
