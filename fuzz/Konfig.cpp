// Konfig.cpp -- fuzz target: "spiel.cfg" read from arbitrary bytes.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "FuzzOrdner.h"
#include "Konsole/Quarn_Konsole.h"

// Writes the input over spiel.cfg in the scratch folder, closes it so the bytes are flushed, then
// loads it into the gKonsole that all runs share.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    const std::filesystem::path& ordner = FuzzOrdner();
    std::FILE* f = std::fopen((ordner / "spiel.cfg").c_str(), "wb");
    std::fwrite(daten, 1, groesse, f);
    std::fclose(f);
    gKonsole.LadeKonfig(ordner, "spiel.cfg");
    return 0;
}
