// SkriptTor.cpp -- one level's gate: who may run now, the line of those that wait, the runs of the line at the
// beginning of a frame and before a save, and the level's frame.
#include "Skript/SkriptTor.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include <angelscript.h>

#include "Skript/SkriptLaufIntern.h"
#include "Skript/SkriptUhren.h"
#include "Skript/SkriptVerwaltung.h"

using namespace AngelScript;

namespace Logik
{
using namespace SkriptIntern;
using SkriptUhren::Rechen;
using SkriptUhren::Ticks;
using SkriptUhren::Wand;

namespace
{
constexpr int64_t MaxLauf = Ticks(SkriptVerwaltung::MaxMillisekundenProLauf);
// A run of this wall time or more is asked what the thread spent in it.
constexpr int64_t LangerLauf = Ticks(1);
}

namespace SkriptIntern
{
thread_local constinit SkriptTor* tTor = nullptr;
}

SkriptTor::Wartender::Wartender(const Eintritt& eintritt, std::function<void()> lauf)
    : funktion(eintritt.funktion), art(eintritt.art), schluessel(eintritt.schluessel), lauf(std::move(lauf))
{
    if (funktion)
        funktion->AddRef();
}

SkriptTor::Wartender::Wartender(Wartender&& anderer) noexcept
    : funktion(std::exchange(anderer.funktion, nullptr)), art(anderer.art), schluessel(anderer.schluessel),
      lauf(std::move(anderer.lauf))
{
}

SkriptTor::Wartender& SkriptTor::Wartender::operator=(Wartender&& anderer) noexcept
{
    if (this != &anderer)
    {
        LassLos();
        funktion = std::exchange(anderer.funktion, nullptr);
        art = anderer.art;
        schluessel = anderer.schluessel;
        lauf = std::move(anderer.lauf);
    }
    return *this;
}

SkriptTor::Wartender::~Wartender() { LassLos(); }

void SkriptTor::Wartender::LassLos()
{
    // What the run holds (the handles of its condition and its arguments) goes first: it may be the last reference to
    // an object's handle.
    lauf = nullptr;
    if (funktion)
        funktion->Release();
    funktion = nullptr;
}

SkriptTor::Im::Im(SkriptTor& tor, bool ausDerReihe) : vorher(tTor), vorherAusDerReihe(tor.ausDerReihe)
{
    tTor = &tor;
    tor.ausDerReihe = ausDerReihe;
}

SkriptTor::Im::~Im()
{
    tTor->ausDerReihe = vorherAusDerReihe;
    tTor = vorher;
}

SkriptTor::~SkriptTor() { Ende(); }

bool SkriptTor::Jetzt(const Eintritt& eintritt) const
{
    if (!spielt)
        return true;
    if (eintritt.hinten)
        return false;
    // A function's data is looked up under the engine's lock: asked last.
    return tImLauf || eintritt.art == Art::Sofort || (reihe.empty() && Frei()) ||
           (eintritt.funktion && SkriptVerwaltung::IstAbgeschaltet(eintritt.funktion));
}

void SkriptTor::Reihe(const Eintritt& eintritt, std::function<void()> lauf)
{
    if (reihe.size() >= SkriptVerwaltung::MaxWartendeLaeufe)
    {
        // More than the frames can ever catch up with: the function that causes the most of it is switched off. Its
        // runs stay in line, to be told so at the next frame's beginning; what it causes meanwhile passes at once,
        // running nothing.
        std::unordered_map<asIScriptFunction*, size_t> anzahl;
        for (const Wartender& w : reihe)
            if (w.funktion && !SkriptVerwaltung::IstAbgeschaltet(w.funktion))
                ++anzahl[w.funktion];
        const auto meiste = std::max_element(anzahl.begin(), anzahl.end(),
                                             [](const auto& a, const auto& b) { return a.second < b.second; });
        if (meiste != anzahl.end())
        {
            const Unbelastet unbelastet;
            Melde(OrtVon(meiste->first), Grund(Grenze::Wartende));
            SkriptVerwaltung::SchalteAb(meiste->first);
        }
    }
    // The line is the level's, not the script's that happens to run (a text new to the world asks for the rebuild).
    const Unbelastet unbelastet;
    reihe.emplace_back(eintritt, std::move(lauf));
    if (eintritt.schluessel.ding)
        wartende.insert(eintritt.schluessel);
}

void SkriptTor::Mache(Wartender& wartender)
{
    if (wartender.schluessel.ding)
        wartende.erase(wartender.schluessel);
    const Im im(*this, true);
    wartender.lauf();
}

void SkriptTor::FuehreWartende()
{
    // Taken out before any runs: what they do may add to the line.
    std::vector<Wartender> abgeschaltet;
    for (auto it = reihe.begin(); it != reihe.end();)
    {
        if (it->funktion && SkriptVerwaltung::IstAbgeschaltet(it->funktion))
        {
            abgeschaltet.push_back(std::move(*it));
            it = reihe.erase(it);
        }
        else
            ++it;
    }
    for (Wartender& w : abgeschaltet)
        Mache(w);
    while (!reihe.empty() && Frei())
    {
        Wartender w = std::move(reihe.front());
        reihe.pop_front();
        Mache(w);
    }
}

bool SkriptTor::FuehreEreignisse() { return Fuehre(false); }

bool SkriptTor::FuehreAusgang() { return Fuehre(true); }

bool SkriptTor::Fuehre(bool alle)
{
    size_t gemacht = 0;
    for (bool erste = true;; erste = false)
    {
        // Taken out before any runs: what they do may add to the line, for the next round.
        std::vector<Wartender> runde;
        for (auto it = reihe.begin(); it != reihe.end();)
        {
            if (it->art == Art::Ereignis || (alle && erste))
            {
                runde.push_back(std::move(*it));
                it = reihe.erase(it);
            }
            else
                ++it;
        }
        if (runde.empty())
            return true;
        size_t i = 0;
        for (; i < runde.size() && gemacht < MaxFlushLaeufe; ++i, ++gemacht)
            Mache(runde[i]);
        if (i < runde.size())
        {
            // Back in line, in order, for whoever asks next (a level that goes drops them).
            for (size_t j = runde.size(); j-- > i;)
                reihe.push_front(std::move(runde[j]));
            return false;
        }
    }
}

void SkriptTor::Ende()
{
    spielt = false;
    // Moved out before they are let go: a handle let go may delete what asks for more.
    std::deque<Wartender> weg;
    weg.swap(reihe);
    wartende.clear();
}

void SkriptTor::BeginneBild()
{
    const bool laden = !spielt;
    spielt = true;
    ankerWand = SkriptUhren::Wand();
    budget.Beginne(ankerWand, laden);
    // The thread's clock is read once a frame, here, and again only for a run that begins long after, or that took
    // long.
    ankerRechen = SkriptUhren::Rechen();
    // The level's first frame has a load's time, but the large blocks of any frame: a run is given a table of
    // MaxNeuerSpeicherJeLauf in it; a larger one is built by a global's initial value, in the load proper.
    bloecke.BildBeginnt();
}

SkriptTor::LaufBeginn SkriptTor::BeginneLauf()
{
    const int64_t wand = Wand();
    if (!spielt)
        return {wand, Rechen()};
    // What the thread spent since the anchor, the runs before this one included, is never more than the wall time
    // since: once that may be a tenth of a run's bound, the anchor moves to this run's start, so that no run is
    // measured by much of what others spent.
    if (wand - ankerWand > MaxLauf / 10)
    {
        ankerRechen = Rechen();
        ankerWand = wand;
    }
    return {wand, ankerRechen};
}

void SkriptTor::BeendeLauf(const LaufBeginn& beginn, uint64_t zeilen)
{
    if (!spielt || ganzeArbeit != 0)
        return;
    // The thread's clock is asked only of a run long enough for the system call not to matter.
    const int64_t wand = Wand() - beginn.wand;
    const int64_t kosten = wand > LangerLauf ? std::min(wand, Rechen() - beginn.rechen) : wand;
    budget.Belaste(wand, kosten, zeilen);
}

void SkriptTor::SchenkeRechenzeit(int64_t rechen)
{
    if (spielt)
        ankerRechen += rechen;
}

void SkriptTor::BeendeGanzeArbeit(int64_t wandBeginn)
{
    // The helper process's trial build is the level's work too: the wall clock is charged.
    if (--ganzeArbeit == 0 && spielt)
    {
        const int64_t wand = Wand() - wandBeginn;
        budget.Belaste(wand, wand, 0);
    }
}

void SkriptTor::BeendeBild()
{
    // The frame's budget goes on until the next begins: the game may run more of the level's scripts before it.
    bloecke.BildEndet();
    const Im im(*this, false);
    SkriptVerwaltung::LasseRueckgabenLos();
    SkriptVerwaltung::SammleMuell();
}
}
