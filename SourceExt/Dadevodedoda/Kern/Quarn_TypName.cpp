// Quarn_TypName.cpp -- demangling through the C++ runtime.
#include "Kern/Quarn_TypName.h"

#include <cstdlib>
#include <cxxabi.h>

// Turns a mangled type name into a readable one; null gives an empty string.
std::string Quarn_TypName(const char* rohName)
{
    if (!rohName)
        return {};
    int status = 0;
    char* klar = abi::__cxa_demangle(rohName, nullptr, nullptr, &status);
    std::string ergebnis = (status == 0 && klar) ? klar : rohName;
    // The runtime allocates the name with malloc and leaves it to the caller; free accepts null
    // after a failed call.
    std::free(klar);
    return ergebnis;
}
