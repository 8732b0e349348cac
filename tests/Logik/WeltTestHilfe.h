// WeltTestHilfe.h -- recording objects and components, a view rectangle and a hand-driven counter for world tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "HandUhr.h"
#include "Kern/TZeit.h"
#include "Objekte/BasisKomponente.h"
#include "Objekte/BasisObjekt.h"
#include "Welt/Welt.h"
#include "Zeichnen/ZeichenDurchgang.h"

// A time span in the ticks of the game clock.
inline TZeit Sekunden(double s) { return TZeit(int64_t(s * double(gZeitFrequenz))); }

namespace WeltTest
{
// Every call an object or component receives, as "<name>:<what>".
using Protokoll = std::vector<std::string>;

// Records calls into a list that the test owns. The list must outlive the object, because the
// destructor still writes to it; a null list turns recording off.
class ProtokollObjekt : public Logik::BasisObjekt
{
public:
    ProtokollObjekt(Logik::Welt* welt, Protokoll* protokoll, const std::string& name, unsigned flags = 0)
        : BasisObjekt(welt, flags), protokoll(protokoll), name(name)
    {
    }
    ~ProtokollObjekt() override
    {
        if (protokoll)
            protokoll->push_back(name + ":weg");
    }
    bool Bewege(const TZeit& delta, const Logik::ZeichenDurchgang& ansicht) override
    {
        // Kept even without a list. The initial -1 tells "not moved yet" apart from a move with a
        // delta of 0.
        letztesDelta = delta;
        if (protokoll)
            protokoll->push_back(name + ":bewege");
        // The entry is written before the base class runs, so whatever that call records comes
        // after it.
        BasisObjekt::Bewege(delta, ansicht);
        // The result of the base class is dropped: the hook decides what the world gets back, and
        // without a hook it is true.
        return beimBewegen ? beimBewegen() : true;
    }
    void Deaktiviere() override
    {
        if (protokoll)
            protokoll->push_back(name + ":deaktiviere");
        BasisObjekt::Deaktiviere();
    }

    Protokoll* protokoll;
    std::string name;
    std::function<bool()> beimBewegen;
    TZeit letztesDelta{-1};
};

// Unlike ProtokollObjekt, the overrides here only record and do not call the base class. A
// default-constructed component has no list and records nothing.
class ProtokollKomponente : public Logik::BasisKomponente
{
public:
    ProtokollKomponente() = default;
    ProtokollKomponente(Protokoll* protokoll, const std::string& name) : protokoll(protokoll), name(name) {}
    ~ProtokollKomponente() override { Schreibe("weg"); }
    void Bewege(const TZeit& delta, const Logik::ZeichenDurchgang&) override
    {
        // A delta of 20 ticks for a component named "k" gives "k:bewege 20".
        Schreibe("bewege " + std::to_string(delta.ticks));
    }
    void Deaktiviere() override { Schreibe("deaktiviere"); }
    void SetWelt(Logik::Welt* welt) override { Schreibe(welt ? "welt" : "keine welt"); }
    void TraegerBewegt() override { Schreibe("bewegt"); }
    void TraegerGedreht() override { Schreibe("gedreht"); }

    void Schreibe(const std::string& was)
    {
        if (protokoll)
            protokoll->push_back(name + ":" + was);
    }
    Protokoll* protokoll = nullptr;
    std::string name;
    int einstellung = 0;
};

// A view whose visible rectangle is set directly (no draw context needed).
inline Logik::ZeichenDurchgang Ansicht(float xmin, float ymin, float xmax, float ymax)
{
    Logik::ZeichenDurchgang d(1.0f, Logik::ZeichenDurchgang::FARBE, TVektor(0, 0, 0));
    d.linksOben = TVektor(xmin, ymin, 0);
    d.rechtsUnten = TVektor(xmax, ymax, 0);
    return d;
}

// The performance counter, advanced by the test.
inline int64_t gTestZaehler = 0;
inline int64_t LiesTestZaehler() { return gTestZaehler; }

// Replaces the global counter source for its lifetime and puts the previous one back. The counter
// itself is shared and starts again at 0 with every new TestUhr.
class TestUhr
{
public:
    TestUhr() : vorher(gZaehlerQuelle)
    {
        gTestZaehler = 0;
        gZaehlerQuelle = LiesTestZaehler;
    }
    ~TestUhr() { gZaehlerQuelle = vorher; }
    // Fractions of a tick are cut off: at 1000 ticks per second, 0.0015 s advances the counter by
    // 1.
    void Weiter(double sekunden) { gTestZaehler += int64_t(sekunden * double(gZeitFrequenz)); }

private:
    // Declared before system, so the old source is saved before the HandUhr is constructed.
    ZaehlerQuelle vorher;
    HandUhr system{LiesTestZaehler};
};
}
