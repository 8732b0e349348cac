// Quarn_NullAbsturzDienste.h -- crash services without a system: no handler is installed, the walk hands
// out the frames a test put in, and files and the error output are kept in memory.
#pragma once

#include <string>
#include <vector>

#include "Absturz/Quarn_AbsturzDienste.h"

class Quarn_NullAbsturzDienste final : public Quarn_AbsturzDienste
{
public:
    void Installiere(Filter neu) override { filter = neu; }
    void Entferne() override { filter = nullptr; }
    void RichteThreadEin() override { ++eingerichteteThreads; }
    bool FindeModul(uint64_t adresse, Modul& modul) override;
    void ZaehleModuleAuf(ModulRueckruf rueckruf, void* nutzer) override;
    bool WalkeStapel(const void* kontext, int maxRahmen, RahmenRueckruf rueckruf, void* nutzer) override;
    int OeffneZumAnhaengen(const char* pfad) override;
    void Schreibe(int datei, const char* text, size_t laenge) override;
    void Schliesse(int datei) override;
    void SchreibeFehlerausgabe(const char* text, size_t laenge) override { fehlerausgabe.append(text, laenge); }
    bool SchreibeMiniDump(const char* pfad, const Absturz& absturz, int& fehler, bool& erstellt) override;

    Filter filter = nullptr;
    int eingerichteteThreads = 0;
    std::vector<Modul> module;
    std::vector<Rahmen> rahmen;
    // The one file the handler may open: its path, what was appended, whether it is open.
    std::string dateiPfad;
    std::string dateiInhalt;
    bool dateiOffen = false;
    std::string fehlerausgabe;
    // Minidumps asked for; with dumpFehler set they fail with it, the file created or not as dumpErstellt.
    std::vector<std::string> dumps;
    int dumpFehler = 0;
    bool dumpErstellt = true;
};
