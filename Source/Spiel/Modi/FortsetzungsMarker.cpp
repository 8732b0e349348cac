// FortsetzungsMarker.cpp -- marking the creatures, the standstill and speed ramp, and the shrinking rings.
#include "Modi/FortsetzungsMarker.h"

#include <algorithm>

#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Kern/Quarn_Zeit.h"
#include "Objekte/MonsterObjekt.h"
#include "Objekte/ObjektFlags.h"
#include "Objekte/SpielerObjekt.h"
#include "Welt/Welt.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Spiel
{
namespace
{
// Eases a match back in after a pause: the world is stopped, rings shrink around its creatures,
// then its speed climbs back to normal. Starte takes a snapshot of the living creatures with a
// colour and start time for each; Bewege raises the world's speed and Zeichne draws the rings from
// that snapshot. Both measure on gGlobaleZeit, since the world's own time is scaled down
// meanwhile. Stoppe must come before the world is removed, because a bare pointer to it is kept.
struct Farbe
{
    float r, g, b;
};
// Indexed by player with player colours on; otherwise 0 marks creatures not hostile to the first
// player and 1 the aggressive others.
constexpr Farbe Farben[4] = {{0.6f, 0.7f, 1.0f}, {1.0f, 0.4f, 0.3f}, {0.3f, 0.8f, 0.2f}, {0.9f, 0.9f, 0.2f}};
constexpr Farbe Fremd{0.7f, 0.1f, 0.04f};
}

FortsetzungsMarker::FortsetzungsMarker()
{
    if (Logik::gGrafikVerwaltung)
        grafik = uint32_t(Logik::gGrafikVerwaltung->GetGrafik("kreisel"));
}

void FortsetzungsMarker::Starte(Logik::Welt* neueWelt, bool mitSpielerFarben)
{
    spielerFarben = mitSpielerFarben ? 1u : 0u;
    welt = neueWelt;
    // Set even without a world: the marker then runs out its time with no rings.
    aktiv = true;
    startZeit = gGlobaleZeit.jetzt;
    eintraege.clear();
    if (!welt)
        return;
    welt->SetZeitSkalierung(0.0f);
    // The first player decides who is friend or foe; if he is missing, only aggressive creatures
    // get a ring.
    const Logik::MonsterObjekt* erster = welt->spieler[0] ? welt->spieler[0]->AlsMonster() : nullptr;
    const auto& objekte = welt->GetObjekte();
    for (auto it = objekte.begin(); it != objekte.end(); ++it)
    {
        const Logik::MonsterObjekt* m = *it ? (*it)->AlsMonster() : nullptr;
        if (!m || !(m->GetFlags() & Logik::Objekt_IstLebendig))
            continue;
        Farbe farbe = Farben[1];
        float verzoegerung = 1.1f;
        if (spielerFarben)
        {
            const auto* spieler = dynamic_cast<const Logik::SpielerObjekt*>(m);
            farbe = spieler ? Farben[spieler->GetSpielerIndex() & 3u] : Fremd;
        }
        else if (erster && !welt->IstVerfeindet(erster->GetTeam(), m->GetTeam()))
        {
            farbe = Farben[0];
            verzoegerung = 0.5f;
        }
        else if (!m->IstAggressiv())
            continue;
        Eintrag e;
        e.position = m->GetPosition();
        e.groesse = 1.5f * m->GetKollisionsRadius();
        // The id spreads the starts over 0 to 0.44 s so the rings do not appear together: id 50
        // gives 50 % 23 = 4, so 0.08 s on top of the delay.
        e.start = startZeit + TZeit::AusSekunden(verzoegerung + float(m->GetId() % 23) * 0.02f);
        e.r = farbe.r;
        e.g = farbe.g;
        e.b = farbe.b;
        eintraege.push_back(e);
    }
}

void FortsetzungsMarker::Stoppe()
{
    aktiv = false;
    welt = nullptr;
}

// 0 during the standstill, then a straight rise to 1 over Anlauf, both in seconds.
float FortsetzungsMarker::GetZeitFaktor() const
{
    const double t = double((gGlobaleZeit.jetzt - startZeit).ticks) * gZeitFrequenzRezD;
    return float(std::clamp((t - double(Stillstand)) / double(Anlauf), 0.0, 1.0));
}

void FortsetzungsMarker::Bewege()
{
    if (!aktiv)
        return;
    const float f = GetZeitFaktor();
    if (welt && f > 0.0f)
    {
        // A global film keeps the world paused; the speed is set all the same.
        welt->SetPausiert(false);
        welt->SetZeitSkalierung(f);
    }
    // Ends only after the full speed of 1 has been set, so the world is not left slightly slow.
    if (f >= 1.0f)
        aktiv = false;
}

void FortsetzungsMarker::Zeichne(Logik::ZeichenDurchgang& d)
{
    Quarn_ZeichenAtlas* atlas = Logik::gGrafikVerwaltung ? Logik::gGrafikVerwaltung->farbAtlas.get() : nullptr;
    if (!aktiv || !atlas)
        return;
    const bool warZentriert = atlas->liste.zentriert;
    atlas->liste.zentriert = true;
    const size_t vorher = atlas->liste.instanzen.size();
    const float zoom = d.zoom;
    for (const Eintrag& e : eintraege)
    {
        const float t = float(double((gGlobaleZeit.jetzt - e.start).ticks) * gZeitFrequenzRezD) / MarkerDauer;
        // Skips rings whose start is still to come as well as finished ones.
        if (t <= 0.0f || t >= 1.0f)
            continue;
        // Shrinks from double to single size in the first half, 1.5 at t = 0.25, then holds.
        const float skal = std::max(1.0f, 2.0f - 2.0f * t);
        // Fades in until t = 0.4 and out from 0.6; at t = 0.2 alpha is 0.5.
        const float alpha = std::min(1.0f, 2.5f * t) * std::min(1.0f, 2.5f * (1.0f - t));
        const TVektor p((e.position.x - d.linksOben.x) * Logik::ZeichenDurchgang::PixelProTile * zoom,
                        (e.position.y - d.linksOben.y) * Logik::ZeichenDurchgang::PixelProTile * zoom, 0.5f);
        // The zoom enters twice, as it always has: at zoom 1 this is scale x size x 128 pixels.
        float breite = zoom * (zoom * skal * e.groesse * 128.0f), hoehe = breite;
        // A creature with collision radius 0 gets the graphic's own size instead of an invisible
        // ring.
        if (breite == 0.0f)
        {
            breite = float(atlas->GetGrafikBreite(grafik)) * zoom;
            hoehe = float(atlas->GetGrafikHoehe(grafik)) * zoom;
        }
        atlas->ZeichneGrafik(grafik, p, TAlphaFarbe(e.r, e.g, e.b, alpha), breite, hoehe, 2.0f * t);
    }
    if (atlas->liste.instanzen.size() > vorher)
        atlas->Zeichne();
    // The atlas list is shared, so its centring goes back to what it was.
    atlas->liste.zentriert = warZentriert;
}
}
