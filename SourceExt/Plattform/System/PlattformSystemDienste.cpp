// PlattformSystemDienste.cpp -- the engine's system services, answered by the system and file functions.
#include "PlattformSystemDienste.h"

#include "PlattformDatei.h"
#include "PlattformSystem.h"

// Forwards the engine's service calls unchanged to static functions, the system ones to
// PlattformSystem and the two file operations to PlattformDatei. Tick counts pass through
// unscaled, so both sides must agree that 10'000'000 ticks are one second; a differing constant
// stops the build here.
static_assert(PlattformSystem::ZaehlerFrequenz == Quarn_SystemDienste::ZaehlerFrequenz);

// constinit makes it a compile error if a later member or constructor needs run-time
// initialisation.
constinit PlattformSystemDienste gPlattformSystemDienste;

int64_t PlattformSystemDienste::Zaehlerstand() { return PlattformSystem::Zaehlerstand(); }
int64_t PlattformSystemDienste::Rechenzeit() { return PlattformSystem::Rechenzeit(); }
uint32_t PlattformSystemDienste::ThreadId() { return PlattformSystem::ThreadId(); }
// A failed reading reaches the engine as an empty optional, not as 0 bytes.
std::optional<uint64_t> PlattformSystemDienste::Speicherbelegung() { return PlattformSystem::Speicherbelegung(); }
void PlattformSystemDienste::GibFreienSpeicherZurueck() { PlattformSystem::GibFreienSpeicherZurueck(); }
std::optional<std::filesystem::path> PlattformSystemDienste::ExePfad() { return PlattformSystem::ExePfad(); }
std::optional<std::filesystem::path> PlattformSystemDienste::BenutzerDatenBasis()
{
    return PlattformSystem::BenutzerDatenBasis();
}
void PlattformSystemDienste::DebuggerStopp() { PlattformSystem::DebuggerStopp(); }
std::string PlattformSystemDienste::SystemSprache() { return PlattformSystem::SystemSprache(); }
// The nullptr default for fehler holds for calls through this class; calls through the base use
// the base's own declaration.
bool PlattformSystemDienste::SchreibeSicher(const std::filesystem::path& ziel, const void* daten, size_t groesse,
                                            std::string* fehler)
{
    return PlattformDatei::SchreibeSicher(ziel, daten, groesse, fehler);
}
int PlattformSystemDienste::EntferneReste(const std::filesystem::path& ordner)
{
    return PlattformDatei::EntferneReste(ordner);
}
