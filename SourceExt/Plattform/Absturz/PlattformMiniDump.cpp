// PlattformMiniDump.cpp -- writes the minidump file format (header, stream directory, system info, the
// faulting thread with its x86-64 context and stack, the exception, the modules with their ELF build ids
// and the memory maps) with write(2) only, so it runs inside the crash handler.
#include "PlattformAbsturz.h"
#include "PlattformMaps.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <elf.h>
#include <fcntl.h>
#include <ucontext.h>
#include <unistd.h>

namespace
{
// Stream types and constants of the minidump format.
constexpr uint32_t Signatur = 0x504D444D; // "MDMP"
constexpr uint32_t Version = 0xA793;
constexpr uint32_t StromThreads = 3;
constexpr uint32_t StromModule = 4;
constexpr uint32_t StromSpeicher = 5;
constexpr uint32_t StromAusnahme = 6;
constexpr uint32_t StromSystem = 7;
constexpr uint32_t StromVerschiedenes = 15;
constexpr uint32_t VerschiedenesProzessId = 1;
constexpr uint32_t StromLinuxMaps = 0x47670009;
constexpr uint16_t ArchitekturAmd64 = 9;
constexpr uint32_t PlattformLinux = 0x8201;
constexpr uint32_t KontextAmd64 = 0x00100000;
constexpr uint32_t KontextSteuerung = 0x1, KontextGanzzahl = 0x2, KontextGleitkomma = 0x8;
constexpr uint32_t CvElfBuildId = 0x4C457042; // "BpEL"

// Must match the entries of the directory table in SchreibeMiniDump. It sizes the directory,
// shifts every position behind it and locates the last entry, whose size is patched at the end.
constexpr int AnzahlStroeme = 7;
constexpr uint32_t KontextGroesse = 1232;
constexpr uint32_t ModulEintragGroesse = 108;
constexpr int MaxModule = 512;
// Caps the copy counted upward from its start near the stack pointer, so the frames closest to the
// crash are the ones kept.
constexpr uint64_t MaxStapel = 512 * 1024;

#pragma pack(push, 4)
struct Ort
{
    uint32_t groesse, rva;
};
struct Kopf
{
    uint32_t signatur, version, anzahlStroeme, verzeichnisRva, pruefsumme, zeitstempel;
    uint64_t flags;
};
struct Verzeichnis
{
    uint32_t typ;
    Ort ort;
};
struct SystemInfo
{
    uint16_t architektur, stufe, revision;
    uint8_t prozessoren, produkt;
    uint32_t major, minor, build, plattform, csdRva;
    uint16_t suite, reserviert;
    uint32_t cpu[6];
};
struct Speicherbereich
{
    uint64_t start;
    Ort ort;
};
struct Thread
{
    uint32_t id, angehalten, prioritaetsKlasse, prioritaet;
    uint64_t teb;
    Speicherbereich stapel;
    Ort kontext;
};
struct Ausnahme
{
    uint32_t thread, ausrichtung;
    uint32_t code, flags;
    uint64_t verkettet, adresse;
    uint32_t anzahlParameter, ausrichtung2;
    uint64_t parameter[15];
    Ort kontext;
};
// Relies on the 4-byte packing: the fields up to misc take 92 bytes, and reserviert0 must follow
// there directly. Natural alignment would move it to 96 and break the 108-byte entry.
struct DumpModul
{
    uint64_t basis;
    uint32_t groesse, pruefsumme, zeitstempel, nameRva;
    uint32_t version[13];
    Ort cv, misc;
    uint64_t reserviert0, reserviert1;
};
// Written to the file as it lies in memory, so the field order is the format. The fields before
// fxsave add up to 256 bytes, and the whole to 1232.
struct KontextAmd64Daten
{
    uint64_t heim[6];
    uint32_t flags, mxcsr;
    uint16_t cs, ds, es, fs, gs, ss;
    uint32_t eflags;
    uint64_t dr[6];
    uint64_t rax, rcx, rdx, rbx, rsp, rbp, rsi, rdi, r8, r9, r10, r11, r12, r13, r14, r15, rip;
    uint8_t fxsave[512];
    uint8_t vektor[26 * 16];
    uint64_t vektorSteuerung;
    uint64_t debug[5];
};
#pragma pack(pop)
struct Verschiedenes
{
    uint32_t groesse, flags, prozess, erstellt, nutzerZeit, kernZeit;
};
static_assert(sizeof(Verschiedenes) == 24);
// The structures are written raw and the file positions are computed from their sizes, so a
// changed field has to fail here rather than shift everything behind it.
static_assert(sizeof(Kopf) == 32 && sizeof(Verzeichnis) == 12 && sizeof(SystemInfo) == 56);
static_assert(sizeof(Thread) == 48 && sizeof(Ausnahme) == 168 && sizeof(DumpModul) == ModulEintragGroesse);
static_assert(sizeof(KontextAmd64Daten) == KontextGroesse);

// Static, not on the (alternate) stack.
PlattformAbsturz::Modul gModule[MaxModule];
int gAnzahlModule = 0;
char gTempPfad[4096 + 8];

// Modules beyond MaxModule are dropped. The layout is computed from the number kept, so the dump
// stays consistent.
void SammleModul(void*, const PlattformAbsturz::Modul& modul)
{
    if (gAnzahlModule < MaxModule)
        gModule[gAnzahlModule++] = modul;
}

// Sequential writer whose error flag is sticky: after the first failure further writes do nothing,
// so the caller can write everything and check once at the end. The position counts the bytes
// written and drives the padding.
struct Datei
{
    int fd = -1;
    uint32_t position = 0;
    bool fehler = false;

