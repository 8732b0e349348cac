// Quarn_Konsole.cpp -- the log: line format, owner thread, and the queue for other threads.
#include "Konsole/Quarn_Konsole.h"

#include <algorithm>
#include <concurrentqueue/concurrentqueue.h>
#include <cstring>
#include <optional>
#include <thread>

#include "Kern/Quarn_SystemDienste.h"
#include "Kern/TZeit.h"
#include "Konsole/Quarn_KonsolenKonto.h"
#include "Konsole/Quarn_KonsolenVariable.h"

constinit Quarn_Konsole gKonsole;

struct Quarn_Konsole::Warteschlange
{
    moodycamel::ConcurrentQueue<std::string> zeilen;
};

// The newest bytes written aside, as a ring: `gesamt` counts all ever kept, the next goes to gesamt % NachlaufBytes.
struct Quarn_Konsole::Nachlauf
{
    char bytes[NachlaufBytes];
    uint64_t gesamt = 0;
};

namespace
{
// Room for the file's last line at its bound.
constexpr uint64_t SchlussReserve = 256;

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

void Quarn_Konsole::StarteLog(const std::filesystem::path& ordner, const char* dateiName, uint64_t grenzeDatei)
{
    if (datei)
    {
        std::fclose(datei);
        datei = nullptr;
    }
    geschrieben = 0;
    grenze = grenzeDatei;
    gekappt = false;
    ausgelassen = ausgelasseneBytes = 0;
    if (t_logfile.boolWert)
    {
        GetPfade().log = ordner / dateiName;
        datei = std::fopen(GetPfade().log.c_str(), "wb");
        // Made now: the crash report reads it from a signal handler.
        if (datei && !nachlauf)
            nachlauf = std::make_unique<Nachlauf>();
    }
    if (nachlauf)
        nachlauf->gesamt = 0;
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
    char puffer[ZeilenPuffer];
    const size_t laenge = FormatiereV(puffer, format, argumente);
    SchreibeZeile(puffer, unsigned(laenge));
}

size_t Quarn_Konsole::Formatiere(char (&puffer)[ZeilenPuffer], const char* format, ...)
{
    va_list argumente;
    va_start(argumente, format);
    const size_t laenge = FormatiereV(puffer, format, argumente);
    va_end(argumente);
    return laenge;
}

size_t Quarn_Konsole::FormatiereV(char (&puffer)[ZeilenPuffer], const char* format, va_list argumente)
{
    int64_t mikro = 0;
    if (gZeitFrequenz != 0)
        mikro = int64_t(double(LiesZaehler() - startZaehler) * gZeitFrequenzRezD * 1000000.0);
    // A counter read before the log's start (a counter source swapped beneath a running log, as the tests' clocks
    // are) wrote "-677:-746594", a sign in both places: such a line is stamped at the log's start, as crash lines are.
    if (mikro < 0)
        mikro = 0;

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
    return laenge;
}

void Quarn_Konsole::SchreibeZeile(const char* text, unsigned laenge)
{
    if (!aktiv)
        return;
    if (EigeneThreadId() == besitzer)
    {
        if (Quarn_KonsolenKonto::Durchlassen(text, laenge))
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
        if (!gekappt && geschrieben + laenge + SchlussReserve > grenze)
            Kappe();
        if (gekappt)
            Behalte(text, laenge);
        else
        {
            std::fwrite(text, 1, laenge, datei);
            std::fflush(datei);
            geschrieben += laenge;
        }
    }
    if (anzeige)
        anzeige->NeueZeile(text, laenge);
}

void Quarn_Konsole::Kappe()
{
    char zeile[ZeilenPuffer];
    const size_t laenge = std::min<size_t>(
        Formatiere(zeile,
                   "!Das Log hat seine Grenze von %llu Bytes erreicht: bis zum Ende des Spiels kommt nichts mehr "
                   "hinzu, dann nur die letzten Zeilen (auch vor einem Absturzbericht).",
                   static_cast<unsigned long long>(grenze)),
        SchlussReserve);
    zeile[laenge - 1] = '\n';
    std::fwrite(zeile, 1, laenge, datei);
    std::fflush(datei);
    geschrieben += laenge;
    gekappt = true;
}

void Quarn_Konsole::Behalte(const char* text, size_t laenge)
{
    ++ausgelassen;
    ausgelasseneBytes += laenge;
    if (!nachlauf)
        return;
    Nachlauf& n = *nachlauf;
    if (laenge > NachlaufBytes)
    {
        n.gesamt += laenge - NachlaufBytes;
        text += laenge - NachlaufBytes;
        laenge = NachlaufBytes;
    }
    const size_t stelle = size_t(n.gesamt % NachlaufBytes);
    const size_t erst = std::min(laenge, NachlaufBytes - stelle);
    std::memcpy(n.bytes + stelle, text, erst);
    std::memcpy(n.bytes, text + erst, laenge - erst);
    n.gesamt += laenge;
}

int Quarn_Konsole::GetNachlauf(Stueck (&stuecke)[2]) const
{
    const Nachlauf* n = nachlauf.get();
    if (!gekappt || !n || n->gesamt == 0)
        return 0;
    if (n->gesamt <= NachlaufBytes)
    {
        stuecke[0] = {n->bytes, size_t(n->gesamt)};
        return 1;
    }
    // The oldest bytes may be the end of a line whose start was overwritten: from the next line on.
    const size_t stelle = size_t(n->gesamt % NachlaufBytes);
    Stueck teile[2] = {{n->bytes + stelle, NachlaufBytes - stelle}, {n->bytes, stelle}};
    for (Stueck& teil : teile)
    {
        const void* ende = std::memchr(teil.text, '\n', teil.laenge);
        if (!ende)
        {
            teil.laenge = 0;
            continue;
        }
        const size_t weg = size_t(static_cast<const char*>(ende) - teil.text) + 1;
        teil.text += weg;
        teil.laenge -= weg;
        break;
    }
    int anzahl = 0;
    for (const Stueck& teil : teile)
        if (teil.laenge > 0)
            stuecke[anzahl++] = teil;
    return anzahl;
}

void Quarn_Konsole::LeereWarteschlange()
{
    if (!warteschlange)
        return;
    moodycamel::ConsumerToken token(warteschlange->zeilen);
    std::string zeilen[20];
    size_t offen = warteschlange->zeilen.size_approx();
    if (offen == 0)
        return;
    // A worker's lines are asked of the account they are charged to, as the owner's own would be; without one they
    // are nobody's, whatever account the owner has open.
    Quarn_KonsolenKonto* const k = Quarn_KonsolenKonto::FuerAndere();
    std::optional<Quarn_KonsolenKonto::Offen> konto;
    if (k)
        konto.emplace(*k);
    while (offen > 0)
    {
        const size_t anzahl = warteschlange->zeilen.try_dequeue_bulk(token, zeilen, std::min<size_t>(offen, 20));
        if (anzahl == 0)
            break;
        offen -= anzahl;
        for (size_t i = 0; i < anzahl; ++i)
            if (!k || Quarn_KonsolenKonto::Durchlassen(zeilen[i].data(), unsigned(zeilen[i].size())))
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
        Stueck stuecke[2];
        if (const int anzahl = GetNachlauf(stuecke); anzahl > 0)
        {
            char zeile[ZeilenPuffer];
            const size_t laenge = Formatiere(zeile,
                                             "!%llu Zeilen (%llu Bytes) nach der Grenze des Logs nicht "
                                             "geschrieben; die letzten davon:",
                                             static_cast<unsigned long long>(ausgelassen),
                                             static_cast<unsigned long long>(ausgelasseneBytes));
            std::fwrite(zeile, 1, laenge, datei);
            for (int i = 0; i < anzahl; ++i)
                std::fwrite(stuecke[i].text, 1, stuecke[i].laenge, datei);
        }
        std::fclose(datei);
        datei = nullptr;
    }
    gekappt = false;
    if (pfade)
        pfade->log.clear();
    warteschlange.reset();
}
