// Quarn_Konsole.h -- the global log, the console command runner and the configuration file.
#pragma once

#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "Speicher/Quarn_Rettungskopie.h"

class Quarn_Konsole;

// A display of written lines (the on-screen console). Constructing one attaches it to the log,
// destroying it detaches it; there is one display slot.
class Quarn_KonsoleBasisAnzeige
{
public:
    Quarn_KonsoleBasisAnzeige();
    virtual ~Quarn_KonsoleBasisAnzeige();
    Quarn_KonsoleBasisAnzeige(const Quarn_KonsoleBasisAnzeige&) = delete;
    Quarn_KonsoleBasisAnzeige& operator=(const Quarn_KonsoleBasisAnzeige&) = delete;

    // One written line of that many bytes; called on the log's owner thread only.
    virtual void NeueZeile(const char* text, unsigned laenge) = 0;
    virtual bool IstAktiv() = 0;

protected:
    Quarn_Konsole* konsole;
};

class Quarn_Konsole
{
public:
    // Constant-initialised: usable by any static initialiser, discarding every line until StarteLog.
    constexpr Quarn_Konsole() = default;
    ~Quarn_Konsole();
    Quarn_Konsole(const Quarn_Konsole&) = delete;
    Quarn_Konsole& operator=(const Quarn_Konsole&) = delete;

    // A line's room: "%04d:%06d (t%04x): " + message, at most 1997 bytes, + line feed.
    static constexpr size_t ZeilenPuffer = 1998;
    // What the file takes while the game runs (a level that floods it stops at its own allowance long before). At
    // the bound a last line says that the file stops; the newest lines of up to NachlaufBytes are then kept aside and
    // follow at the end of the game, or before a crash report.
    static constexpr uint64_t DateiGrenze = 64ull << 20;
    static constexpr size_t NachlaufBytes = 64 * 1024;

    // Log.
    void StarteLog(const std::filesystem::path& ordner, const char* dateiName, uint64_t grenze = DateiGrenze);
    void Print(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void PrintV(const char* format, va_list argumente);
    void PrintDebug(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // The line Print would write, into the buffer, not written; its length (line feed included).
    size_t Formatiere(char (&puffer)[ZeilenPuffer], const char* format, ...) __attribute__((format(printf, 3, 4)));
    // Writes a ready line unchanged. On a thread other than the owner the line is queued for the next drain. On the
    // owner, a line written while an account is open (Quarn_KonsolenKonto) is the account's to let through.
    void SchreibeZeile(const char* text, unsigned laenge);
    // Writes the lines other threads had queued when it was called (lines queued meanwhile wait for the
    // next call, so busy workers cannot hold the owner here); the owner calls it once per frame.
    void LeereWarteschlange();
    // What process exit does: disable, wait for the workers inside an enqueue, drain, close the file.
    void BeendeLog();

    // Console commands.
    void FuehreAus(const std::string& befehlsZeile);

    // Configuration file.
    void LadeKonfig(const std::filesystem::path& ordner, const char* dateiName);
    void SpeichereKonfig();

    // The 16-bit thread tag of the line prefix, for the calling thread.
    static unsigned ThreadKennung();

    // What the crash report needs to append its lines from a signal handler without stdio or allocation:
    // the path of the written log file (null while no file is written), the counter reading at the log's
    // start and the kernel id of the owner thread.
    const char* GetLogPfad() const { return aktiv && datei && pfade && t_logfileAn() ? pfade->log.c_str() : nullptr; }
    int64_t GetStartZaehler() const { return startZaehler; }
    uint32_t GetBesitzer() const { return besitzer.load(std::memory_order_relaxed); }
    // Once the file has stopped at its bound: the newest lines not written, oldest first and from a line's start, in
    // at most two pieces (their count). For the crash report, which writes them before its own lines: no allocation.
    struct Stueck
    {
        const char* text;
        size_t laenge;
    };
    int GetNachlauf(Stueck (&stuecke)[2]) const;
    // Whether the file has stopped at its bound.
    bool IstGekappt() const { return gekappt; }

private:
    friend class Quarn_KonsoleBasisAnzeige;
    static bool t_logfileAn();
    struct Warteschlange;
    // Kept off the object itself so that it stays constant-initialisable with every compiler.
    struct Pfade
    {
        std::filesystem::path log;
        std::filesystem::path konfig;
        // An unreadable configuration file, copied beside itself before the first save replaces it.
        Quarn_Rettungskopie konfigRettung;
    };
    Pfade& GetPfade();
    void SchreibeSelbst(const char* text, unsigned laenge);
    size_t FormatiereV(char (&puffer)[ZeilenPuffer], const char* format, va_list argumente);
    // The file's last line at its bound; from then on lines go to the kept newest ones.
    void Kappe();
    void Behalte(const char* text, size_t laenge);
    struct Nachlauf;

    // Workers read `aktiv` and `besitzer` and enqueue while the owner may shut the log down: a worker counts
    // itself in `schreibende` before it checks `aktiv`, and the owner frees the queue only once it has
    // cleared `aktiv` and seen no worker inside.
    std::atomic<bool> aktiv = false;
    std::atomic<unsigned> schreibende = 0;
    Quarn_KonsoleBasisAnzeige* anzeige = nullptr;
    std::atomic<uint32_t> besitzer = 0;
    std::unique_ptr<Warteschlange> warteschlange;
    std::unique_ptr<Pfade> pfade;
    std::FILE* datei = nullptr;
    int64_t startZaehler = 0;
    // Bytes in the file, its bound, and what went aside after it.
    uint64_t geschrieben = 0;
    uint64_t grenze = DateiGrenze;
    bool gekappt = false;
    uint64_t ausgelassen = 0, ausgelasseneBytes = 0;
    std::unique_ptr<Nachlauf> nachlauf;
};

extern constinit Quarn_Konsole gKonsole;
