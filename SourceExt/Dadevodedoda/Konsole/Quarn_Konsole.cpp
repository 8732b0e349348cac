// Quarn_Konsole.cpp -- the log: line format, owner thread, and the queue for other threads.
#include "Konsole/Quarn_Konsole.h"

#include <concurrentqueue/concurrentqueue.h>
#include <thread>

#include "Kern/Quarn_SystemDienste.h"
#include "Kern/TZeit.h"
#include "Konsole/Quarn_KonsolenVariable.h"

constinit Quarn_Konsole gKonsole;

struct Quarn_Konsole::Warteschlange
{
    moodycamel::ConcurrentQueue<std::string> zeilen;
};

namespace
{
constexpr size_t ZeilenPuffer = 1998;

uint32_t EigeneThreadId()
{
    // Asked again until the plugged-in services can tell: lines logged before the application started
    // must not fix the main thread's id at the null twin's 0.
    thread_local uint32_t id = 0;
    if (id == 0)
        id = SystemDienste().ThreadId();
    return id;
}
}

Quarn_KonsoleBasisAnzeige::Quarn_KonsoleBasisAnzeige() : konsole(&gKonsole) { konsole->anzeige = this; }

Quarn_KonsoleBasisAnzeige::~Quarn_KonsoleBasisAnzeige()
{
    if (konsole->anzeige == this)
        konsole->anzeige = nullptr;
}

Quarn_Konsole::~Quarn_Konsole() { BeendeLog(); }

bool Quarn_Konsole::t_logfileAn() { return t_logfile.boolWert; }

Quarn_Konsole::Pfade& Quarn_Konsole::GetPfade()
{
    if (!pfade)
        pfade = std::make_unique<Pfade>();
    return *pfade;
}

unsigned Quarn_Konsole::ThreadKennung()
{
    const uint32_t id = EigeneThreadId();
    uint32_t hash = 0x811C9DC5u;
    for (int i = 0; i < 4; ++i)
    {
        hash ^= (id >> (8 * i)) & 0xFFu;
        hash *= 0x01000193u;
    }
    return hash & 0xFFFFu;
}

void Quarn_Konsole::StarteLog(const std::filesystem::path& ordner, const char* dateiName)
{
    if (datei)
    {
        std::fclose(datei);
        datei = nullptr;
    }
    if (t_logfile.boolWert)
    {
        GetPfade().log = ordner / dateiName;
        datei = std::fopen(GetPfade().log.c_str(), "wb");
    }
    if (!warteschlange)
        warteschlange = std::make_unique<Warteschlange>();
    besitzer = EigeneThreadId();
    startZaehler = LiesZaehler();
    aktiv = true;
    Print("Log-Start");
}

void Quarn_Konsole::Print(const char* format, ...)
{
    va_list argumente;
    va_start(argumente, format);
    PrintV(format, argumente);
    va_end(argumente);
}

void Quarn_Konsole::PrintDebug(const char* format, ...)
{
    if (!t_debug.boolWert)
        return;
    va_list argumente;
    va_start(argumente, format);
    PrintV(format, argumente);
    va_end(argumente);
}

void Quarn_Konsole::PrintV(const char* format, va_list argumente)
{
    if (!aktiv)
        return;
    int64_t mikro = 0;
    if (gZeitFrequenz != 0)
        mikro = int64_t(double(LiesZaehler() - startZaehler) * gZeitFrequenzRezD * 1000000.0);
    // A counter read before the log's start (a counter source swapped beneath a running log, as the tests' clocks
    // are) wrote "-677:-746594", a sign in both places: such a line is stamped at the log's start, as crash lines are.
    if (mikro < 0)
        mikro = 0;

    char puffer[ZeilenPuffer];
    int praefix = std::snprintf(puffer, sizeof puffer, "%04d:%06d (t%04x): ", int(uint32_t(mikro / 1000000)),
                                int(mikro % 1000000), ThreadKennung());
    size_t laenge = size_t(praefix);
    const int text = std::vsnprintf(puffer + laenge, sizeof puffer - laenge, format, argumente);
    if (text < 0)
        laenge -= 1; // the prefix loses its final blank when the message cannot be formatted
    else
        laenge = std::min(laenge + size_t(text), ZeilenPuffer - 1);
    if (laenge == 0 || puffer[laenge - 1] != '\n')
        puffer[laenge++] = '\n';
    SchreibeZeile(puffer, unsigned(laenge));
}

void Quarn_Konsole::SchreibeZeile(const char* text, unsigned laenge)
{
    if (!aktiv)
        return;
    if (EigeneThreadId() == besitzer)
    {
        SchreibeSelbst(text, laenge);
        return;
    }
    schreibende.fetch_add(1);
    if (aktiv)
    {
        try
        {
            warteschlange->zeilen.enqueue(std::string(text, laenge));
        }
        catch (const std::bad_alloc&)
        {
            // A line the queue cannot take is lost.
        }
    }
    schreibende.fetch_sub(1);
}

void Quarn_Konsole::SchreibeSelbst(const char* text, unsigned laenge)
{
    if (t_logfile.boolWert && datei)
    {
        std::fwrite(text, 1, laenge, datei);
        std::fflush(datei);
    }
    if (anzeige)
        anzeige->NeueZeile(text, laenge);
}

void Quarn_Konsole::LeereWarteschlange()
{
    if (!warteschlange)
        return;
    moodycamel::ConsumerToken token(warteschlange->zeilen);
    std::string zeilen[20];
    size_t offen = warteschlange->zeilen.size_approx();
    while (offen > 0)
    {
        const size_t anzahl = warteschlange->zeilen.try_dequeue_bulk(token, zeilen, std::min<size_t>(offen, 20));
        if (anzahl == 0)
            break;
        offen -= anzahl;
        for (size_t i = 0; i < anzahl; ++i)
            SchreibeSelbst(zeilen[i].data(), unsigned(zeilen[i].size()));
    }
}

void Quarn_Konsole::BeendeLog()
{
    aktiv = false;
    while (schreibende.load() != 0)
        std::this_thread::yield();
    // No worker can enqueue any more: what is queued now is all there will be.
    LeereWarteschlange();
    if (datei)
    {
        std::fclose(datei);
        datei = nullptr;
    }
    if (pfade)
        pfade->log.clear();
    warteschlange.reset();
}
