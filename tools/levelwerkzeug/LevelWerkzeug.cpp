// LevelWerkzeug.cpp -- builds level files from level sources with the game's own world writer.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "LevelQuelle.h"
#include "PlattformSystemDienste.h"

// Usage: levelwerkzeug <quelle.lvq> <ziel.lvl>
int main(int argc, char** argv)
{
    // The level file is written as every file of the game is: safely, through the system layer.
    SetSystemDienste(&gPlattformSystemDienste);
    if (argc != 3)
    {
        std::fprintf(stderr, "Aufruf: %s <Quelle.lvq> <Ziel.lvl>\n", argv[0]);
        return 2;
    }
    std::ifstream datei(argv[1]);
    if (!datei)
    {
        std::fprintf(stderr, "%s: nicht lesbar\n", argv[1]);
        return 1;
    }
    std::stringstream text;
    text << datei.rdbuf();
    std::string fehler;
    if (!LevelQuelle::Schreibe(text.str(), argv[2], fehler))
    {
        std::fprintf(stderr, "%s: %s\n", argv[1], fehler.c_str());
        return 1;
    }
    return 0;
}
