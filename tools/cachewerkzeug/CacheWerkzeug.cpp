// CacheWerkzeug.cpp -- writes the binary caches of the game's tiles, graphics and particle definitions beside their
// sources, with the game's own loader, so that the first start of a fresh install reads them like every later start.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "Inhalte/InhalteLader.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Konsole/Quarn_Konsole.h"
#include "Logik.h"
#include "PlattformProbelauf.h"
#include "PlattformSystemDienste.h"
#include "Skript/SkriptHelfer.h"
#include "Skript/SkriptVerwaltung.h"

namespace
{
// The loader's errors and warnings ("!", "?") go to the error output as well as to the log.
class Fehlerzeilen : public Quarn_KonsoleBasisAnzeige
{
public:
    void NeueZeile(const char* text, unsigned laenge) override
    {
        std::string zeile(text, laenge);
        if (const size_t ende = zeile.find("): "); ende != std::string::npos)
            zeile.erase(0, ende + 3);
        if (!zeile.empty() && (zeile[0] == '!' || zeile[0] == '?'))
            std::fprintf(stderr, "%s%s", zeile.c_str(), zeile.back() == '\n' ? "" : "\n");
    }
    bool IstAktiv() override { return true; }
};

// Loads the definitions as a start of the game does and writes the caches it read from their XML; caches the loader
// finds current are read and left as they are. Answers the exit code.
int Schreibe(const std::filesystem::path& ordner)
{
    Logik::gDatenVerzeichnis = ordner.string() + "/";
    {
        Logik::InhalteLader lader;
        lader.Starte();
        lader.SchreibeCaches();
        lader.WarteAufCaches();
    }
    // Writing a cache removes its old record first and writes the new one last: a record missing now is a cache
    // that failed to be written (the writer has said why).
    int ergebnis = 0;
    for (const char* satz : {"Tiles.defs", "Grafik.defs", "Partikel.defs"})
        if (!std::filesystem::exists(ordner / satz))
        {
            std::fprintf(stderr, "%s: nicht geschrieben\n", (ordner / satz).c_str());
            ergebnis = 1;
        }
    return ergebnis;
}
}

// Usage: cachewerkzeug <Datenordner>. Exits with 1 when the definitions cannot be read or a cache not be written.
int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "Aufruf: %s <Datenordner>\n", argv[0]);
        return 2;
    }
    // The caches are written as every file of the game is: safely, through the system layer.
    SetSystemDienste(&gPlattformSystemDienste);
    // The tile scripts are compiled as the game compiles them: in a throwaway copy first.
    SetProbelauf(&gPlattformProbelauf);
    gKonsole.StarteLog(std::filesystem::temp_directory_path(), "cachewerkzeug.log");
    int ergebnis = 1;
    {
        Fehlerzeilen fehlerzeilen;
        try
        {
            Logik::SkriptVerwaltung::Init();
            Logik::SkriptHelfer::RegistriereSpielSchnittstelle();
            ergebnis = Schreibe(argv[1]);
        }
        catch (const Quarn_Ausnahme& a)
        {
            std::fprintf(stderr, "%s\n", a.meldung.c_str());
        }
        catch (const std::exception& e)
        {
            std::fprintf(stderr, "%s: %s\n", argv[1], e.what());
        }
        Logik::SkriptVerwaltung::Schluss();
    }
    gKonsole.BeendeLog();
    return ergebnis;
}
