// SchrittUhr.h -- the system services the game plugs in, with a counter and a processor time the test moves.
#pragma once

#include "Kern/Quarn_SystemDienste.h"

// The services the game plugs in, but at each reading of either clock the thread has spent the test's processor
// step, and the counter has moved on by its own step besides: a wall clock never runs slower than the thread's, as
// on any machine. The counter of a step Echt is the system's own (with what the thread spent added).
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

    int64_t Zaehlerstand() override
    {
        rechen += rechenSchritt;
        return (wandSchritt == Echt ? echt.Zaehlerstand() : wand += wandSchritt) + rechen;
    }
    int64_t Rechenzeit() override
    {
        ++rechenLesungen;
        return rechen += rechenSchritt;
    }
    // How often the thread's clock was read: a system call in the game.
    int RechenLesungen() const { return rechenLesungen; }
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
    int rechenLesungen = 0;
};
