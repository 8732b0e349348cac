// UmgelenkteDienste.h -- system services a test plugs in over those the program runs with: what it does not change
// it asks of the services below, and it puts them back when it goes. Stacked in the order they are made.
#pragma once

#include "Kern/Quarn_SystemDienste.h"

class UmgelenkteDienste : public Quarn_SystemDienste
{
public:
    UmgelenkteDienste() : echt(SystemDienste()), vorher(SystemDiensteEingesteckt() ? &echt : nullptr)
    {
        SetSystemDienste(this);
    }
    ~UmgelenkteDienste() { SetSystemDienste(vorher); }
    UmgelenkteDienste(const UmgelenkteDienste&) = delete;
    UmgelenkteDienste& operator=(const UmgelenkteDienste&) = delete;

    int64_t Zaehlerstand() override { return echt.Zaehlerstand(); }
    int64_t Rechenzeit() override { return echt.Rechenzeit(); }
    uint32_t ThreadId() override { return echt.ThreadId(); }
    std::optional<uint64_t> Speicherbelegung() override { return echt.Speicherbelegung(); }
    void GibFreienSpeicherZurueck() override { echt.GibFreienSpeicherZurueck(); }
    std::optional<std::filesystem::path> ExePfad() override { return echt.ExePfad(); }
    std::optional<std::filesystem::path> BenutzerDatenBasis() override { return echt.BenutzerDatenBasis(); }
    void DebuggerStopp() override { echt.DebuggerStopp(); }
    std::string SystemSprache() override { return echt.SystemSprache(); }
    bool SchreibeSicher(const std::filesystem::path& ziel, const void* daten, size_t groesse,
                        std::string* fehler = nullptr) override
    {
        return echt.SchreibeSicher(ziel, daten, groesse, fehler);
    }
    int EntferneReste(const std::filesystem::path& ordner) override { return echt.EntferneReste(ordner); }

protected:
    // The services below.
    Quarn_SystemDienste& echt;

private:
    Quarn_SystemDienste* vorher;
};
