// WegenetzVergleich.h -- random path queries put to the game's fast search and to the plain reference
// (Welt/WegenetzReferenz.h), answer by answer: the same state, the same way points and, for a search, the same
// record (cost, entry point, parent) at every region and the same region the way leads to, all bit for bit.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include "Kern/Zufall.h"
#include "SanitizerBau.h"
#include "Welt/Wegenetz.h"
#include "Welt/WegenetzReferenz.h"

namespace WegenetzVergleich
{
// Queries per map. The sanitizer build asks the first fifth of them: unoptimised and checked, both searches take
// some twenty times longer there, and all of them would bring these tests near their time limit on a busy machine.
constexpr int gAnfragen = gSanitizerBau ? 2000 : 10000;

struct Anfrage
{
    TVektor start, ziel;
    float radius;
    bool durchbrechen;
};

// A float in [a, b) from two draws of the game's 15-bit source: fine enough to fall between cell borders.
inline float Zahl(float a, float b)
{
    const uint32_t z = Zufall() << 15 | Zufall();
    return a + (b - a) * float(z) / float(1u << 30);
}

// The middle or a random spot of a cell that lies in a region (any point when a few tries find none).
inline TVektor PunktImFreien(const Logik::Wegenetz& netz)
{
    const float b = float(netz.GetBreite() / 2), h = float(netz.GetHoehe() / 2);
    for (int versuch = 0; versuch < 50; ++versuch)
    {
        const TVektor p(Zahl(0.0f, b), Zahl(0.0f, h), 0.0f);
        if (Logik::Wegenetz::RegionVon(netz.GetZelle(uint32_t(2.0f * p.x), uint32_t(2.0f * p.y))) !=
            Logik::Wegenetz::KeineRegion)
            return p;
    }
    return TVektor(Zahl(0.0f, b), Zahl(0.0f, h), 0.0f);
}

// Queries as creatures ask them and the awkward ones: anywhere on the map (in walls too, which takes a substitute
// start), near goals that may be seen directly, points on cell borders, off the map, signed zeros, and a few that
// are not numbers at all. The radii are those of the game's movers and some in between.
inline Anfrage Ziehe(const Logik::Wegenetz& netz)
{
    const float b = float(netz.GetBreite() / 2), h = float(netz.GetHoehe() / 2);
    static const float radien[] = {0.1f, 0.25f, 0.3f, 0.35f, 0.4f, 0.5f, 0.75f, 1.0f};
    Anfrage a;
    a.radius = Zufall() % 4 == 0 ? Zahl(0.05f, 1.5f) : radien[Zufall() % std::size(radien)];
    a.durchbrechen = Zufall() % 3 == 0;
    a.start = PunktImFreien(netz);
    a.ziel = PunktImFreien(netz);
    switch (Zufall() % 20)
    {
    case 0:
    case 1:
    case 2:
        a.start = TVektor(Zahl(0.0f, b), Zahl(0.0f, h), 0.0f);
        a.ziel = TVektor(Zahl(0.0f, b), Zahl(0.0f, h), 0.0f);
        break;
    case 3:
    case 4:
    case 5: a.ziel = a.start + TVektor(Zahl(-8.0f, 8.0f), Zahl(-8.0f, 8.0f), 0.0f); break;
    case 6:
    case 7:
        // On half-tile lines: the borders of cells and regions.
        a.start = TVektor(float(Zufall() % uint32_t(2 * b)) * 0.5f, float(Zufall() % uint32_t(2 * h)) * 0.5f, 0.0f);
        a.ziel = TVektor(float(Zufall() % uint32_t(2 * b)) * 0.5f, a.ziel.y, 0.0f);
        break;
    case 8:
        a.start = TVektor(Zahl(-3.0f, b + 3.0f), Zufall() % 2 ? -0.0f : h, 0.0f);
        a.ziel = TVektor(Zufall() % 2 ? -0.0f : Zahl(-3.0f, 0.0f), Zahl(-3.0f, h + 3.0f), 0.0f);
        break;
    case 9: {
        const float seltsam[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity(), 1e30f, -1e30f};
        (Zufall() % 2 ? a.start.x : a.ziel.y) = seltsam[Zufall() % std::size(seltsam)];
        if (Zufall() % 4 == 0)
            a.radius = Zufall() % 2 ? 0.0f : 3.0f;
        break;
    }
    default: break;
    }
    return a;
}

// What a run of queries met, so that a test can tell that it checked something.
struct Bilanz
{
    int anfragen = 0;
    int gesucht = 0;       // answered by a search, not by the direct way
    int gefunden = 0;      // searches that found a way
    uint64_t erreicht = 0; // region records the searches set, all compared
    int abweichungen = 0;
};

inline bool Gleich(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

inline std::string Zeige(const Anfrage& a)
{
    std::ostringstream s;
    s << std::hexfloat << "start (" << a.start.x << ", " << a.start.y << "), goal (" << a.ziel.x << ", " << a.ziel.y
      << "), radius " << a.radius << (a.durchbrechen ? ", breaking through" : "");
    return s.str();
}

// The first difference between the two answers, empty when there is none.
inline std::string Unterschied(const Logik::Wegenetz& netz, const Logik::Weg& ist,
                               const Logik::WegenetzReferenz::Antwort& soll, Bilanz& bilanz)
{
    std::ostringstream s;
    s << std::hexfloat;
    if (ist.zustand != soll.weg.zustand)
        s << "state " << ist.zustand << ", the reference's " << soll.weg.zustand;
    else if (ist.punkte.size() != soll.weg.punkte.size())
        s << ist.punkte.size() << " points, the reference's " << soll.weg.punkte.size();
    for (size_t i = 0; i < ist.punkte.size() && s.tellp() == 0; ++i)
    {
        const TVektor &p = ist.punkte[i], &q = soll.weg.punkte[i];
        if (!Gleich(p.x, q.x) || !Gleich(p.y, q.y) || !Gleich(p.z, q.z))
            s << "point " << i << " (" << p.x << ", " << p.y << ", " << p.z << "), the reference's (" << q.x << ", "
              << q.y << ", " << q.z << ")";
    }
    if (s.tellp() != 0 || !soll.gesucht)
        return s.str();
    ++bilanz.gesucht;
    bilanz.gefunden += soll.weg.zustand == Logik::Weg::Gefunden;
    const Logik::WegSuche* suche = netz.GetLetzteSuche();
    if (!suche)
        return "no search ran";
    if (suche->besteRegion != soll.besteRegion)
        return "the way leads to region " + std::to_string(suche->besteRegion) + ", the reference's to " +
               std::to_string(soll.besteRegion);
    for (uint32_t id = 0; id < soll.knoten.size(); ++id)
    {
        const Logik::WegSuche::Stand ist = suche->StandVon(id);
        const Logik::WegenetzReferenz::Knoten& k = soll.knoten[id];
        bilanz.erreicht += k.vater != -1;
        if (!Gleich(ist.kosten, k.kosten) || !Gleich(ist.x, k.x) || !Gleich(ist.y, k.y) || ist.vater != k.vater)
        {
            s << "region " << id << ": cost " << ist.kosten << " entered at (" << ist.x << ", " << ist.y << ") from "
              << ist.vater << ", the reference's cost " << k.kosten << " at (" << k.x << ", " << k.y << ") from "
              << k.vater;
            return s.str();
        }
    }
    return {};
}

// One query to both searches; a difference is a test failure (the first few are told in full). Returns the
// reference's answer.
inline Logik::WegenetzReferenz::Antwort Pruefe(Logik::Wegenetz& netz, const Anfrage& a, Bilanz& bilanz,
                                               const std::string& wo)
{
    Logik::WegenetzReferenz::Antwort soll =
        Logik::WegenetzReferenz::FindeWeg(netz, a.start, a.ziel, a.radius, a.durchbrechen);
    const Logik::Weg ist = netz.FindeWeg(a.start, a.ziel, a.radius, a.durchbrechen);
    const std::string unterschied = Unterschied(netz, ist, soll, bilanz);
    if (!unterschied.empty() && ++bilanz.abweichungen <= 5)
        ADD_FAILURE() << wo << ", query " << bilanz.anfragen << " (" << Zeige(a) << "): " << unterschied;
    ++bilanz.anfragen;
    return soll;
}
}
