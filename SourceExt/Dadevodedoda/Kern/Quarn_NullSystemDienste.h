// Quarn_NullSystemDienste.h -- system services without a system: the standard library's monotonic clock,
// fixed folders and files kept in memory, so tests see what the engine asked for. The clock keeps counting
// as the platform's does, so clocks built before the application plugs its services in stay consistent
// (tests that want a clock moved by hand set gZaehlerQuelle).
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "Kern/Quarn_SystemDienste.h"

class Quarn_NullSystemDienste final : public Quarn_SystemDienste
{
public:
    int64_t Zaehlerstand() override;
    int64_t Rechenzeit() override { return Zaehlerstand(); }
    uint32_t ThreadId() override { return threadId; }
    // What the test's source says; empty without one.
    std::optional<uint64_t> Speicherbelegung() override
    {
        return speicherQuelle ? speicherQuelle() : std::nullopt;
    }
    std::optional<std::filesystem::path> ExePfad() override { return exePfad; }
    std::optional<std::filesystem::path> BenutzerDatenBasis() override { return datenBasis; }
    void DebuggerStopp() override { ++debuggerStopps; }
    std::string SystemSprache() override { return sprache; }
    bool SchreibeSicher(const std::filesystem::path& ziel, const void* daten, size_t groesse,
                        std::string* fehler = nullptr) override;
    int EntferneReste(const std::filesystem::path& ordner) override;

    uint32_t threadId = 0;
    std::function<std::optional<uint64_t>()> speicherQuelle;
    std::optional<std::filesystem::path> exePfad;
    std::optional<std::filesystem::path> datenBasis;
    std::string sprache;
    int debuggerStopps = 0;
    // Writes go to dateien only when a test asks for it; otherwise they fail, so a program that forgot to
    // plug in the system services cannot lose its files silently. A path in schreibFehler fails with that text.
    bool imSpeicher = false;
    std::map<std::filesystem::path, std::string> dateien;
    std::map<std::filesystem::path, std::string> schreibFehler;
    std::vector<std::filesystem::path> aufgeraeumt;
};
