// SkriptTor.cpp -- the gate of a playing level's script runs: who may start now, the line of those that wait, and
// the runs of the line at the beginning of a frame.
#include "Skript/SkriptTor.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include <angelscript.h>

#include "Skript/GrosseBloecke.h"
#include "Skript/SkriptGriff.h"
#include "Skript/SkriptLaufIntern.h"
#include "Skript/SkriptVerwaltung.h"

using namespace AngelScript;

namespace Logik
{
using namespace SkriptIntern;

SkriptTor::Wartender::Wartender(const void* besitzer, asIScriptFunction* funktion, SkriptGriff* fuer,
                                std::function<void()> lauf)
    : besitzer(besitzer), funktion(funktion), fuer(fuer), lauf(std::move(lauf))
{
    if (funktion)
        funktion->AddRef();
    if (fuer)
        fuer->AddRef();
}

SkriptTor::Wartender::Wartender(Wartender&& anderer) noexcept
    : besitzer(anderer.besitzer), funktion(std::exchange(anderer.funktion, nullptr)),
      fuer(std::exchange(anderer.fuer, nullptr)), lauf(std::move(anderer.lauf))
{
}

SkriptTor::Wartender& SkriptTor::Wartender::operator=(Wartender&& anderer) noexcept
{
    if (this != &anderer)
    {
        LassLos();
        besitzer = anderer.besitzer;
        funktion = std::exchange(anderer.funktion, nullptr);
        fuer = std::exchange(anderer.fuer, nullptr);
        lauf = std::move(anderer.lauf);
    }
    return *this;
}

SkriptTor::Wartender::~Wartender() { LassLos(); }

void SkriptTor::Wartender::LassLos()
{
    // What the run holds (handles in its arguments) goes first: it may be the last reference to the object's handle.
    lauf = nullptr;
    if (funktion)
        funktion->Release();
    if (fuer)
        fuer->Release();
    funktion = nullptr;
    fuer = nullptr;
}

void SkriptTor::BeginneBild(const void* neu, int64_t jetzt)
{
    const bool laden = neu != level;
    level = neu;
    budget.Beginne(jetzt, laden);
}

bool SkriptTor::Frei() const { return budget.Frei() && !GrosseBloecke::Verbraucht(); }

void SkriptTor::Reihe(Wartender wartender)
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
    reihe.push_back(std::move(wartender));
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
        if (!w.fuer || w.fuer->Ziel(SkriptGriff::Art::Objekt))
            w.lauf();
    while (!reihe.empty() && Frei())
    {
        Wartender w = std::move(reihe.front());
        reihe.pop_front();
        // A run for an object gone meanwhile has nothing left to do.
        if (!w.fuer || w.fuer->Ziel(SkriptGriff::Art::Objekt))
            w.lauf();
    }
}

void SkriptTor::LevelEndet(const void* ende)
{
    VergissWartende(ende);
    if (ende != level)
        return;
    level = nullptr;
    // The runs of the level's other owners (the global films) are the level's as well.
    std::deque<Wartender> weg;
    weg.swap(reihe);
}

void SkriptTor::VergissWartende(const void* besitzer)
{
    // Moved out before they are let go: a handle let go may delete what runs more of this.
    std::vector<Wartender> weg;
    for (auto it = reihe.begin(); it != reihe.end();)
    {
        if (it->besitzer == besitzer)
        {
            weg.push_back(std::move(*it));
            it = reihe.erase(it);
        }
        else
            ++it;
    }
}

void SkriptTor::Schluss()
{
    std::deque<Wartender> weg;
    weg.swap(reihe);
    weg.clear();
    level = nullptr;
    budget = BildBudget();
}

namespace SkriptIntern
{
SkriptTor gTor;
}

bool SkriptVerwaltung::TorOffen() { return !gTor.Spielt() || tImLauf || gTor.Offen(); }

void SkriptVerwaltung::Reihe(const void* besitzer, asIScriptFunction* funktion, SkriptGriff* fuer,
                             std::function<void()> lauf)
{
    gTor.Reihe(SkriptTor::Wartender(besitzer, funktion, fuer, std::move(lauf)));
}

bool SkriptVerwaltung::Spaeter(const void* besitzer, SkriptGriff* fuer, std::function<void()> lauf)
{
    if (!gTor.Spielt())
        return false;
    gTor.Reihe(SkriptTor::Wartender(besitzer, nullptr, fuer, std::move(lauf)));
    return true;
}

void SkriptVerwaltung::FuehreWartende() { gTor.FuehreWartende(); }

void SkriptVerwaltung::LevelEndet(const void* level) { gTor.LevelEndet(level); }

void SkriptVerwaltung::VergissWartende(const void* besitzer) { gTor.VergissWartende(besitzer); }

size_t SkriptVerwaltung::AnzahlWartende() { return gTor.AnzahlWartende(); }

bool SkriptVerwaltung::LevelSpielt() { return gTor.Spielt(); }
}
