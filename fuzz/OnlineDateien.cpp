// OnlineDateien.cpp -- fuzzes the readers of the online services' own files: achievements and high-score boards.
// The first byte chooses the reader; what a reader accepts must write and read back to the same bytes.
#include <cstdint>
#include <set>
#include <string>

#include "FuzzEingabe.h"
#include "Kern/Quarn_Ausnahme.h"
#include "OnlineBestenlisten.h"
#include "OnlineStatistik.h"
#include "Speicher/TSpeicher.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    if (groesse < 1)
        return 0;
    TSpeicher s;
    if (!LadeFuzzEingabe(s, daten + 1, groesse - 1, 1u << 20))
        return 0;
    try
    {
        TSpeicher eins;
        if (daten[0] & 1)
        {
            std::string name;
            const auto zeilen = OnlineBestenlisten::Lies(s, name);
            for (size_t i = 1; i < zeilen.size(); ++i)
                if (zeilen[i - 1].punkte < zeilen[i].punkte)
                    __builtin_trap();
            OnlineBestenlisten::Schreibe(name, zeilen, eins);
            eins.Zurueckspulen();
            std::string name2;
            const auto zurueck = OnlineBestenlisten::Lies(eins, name2);
            if (name2 != name || zurueck.size() != zeilen.size())
                __builtin_trap();
        }
        else
        {
            const std::set<std::string> ids = OnlineStatistik::Lies(s);
            OnlineStatistik::Schreibe(ids, eins);
            eins.Zurueckspulen();
            if (OnlineStatistik::Lies(eins) != ids)
                __builtin_trap();
        }
    }
    catch (const Quarn_Ausnahme&)
    {
    }
    return 0;
}
