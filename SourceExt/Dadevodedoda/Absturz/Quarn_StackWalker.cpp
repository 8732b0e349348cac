// Quarn_StackWalker.cpp -- stack lines into the log.
#include "Absturz/Quarn_StackWalker.h"

#include "Absturz/AbsturzFilter.h"

void Quarn_StackWalker::Ausgabe(const char* text) { SchreibeAbsturzZeile(text); }
