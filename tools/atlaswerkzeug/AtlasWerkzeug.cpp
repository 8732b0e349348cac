// AtlasWerkzeug.cpp -- packs pictures into a graphics atlas file under the ids the game draws them by.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Bild/Quarn_GfxAtlas.h"
#include "PlattformSystemDienste.h"

// Usage: atlaswerkzeug <ziel.bgfx> <id>=<bild.png> ...
int main(int argc, char** argv)
{
    SetSystemDienste(&gPlattformSystemDienste);
    if (argc < 3)
    {
        std::fprintf(stderr, "Aufruf: %s <Ziel.bgfx> <Nummer>=<Bild.png> ...\n", argv[0]);
        return 2;
    }
    Quarn_GfxAtlas atlas(256, 0);
    for (int i = 2; i < argc; ++i)
    {
        const std::string eintrag = argv[i];
        // The first '=' divides the entry, so a picture's path may hold further ones; an entry
        // without '=' or with nothing before it is refused.
        const size_t gleich = eintrag.find('=');
        if (gleich == std::string::npos || gleich == 0)
        {
            std::fprintf(stderr, "%s: <Nummer>=<Bild> erwartet\n", argv[i]);
            return 2;
        }
        // strtoul stops at the '=', so "12=held.png" gives 12 without the number being cut out
        // first.
        const unsigned long id = std::strtoul(eintrag.c_str(), nullptr, 10);
        if (!atlas.AddGrafikAusDatei(uint32_t(id), eintrag.substr(gleich + 1)))
        {
            // An unreadable picture ends the run before Speichern, so the target is never written
            // with only some of its pictures.
            std::fprintf(stderr, "%s: nicht lesbar\n", eintrag.c_str() + gleich + 1);
            return 1;
        }
    }
    atlas.Aufraeumen();
    if (!atlas.Speichern(std::string(argv[1])))
    {
        std::fprintf(stderr, "%s: nicht schreibbar\n", argv[1]);
        return 1;
    }
    return 0;
}
