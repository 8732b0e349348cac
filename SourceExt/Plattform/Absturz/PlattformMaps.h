// PlattformMaps.h -- reading /proc/self/maps line by line without allocation, for the crash handler.
#pragma once

#include <cstdint>

struct PlattformZuordnung
{
    uint64_t start = 0;
    uint64_t ende = 0;
    uint64_t versatz = 0;
    bool lesbar = false;
    bool ausfuehrbar = false;
    const char* pfad = ""; // valid during the callback only
};

// Calls the callback for every mapping of the process, in address order, until it returns false.
// Returns false when the maps could not be read.
using ZuordnungsRueckruf = bool (*)(void* nutzer, const PlattformZuordnung& zuordnung);
bool LiesZuordnungen(ZuordnungsRueckruf rueckruf, void* nutzer);

// Copies a text into a fixed buffer, always terminated.
void KopiereText(char* ziel, unsigned groesse, const char* quelle);
bool TexteGleich(const char* a, const char* b);
