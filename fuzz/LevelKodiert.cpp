// LevelKodiert.cpp -- fuzzes loading files in the level mode (plain, or the encoded "c0DeTeX1" form).
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "FuzzOrdner.h"
#include "Speicher/TSpeicher.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    if (groesse > (256u << 10))
        return 0;
    static const std::filesystem::path pfad = FuzzOrdner() / "level.lvl";
    std::FILE* datei = std::fopen(pfad.c_str(), "wb");
    if (!datei)
        return 0;
    std::fwrite(daten, 1, groesse, datei);
    std::fclose(datei);
    TSpeicher s;
    const bool ok = s.LadeDatei(pfad, 2);
    if (ok)
    {
        // The content is followed by zeros that text readers rely on.
        for (uint32_t i = 0; i < 64; ++i)
            if (s.GetDaten()[s.GetGroesse() + i] != 0)
                __builtin_trap();
        const bool kodiert = groesse >= 8 && std::string(reinterpret_cast<const char*>(daten), 8) == "c0DeTeX1";
        if (kodiert ? (s.GetGroesse() % 4 != 0 || s.GetGroesse() > groesse) : s.GetGroesse() != groesse)
            __builtin_trap();
    }
    return 0;
}
