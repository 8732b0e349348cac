// Katalog.cpp -- fuzz target: message catalogue loading and lookups on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <unistd.h>

#include "FuzzOrdner.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Sprache/Katalog.h"

// Writes the input to a scratch file, loads it as a message catalogue, looks up a few ids and
// evaluates the plural rule if there is one.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    // One path for the whole process; each run truncates and rewrites the file.
    static const std::string pfad = (FuzzOrdner() / "katalog.mo").string();
    {
        // The block closes the stream, so all bytes are in the file before the catalogue opens it.
        std::ofstream f(pfad, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(daten), static_cast<std::streamsize>(groesse));
    }
    try
    {
        gnu_gettext::Katalog katalog(pfad);
        for (const char* id : {"TXT_HALLO", "TXT_WELT", "", "x"})
        {
            // A refused id must not skip the remaining ids or the plural rule.
            try
            {
                katalog.Finde(nullptr, id);
            }
            catch (const Quarn_Ausnahme&)
            {
            }
        }
        if (katalog.GetPlural())
            for (int n : {0, 1, 2, 5, 11, 21, -1, 2147483647})
                (*katalog.GetPlural())(n);
    }
    catch (const Quarn_Ausnahme&)
    {
    }
    return 0;
}
