// BildRechnungLichter.cpp -- the light pass's bill: each light weighed by the rectangle the renderer lights for it.
#include <algorithm>
#include <cmath>

#include "Welt/Welt.h"
#include "Zeichnen/BildRechnung.h"
#include "Zeichnen/Renderer.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Logik
{
namespace
{
// The lit rectangle on screen and the whole one the shadow is cast in, in views; false for a light not drawn.
bool Kosten(const Licht& l, const ZeichenDurchgang& d, float& licht, float& schatten)
{
    LichtEintrag e;
    if (!Renderer::Bereich(l, d, d.zentrum, e))
        return false;
    licht = BildRechnung::Anteil(e.min.x, e.min.y, e.max.x, e.max.y, d);
    const float b = d.rechtsUnten.x - d.linksOben.x, h = d.rechtsUnten.y - d.linksOben.y;
    const float ganz = (e.max.x - e.min.x) * (e.max.y - e.min.y) / (b * h);
    schatten = std::isfinite(ganz) && b > 0.0f && h > 0.0f ? std::max(ganz, licht) : 1.0f;
    return true;
}

// A source as large as the ground its light reaches at most: the light looks the same, and its square is no
// larger than its reach's.
bool AufDieReichweite(Licht& l)
{
    const float reichweite = l.kegel.x, hoehe = l.art == Licht::PARALLEL ? 0.0f : l.position.z;
    const float r = l.art == Licht::PARALLEL ? 0.0f : std::sqrt(std::max(reichweite * reichweite - hoehe * hoehe, 0.0f));
    const float weite = std::max(std::abs(l.ausdehnung.x), std::abs(l.ausdehnung.y)) + std::abs(l.ausdehnung.z);
    if (!(weite > r) && std::isfinite(weite))
        return false;
    const float f = std::isfinite(weite) && weite > 0.0f && std::isfinite(r) ? r / weite : 0.0f;
    l.ausdehnung = TVektor(l.ausdehnung.x * f, l.ausdehnung.y * f, l.ausdehnung.z * f);
    return true;
}
}

void BildRechnung::BegrenzeLichter(const Welt& welt, ZeichenDurchgang& d, const std::vector<uint8_t>& vomSkript)
{
    std::vector<Licht>& lichter = d.lichter;
    const auto Skript = [&](size_t i) { return i < vomSkript.size() && vomSkript[i]; };
    const auto Abstand = [&](const Licht& l) {
        return l.art == Licht::PARALLEL ? 0.0f : Abstand2(l.position.x, l.position.y, d);
    };
    // The lights drawn, by their index in the pass.
    std::vector<size_t> gezeigt;
    std::vector<float> schatten;
    const auto Rechne = [&](Rechnung& r) {
        gezeigt.clear();
        schatten.clear();
        for (size_t i = 0; i < lichter.size(); ++i)
        {
            float a = 0.0f, s = 0.0f;
            if (!Kosten(lichter[i], d, a, s))
                continue;
            gezeigt.push_back(i);
            schatten.push_back(lichter[i].schatten ? s : 0.0f);
            r.Nimm(a, Skript(i), Abstand(lichter[i]));
        }
    };
    Rechnung rechnung(LICHTER);
    Rechne(rechnung);
    const std::vector<uint8_t>* weg = &rechnung.Begrenze(MaxLichter);
    bool gekuerzt = rechnung.Gekuerzt();
    if (gekuerzt)
    {
        // Drawn smaller first: sources larger than their reach.
        bool kleiner = false;
        for (const size_t i : gezeigt)
            kleiner |= AufDieReichweite(lichter[i]);
        if (kleiner)
        {
            rechnung = Rechnung(LICHTER);
            Rechne(rechnung);
            weg = &rechnung.Begrenze(MaxLichter);
        }
        Melde(welt, LICHTER);
    }
    // Left out: from the last, so the indices before stay.
    std::vector<uint8_t> raus(lichter.size(), 0);
    for (size_t k = 0; k < gezeigt.size(); ++k)
        raus[gezeigt[k]] = (*weg)[k];

    Rechnung schattenRechnung(SCHATTEN);
    for (size_t k = 0; k < gezeigt.size(); ++k)
        if (!raus[gezeigt[k]])
            schattenRechnung.Nimm(schatten[k], Skript(gezeigt[k]), Abstand(lichter[gezeigt[k]]));
    const std::vector<uint8_t>& ohneSchatten = schattenRechnung.Begrenze();
    if (schattenRechnung.Gekuerzt())
    {
        size_t n = 0;
        for (size_t k = 0; k < gezeigt.size(); ++k)
            if (!raus[gezeigt[k]] && ohneSchatten[n++])
                lichter[gezeigt[k]].schatten = 0;
        // One pass: its lights and their shadows share the line.
        Melde(welt, LICHTER);
    }
    if (gekuerzt)
    {
        size_t ziel = 0;
        for (size_t i = 0; i < lichter.size(); ++i)
            if (!raus[i])
                lichter[ziel++] = lichter[i];
        lichter.resize(ziel);
    }
}
}
