// FuzzOrdner.h -- the one scratch folder of a fuzz process, under $TMPDIR, removed when the process ends.
#pragma once

#include <unistd.h>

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
