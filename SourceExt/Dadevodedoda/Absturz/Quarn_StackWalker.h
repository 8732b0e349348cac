// Quarn_StackWalker.h -- the stack walker that writes its lines into the log.
#pragma once

#include "Absturz/StackWalker.h"

class Quarn_StackWalker : public StackWalker
{
protected:
    // One log line, written literally ("%" in a symbol is no format directive).
    void Ausgabe(const char* text) override;
};
