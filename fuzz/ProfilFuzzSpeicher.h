// ProfilFuzzSpeicher.h -- the local storage the profile targets keep their profiles in, and a whole file read back.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzOrdner.h"
#include "OnlineDienst.h"
#include "OnlineSpeicher.h"

// The storage syncs each write to disk, which on a disk took a run nearly all its time: in memory where the system
// has a folder for it, else in the scratch folder. One storage a process; `kennung` names its folder.
inline OnlineSpeicher& ProfilFuzzSpeicher(const char* kennung)
{
    static OnlineSpeicher* speicher = [kennung] {
        static const std::filesystem::path ordner =
            std::filesystem::is_directory("/dev/shm")
                ? std::filesystem::path(std::string("/dev/shm/tellwick-fuzz-") + kennung + "-" +
                                        std::to_string(::getpid()))
                : FuzzOrdner() / "benutzer";
        std::atexit([] {
            std::error_code fehler;
            std::filesystem::remove_all(ordner, fehler);
        });
        if (!OnlineDienst::Init(ordner) || !OnlineDienst::Speicher())
            __builtin_trap();
        return OnlineDienst::Speicher();
    }();
    return *speicher;
}

inline std::vector<uint8_t> LiesGanz(OnlineSpeicher& speicher, const std::string& name)
{
    std::vector<uint8_t> bytes(size_t(std::max(speicher.GetFileSize(name), 0)));
    if (!bytes.empty() && speicher.FileRead(name, bytes.data(), int32_t(bytes.size())) != int32_t(bytes.size()))
        __builtin_trap();
    return bytes;
}
