// Utf8.cpp -- the lenient UTF-8 decoder of the text writer and the encoder of typed characters.
#include "Kern/Utf8.h"

// Turns UTF-8 bytes into code points, one per call, and code points back into bytes. The decoder
// reads the sequence length from the lead byte and moves the caller's pointer on, so a loop runs
// until it gets 0.
uint32_t DekodiereUtf8(const char*& p)
{
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    const unsigned lead = b[0];
    if (lead == 0)
        return 0;
    int folge;
    uint32_t c;
    // A stray continuation byte (0x80 to 0xBF) lands here too and comes back as its own value.
    if (lead < 0xC0)
    {
        ++p;
        return lead;
    }
    if (lead < 0xE0)
    {
        folge = 1;
        c = lead & 0x1F;
    }
    else if (lead < 0xF0)
    {
        folge = 2;
        c = lead & 0x0F;
    }
    else
    {
        folge = 3;
        c = lead & 0x0F;
    }
    for (int i = 1; i <= folge; ++i)
    {
        if (b[i] == 0)
        {
            p += i;
            return 0;
        }
        // E2 82 AC: 0x2, then 0x82, then 0x20AC.
        c = (c << 6) | (b[i] & 0x3F);
    }
    p += folge + 1;
    return c;
}

std::string KodiereUtf8(uint32_t c)
{
    std::string s;
    if (c == 0)
        return s;
    if (c <= 0x7F)
        s += char(c);
    else if (c <= 0x7FF)
    {
        s += char(0xC0 | (c >> 6));
        s += char(0x80 | (c & 0x3F));
    }
    else if (c <= 0xFFFF)
    {
        s += char(0xE0 | (c >> 12));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    }
    else
    {
        s += char(0xF0 | ((c >> 18) & 0x07));
        s += char(0x80 | ((c >> 12) & 0x3F));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    }
    return s;
}
