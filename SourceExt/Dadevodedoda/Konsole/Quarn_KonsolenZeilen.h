// Quarn_KonsolenZeilen.h -- the on-screen console's store of log lines and the line it shows lowest.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

class Quarn_KonsolenZeilen
{
public:
    static constexpr size_t MaxZeilen = 500;
    static constexpr size_t Kuerzung = 100;
    // Paging up stops here, so a screenful of history always stays above the view.
    static constexpr uint32_t MinSichtZeile = 10;
    // Bytes of a line kept: far more than a screen's width shows, and few enough that drawing a panel full of the
    // longest lines costs nothing the player notices, however long the lines that were written.
    static constexpr size_t MaxZeilenLaenge = 1024;

    // Stores a line as received, cut after MaxZeilenLaenge bytes (on a character boundary) with " [... N Bytes]"
    // for what was cut. A view on the newest line follows it; a scrolled view stays put.
    void NeueZeile(const char* text, unsigned laenge);
    void SeiteHoch();
    void SeiteRunter();
    void ZumNeuesten();

    std::deque<std::string> zeilen; // oldest first
    uint32_t sichtZeile = 0;        // below zeilen.size() whenever there are lines
};
