// BildRechnung.cpp -- the frame's bill per pass: summed where drawn, cut past the bound, said once per level and pass.
#include "Zeichnen/BildRechnung.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>

#include "Konsole/Quarn_Konsole.h"
#include "Skript/SkriptKontingent.h"
#include "Skript/SkriptVerwaltung.h"
#include "Welt/Welt.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Logik
{
namespace
{
// What is kept for one world from frame to frame: Melde counts its cut passes here, Gekuerzt reads
// the counts.
struct Stand
{
    std::array<unsigned, BildRechnung::POSTEN> gekuerzt{};
    // Bit 1 << posten is set once that pass's line is printed.
    uint8_t gemeldet = 0;
};
// By the world's number, which no later world has again; only the last few worlds are kept (a story plays one at a
// time, a test a few).
std::map<uint64_t, Stand> staende;
thread_local const Welt* gezeichnet = nullptr;

Stand& StandVon(const Welt& welt)
{
    // The map is sorted by number, so a new world pushes out the lowest one. A world already
    // listed evicts nothing; one pushed out would start again at zero.
    while (staende.size() >= 64 && !staende.count(welt.laufNummer))
        staende.erase(staende.begin());
    return staende[welt.laufNummer];
}

const char* Name(BildRechnung::Posten p)
{
    switch (p)
    {
    case BildRechnung::LICHTER: return "Lichter mit ihren Schatten";
    case BildRechnung::SCHATTEN: return "Schatten";
    case BildRechnung::FLECKEN: return "Flecken";
    case BildRechnung::PARTIKEL: return "Partikel";
    case BildRechnung::POSTEN: break;
    }
    return "?";
}
}

float BildRechnung::Anteil(float x0, float y0, float x1, float y1, const ZeichenDurchgang& d)
{
    // Written as a negated test so that NaN sides also end here, before the division.
    const float b = d.rechtsUnten.x - d.linksOben.x, h = d.rechtsUnten.y - d.linksOben.y;
    if (!(b > 0.0f && h > 0.0f))
        return 1.0f;
    const float breite = std::min(x1, d.rechtsUnten.x) - std::max(x0, d.linksOben.x);
    const float hoehe = std::min(y1, d.rechtsUnten.y) - std::max(y0, d.linksOben.y);
    // What is no number covers the view rather than nothing.
    if (std::isnan(breite) || std::isnan(hoehe))
        return 1.0f;
    // Each side is clamped before the product, or two negative sides would count as covered. In a
    // 20 by 10 view, an overlap of 5 by 5 gives 25 / 200 = 0.125.
    return std::max(breite, 0.0f) * std::max(hoehe, 0.0f) / (b * h);
}

float BildRechnung::Abstand2(float x, float y, const ZeichenDurchgang& d)
{
    const float mx = (d.linksOben.x + d.rechtsUnten.x) * 0.5f, my = (d.linksOben.y + d.rechtsUnten.y) * 0.5f;
    const float a = (x - mx) * (x - mx) + (y - my) * (y - my);
    // An overflowing or NaN distance counts as the farthest.
    return std::isfinite(a) ? a : 3e38f;
}

void BildRechnung::Rechnung::Nimm(float anteil, bool vomSkript, float abstand2)
{
    // A negative or NaN share is made dear enough to break every bound, and keeps the sum a
    // number.
    if (!(anteil >= 0.0f))
        anteil = 1e9f;
    anteile.push_back(anteil);
    // The scripts' draws rank above every distance.
    rang.push_back(std::min(abstand2, 1e30f) + (vomSkript ? 1e31f : 0.0f));
    summe += double(anteil);
}

const std::vector<uint8_t>& BildRechnung::Rechnung::Begrenze(unsigned hoechstens)
{
    weg.assign(anteile.size(), 0);
    bleibt = summe;
    size_t anzahl = anteile.size();
    // Grenze holds the cost after the factor while summe is before it: for shadows 16 / 3.2 = 5
    // views.
    const double grenze = double(Grenze[posten]) / double(Faktor[posten]);
    if (summe > grenze || anzahl > hoechstens)
    {
        std::vector<uint32_t> folge(anteile.size());
        std::iota(folge.begin(), folge.end(), 0u);
        // Highest rank goes first; equal ranks go in the order they were drawn.
        std::stable_sort(folge.begin(), folge.end(), [this](uint32_t a, uint32_t b) { return rang[a] > rang[b]; });
        for (const uint32_t i : folge)
        {
            // Lights of 10, 5 and 4 views sum to 19 against 16: if the 5 ranks highest, it alone
            // goes and 14 remain.
            if (bleibt <= grenze && anzahl <= hoechstens)
                break;
            // What costs nothing stays unless the count is over.
            if (anteile[i] <= 0.0f && anzahl <= hoechstens)
                continue;
            weg[i] = 1;
            bleibt -= double(anteile[i]);
            --anzahl;
            gekuerzt = true;
        }
        // Rounding in the subtractions may end just below zero.
        bleibt = std::max(bleibt, 0.0);
    }
    return weg;
}

void BildRechnung::Melde(const Welt& welt, Posten posten)
{
    Stand& s = StandVon(welt);
    // Counted at each call, also when the line was printed long ago.
    ++s.gekuerzt[posten];
    if (s.gemeldet & (1u << posten))
        return;
    s.gemeldet |= uint8_t(1u << posten);
    const std::string datei = SkriptVerwaltung::GetHerkunft(welt.GetModulName());
    const std::string wo = datei.empty() ? std::string() : " (" + SkriptKontingent::AlsLogZeile(datei) + ")";
    const std::string name = SkriptKontingent::AlsLogZeile(welt.name.substr(0, 80));
    gKonsole.Print("!Level \"%s\"%s: was seine Welt als %s zeichnet, kostet mehr als %.0f-mal das Bild; was seine "
                   "Skripte brachten oder änderten, dann das Entfernteste, wird kleiner oder nicht gezeichnet.",
                   name.c_str(), wo.c_str(), Name(posten), double(Grenze[posten]));
}

const Welt* BildRechnung::Gezeichnet() { return gezeichnet; }

// The world set before is kept and put back, so scopes can nest.
BildRechnung::Zeichnet::Zeichnet(const Welt& welt) : vorher(gezeichnet) { gezeichnet = &welt; }

BildRechnung::Zeichnet::~Zeichnet() { gezeichnet = vorher; }

unsigned BildRechnung::Gekuerzt(const Welt& welt, Posten posten)
{
    // Looked up without StandVon, so that asking neither adds an entry nor evicts one.
    const auto s = staende.find(welt.laufNummer);
    return s == staende.end() ? 0u : s->second.gekuerzt[posten];
}
}
