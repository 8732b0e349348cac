// PlattformAbsturzDienste.h -- the engine's crash services on Linux, for the application to plug in.
#pragma once

#include "Absturz/Quarn_AbsturzDienste.h"

class PlattformAbsturzDienste final : public Quarn_AbsturzDienste
{
public:
    void Installiere(Filter filter) override;
    void Entferne() override;
    void RichteThreadEin() override;
    bool FindeModul(uint64_t adresse, Modul& modul) override;
    void ZaehleModuleAuf(ModulRueckruf rueckruf, void* nutzer) override;
    bool WalkeStapel(const void* kontext, int maxRahmen, RahmenRueckruf rueckruf, void* nutzer) override;
    int OeffneZumAnhaengen(const char* pfad) override;
    void Schreibe(int datei, const char* text, size_t laenge) override;
    void Schliesse(int datei) override;
    void SchreibeFehlerausgabe(const char* text, size_t laenge) override;
    bool SchreibeMiniDump(const char* pfad, const Absturz& absturz, int& fehler, bool& erstellt) override;
};

// Constant-initialised, so it can be plugged in before any static constructor runs.
extern constinit PlattformAbsturzDienste gPlattformAbsturzDienste;
