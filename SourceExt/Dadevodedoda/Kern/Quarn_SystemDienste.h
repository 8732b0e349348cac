// Quarn_SystemDienste.h -- the operating-system services the engine asks for: clock, thread id, folders,
// debugger stop, the user's language and files that survive a crash mid-write. The application plugs the
// platform's services in at start; until then (and in tests that want it) the null twin answers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

class Quarn_SystemDienste
{
public:
    // The counter ticks at a fixed 10 MHz, so saved times match those of other machines.
    static constexpr int64_t ZaehlerFrequenz = 10'000'000;

    // Monotonic counter reading in ticks of ZaehlerFrequenz.
    virtual int64_t Zaehlerstand() = 0;
    // Processor time the calling thread has used, in ticks of ZaehlerFrequenz: unlike the counter it stands still
    // while the thread waits for a core on a busy machine. The counter where the system cannot tell.
    virtual int64_t Rechenzeit() = 0;
    // Kernel id of the calling thread; 0 when the services cannot tell.
    virtual uint32_t ThreadId() = 0;
    // The memory the process holds now (resident bytes); empty when the system cannot tell. Safe from any thread.
    virtual std::optional<uint64_t> Speicherbelegung() { return std::nullopt; }
    // Gives what the process has freed but its allocator still keeps back to the system, so that the next reading
    // shows what it holds; nothing where the system cannot.
    virtual void GibFreienSpeicherZurueck() {}
    // Full path of the running executable; empty when the system cannot tell.
    virtual std::optional<std::filesystem::path> ExePfad() = 0;
    // Base of the per-user application data; empty when the system has none.
    virtual std::optional<std::filesystem::path> BenutzerDatenBasis() = 0;
    // Stops in an attached debugger; does nothing without one.
    virtual void DebuggerStopp() = 0;
    // The language part of the user's locale ("de"); empty when none is set.
    virtual std::string SystemSprache() = 0;
    // Writes the file through "<ziel>.tmp" so that a crash or power loss leaves the old or the new content.
    // On failure the target is untouched and fehler says why.
    virtual bool SchreibeSicher(const std::filesystem::path& ziel, const void* daten, size_t groesse,
                                std::string* fehler = nullptr) = 0;
    // Removes the temporaries a crashed write left in the folder; the number removed.
    virtual int EntferneReste(const std::filesystem::path& ordner) = 0;

protected:
    ~Quarn_SystemDienste() = default;
};

// The plugged-in services; null puts the null twin back.
void SetSystemDienste(Quarn_SystemDienste* dienste);
Quarn_SystemDienste& SystemDienste();
// False while the null twin answers.
bool SystemDiensteEingesteckt();
