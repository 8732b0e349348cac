// BasisObjektSkript.cpp -- an object's persistent script: compiled by its world, run on its own schedule.
#include <cmath>
#include <limits>
#include <utility>

#include <angelscript.h>

#include "Konsole/Quarn_Konsole.h"
#include "Objekte/BasisObjekt.h"
#include "Objekte/ObjektSkript.h"
#include "Skript/SkriptHuelle.h"
#include "Skript/SkriptVerwaltung.h"
#include "Welt/Welt.h"

using namespace AngelScript;

namespace Logik
{
// Seconds from a script to ticks, truncated; NaN reads as 0 and the range is held to 64 bits.
TZeit SkriptSekundenAlsTicks(float sekunden)
{
    const double ticks = std::trunc(double(sekunden) * gZeitFrequenzD);
    if (std::isnan(ticks))
        return TZeit();
    if (ticks >= 9.2e18)
        return TZeit(std::numeric_limits<int64_t>::max());
    if (ticks <= -9.2e18)
        return TZeit(std::numeric_limits<int64_t>::min());
    return TZeit(int64_t(ticks));
}

void BasisObjekt::SetDauerSkript(const std::string& koerper)
{
    if (skript && welt)
        welt->GibObjektSkriptFrei(skript);
    skript = nullptr;
    // A copy: the argument may be this object's own script.
    dauerSkript = std::string(koerper);
    if (!dauerSkript.empty() && welt)
        skript = welt->ErzeugeObjektSkript(this, "obj", dauerSkript, "BasisObjekt@ obj, float zeit", "float");
    // Without a world there is no clock to read; SetWelt sets the timers once attached.
    skriptZeit = welt ? welt->zeit.jetzt : TZeit();
    skriptCountdown = skriptZeit;
}

void BasisObjekt::FuehreDauerSkriptAus(const TZeit& delta)
{
    if (delta.ticks <= 0 || !skript)
        return;
    skriptZeit += delta;
    // Its run came from the line in this frame, after the clock had moved on: the pause it answered begins there.
    if (std::exchange(skriptAusDerReihe, false))
        return;
    skriptCountdown -= delta;
    if (skriptCountdown.ticks > 0)
        return;
    asIScriptFunction* funktion = skript->funktion;
    if (!funktion)
        return;
    // Due until it has run: while it waits it asks again each frame, kept once.
    welt->skriptTor.Laufe({funktion, SkriptTor::Art::Wiederkehrend, {this, 0}},
                          SkriptTor::Lebt(SkriptNatives::GriffVon(this)), [this] {
                              skriptAusDerReihe = welt->skriptTor.AusDerReihe();
                              LaufeDauerSkript();
                          });
}

void BasisObjekt::LaufeDauerSkript()
{
    asIScriptFunction* funktion = skript && welt ? skript->funktion : nullptr;
    if (!funktion)
        return;
    asIScriptContext* kontext = SkriptVerwaltung::GibKontext();
    int ergebnis = asERROR;
    if (kontext->Prepare(funktion) >= 0 && kontext->SetArgObject(0, SkriptNatives::GriffVon(this)) >= 0 &&
        kontext->SetArgFloat(1, skriptZeit.Sekunden()) >= 0)
        ergebnis = SkriptVerwaltung::Fuehre(kontext);
    // Aborted: the bound of a run around it ended it (a script that made this object runs its script at once).
    const bool gelungen = ergebnis == asEXECUTION_FINISHED || ergebnis == asEXECUTION_ABORTED;
    if (gelungen)
        skriptCountdown = SkriptSekundenAlsTicks(ergebnis == asEXECUTION_FINISHED ? kontext->GetReturnFloat() : 0.0f);
    SkriptVerwaltung::GibKontextFrei(kontext);
    if (!gelungen)
    {
        // Stopped at a bound or failed (Fuehre has logged why, once), or switched off before: it would hold or
        // fail every later update the same way. Stopped as a script that asks to stop; a level that needed it
        // to end may no longer end, which the mode tells the player.
        if (ergebnis != SkriptVerwaltung::LaufAbgeschaltet)
            gKonsole.Print("Ausführung des Objekt-Skripts von Objekt %d gescheitert.", id);
        if (skript && welt)
            welt->GibObjektSkriptFrei(skript);
        skript = nullptr;
        if (welt)
            welt->signale.DauerSkriptGestoppt();
    }
    else if (skriptCountdown.ticks < 0 && skript && welt)
    {
        // A stopped script gives its function back; SetDauerSkript starts it again.
        welt->GibObjektSkriptFrei(skript);
        skript = nullptr;
    }
}
}
