// Quarn_StackWalker.cpp -- stack lines into the log.
#include "Quarn_StackWalker.h"

#include "AbsturzFilter.h"

void Quarn_StackWalker::Ausgabe(const char* text)
{
    SchreibeAbsturzZeile(text);
}
