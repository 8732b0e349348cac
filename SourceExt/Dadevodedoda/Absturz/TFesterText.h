// TFesterText.h -- text assembled in a fixed buffer without allocation or stdio, for the crash report.
#pragma once

#include <cstddef>
#include <cstdint>

class TFesterText
{
public:
    static constexpr size_t Kapazitaet = 4096;

    TFesterText& Text(const char* text)
    {
        while (text && *text && laenge + 1 < Kapazitaet)
            puffer[laenge++] = *text++;
        puffer[laenge] = 0;
        return *this;
    }
    TFesterText& Zeichen(char c, size_t anzahl = 1)
    {
        while (anzahl-- > 0 && laenge + 1 < Kapazitaet)
            puffer[laenge++] = c;
        puffer[laenge] = 0;
        return *this;
    }
    // Upper-case hexadecimal, at least that many digits.
    TFesterText& Hex(uint64_t wert, int stellen, bool gross = true)
    {
        char ziffern[16];
        int n = 0;
        do
        {
            const int z = int(wert & 15);
            ziffern[n++] = char(z < 10 ? '0' + z : (gross ? 'A' : 'a') + z - 10);
            wert >>= 4;
        } while (wert && n < 16);
        for (int i = n; i < stellen; ++i)
            Zeichen('0');
        while (n > 0)
            Zeichen(ziffern[--n]);
        return *this;
    }
    // Decimal, zero-padded to at least that many digits.
    TFesterText& Dezimal(int64_t wert, int stellen = 1)
    {
        uint64_t betrag = wert < 0 ? 0 - uint64_t(wert) : uint64_t(wert);
        if (wert < 0)
            Zeichen('-');
        char ziffern[20];
        int n = 0;
        do
        {
            ziffern[n++] = char('0' + betrag % 10);
            betrag /= 10;
        } while (betrag);
        for (int i = n; i < stellen; ++i)
            Zeichen('0');
        while (n > 0)
            Zeichen(ziffern[--n]);
        return *this;
    }
    // An address as the C library's %p prints it.
    TFesterText& Zeiger(uint64_t adresse) { return Text("0x").Hex(adresse, 1, false); }

    void Leere()
    {
        laenge = 0;
        puffer[0] = 0;
    }
    const char* CStr() const { return puffer; }
    size_t Laenge() const { return laenge; }

private:
    char puffer[Kapazitaet] = {};
    size_t laenge = 0;
};
