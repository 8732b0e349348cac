// PlattformAbsturz.cpp -- installing the fatal-signal handlers on an alternate stack, chaining to the
// handlers they replace, and the plain file calls the crash report uses.
#include "PlattformAbsturz.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

namespace
{
constexpr int Signale[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int AnzahlSignale = sizeof Signale / sizeof Signale[0];

struct sigaction vorherige[AnzahlSignale];
bool installiert = false;
std::atomic<PlattformAbsturz::Filter> gFilter{nullptr};
std::atomic<int> imBericht{0};

// Static, so a crash on an exhausted stack needs no allocation. Big enough for the report's frame
// records and the minidump writer's buffers.
constexpr size_t AlternativGroesse = 256 * 1024;
alignas(64) char alternativStapel[AlternativGroesse];

// The alternate stack of a thread the engine started, mapped when the thread begins and unmapped, after the
// kernel was told to stop using it, when the thread ends.
struct ThreadStapel
{
    void* speicher = nullptr;
    size_t groesse = 0;
    ~ThreadStapel()
    {
        if (!speicher)
            return;
        stack_t aus = {};
        aus.ss_flags = SS_DISABLE;
        sigaltstack(&aus, nullptr);
        munmap(speicher, groesse);
    }
};
thread_local ThreadStapel tThreadStapel;

const char* Name(int signal)
{
    switch (signal)
    {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    default: return "SIG?";
    }
}

const char* Beschreibung(int signal)
{
    switch (signal)
    {
    case SIGSEGV: return "Segmentation fault";
    case SIGBUS: return "Bus error";
    case SIGFPE: return "Floating-point exception";
    case SIGILL: return "Illegal instruction";
    case SIGABRT: return "Aborted";
    default: return "";
    }
}

const char* Ursache(int signal, int code)
{
    if (code == SI_USER)
        return "sent by kill";
    if (code == SI_TKILL)
        return "sent by tkill";
    if (code == SI_QUEUE)
        return "sent by sigqueue";
    switch (signal)
    {
    case SIGSEGV: return code == SEGV_MAPERR ? "address not mapped" : code == SEGV_ACCERR ? "invalid permissions" : "";
    case SIGBUS:
        return code == BUS_ADRALN   ? "invalid address alignment"
               : code == BUS_ADRERR ? "nonexistent physical address"
               : code == BUS_OBJERR ? "object-specific hardware error"
                                    : "";
    case SIGFPE:
        switch (code)
        {
        case FPE_INTDIV: return "integer divide by zero";
        case FPE_INTOVF: return "integer overflow";
        case FPE_FLTDIV: return "floating-point divide by zero";
        case FPE_FLTOVF: return "floating-point overflow";
        case FPE_FLTUND: return "floating-point underflow";
        case FPE_FLTRES: return "floating-point inexact result";
        case FPE_FLTINV: return "floating-point invalid operation";
        case FPE_FLTSUB: return "subscript out of range";
        default: return "";
        }
    case SIGILL:
        return code == ILL_ILLOPC   ? "illegal opcode"
               : code == ILL_PRVOPC ? "privileged opcode"
               : code == ILL_ILLOPN ? "illegal operand"
                                    : "";
    default: return "";
    }
}

int Index(int signal)
{
    for (int i = 0; i < AnzahlSignale; ++i)
        if (Signale[i] == signal)
            return i;
    return -1;
}

void Handler(int signal, siginfo_t* info, void* kontext)
{
    const int gesichert = errno;
    const PlattformAbsturz::Filter filter = gFilter.load();
    // Only the first crash is reported; a fault inside the report, or a second thread crashing at the same
    // time, goes straight on to the previous handler.
    if (filter && imBericht.exchange(1) == 0)
    {
        PlattformAbsturz::Absturz absturz;
        absturz.signal = signal;
        absturz.code = info ? info->si_code : 0;
        absturz.signalName = Name(signal);
        absturz.beschreibung = Beschreibung(signal);
        absturz.ursache = Ursache(signal, absturz.code);
        absturz.datenAdresse = info ? reinterpret_cast<uint64_t>(info->si_addr) : 0;
        absturz.kontext = kontext;
        absturz.thread = PlattformAbsturz::ThreadId();
        if (kontext)
        {
            const auto* uc = static_cast<const ucontext_t*>(kontext);
            absturz.befehl = static_cast<uint64_t>(uc->uc_mcontext.gregs[REG_RIP]);
            absturz.stapelZeiger = static_cast<uint64_t>(uc->uc_mcontext.gregs[REG_RSP]);
        }
        // A guard-page hit just below the stack pointer is the stack running out.
        absturz.stapelUeberlauf = signal == SIGSEGV && absturz.stapelZeiger != 0 &&
                                  absturz.datenAdresse + 65536 >= absturz.stapelZeiger &&
                                  absturz.datenAdresse <= absturz.stapelZeiger + 65536;
        filter(absturz);
    }

    const int i = Index(signal);
    if (i >= 0)
    {
        const struct sigaction& alt = vorherige[i];
        if (alt.sa_flags & SA_SIGINFO)
        {
            if (alt.sa_sigaction)
                alt.sa_sigaction(signal, info, kontext);
        }
        else if (alt.sa_handler != SIG_DFL && alt.sa_handler != SIG_IGN)
            alt.sa_handler(signal);
    }
    // End by the signal: with the default action it is pending now and delivered when the handler returns
    // (a fault would also come back when the instruction runs again).
    struct sigaction standard = {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    sigaction(signal, &standard, nullptr);
    raise(signal);
    errno = gesichert;
}
} // namespace

void PlattformAbsturz::Installiere(Filter filter)
{
    gFilter.store(filter);
    if (installiert)
        return;
    BereiteQuellenVor();
    stack_t stapel = {};
    stapel.ss_sp = alternativStapel;
    stapel.ss_size = AlternativGroesse;
    sigaltstack(&stapel, nullptr);
    for (int i = 0; i < AnzahlSignale; ++i)
    {
        struct sigaction neu = {};
        neu.sa_sigaction = Handler;
        neu.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&neu.sa_mask);
        sigaction(Signale[i], &neu, &vorherige[i]);
    }
    installiert = true;
}

void PlattformAbsturz::Entferne()
{
    if (!installiert)
        return;
    for (int i = 0; i < AnzahlSignale; ++i)
        sigaction(Signale[i], &vorherige[i], nullptr);
    installiert = false;
    gFilter.store(nullptr);
}

void PlattformAbsturz::RichteThreadEin()
{
    stack_t vorhanden = {};
    if (sigaltstack(nullptr, &vorhanden) == 0 && !(vorhanden.ss_flags & SS_DISABLE))
        return;
    // A guard page below it turns an overrun of the handler into a fault instead of silent damage.
    const size_t seite = size_t(sysconf(_SC_PAGESIZE));
    const size_t groesse = AlternativGroesse + seite;
    void* speicher = mmap(nullptr, groesse, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (speicher == MAP_FAILED)
        return;
    mprotect(speicher, seite, PROT_NONE);
    stack_t stapel = {};
    stapel.ss_sp = static_cast<char*>(speicher) + seite;
    stapel.ss_size = AlternativGroesse;
    if (sigaltstack(&stapel, nullptr) != 0)
    {
        munmap(speicher, groesse);
        return;
    }
    tThreadStapel.speicher = speicher;
    tThreadStapel.groesse = groesse;
}

uint32_t PlattformAbsturz::ThreadId() { return static_cast<uint32_t>(gettid()); }

int PlattformAbsturz::OeffneZumAnhaengen(const char* pfad)
{
    if (!pfad)
    {
        errno = ENOENT;
        return -1;
    }
    return open(pfad, O_WRONLY | O_APPEND | O_CLOEXEC);
}

void PlattformAbsturz::Schreibe(int datei, const char* text, size_t laenge)
{
    while (laenge > 0)
    {
        const ssize_t n = write(datei, text, laenge);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        text += n;
        laenge -= static_cast<size_t>(n);
    }
}

void PlattformAbsturz::Schliesse(int datei)
{
    if (datei >= 0)
        close(datei);
}

int PlattformAbsturz::LetzterFehler() { return errno; }

void PlattformAbsturz::SchreibeFehlerausgabe(const char* text, size_t laenge) { Schreibe(STDERR_FILENO, text, laenge); }
