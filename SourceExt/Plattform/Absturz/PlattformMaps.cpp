// PlattformMaps.cpp -- the process's memory maps, parsed from /proc/self/maps with read(2) only.
#include "PlattformMaps.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace
{
// Consumes lowercase hex digits and leaves the pointer on the first other character, which the
// caller then checks: "7f00-" gives 0x7f00 with p on the '-'. Without a digit it returns 0 and p
// does not move.
uint64_t LiesHex(const char*& p)
{
    uint64_t wert = 0;
    for (;; ++p)
    {
        const char c = *p;
        if (c >= '0' && c <= '9')
            wert = wert * 16 + uint64_t(c - '0');
        else if (c >= 'a' && c <= 'f')
            wert = wert * 16 + uint64_t(c - 'a' + 10);
        else
            return wert;
    }
}

void UeberspringeFeld(const char*& p)
{
    // Both loops stop at the terminator, so a line that ends early yields empty fields rather than
    // a read past its end.
    while (*p && *p != ' ')
        ++p;
    while (*p == ' ')
        ++p;
}

// "start-end perms offset dev inode   path"
bool ParseZeile(const char* zeile, PlattformZuordnung& z)
{
    const char* p = zeile;
    z.start = LiesHex(p);
    if (*p++ != '-')
        return false;
    z.ende = LiesHex(p);
    if (*p++ != ' ')
        return false;
    z.lesbar = p[0] == 'r';
    // The first two characters are tested before the third is read, because a cut line may end
    // inside the permissions.
    z.ausfuehrbar = p[0] && p[1] && p[2] == 'x';
    UeberspringeFeld(p);
    z.versatz = LiesHex(p);
    while (*p == ' ')
        ++p;
    UeberspringeFeld(p); // device
    UeberspringeFeld(p); // inode
    // The path points into the caller's line buffer and is empty for an anonymous mapping.
    z.pfad = p;
    return true;
}
} // namespace

bool LiesZuordnungen(ZuordnungsRueckruf rueckruf, void* nutzer)
{
    int datei;
    do
        datei = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    while (datei < 0 && errno == EINTR);
    if (datei < 0)
        return false;
    char block[4096];
    char zeile[512];
    // Kept across reads, because a line may start in one block and end in the next.
    unsigned laenge = 0;
    bool weiter = true;
    for (;;)
    {
        const ssize_t n = read(datei, block, sizeof block);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        for (ssize_t i = 0; i < n && weiter; ++i)
        {
            if (block[i] != '\n')
            {
                // Over-long paths are cut; the numbers at the start of the line stay intact.
                if (laenge + 1 < sizeof zeile)
                    zeile[laenge++] = block[i];
                continue;
            }
            zeile[laenge] = 0;
            laenge = 0;
            PlattformZuordnung z;
            if (ParseZeile(zeile, z))
                weiter = rueckruf(nutzer, z);
        }
        if (!weiter)
            break;
    }
    close(datei);
    return true;
}

void KopiereText(char* ziel, unsigned groesse, const char* quelle)
{
    unsigned i = 0;
    // One byte stays reserved for the terminator: a size of 5 takes at most 4 characters. A null
    // source gives an empty text, and the size must be at least 1.
    for (; quelle && quelle[i] && i + 1 < groesse; ++i)
        ziel[i] = quelle[i];
    ziel[i] = 0;
}

bool TexteGleich(const char* a, const char* b)
{
    while (*a && *a == *b)
        ++a, ++b;
    return *a == *b;
}