    void Schreibe(const void* daten, size_t laenge)
    {
        const char* p = static_cast<const char*>(daten);
        while (laenge > 0 && !fehler)
        {
            const ssize_t n = write(fd, p, laenge);
            if (n < 0 && errno == EINTR)
                continue;
            // A write of 0 bytes counts as a failure too, otherwise the loop could run forever.
            if (n <= 0)
            {
                fehler = true;
                return;
            }
            p += n;
            laenge -= size_t(n);
            position += uint32_t(n);
        }
    }
    // Pads with zeros up to the next multiple: at position 13 with alignment 8 it writes 3 bytes.
    // The alignment may be at most 16, the size of the zero block.
    void Fuelle(uint32_t ausrichtung)
    {
        static const char nullen[16] = {};
        if (position % ausrichtung)
            Schreibe(nullen, ausrichtung - position % ausrichtung);
    }
};

// UTF-8 path to the format's counted UTF-16 string; returns the bytes it takes.
uint32_t SchreibeString(Datei& datei, const char* text, bool nurZaehlen)
{
    uint16_t einheiten[600];
    uint32_t n = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    // Leaves room for a surrogate pair plus the terminator: n is at most 597 here, a pair brings
    // it to 599, and the terminator takes the last unit. Longer texts are cut.
    while (*p && n + 2 < 600)
    {
        uint32_t c = *p++;
        // The lead byte tells how many continuation bytes follow, and the mask keeps its payload
        // bits. C3 A4 gives 0x03, then 0x03 << 6 | 0x24 = 0xE4. A missing continuation byte ends
        // the sequence early, so the terminator is never skipped.
        int folge = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        c &= folge == 3 ? 0x07 : folge == 2 ? 0x0F : folge == 1 ? 0x1F : 0x7F;
        for (; folge > 0 && (*p & 0xC0) == 0x80; --folge)
            c = (c << 6) | (*p++ & 0x3F);
        // Code points above 16 bits become a surrogate pair: 0x1F600 leaves 0xF600, which splits
        // into 0xD83D and 0xDE00.
        if (c >= 0x10000)
        {
            c -= 0x10000;
            einheiten[n++] = uint16_t(0xD800 + (c >> 10));
            einheiten[n++] = uint16_t(0xDC00 + (c & 0x3FF));
        }
        else
            einheiten[n++] = uint16_t(c);
    }
    // The stored length counts bytes without the terminator, while the return value includes the
    // length field and the terminator: "Linux" stores 10 and returns 16. The counting mode returns
    // the same value without writing, which the layout depends on.
    const uint32_t laenge = n * 2;
    if (!nurZaehlen)
    {
        datei.Schreibe(&laenge, 4);
        einheiten[n] = 0;
        datei.Schreibe(einheiten, laenge + 2);
    }
    return 4 + laenge + 2;
}

// The GNU build id of a loaded ELF module, read from its program headers in memory; 0 bytes when none.
uint32_t BuildId(const PlattformAbsturz::Modul& modul, const uint8_t*& id)
{
    // The last comparison rejects a sum that wraps around. Every range taken from the ELF headers
    // passes through this check before it is read, since a bad offset would fault inside the crash
    // handler.
    const auto innen = [&](uint64_t a, uint64_t n) { return a >= modul.basis && a + n <= modul.ende && a + n >= a; };
    if (!innen(modul.basis, sizeof(Elf64_Ehdr)))
        return 0;
    const auto* kopf = reinterpret_cast<const Elf64_Ehdr*>(modul.basis);
    if (std::memcmp(kopf->e_ident, ELFMAG, SELFMAG) != 0 || kopf->e_ident[EI_CLASS] != ELFCLASS64)
        return 0;
    const uint64_t phdrs = modul.basis + kopf->e_phoff;
    if (kopf->e_phentsize != sizeof(Elf64_Phdr) || !innen(phdrs, uint64_t(kopf->e_phnum) * sizeof(Elf64_Phdr)))
        return 0;
    // Addresses in a position-independent module are relative to its load base, those of a fixed
    // executable are already absolute.
    const uint64_t verschiebung = kopf->e_type == ET_DYN ? modul.basis : 0;
    for (unsigned i = 0; i < kopf->e_phnum; ++i)
    {
        const auto* ph = reinterpret_cast<const Elf64_Phdr*>(phdrs) + i;
        if (ph->p_type != PT_NOTE)
            continue;
        uint64_t a = verschiebung + ph->p_vaddr;
        const uint64_t ende = a + ph->p_filesz;
        if (!innen(a, ph->p_filesz))
            continue;
        while (a + sizeof(Elf64_Nhdr) <= ende)
        {
            const auto* note = reinterpret_cast<const Elf64_Nhdr*>(a);
            const uint64_t name = a + sizeof(Elf64_Nhdr);
            // Name and descriptor are each padded to 4 bytes. With the 12-byte header, a 4-byte
            // name and a 20-byte id, the next note starts 36 bytes on.
            const uint64_t desc = name + ((uint64_t(note->n_namesz) + 3) & ~3ull);
            const uint64_t naechste = desc + ((uint64_t(note->n_descsz) + 3) & ~3ull);
            if (naechste > ende)
                break;
            if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 &&
                std::memcmp(reinterpret_cast<const void*>(name), "GNU", 4) == 0 && note->n_descsz <= 64)
            {
                // Points into the module's own memory, not to a copy, so it is usable only while
                // the module stays mapped.
                id = reinterpret_cast<const uint8_t*>(desc);
                return note->n_descsz;
            }
            a = naechste;
        }
    }
    return 0;
}

