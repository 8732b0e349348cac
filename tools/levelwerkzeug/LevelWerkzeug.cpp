// LevelWerkzeug.cpp -- builds level files from level sources with the game's own world writer.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "KartenBild.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Konsole/Quarn_Konsole.h"
#include "LevelQuelle.h"
#include "PlattformProbelauf.h"
#include "PlattformSystemDienste.h"
#include "Skript/SkriptVerwaltung.h"

namespace
{
int Baue(const char* quelle, const char* ziel)
{
    std::ifstream datei(quelle, std::ios::binary);
    if (!datei)
    {
        std::fprintf(stderr, "%s: nicht lesbar\n", quelle);
        return 1;
    }
    std::stringstream text;
    text << datei.rdbuf();
    // The level goes into the game's data folder; the objects are built with the definitions found there.
    const LevelQuelle::Inhalte inhalte(std::filesystem::path(ziel).parent_path());
    std::string fehler;
    if (!LevelQuelle::Schreibe(text.str(), std::filesystem::path(quelle).parent_path(), ziel, fehler))
    {
        std::fprintf(stderr, "%s: %s\n", quelle, fehler.c_str());
        return 1;
    }
    return 0;
}

// The level's picture, drawn with the definitions of the level's own data folder.
int Bild(const char* level, const char* ziel)
{
    const LevelQuelle::Inhalte inhalte(std::filesystem::path(level).parent_path());
    std::string fehler;
    if (!KartenBild::Schreibe(level, ziel, fehler))
    {
        std::fprintf(stderr, "%s\n", fehler.c_str());
        return 1;
    }
    return 0;
}
}

// Usage: levelwerkzeug <quelle.lvq> <ziel.lvl>, levelwerkzeug --eigenschaften <Klasse>, or levelwerkzeug
// --kartenbild <level.lvl> <bild.png>. A level whose scripts do not compile is not written.
int main(int argc, char** argv)
{
    // The level file is written as every file of the game is: safely, through the system layer.
    SetSystemDienste(&gPlattformSystemDienste);
    // The scripts of a source are built as the game builds them: in a throwaway copy first, so that a text the
    // engine's compiler ends the process on is refused.
    SetProbelauf(&gPlattformProbelauf);
    Logik::SkriptVerwaltung::StarteProbebauHelfer();
    const bool bild = argc == 4 && std::string(argv[1]) == "--kartenbild";
    if (argc != 3 && !bild)
    {
        std::fprintf(
            stderr,
            "Aufruf: %s <Quelle.lvq> <Ziel.lvl> | --eigenschaften <Klasse> | --kartenbild <Level.lvl> <Bild.png>\n",
            argv[0]);
        return 2;
    }
    // The check reads the loaders' log lines; the log file itself goes to the temporary folder.
    gKonsole.StarteLog(std::filesystem::temp_directory_path(), "levelwerkzeug.log");
    int ergebnis = 1;
    try
    {
        LevelQuelle::StarteSkripte();
        if (bild)
            ergebnis = Bild(argv[2], argv[3]);
        else if (std::string(argv[1]) == "--eigenschaften")
        {
            std::fputs(LevelQuelle::Eigenschaften(argv[2]).c_str(), stdout);
            ergebnis = 0;
        }
        else
            ergebnis = Baue(argv[1], argv[2]);
    }
    catch (const Quarn_Ausnahme& a)
    {
        std::fprintf(stderr, "%s\n", a.meldung.c_str());
    }
    LevelQuelle::BeendeSkripte();
    gKonsole.BeendeLog();
    return ergebnis;
}
