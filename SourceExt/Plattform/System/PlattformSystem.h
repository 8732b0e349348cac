// PlattformSystem.h -- the operating-system services the engine core asks for, and nothing else.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class PlattformSystem
{
public:
    // The performance counter ticks at a fixed 10 MHz, so saved times match those of other machines.
    static constexpr int64_t ZaehlerFrequenz = 10'000'000;

    // Monotonic counter reading in ticks of ZaehlerFrequenz.
    static int64_t Zaehlerstand();
    // The calling thread's processor time, in the counter's ticks.
    static int64_t Rechenzeit();

    // Milliseconds since the process was started, its loading and linking included (/proc/self/stat against the
    // boot clock, to the kernel's tick of 10 ms); empty when it cannot be read.
    static std::optional<int64_t> ProzessAlterMs();
    // The start time, in the kernel's ticks after boot, of a process's line in /proc/<pid>/stat; empty when the line
    // is cut short or malformed.
    static std::optional<uint64_t> StartTakte(std::string_view statZeile);

    // Kernel id of the calling thread.
    static uint32_t ThreadId();

    // The process's resident memory in bytes (/proc/self/statm); empty when it cannot be read. Any thread.
    static std::optional<uint64_t> Speicherbelegung();
    // Returns the allocator's freed pages to the system (malloc_trim).
    static void GibFreienSpeicherZurueck();

    // Full path of the running executable; empty when the system cannot tell.
    static std::optional<std::filesystem::path> ExePfad();

    // Base of per-user application data: $XDG_DATA_HOME, else $HOME/.local/share; empty when neither is set.
    static std::optional<std::filesystem::path> BenutzerDatenBasis();

    // True when a debugger traces this process.
    static bool DebuggerAngehaengt();
    // Stops in the attached debugger (SIGTRAP); does nothing without one.
    static void DebuggerStopp();

    // The language part of the user's locale ("de" for "de_AT.UTF-8"), from LC_ALL, LC_MESSAGES, LANG;
    // empty when none is set or the locale is "C"/"POSIX".
    static std::string SystemSprache();

    // From now on SIGINT and SIGTERM only raise the flag BeendenVerlangt reads, so the game can end as it
    // does on its own; a second such signal ends the process at once, for a game that no longer looks.
    static void FangeBeendenSignale();
    static bool BeendenVerlangt();

    // Value of an environment variable, or empty when it is unset.
    static std::optional<std::string> Umgebung(const char* name);

    // Hands a web or mail address (or a file) to the desktop's opener, xdg-open, found on the PATH and
    // started without a shell, the address as its one argument; the call does not wait for it. 0 when it
    // was started, else the error number (ENOENT: no xdg-open). Openers that have ended are reaped by the
    // next call.
    static int OeffneMitShell(const std::string& adresse);
};
