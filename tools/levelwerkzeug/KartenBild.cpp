// KartenBild.cpp -- the map's tiles composed at the game's size, then shrunk by area into the page's box.
#include "KartenBild.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Bild/Quarn_Bild.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Inhalte/TileVerwaltung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Welt/Welt.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace
{
constexpr uint32_t Kachel = uint32_t(Logik::ZeichenDurchgang::PixelProTile);

uint32_t Lies(const Quarn_Bild& bild, uint32_t x, uint32_t y)
{
    uint32_t p;
    std::memcpy(&p, bild.pixel + size_t(y) * bild.pitch + size_t(x) * 4, 4);
    return p;
}

// The share of source pixel k that falls into target pixel i, when n source pixels make m target pixels: target
// pixel i covers [i n / m, (i + 1) n / m).
double Anteil(uint32_t i, uint32_t k, uint32_t n, uint32_t m)
{
    const double a = double(i) * n / m, b = double(i + 1) * n / m;
    return std::max(0.0, std::min(b, double(k + 1)) - std::max(a, double(k)));
}

// Each target pixel is the mean of the source pixels it covers, weighted by how much of each it covers.
void Verkleinere(const Quarn_Bild& quelle, Quarn_Bild& ziel)
{
    const uint32_t n = quelle.breite, nh = quelle.hoehe, m = ziel.breite, mh = ziel.hoehe;
    for (uint32_t j = 0; j < mh; ++j)
    {
        const uint32_t y0 = uint32_t(uint64_t(j) * nh / mh),
                       y1 = std::min(nh, uint32_t((uint64_t(j + 1) * nh + mh - 1) / mh));
        for (uint32_t i = 0; i < m; ++i)
        {
            const uint32_t x0 = uint32_t(uint64_t(i) * n / m),
                           x1 = std::min(n, uint32_t((uint64_t(i + 1) * n + m - 1) / m));
            double summe[3] = {}, gewicht = 0.0;
            for (uint32_t y = y0; y < y1; ++y)
                for (uint32_t x = x0; x < x1; ++x)
                {
                    const double w = Anteil(i, x, n, m) * Anteil(j, y, nh, mh);
                    const uint32_t p = Lies(quelle, x, y);
                    for (int k = 0; k < 3; ++k)
                        summe[k] += w * double((p >> (8 * k)) & 0xFF);
                    gewicht += w;
                }
            uint32_t p = 0xFF000000u;
            for (int k = 0; k < 3; ++k)
                p |= uint32_t(std::clamp(summe[k] / gewicht + 0.5, 0.0, 255.0)) << (8 * k);
            std::memcpy(ziel.pixel + size_t(j) * ziel.pitch + size_t(i) * 4, &p, 4);
        }
    }
}
}

namespace KartenBild
{
bool Zeichne(const Logik::Karte& karte, Quarn_Bild& bild, std::string& fehler)
{
    const Logik::TileVerwaltung* tiles = Logik::gTileVerwaltung;
    if (!tiles || !tiles->farbAtlas)
    {
        fehler = "die Tiles des Spiels sind nicht geladen";
        return false;
    }
    if (karte.breite == 0 || karte.hoehe == 0)
    {
        fehler = "die Karte ist leer";
        return false;
    }
    const uint32_t proKachel = std::min(MaxBreite / karte.breite, MaxHoehe / karte.hoehe);
    if (proKachel == 0)
    {
        fehler = "die Karte ist zu groß für ihr Bild";
        return false;
    }
    // The map at the game's own size on black, which the map's ground covers.
    Quarn_Bild gross;
    if (!gross.SetGroesse(karte.breite * Kachel, karte.hoehe * Kachel, PXFMT_A8R8G8B8, 1))
    {
        fehler = "die Karte ist zu groß";
        return false;
    }
    for (uint32_t y = 0; y < gross.hoehe; ++y)
        std::fill_n(reinterpret_cast<uint32_t*>(gross.pixel + size_t(y) * gross.pitch), gross.breite, 0xFF000000u);
    TBereich ziel;
    gross.LockBereich(ziel);
    Quarn_ZeichenAtlas& atlas = *tiles->farbAtlas;
    // Layer by layer over the whole map, as the game draws the lower layers before the upper ones.
    for (unsigned ebene = 0; ebene < Logik::Karte::EbenenAnzahl; ++ebene)
        for (uint32_t y = 0; y < karte.hoehe; ++y)
            for (uint32_t x = 0; x < karte.breite; ++x)
            {
                const uint32_t index = tiles->KartenIndex(karte.GetZelle(x, y).tile[ebene]);
                const Logik::TileDaten* t = index ? tiles->GetTile(index) : nullptr;
                if (!t || (t->flags & Logik::schattenNurParallel))
                    continue;
                const TBereich kachel = atlas.GetGrafikdaten(index);
                ziel.MischeEin(int(x * Kachel), int(y * Kachel), kachel);
            }
    bild = Quarn_Bild(karte.breite * proKachel, karte.hoehe * proKachel, PXFMT_A8R8G8B8, 1);
    Verkleinere(gross, bild);
    return true;
}

bool Schreibe(const std::string& level, const std::string& ziel, std::string& fehler)
{
    Logik::Welt welt;
    try
    {
        welt.Lade(level);
    }
    catch (const Quarn_Ausnahme& a)
    {
        fehler = "\"" + level + "\" lädt nicht: " + a.meldung;
        return false;
    }
    Quarn_Bild bild;
    if (!Zeichne(welt.karte, bild, fehler))
    {
        fehler = "\"" + level + "\": " + fehler;
        return false;
    }
    bild.SpeicherePNG(ziel);
    // The writer keeps quiet about a file it could not write: reading it back tells.
    Quarn_Bild probe;
    if (!probe.LadeBildAusDatei(ziel) || probe.breite != bild.breite || probe.hoehe != bild.hoehe)
    {
        fehler = "\"" + ziel + "\" nicht geschrieben";
        return false;
    }
    return true;
}
}
