// SchrittUhr.h -- the system services the game plugs in, with a counter and a processor time the test moves.
#pragma once

#include "Kern/Quarn_SystemDienste.h"

// The services the game plugs in, but each reading of the counter and of the processor time moves it on by the
// test's step; the counter of a step Echt is the system's own.
class SchrittUhr : public Quarn_SystemDienste
{
public:
    static constexpr int64_t Echt = -1;
    SchrittUhr(int64_t wandSchritt, int64_t rechenSchritt)
        : echt(SystemDienste()), vorher(SystemDiensteEingesteckt() ? &echt : nullptr), wandSchritt(wandSchritt),
          rechenSchritt(rechenSchritt)
    {
        SetSystemDienste(this);
    }
    ~SchrittUhr() { SetSystemDienste(vorher); }

    int64_t Zaehlerstand() override { return wandSchritt == Echt ? echt.Zaehlerstand() : wand += wandSchritt; }
    int64_t Rechenzeit() override { return rechen += rechenSchritt; }
    // The thread spends this much at once, as in a costly native.
    void Verbrauche(int64_t zeit) { rechen += zeit; }
    uint32_t ThreadId() override { return echt.ThreadId(); }
    std::optional<std::filesystem::path> ExePfad() override { return echt.ExePfad(); }
    std::optional<std::filesystem::path> BenutzerDatenBasis() override { return echt.BenutzerDatenBasis(); }
    void DebuggerStopp() override {}
    std::string SystemSprache() override { return echt.SystemSprache(); }
    bool SchreibeSicher(const std::filesystem::path& ziel, const void* daten, size_t groesse,
                        std::string* fehler) override
    {
        return echt.SchreibeSicher(ziel, daten, groesse, fehler);
    }
    int EntferneReste(const std::filesystem::path& ordner) override { return echt.EntferneReste(ordner); }

private:
    Quarn_SystemDienste& echt;
    Quarn_SystemDienste* vorher;
    int64_t wandSchritt, rechenSchritt;
    int64_t wand = 0, rechen = 0;
};
