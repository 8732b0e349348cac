// PlattformQuellen.cpp -- function names, source files and lines of stack frames from the modules' debug
// information (elfutils' libdw). The library allocates and takes locks, which a crash handler must not, so it runs in
// a child forked from the handler: the child reads its copy of the crashed process, writes what it finds into memory
// shared with the parent, and ends. A child that does not finish in time (it may wait for a lock the crashed process
// held, or crash on its damaged heap) is killed, and the frames keep what the symbol tables gave them.
#include "PlattformAbsturz.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <cxxabi.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <dwarf.h>
#include <elfutils/libdw.h>
#include <elfutils/libdwfl.h>

namespace
{
// What the child found for one frame.
struct Quelle
{
    char funktion[1024];
    char datei[256];
    int zeile;
};

// The memory the child writes into: mapped before any crash, shared with the child by the fork.
struct Ablage
{
    std::atomic<int> fertig; // frames the child has looked up so far
    uint64_t adressen[PlattformAbsturz::MaxQuellen];
    Quelle quellen[PlattformAbsturz::MaxQuellen];
};
Ablage* gAblage = nullptr;

// How long the parent waits for the child. Reading a large game's debug information for the first frame takes the
// longest; a child that is stuck is not worth a longer wait before the minidump.
constexpr int WarteMillisekunden = 20000;

void Kopiere(char* ziel, size_t groesse, const char* quelle)
{
    size_t i = 0;
    for (; quelle && quelle[i] && i + 1 < groesse; ++i)
        ziel[i] = quelle[i];
    ziel[i] = 0;
}

// The build records every folder of its own relative to the source tree (its prefix maps): a compiler cache that
// hands one clone's objects to another then keeps no clone's folder in them. The folder a unit was compiled in is
// then ".", the tree, and this is the tree of the build this reporter belongs to.
#ifdef TELLWICK_QUELLBAUM
constexpr const char* Quellbaum = TELLWICK_QUELLBAUM;
#else
constexpr const char* Quellbaum = nullptr;
#endif

// The source file of a line as a whole path: a name relative to the folder the unit was compiled in is made whole
// with that folder, and a folder relative to the tree with the tree. "." and ".." are taken out, so that the report
// names the file as it lies.
void SetzeDatei(char* ziel, size_t groesse, const char* ordner, const char* name)
{
    size_t n = 0;
    const auto haenge = [&](const char* teil) {
        if (!teil || !teil[0])
            return;
        if (n > 0 && ziel[n - 1] != '/' && n + 1 < groesse)
            ziel[n++] = '/';
        for (size_t i = 0; teil[i] && n + 1 < groesse; ++i)
            ziel[n++] = teil[i];
    };
    if (name[0] != '/')
    {
        if (ordner && ordner[0] != '/')
            haenge(Quellbaum);
        haenge(ordner);
    }
    haenge(name);
    ziel[n] = 0;
    // Segment by segment: "." goes, ".." takes the segment before it with it; at the root it goes, and at the start
    // of a relative name it stays.
    const bool absolut = ziel[0] == '/';
    size_t lesen = 0, schreiben = absolut ? 1 : 0;
    const auto letztesIstZurueck = [&] {
        return schreiben >= 2 && ziel[schreiben - 1] == '.' && ziel[schreiben - 2] == '.' &&
               (schreiben == 2 || ziel[schreiben - 3] == '/');
    };
    while (ziel[lesen])
    {
        while (ziel[lesen] == '/')
            ++lesen;
        size_t ende = lesen;
        while (ziel[ende] && ziel[ende] != '/')
            ++ende;
        const size_t laenge = ende - lesen;
        const bool punkt = laenge == 1 && ziel[lesen] == '.';
        const bool zurueck = laenge == 2 && ziel[lesen] == '.' && ziel[lesen + 1] == '.';
        if (zurueck && schreiben > (absolut ? 1u : 0u) && !letztesIstZurueck())
        {
            while (schreiben > 0 && ziel[schreiben - 1] != '/')
                --schreiben;
            if (schreiben > (absolut ? 1u : 0u))
                --schreiben;
        }
        else if (laenge > 0 && !punkt && !(zurueck && absolut))
        {
            if (schreiben > (absolut ? 1u : 0u))
                ziel[schreiben++] = '/';
            for (size_t i = 0; i < laenge; ++i)
                ziel[schreiben++] = ziel[lesen + i];
        }
        lesen = ende;
    }
    ziel[schreiben] = 0;
}

// The name a function has in its source: the demangled linkage name, or the plain name of C functions.
void SetzeName(char* ziel, size_t groesse, const char* name)
{
    if (!name)
        return;
    int status = -1;
    char* lesbar = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    Kopiere(ziel, groesse, status == 0 && lesbar ? lesbar : name);
    std::free(lesbar);
}

const char* DieName(Dwarf_Die* die)
{
    Dwarf_Attribute attribut;
    for (int art : {DW_AT_linkage_name, DW_AT_MIPS_linkage_name})
        if (dwarf_attr_integrate(die, art, &attribut))
            if (const char* name = dwarf_formstring(&attribut))
                return name;
    return dwarf_diename(die);
}

// The innermost function around the address in the unit's scopes (an inlined one when the code was inlined), and
// the function it was inlined into.
void FunktionAusScopes(Dwarf_Die* einheit, Dwarf_Addr adresse, Quelle& q)
{
    Dwarf_Die* scopes = nullptr;
    const int anzahl = dwarf_getscopes(einheit, adresse, &scopes);
    const char* innen = nullptr;
    const char* aussen = nullptr;
    for (int i = 0; i < anzahl; ++i)
    {
        const int art = dwarf_tag(&scopes[i]);
        if (art != DW_TAG_subprogram && art != DW_TAG_inlined_subroutine)
            continue;
        if (!innen)
            innen = DieName(&scopes[i]);
        if (art == DW_TAG_subprogram)
        {
            aussen = DieName(&scopes[i]);
            break;
        }
    }
    SetzeName(q.funktion, sizeof q.funktion, innen);
    if (innen && aussen && innen != aussen)
    {
        char umgebung[512] = {};
        SetzeName(umgebung, sizeof umgebung, aussen);
        size_t n = 0;
        while (q.funktion[n])
            ++n;
        const char* teile[] = {" (inlined in ", umgebung, ")"};
        for (const char* teil : teile)
            for (size_t i = 0; teil[i] && n + 1 < sizeof q.funktion; ++i)
                q.funktion[n++] = teil[i];
        q.funktion[n] = 0;
    }
    std::free(scopes);
}

// The child: looks every address up in its copy of the process and ends.
[[noreturn]] void LoeseAuf(int anzahl)
{
    // A fault of the child ends the child alone: it must not run the crash handlers it inherited.
    struct sigaction standard = {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    sigset_t alle;
    sigemptyset(&alle);
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
    {
        sigaction(signal, &standard, nullptr);
        sigaddset(&alle, signal);
    }
    sigprocmask(SIG_UNBLOCK, &alle, nullptr);
    static char* debugPfad = nullptr;
    const Dwfl_Callbacks rueckrufe = {dwfl_linux_proc_find_elf, dwfl_standard_find_debuginfo, nullptr, &debugPfad};
    Dwfl* dwfl = dwfl_begin(&rueckrufe);
    if (!dwfl || dwfl_linux_proc_report(dwfl, getpid()) != 0 || dwfl_report_end(dwfl, nullptr, nullptr) != 0)
        _exit(1);
    for (int i = 0; i < anzahl; ++i)
    {
        Quelle& q = gAblage->quellen[i];
        const Dwarf_Addr adresse = gAblage->adressen[i];
        if (Dwfl_Module* modul = dwfl_addrmodule(dwfl, adresse))
        {
            Dwarf_Addr verschiebung = 0;
            if (Dwarf_Die* einheit = dwfl_module_addrdie(modul, adresse, &verschiebung))
                FunktionAusScopes(einheit, adresse - verschiebung, q);
            if (!q.funktion[0])
                SetzeName(q.funktion, sizeof q.funktion, dwfl_module_addrname(modul, adresse));
            if (Dwfl_Line* zeile = dwfl_module_getsrc(modul, adresse))
            {
                int nummer = 0;
                if (const char* datei = dwfl_lineinfo(zeile, nullptr, &nummer, nullptr, nullptr, nullptr))
                {
                    SetzeDatei(q.datei, sizeof q.datei, datei[0] != '/' ? dwfl_line_comp_dir(zeile) : nullptr, datei);
                    q.zeile = nummer;
                }
            }
        }
        gAblage->fertig.store(i + 1);
    }
    _exit(0);
}

void Schlafe(long nanosekunden)
{
    timespec t = {0, nanosekunden};
    while (nanosleep(&t, &t) != 0 && errno == EINTR)
    {
    }
}
} // namespace

void PlattformAbsturz::BereiteQuellenVor()
{
    if (gAblage)
        return;
    void* speicher = mmap(nullptr, sizeof(Ablage), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (speicher != MAP_FAILED)
        gAblage = static_cast<Ablage*>(speicher);
}

void PlattformAbsturz::FindeQuellen(Rahmen* rahmen, const uint64_t* suchAdressen, int anzahl)
{
    BereiteQuellenVor();
    if (!gAblage || anzahl <= 0)
        return;
    if (anzahl > MaxQuellen)
        anzahl = MaxQuellen;
    gAblage->fertig.store(0);
    for (int i = 0; i < anzahl; ++i)
    {
        gAblage->adressen[i] = suchAdressen[i];
        gAblage->quellen[i].funktion[0] = 0;
        gAblage->quellen[i].datei[0] = 0;
        gAblage->quellen[i].zeile = 0;
    }
    // Without the fork handlers: they take locks the crashed thread may hold.
    const pid_t kind = _Fork();
    if (kind == 0)
        LoeseAuf(anzahl);
    if (kind < 0)
        return;
    bool beendet = false;
    for (int ms = 0; ms < WarteMillisekunden && !beendet; ms += 5)
    {
        int status = 0;
        const pid_t r = waitpid(kind, &status, WNOHANG);
        beendet = r == kind || (r < 0 && errno == ECHILD);
        if (!beendet)
            Schlafe(5000000);
    }
    if (!beendet)
    {
        kill(kind, SIGKILL);
        waitpid(kind, nullptr, 0);
    }
    const int fertig = gAblage->fertig.load();
    for (int i = 0; i < fertig && i < anzahl; ++i)
    {
        const Quelle& q = gAblage->quellen[i];
        Kopiere(rahmen[i].funktion, sizeof rahmen[i].funktion, q.funktion);
        Kopiere(rahmen[i].datei, sizeof rahmen[i].datei, q.datei);
        rahmen[i].zeile = q.zeile;
    }
}