// An end of 0 means that no readable mapping holds the stack pointer, and the dump then carries no
// stack bytes.
struct StapelSuche
{
    uint64_t zeiger;
    uint64_t start = 0;
    uint64_t ende = 0;
};

bool FindeStapelEnde(void* nutzer, const PlattformZuordnung& z)
{
    auto& s = *static_cast<StapelSuche*>(nutzer);
    if (s.zeiger >= z.start && s.zeiger < z.ende)
    {
        s.start = z.start;
        s.ende = z.lesbar ? z.ende : 0;
        return false;
    }
    return true;
}

void FuelleKontext(KontextAmd64Daten& k, const void* kontext)
{
    // The caller passes a static object, so values from an earlier dump have to be cleared.
    // Without a signal context the registers stay zero.
    std::memset(&k, 0, sizeof k);
    k.flags = KontextAmd64 | KontextSteuerung | KontextGanzzahl;
    if (!kontext)
        return;
    const auto* uc = static_cast<const ucontext_t*>(kontext);
    const greg_t* r = uc->uc_mcontext.gregs;
    k.rax = uint64_t(r[REG_RAX]), k.rcx = uint64_t(r[REG_RCX]), k.rdx = uint64_t(r[REG_RDX]);
    k.rbx = uint64_t(r[REG_RBX]), k.rsp = uint64_t(r[REG_RSP]), k.rbp = uint64_t(r[REG_RBP]);
    k.rsi = uint64_t(r[REG_RSI]), k.rdi = uint64_t(r[REG_RDI]);
    k.r8 = uint64_t(r[REG_R8]), k.r9 = uint64_t(r[REG_R9]), k.r10 = uint64_t(r[REG_R10]);
    k.r11 = uint64_t(r[REG_R11]), k.r12 = uint64_t(r[REG_R12]), k.r13 = uint64_t(r[REG_R13]);
    k.r14 = uint64_t(r[REG_R14]), k.r15 = uint64_t(r[REG_R15]), k.rip = uint64_t(r[REG_RIP]);
    k.eflags = uint32_t(r[REG_EFL]);
    // One register slot packs three 16-bit selectors, from the lowest bits up: cs, gs, fs.
    k.cs = uint16_t(uint64_t(r[REG_CSGSFS]) & 0xFFFF);
    k.gs = uint16_t((uint64_t(r[REG_CSGSFS]) >> 16) & 0xFFFF);
    k.fs = uint16_t((uint64_t(r[REG_CSGSFS]) >> 32) & 0xFFFF);
    k.ss = 0x2B;
    if (uc->uc_mcontext.fpregs)
    {
        static_assert(sizeof(*uc->uc_mcontext.fpregs) >= 512);
        std::memcpy(k.fxsave, uc->uc_mcontext.fpregs, 512);
        k.mxcsr = uc->uc_mcontext.fpregs->mxcsr;
        // Set only once the state has been copied, so a reader does not take zeros for real
        // floating-point registers.
        k.flags |= KontextGleitkomma;
    }
}
} // namespace

