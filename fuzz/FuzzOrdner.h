// FuzzOrdner.h -- the one scratch folder of a fuzz process, under $TMPDIR, removed when the process ends.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

inline const std::filesystem::path& FuzzOrdner()
{
    // Never destroyed: the removal at exit runs after the statics are gone.
    static const std::filesystem::path* ordner = [] {
        auto* pfad = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                               ("tellwick-fuzz-" + std::to_string(::getpid())));
        std::filesystem::create_directories(*pfad);
        std::atexit([] {
            std::error_code fehler;
            std::filesystem::remove_all(FuzzOrdner(), fehler);
        });
        return pfad;
    }();
    return *ordner;
}

// The input as a file of that name in the scratch folder, for targets that read through the game's file path.
inline std::filesystem::path SchreibeFuzzDatei(const char* name, const uint8_t* daten, size_t groesse)
{
    const std::filesystem::path pfad = FuzzOrdner() / name;
    std::FILE* f = std::fopen(pfad.c_str(), "wb");
    if (!f)
        __builtin_trap();
    const bool ganz = std::fwrite(daten, 1, groesse, f) == groesse;
    if (std::fclose(f) != 0 || !ganz)
        __builtin_trap();
    return pfad;
}
