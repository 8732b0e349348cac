// LevelDateien.h -- the level files of the data directory whose names begin with a prefix.
#pragma once

#include <string>
#include <vector>

namespace Spiel
{
// File names (with ".lvl") of the regular files directly in the data directory that begin with the
// prefix (case-sensitive), without autosaves ("_Autosave") and backups ("_backup"), in the directory's
// own order. A directory that cannot be opened throws std::filesystem::filesystem_error
// ("directory_iterator::directory_iterator").
std::vector<std::string> SucheLevelDateien(const std::string& praefix);
}
