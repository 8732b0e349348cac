// ScreenshotName.cpp -- screenshot names are numbered; taken numbers are skipped, freed ones below the counter
// are not reused.
#include "ScreenshotName.h"

#include <cstdio>
#include <system_error>

namespace Spiel
{
std::optional<std::filesystem::path> FindeScreenshotName(const std::filesystem::path& ordner, unsigned& zaehler)
{
    for (; zaehler <= 9999; ++zaehler)
    {
        char name[32];
        std::snprintf(name, sizeof name, "screenshot%04u.png", zaehler);
        std::filesystem::path pfad = ordner / name;
        std::error_code fehler;
        if (!std::filesystem::exists(pfad, fehler))
            return pfad;
    }
    return std::nullopt;
}
}
