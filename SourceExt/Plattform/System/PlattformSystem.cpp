// PlattformSystem.cpp -- Linux implementation of the engine's operating-system services.
#include "PlattformSystem.h"

#include <charconv>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <malloc.h>
#include <span>
#include <sys/syscall.h>
#include <unistd.h>

namespace
{
// Written by the signal handler and read by normal code, hence a type that a handler may set and
// volatile, so that each check reads it afresh.
volatile sig_atomic_t gBeendenVerlangt = 0;

void BeendenSignal(int signal)
{
    // SIGINT and SIGTERM share the flag, so the second signal of either kind gets here. It
    // restores the default action and raises the signal again, which ends a program that no longer
    // reacts to the flag. The signal is blocked while its handler runs, so the raised one takes
    // effect on return.
    if (gBeendenVerlangt)
    {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    gBeendenVerlangt = 1;
}

// A small file of /proc/self, read with plain calls (a watching thread may ask often): its text, at most what `text`
// holds but one, which ends it; empty when it cannot be read.
std::string_view LiesSelbst(const char* pfad, std::span<char> text)
{
    const int datei = open(pfad, O_RDONLY | O_CLOEXEC);
    if (datei < 0)
        return {};
    // One byte stays free for the terminating zero, so the buffer must not be empty.
    const ssize_t n = read(datei, text.data(), text.size() - 1);
    close(datei);
    if (n <= 0)
        return {};
    text[size_t(n)] = 0;
    return std::string_view(text.data(), size_t(n));
}
} // namespace

void PlattformSystem::FangeBeendenSignale()
{
    struct sigaction aktion = {};
    aktion.sa_handler = BeendenSignal;
    sigemptyset(&aktion.sa_mask);
    // Restartable system calls interrupted by the signal carry on instead of failing with EINTR.
    aktion.sa_flags = SA_RESTART;
    sigaction(SIGINT, &aktion, nullptr);
    sigaction(SIGTERM, &aktion, nullptr);
}

bool PlattformSystem::BeendenVerlangt() { return gBeendenVerlangt != 0; }

int64_t PlattformSystem::Zaehlerstand()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // The divisor is the nanoseconds per tick, so ZaehlerFrequenz has to divide 1'000'000'000
    // evenly. At 1'000'000 ticks per second, 2 s and 5'000'000 ns would give 2'005'000.
    return int64_t(ts.tv_sec) * ZaehlerFrequenz + ts.tv_nsec / (1'000'000'000 / ZaehlerFrequenz);
}

int64_t PlattformSystem::Rechenzeit()
{
    timespec ts{};
    // The fallback has the same unit but is wall time, so it also counts while the thread waits.
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts) != 0)
        return Zaehlerstand();
    return int64_t(ts.tv_sec) * ZaehlerFrequenz + ts.tv_nsec / (1'000'000'000 / ZaehlerFrequenz);
}

std::optional<uint64_t> PlattformSystem::StartTakte(std::string_view statZeile)
{
    // The name in brackets may hold spaces and brackets itself: the fields are counted from its last ')'. The start
    // time is the 22nd field, the 20th after the name.
    size_t stelle = statZeile.rfind(')');
    // Each pass moves to the next space: the first stands before field 3, the twentieth before
    // field 22. A line with too few fields, or without ')', ends at npos.
    for (int feld = 0; stelle != std::string_view::npos && feld < 20; ++feld)
        stelle = statZeile.find(' ', stelle + 1);
    if (stelle == std::string_view::npos)
        return std::nullopt;
    uint64_t takte = 0;
    const char* anfang = statZeile.data() + stelle + 1;
    // No digit, or more than the number holds, is no start time.
    if (std::from_chars(anfang, statZeile.data() + statZeile.size(), takte).ec != std::errc())
        return std::nullopt;
    return takte;
}

std::optional<int64_t> PlattformSystem::ProzessAlterMs()
{
    char text[1024];
    const std::string_view zeile = LiesSelbst("/proc/self/stat", text);
    if (zeile.empty())
        return std::nullopt;
    const std::optional<uint64_t> start = StartTakte(zeile);
    const long takt = sysconf(_SC_CLK_TCK);
    timespec jetzt{};
    // The start time counts from boot, suspended time included, so it is compared with
    // CLOCK_BOOTTIME and not CLOCK_MONOTONIC.
    if (!start || takt <= 0 || clock_gettime(CLOCK_BOOTTIME, &jetzt) != 0)
        return std::nullopt;
    // At 100 ticks per second, a start at tick 12'345 is 123'450 ms after boot; with the clock at
    // 200.5 s the age is 77'050 ms.
    return int64_t(jetzt.tv_sec) * 1000 + jetzt.tv_nsec / 1'000'000 - int64_t(*start * 1000 / uint64_t(takt));
}

uint32_t PlattformSystem::ThreadId() { return uint32_t(syscall(SYS_gettid)); }

std::optional<uint64_t> PlattformSystem::Speicherbelegung()
{
    // The second number is the resident pages.
    char text[128];
    if (LiesSelbst("/proc/self/statm", text).empty())
        return std::nullopt;
    unsigned long long gesamt = 0, resident = 0;
    const long seite = sysconf(_SC_PAGESIZE);
    // sscanf relies on the zero that LiesSelbst puts behind the text. "5000 1200" with pages of
    // 4096 bytes gives 4'915'200 bytes.
    if (std::sscanf(text, "%llu %llu", &gesamt, &resident) != 2 || seite <= 0)
        return std::nullopt;
    return uint64_t(resident) * uint64_t(seite);
}

void PlattformSystem::GibFreienSpeicherZurueck() { malloc_trim(0); }

std::optional<std::filesystem::path> PlattformSystem::ExePfad()
{
    std::error_code fehler;
    auto pfad = std::filesystem::read_symlink("/proc/self/exe", fehler);
    if (fehler || pfad.empty())
        return std::nullopt;
    return pfad;
}

std::optional<std::string> PlattformSystem::Umgebung(const char* name)
{
    const char* wert = std::getenv(name);
    if (!wert)
        return std::nullopt;
    return std::string(wert);
}

std::optional<std::filesystem::path> PlattformSystem::BenutzerDatenBasis()
{
    // A relative XDG_DATA_HOME is ignored like an empty one, and HOME decides.
    if (auto xdg = Umgebung("XDG_DATA_HOME"); xdg && !xdg->empty() && (*xdg)[0] == '/')
        return std::filesystem::path(*xdg);
    if (auto home = Umgebung("HOME"); home && !home->empty())
        return std::filesystem::path(*home) / ".local" / "share";
    return std::nullopt;
}

bool PlattformSystem::DebuggerAngehaengt()
{
    std::ifstream status("/proc/self/status");
    std::string zeile;
    while (std::getline(status, zeile))
        if (zeile.rfind("TracerPid:", 0) == 0)
            return std::atoi(zeile.c_str() + 10) != 0;
    return false;
}

void PlattformSystem::DebuggerStopp()
{
    // Without a debugger to catch it, SIGTRAP would by default end the process.
    if (DebuggerAngehaengt())
        std::raise(SIGTRAP);
}

std::string PlattformSystem::SystemSprache()
{
    // The first variable that is set and not empty decides, even when it names no language.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        auto wert = Umgebung(name);
        if (!wert || wert->empty())
            continue;
        if (*wert == "C" || *wert == "POSIX" || wert->rfind("C.", 0) == 0)
            return {};
        // "de_DE.UTF-8" gives "de"; without a separator the whole value is kept.
        return wert->substr(0, wert->find_first_of("_.@"));
    }
    return {};
}
