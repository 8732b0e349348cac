// ScreenshotName.h -- the first free screenshot file name of a folder.
#pragma once

#include <filesystem>
#include <optional>

namespace Spiel
{
// Tries "screenshot%04d.png" from the counter on, stepping the counter past every name that exists; the
// counter stays at the name returned. Nothing once it would pass 9999.
std::optional<std::filesystem::path> FindeScreenshotName(const std::filesystem::path& ordner, unsigned& zaehler);
}