bool PlattformAbsturz::SchreibeMiniDump(const char* pfad, const Absturz& absturz, int& fehler, bool& erstellt)
{
    fehler = 0;
    erstellt = false;
    // Written under a temporary name and renamed, so an interrupted dump never replaces a complete one.
    KopiereText(gTempPfad, sizeof gTempPfad - 5, pfad);
    {
        size_t n = 0;
        while (gTempPfad[n])
            ++n;
        // Copies the terminator as well. The path was cut 5 bytes short of the buffer to make room
        // for exactly this.
        std::memcpy(gTempPfad + n, ".tmp", 5);
    }
    Datei datei;
    do
        datei.fd = open(gTempPfad, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    while (datei.fd < 0 && errno == EINTR);
    if (datei.fd < 0)
    {
        fehler = errno;
        return false;
    }
    // Set as soon as the temporary file is open and left set when a later step fails, so the
    // caller can tell the two kinds of failure apart.
    erstellt = true;

    // The modules are collected before anything is written, because their number and path lengths
    // determine the positions of all later parts.
    gAnzahlModule = 0;
    ZaehleModuleAuf(&SammleModul, nullptr);

    StapelSuche stapel{absturz.stapelZeiger};
    if (absturz.stapelZeiger)
        LiesZuordnungen(&FindeStapelEnde, &stapel);
    // The red zone below the stack pointer belongs to the frame too.
    uint64_t stapelStart = absturz.stapelZeiger >= 128 ? absturz.stapelZeiger - 128 : 0;
    // The red zone may reach below the mapping: with the pointer at 0x7040 and the mapping
    // starting at 0x7000, 0x6FC0 is raised to 0x7000.
    if (stapelStart < stapel.start)
        stapelStart = stapel.start;
    uint64_t stapelEnde = stapel.ende;
    // Collapses a missing or unreadable stack to an empty range. Without this the unsigned
    // subtraction below would wrap to a huge size.
    if (stapelEnde <= stapelStart)
        stapelStart = stapelEnde = 0;
    if (stapelEnde - stapelStart > MaxStapel)
        stapelEnde = stapelStart + MaxStapel;

    // Layout: everything before the stack bytes and the maps text has a size known now.
    const uint32_t rvaVerzeichnis = sizeof(Kopf);
    // These positions are promises that the writes below must keep, in the same order and with the
    // same padding. With 7 streams the system info lies at 116, the threads at 216, the context at
    // 272, the exception at 1504, the memory list at 1672 and the modules at 1696.
    const uint32_t rvaSystem = rvaVerzeichnis + AnzahlStroeme * sizeof(Verzeichnis);
    const uint32_t rvaVerschiedenes = rvaSystem + sizeof(SystemInfo);
    const uint32_t rvaCsd = rvaVerschiedenes + sizeof(Verschiedenes);
    const uint32_t csdGroesse = SchreibeString(datei, "Linux", true);
    const uint32_t rvaThreads = (rvaCsd + csdGroesse + 7) & ~7u;
    const uint32_t rvaKontext = (rvaThreads + 4 + sizeof(Thread) + 7) & ~7u;
    const uint32_t rvaAusnahme = rvaKontext + KontextGroesse;
    const uint32_t rvaSpeicher = rvaAusnahme + sizeof(Ausnahme);
    const uint32_t rvaModule = (rvaSpeicher + 4 + sizeof(Speicherbereich) + 7) & ~7u;
    uint32_t rvaModulDaten = rvaModule + 4 + uint32_t(gAnzahlModule) * ModulEintragGroesse;
    uint32_t modulDatenGroesse = 0;
    // Measures what the later loops write for each module: the padded name, then the optional
    // build id record. An 18-byte id takes 4 + 18 = 22 bytes, padded to 24.
    for (int i = 0; i < gAnzahlModule; ++i)
    {
        const uint8_t* id = nullptr;
        modulDatenGroesse += ((SchreibeString(datei, gModule[i].pfad, true) + 3) & ~3u);
        const uint32_t idGroesse = BuildId(gModule[i], id);
        if (idGroesse)
            modulDatenGroesse += (4 + idGroesse + 3) & ~3u;
    }
    const uint32_t rvaStapel = (rvaModulDaten + modulDatenGroesse + 15) & ~15u;
    // Fits 32 bits because the range was capped at MaxStapel above.
    const uint32_t stapelGroesse = uint32_t(stapelEnde - stapelStart);
    const uint32_t rvaMaps = rvaStapel + stapelGroesse;

    Kopf kopf = {Signatur, Version, AnzahlStroeme, rvaVerzeichnis, 0, uint32_t(time(nullptr)), 0};
    datei.Schreibe(&kopf, sizeof kopf);
    const Verzeichnis verzeichnis[AnzahlStroeme] = {
        {StromSystem, {sizeof(SystemInfo), rvaSystem}},
        {StromThreads, {4 + sizeof(Thread), rvaThreads}},
        {StromAusnahme, {sizeof(Ausnahme), rvaAusnahme}},
        {StromSpeicher, {4 + sizeof(Speicherbereich), rvaSpeicher}},
        {StromModule, {4 + uint32_t(gAnzahlModule) * ModulEintragGroesse, rvaModule}},
        {StromVerschiedenes, {sizeof(Verschiedenes), rvaVerschiedenes}},
        {StromLinuxMaps, {0, rvaMaps}}, // size patched once the maps are written (the last entry)
    };
    datei.Schreibe(verzeichnis, sizeof verzeichnis);

    SystemInfo system = {};
    system.architektur = ArchitekturAmd64;
    system.stufe = 6;
    system.prozessoren = 1;
    system.plattform = PlattformLinux;
    system.csdRva = rvaCsd;
    datei.Schreibe(&system, sizeof system);
    const Verschiedenes verschiedenes = {sizeof(Verschiedenes), VerschiedenesProzessId, uint32_t(getpid()), 0, 0, 0};
    datei.Schreibe(&verschiedenes, sizeof verschiedenes);
    SchreibeString(datei, "Linux", false);
    datei.Fuelle(8);

    // Only the crashing thread is recorded, which is why the directory gives this stream the size
    // of one entry.
    const uint32_t einThread = 1;
    datei.Schreibe(&einThread, 4);
    Thread thread = {};
    thread.id = absturz.thread;
    thread.stapel = {stapelStart, {stapelGroesse, rvaStapel}};
    thread.kontext = {KontextGroesse, rvaKontext};
    datei.Schreibe(&thread, sizeof thread);
    datei.Fuelle(8);

    // Static for the same reason as the module table: it would take 1232 bytes of the handler's
    // stack.
    static KontextAmd64Daten kontext;
    FuelleKontext(kontext, absturz.kontext);
    datei.Schreibe(&kontext, sizeof kontext);

    Ausnahme ausnahme = {};
    ausnahme.thread = absturz.thread;
    // The signal number goes into the exception code and the signal's own code into the flags. The
    // faulting data address follows as the single parameter.
    ausnahme.code = uint32_t(absturz.signal);
    ausnahme.flags = uint32_t(absturz.code);
    ausnahme.adresse = absturz.befehl;
    ausnahme.anzahlParameter = 1;
    ausnahme.parameter[0] = absturz.datenAdresse;
    // The exception and the thread entry refer to the same context bytes, which are stored once.
    ausnahme.kontext = {KontextGroesse, rvaKontext};
    datei.Schreibe(&ausnahme, sizeof ausnahme);

    const uint32_t einBereich = stapelGroesse ? 1 : 0;
    // The count becomes 0 without a stack, but the entry is still written, so that the module list
    // keeps its computed position.
    datei.Schreibe(&einBereich, 4);
    const Speicherbereich bereich = {stapelStart, {stapelGroesse, rvaStapel}};
    datei.Schreibe(&bereich, sizeof bereich);
    datei.Fuelle(8);

    const uint32_t anzahl = uint32_t(gAnzahlModule);
    datei.Schreibe(&anzahl, 4);
    // Runs through the name and build id area with the same rounding as the measuring loop. All
    // three loops must agree, or the entries point at the wrong bytes.
    uint32_t rva = rvaModulDaten;
    for (int i = 0; i < gAnzahlModule; ++i)
    {
        DumpModul m = {};
        m.basis = gModule[i].basis;
        m.groesse = uint32_t(gModule[i].ende - gModule[i].basis);
        m.nameRva = rva;
        rva += (SchreibeString(datei, gModule[i].pfad, true) + 3) & ~3u;
        const uint8_t* id = nullptr;
        const uint32_t idGroesse = BuildId(gModule[i], id);
        if (idGroesse)
        {
            m.cv = {4 + idGroesse, rva};
            rva += (4 + idGroesse + 3) & ~3u;
        }
        datei.Schreibe(&m, sizeof m);
    }
    // Writes the data the entries above point to: for each module first the name, then the id,
    // each padded to 4 bytes.
    for (int i = 0; i < gAnzahlModule; ++i)
    {
        SchreibeString(datei, gModule[i].pfad, false);
        datei.Fuelle(4);
        const uint8_t* id = nullptr;
        const uint32_t idGroesse = BuildId(gModule[i], id);
        if (idGroesse)
        {
            datei.Schreibe(&CvElfBuildId, 4);
            datei.Schreibe(id, idGroesse);
            datei.Fuelle(4);
        }
    }
    // Reproduces the rounding to 16 that went into rvaStapel.
    datei.Fuelle(16);
    // The stack bytes go straight from memory into the file.
    if (stapelGroesse)
        datei.Schreibe(reinterpret_cast<const void*>(stapelStart), stapelGroesse);

    // The length of the maps text is known only after reading it, so it is counted here and
    // patched into the directory. If the maps cannot be opened it stays 0 and the rest of the dump
    // is kept.
    uint32_t mapsGroesse = 0;
    int maps;
    do
        maps = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    while (maps < 0 && errno == EINTR);
    if (maps >= 0)
    {
        char block[4096];
        for (;;)
        {
            const ssize_t n = read(maps, block, sizeof block);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            datei.Schreibe(block, size_t(n));
            mapsGroesse += uint32_t(n);
        }
        close(maps);
    }
    // The size follows the 4-byte type in the last directory entry: 32 + 6 * 12 + 4 = 108. The
    // maps stream must therefore stay last in the table.
    const uint32_t mapsFeld = rvaVerzeichnis + (AnzahlStroeme - 1) * sizeof(Verzeichnis) + 4;
    if (!datei.fehler && lseek(datei.fd, mapsFeld, SEEK_SET) == off_t(mapsFeld))
        datei.Schreibe(&mapsGroesse, 4);

    // A write that returns 0 need not set errno, so EIO keeps the failure from being reported as
    // success.
    if (datei.fehler)
        fehler = errno ? errno : EIO;
    // Closing can report a late write error, so it is checked before the rename. An earlier error
    // takes precedence.
    if (close(datei.fd) != 0 && !fehler)
        fehler = errno;
    if (!fehler && rename(gTempPfad, pfad) != 0)
        fehler = errno;
    // Removes the partial file after any failure, including a failed rename, and leaves whatever
    // lies under the final name alone.
    if (fehler)
        unlink(gTempPfad);
    return fehler == 0;
}
