// SkriptKontingent.cpp -- the allowances of a script: counted per function, per run and per span of time.
#include "Skript/SkriptKontingent.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include <angelscript.h>

#include "Kern/FormatiereMeldung.h"
#include "Konsole/Quarn_Konsole.h"
#include "Konsole/Quarn_KonsolenKonto.h"
#include "Skript/LevelKontingent.h"
#include "Skript/SkriptVerwaltung.h"
#include "Welt/Welt.h"

using namespace AngelScript;

namespace Logik
{
namespace SkriptKontingent
{
namespace
{
constexpr int Arten = 5;

// How much of a kind a script may do: per run, and per span (`spanne`) either a count and bytes, or, with
// `pause`, nothing more after the run that used it until that much time has passed since.
struct Regel
{
    unsigned jeLauf;
    size_t bytesJeLauf;
    unsigned jeSpanne;
    size_t bytesJeSpanne;
    float spanne;
    bool pause;
};

constexpr size_t Unbegrenzt = size_t(-1);

constexpr Regel Regeln[Arten] = {
    {LogZeilenJeLauf, LogBytesJeLauf, LogZeilenJeSekunde, LogBytesJeSekunde, 1.0f, false},
    {1, Unbegrenzt, 0, Unbegrenzt, SpielstandPauseSekunden, true},
    {DialogeJeLauf, Unbegrenzt, 0, Unbegrenzt, DialogPauseSekunden, true},
    {FleckenJeLauf, Unbegrenzt, FleckenJeSekunde, Unbegrenzt, 1.0f, false},
    {EffekteJeLauf, Unbegrenzt, EffekteJeSekunde, Unbegrenzt, 1.0f, false},
};

std::string Grund(Art art)
{
    switch (art)
    {
    case Art::Log:
        return FormatiereMeldung("schreibt mehr als %u Zeilen oder %zu KB je Lauf oder %u Zeilen oder %zu KB je "
                                 "Sekunde ins Log; was darüber geht, wird verworfen.",
                                 LogZeilenJeLauf, LogBytesJeLauf / 1024, LogZeilenJeSekunde, LogBytesJeSekunde / 1024);
    case Art::Spielstand:
        return FormatiereMeldung("verlangt Spielstände öfter als einmal in %g s; die übrigen werden verweigert.",
                                 double(SpielstandPauseSekunden));
    case Art::Dialog:
        return FormatiereMeldung("öffnet Dialoge wieder, ehe %g s nach den letzten um sind; sie werden verweigert.",
                                 double(DialogPauseSekunden));
    case Art::Fleck:
        return FormatiereMeldung("legt mehr als %u Flecken je Lauf oder %u je Sekunde; die übrigen werden verweigert.",
                                 FleckenJeLauf, FleckenJeSekunde);
    case Art::Effekt:
        return FormatiereMeldung("startet mehr als %u Effekte je Lauf oder %u je Sekunde; die übrigen werden "
                                 "verweigert.",
                                 EffekteJeLauf, EffekteJeSekunde);
    }
    return "wird begrenzt.";
}

struct Stand
{
    // The run the run counts belong to.
    uint64_t lauf = 0;
    unsigned imLauf = 0;
    size_t bytesImLauf = 0;
    // The span: its start (or, for a pause, the last use) and what it holds.
    bool begonnen = false;
    TZeit beginn;
    unsigned inSpanne = 0;
    size_t bytesInSpanne = 0;
    bool gemeldet = false;
};

// Kept with the function, so it goes with the module that built it; the add-ons use 1000 to 1999, the run bounds
// 2000.
constexpr asPWORD DatenTyp = 2010;
struct Konto
{
    Stand staende[Arten];
};

void LoescheKonto(asIScriptFunction* funktion) { delete static_cast<Konto*>(funktion->GetUserData(DatenTyp)); }

// The function the innermost run started with: an object's script, a film step, a damage script.
asIScriptFunction* Skript(asIScriptContext* kontext)
{
    const asUINT tiefe = kontext->GetCallstackSize();
    return tiefe == 0 ? nullptr : kontext->GetFunction(tiefe - 1);
}

bool Pruefe(const Regel& regel, Stand& s, uint64_t lauf, TZeit jetzt, size_t bytes)
{
    if (s.lauf != lauf)
    {
        s.lauf = lauf;
        s.imLauf = 0;
        s.bytesImLauf = 0;
    }
    // A clock set back (a new level, a loaded game) begins a new span.
    const TZeit spanne = TZeit::AusSekunden(regel.spanne);
    const bool vorbei = !s.begonnen || jetzt < s.beginn || jetzt - s.beginn >= spanne;
    if (regel.pause)
    {
        // Within the run that used it the script may go on up to its count; after it, only once the pause is over.
        if (s.begonnen && s.imLauf == 0 && !vorbei)
            return false;
        if (s.imLauf + 1 > regel.jeLauf)
            return false;
        ++s.imLauf;
        s.begonnen = true;
        s.beginn = jetzt;
        return true;
    }
    if (vorbei)
    {
        s.begonnen = true;
        s.beginn = jetzt;
        s.inSpanne = 0;
        s.bytesInSpanne = 0;
    }
    if (s.imLauf + 1 > regel.jeLauf || bytes > regel.bytesJeLauf - s.bytesImLauf || s.inSpanne + 1 > regel.jeSpanne ||
        bytes > regel.bytesJeSpanne - s.bytesInSpanne)
        return false;
    ++s.imLauf;
    ++s.inSpanne;
    s.bytesImLauf += bytes;
    s.bytesInSpanne += bytes;
    return true;
}
}

void RichteEin(asIScriptEngine* engine) { engine->SetFunctionUserDataCleanupCallback(LoescheKonto, DatenTyp); }

bool Erlaube(Art art, TZeit jetzt, size_t bytes)
{
    asIScriptContext* kontext = asGetActiveContext();
    asIScriptFunction* funktion = kontext ? Skript(kontext) : nullptr;
    if (!funktion)
        return true;
    auto* konto = static_cast<Konto*>(funktion->GetUserData(DatenTyp));
    if (!konto)
    {
        konto = new Konto();
        funktion->SetUserData(konto, DatenTyp);
    }
    Stand& s = konto->staende[int(art)];
    if (Pruefe(Regeln[int(art)], s, SkriptVerwaltung::LaufNummer(), jetzt, bytes))
        return true;
    if (!s.gemeldet)
    {
        s.gemeldet = true;
        gKonsole.Print("!Skript in %s %s", SkriptVerwaltung::OrtDesLaufs(kontext).c_str(), Grund(art).c_str());
    }
    return false;
}

namespace
{
bool BleibtWieEr(unsigned char c) { return c >= 0x20 && c != 0x7F; }

// A control character as the log shows it; the length of what `stueck` holds.
size_t Maskiere(unsigned char c, char (&stueck)[5])
{
    switch (c)
    {
    case '\n': return size_t(std::snprintf(stueck, sizeof stueck, "\\n"));
    case '\r': return size_t(std::snprintf(stueck, sizeof stueck, "\\r"));
    case '\t': return size_t(std::snprintf(stueck, sizeof stueck, "\\t"));
    default: return size_t(std::snprintf(stueck, sizeof stueck, "\\x%02X", unsigned(c)));
    }
}
}

std::string AlsLogZeile(const std::string& text)
{
    size_t n = text.size();
    if (n > 0 && text[n - 1] == '\n')
        n -= (n > 1 && text[n - 2] == '\r') ? 2 : 1;
    std::string zeile;
    zeile.reserve(std::min(n, MaxLogZeichen) + 32);
    // A level may log thousands of long lines a frame: plain bytes go over in runs, not one by one.
    size_t i = 0;
    while (i < n)
    {
        size_t ende = i;
        while (ende < n && BleibtWieEr(static_cast<unsigned char>(text[ende])))
            ++ende;
        const size_t passt = std::min(ende - i, MaxLogZeichen - zeile.size());
        zeile.append(text, i, passt);
        i += passt;
        if (i < ende || i == n)
            break;
        char stueck[5];
        const size_t laenge = Maskiere(static_cast<unsigned char>(text[i]), stueck);
        if (zeile.size() + laenge > MaxLogZeichen)
            break;
        zeile.append(stueck, laenge);
        ++i;
    }
    if (i < n)
    {
        // Not inside a character: its bytes above 0x7F were copied one for one.
        while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
        {
            --i;
            zeile.pop_back();
        }
        zeile += FormatiereMeldung(" [... %zu Bytes]", n - i);
    }
    return zeile;
}

namespace
{
thread_local Welt* tFuerDieSkripte = nullptr;

// A line outside any script run, and outside what acts for the scripts, is the game's own and counts for nobody. The
// level's account counts the rest and folds the natives' lines; what a script writes itself is its `wortlaut`.
void SchreibeGezaehlt(const std::string& zeile, bool wortlaut)
{
    Welt* level = tFuerDieSkripte;
    if (!level && asGetActiveContext())
    {
        // The line feed the log adds counts too.
        if (!Erlaube(Art::Log, TZeit(LiesZaehler()), zeile.size() + 1))
            return;
        level = aktuelleWelt;
    }
    if (!level)
    {
        gKonsole.Print("%s", zeile.c_str());
        return;
    }
    const Quarn_KonsolenKonto::Offen konto(LevelKontingent::Von(*level).LogKonto(), wortlaut);
    gKonsole.Print("%s", zeile.c_str());
}
}

FuerDieSkripte::FuerDieSkripte(Welt& welt) : vorher(tFuerDieSkripte) { tFuerDieSkripte = &welt; }
FuerDieSkripte::~FuerDieSkripte() { tFuerDieSkripte = vorher; }

void SchreibeLog(const std::string& text) { SchreibeGezaehlt(AlsLogZeile(text), true); }

void Melde(const char* format, ...)
{
    va_list argumente;
    va_start(argumente, format);
    const std::string text = FormatiereMeldungV(format, argumente);
    va_end(argumente);
    SchreibeGezaehlt(AlsLogZeile(text), false);
}
}
}
