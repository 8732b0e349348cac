// PlattformSystemDienste.h -- the engine's system services on Linux, for the application to plug in.
#pragma once

#include "Kern/Quarn_SystemDienste.h"

class PlattformSystemDienste final : public Quarn_SystemDienste
{
public:
    int64_t Zaehlerstand() override;
    int64_t Rechenzeit() override;
    uint32_t ThreadId() override;
    std::optional<uint64_t> Speicherbelegung() override;
    void GibFreienSpeicherZurueck() override;
    std::optional<std::filesystem::path> ExePfad() override;
    std::optional<std::filesystem::path> BenutzerDatenBasis() override;
    void DebuggerStopp() override;
    std::string SystemSprache() override;
    bool SchreibeSicher(const std::filesystem::path& ziel, const void* daten, size_t groesse,
                        std::string* fehler = nullptr) override;
    int EntferneReste(const std::filesystem::path& ordner) override;
};

// Constant-initialised, so it can be plugged in before any static constructor runs.
extern constinit PlattformSystemDienste gPlattformSystemDienste;
