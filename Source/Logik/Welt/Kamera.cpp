// Kamera.cpp -- the story camera's movement, map limits, shake and display scale, and its 'KAES' state.
#include "Welt/Kamera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Grafik/Quarn_Screen3D.h"
#include "Kern/Quarn_Zeit.h"
#include "Objekte/BasisObjekt.h"
#include "Profil/ProfilOptionen.h"
#include "Skript/LevelKontingent.h"
#include "Skript/SkriptVerwaltung.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Welt/Welt.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Logik
{
namespace
{
constexpr uint32_t KAES = SegmentKennung("KAES");
}

float NaeherZoom(float zoom, float zielZoom, float sekunden)
{
    if (zielZoom > zoom)
        return std::min(zoom * std::pow(10.0f, sekunden), zielZoom);
    return std::max(zoom * std::pow(0.1f, sekunden), zielZoom);
}

TVektor WackelZentrum(const Welt& welt, const TVektor& zentrum)
{
    const int64_t t = welt.zeit.jetzt.ticks;
    const int64_t f = gZeitFrequenz;
    const int64_t zehntel = std::max<int64_t>(int64_t(double(f) * 0.1), 1);
    // The remainders of a negative time would be negative; the clock never runs below 0 in a world.
    const float a = float((t % f + f) % f) / float(f);
    const float b = float((t % zehntel + zehntel) % zehntel) / float(zehntel);
    // The sine of b itself, not of a whole turn: the amplitude only swells within each tenth of a second.
    const float amplitude = std::sin(b) * GetKonfigRuetteln() * welt.bildGewackel * 0.05f;
    const float w = 2.0f * std::numbers::pi_v<float> * a;
    return TVektor(zentrum.x + std::cos(w) * amplitude, zentrum.y + std::sin(w) * amplitude, zentrum.z);
}

void Kamera::SetFokus(float neuerZoom, int objektId, const TVektor& position)
{
    BasisObjekt* objekt = welt ? welt->GetObjekt(objektId) : nullptr;
    folgeId = objekt ? objekt->GetId() : -1;
    folgeObjekt = objekt;
    folgeNummer = objekt ? welt->GetRegistrierNummer(folgeId) : 0;
    ziel = fokus = position;
    // The view a script asks for is the level's: the map drawn and the objects woken grow with how far it zooms out.
    zielZoom =
        SkriptVerwaltung::LaeuftEinSkript() ? LevelKontingent::BegrenzeZoom(welt, neuerZoom, zielZoom) : neuerZoom;
}

void Kamera::Bewege()
{
    if (!welt)
        return;
    const float dt = gSpielZeit.letzterSchritt.Sekunden();
    const TVektor weg = ziel - fokus;
    if (weg.LaengeQuad() > 0.0001f)
        fokus += weg * dt;
    else
        fokus = ziel;
    zoom = NaeherZoom(zoom, zielZoom, dt);

    if (folgeId == -1)
        zentrum = fokus;
    else
    {
        BasisObjekt* o = welt->GetObjekt(folgeId);
        const uint64_t nummer = welt->GetRegistrierNummer(folgeId);
        if (o && (!folgeObjekt || (folgeObjekt == o && folgeNummer == nummer)))
        {
            folgeObjekt = o;
            folgeNummer = nummer;
            zentrum = o->GetPosition() + fokus;
        }
        else
        {
            // Gone, or the id now names another object: the view stays where it is.
            folgeObjekt = nullptr;
            folgeNummer = 0;
            folgeId = -1;
            ziel = fokus = zentrum;
        }
    }

    // Held inside the map by the rectangle the zoom alone shows, although the modes draw with the display
    // scale as well. A view larger than the map ends up wherever the corrections of both edges take it.
    const ZeichenDurchgang durchgang(zoom, ZeichenDurchgang::FARBE, zentrum);
    const float w = float(welt->karte.breite), h = float(welt->karte.hoehe);
    const TVektor lo = durchgang.linksOben, ru = durchgang.rechtsUnten;
    if (ru.x > w)
        zentrum.x -= ru.x - w;
    if (ru.y > h)
        zentrum.y -= ru.y - h;
    if (lo.x < 0.0f)
        zentrum.x -= lo.x;
    if (lo.y < 0.0f)
        zentrum.y -= lo.y;

    wackelZentrum = WackelZentrum(*welt, zentrum);

    bildSkalierung = BildSkalierung(float(gScreen.modus.breite), float(gScreen.modus.hoehe));
}

float Kamera::BildSkalierung(float breite, float hoehe)
{
    return std::min({std::max(1.0f, breite / 1920.0f), breite / 1440.0f, hoehe / 900.0f});
}

void Kamera::LadeZustand(TSpeicher& speicher)
{
    TSegmentLeser leser(speicher, KAES, Version);
    uint32_t id = 0;
    TVektor neuesZiel, neuesZentrum, neuerFokus;
    float neuerZielZoom = 0.0f, neuerZoom = 0.0f;
    leser >> id >> neuesZiel >> neuerZielZoom >> neuesZentrum >> neuerFokus >> neuerZoom;
    leser.Ende();
    folgeId = int32_t(id);
    folgeObjekt = nullptr;
    folgeNummer = 0;
    ziel = neuesZiel;
    zielZoom = neuerZielZoom;
    zentrum = neuesZentrum;
    fokus = neuerFokus;
    zoom = neuerZoom;
}

void Kamera::SpeichereZustand(TSpeicher& speicher) const
{
    TSegmentSchreiber schreiber(speicher, KAES, Version);
    schreiber << uint32_t(folgeId) << ziel << zielZoom << zentrum << fokus << zoom;
    schreiber.Ende();
}
}
