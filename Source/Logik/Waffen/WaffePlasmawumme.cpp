// WaffePlasmawumme.cpp -- the plasma gun's charge, beam, burning, ammunition, sounds and drawing.
#include "Waffen/WaffePlasmawumme.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Inhalte/TileVerwaltung.h"
#include "Kern/Zufall.h"
#include "Objekte/Brand.h"
#include "Objekte/EffektNachName.h"
#include "Objekte/MonsterObjekt.h"
#include "Partikel/PartikelWelt.h"
#include "Ton/SoundUntermalung.h"
#include "Waffen/StarteLicht.h"
#include "Waffen/Strahl.h"
#include "Welt/Welt.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Logik
{
namespace
{
// Runs a beam weapon that charges first and then fires for as long as it is held. While there is
// ammunition, Bewege traces the beam on each call, even when idle, so that muendung and strahlEnde
// are current for the aim laser and the drawing; it then ends as released, as charging or in
// Feuere. Feuere deals damage at the beam's end, lets Brenne run the ignition timer and takes
// ammunition by time. Zeichne draws from the state Bewege left, with feuert choosing between aim
// laser and beam.
constexpr float Pi = std::numbers::pi_v<float>;
constexpr float Reichweite = 13.0f;

// A cell of the map as the beam's end names it; -1 (no cell) for a point left of or above the map.
int32_t KartenZelle(float wert) { return wert >= 0.0f && wert < 2147483647.0f ? int32_t(wert) : -1; }
}

void WaffePlasmawumme::Bewege(MonsterObjekt* traeger, const TVektor* ziel, uint32_t flags)
{
    BasisWaffe::Bewege(traeger, ziel, flags);
    Welt* welt = traeger ? traeger->GetWelt() : nullptr;
    if (!welt || Muni == 0)
        return;
    const TZeit jetzt = welt->zeit.jetzt;
    const float dt = welt->zeit.letzterSchritt.Sekunden();

    muendung = GetMuendung(traeger);
    const float a = BegrenzeZielWinkel(traeger, ziel, muendung);
    const TVektor v(Reichweite * std::cos(a), Reichweite * std::sin(a), 0.0f);
    // Half a unit along the aim. The trace starts that far behind the muzzle, so something that
    // already covers the muzzle is still met, and it ends 13 units in front. A fraction of 0.5 of
    // these 13.5 units lies 6.75 from the start, so 6.25 in front of the muzzle.
    const TVektor h = v * (0.5f / Reichweite);
    Treffer r;
    welt->TesteStrecke(r, muendung - h, v + h, Schuss, traeger->team, -1, -1);
    // Keeps the end within reach; Feuere takes a fraction of 1 as no hit.
    r.anteil = std::min(r.anteil, 1.0f);
    const TVektor e = muendung - h + (v + h) * r.anteil;
    strahlEnde = TVektor(e.x, e.y, muendung.z);

    if (flags & Gedrueckt)
    {
        const TZeit dauer = Zeit("ladedauer");
        // With a charge time of 0 the check against ladeZeit passes in this same call, and a held
        // trigger fires at once.
        ladeZeit = jetzt + dauer;
        const float sekunden = dauer.Sekunden();
        // A charge of 0.5 s gets the second sound, one of 0.3 s or less none.
        if (sekunden > 0.7f)
            traeger->SpieleSound("laser_start.ogg", 1, 1.0f);
        else if (sekunden > 0.3f)
            traeger->SpieleSound("laser_start_halb.ogg", 1, 1.0f);
    }
    if (!(flags & Gehalten))
    {
        // Letting go during the charge discards it: nothing is carried over, and the next press
        // sets a new ladeZeit.
        feuert = false;
        laser.an = Zahl("ziellaser") > 0.0f;
        ladung = 0.0f;
        // Every frame without the trigger: only a sound that still plays is stopped, an ended one's handle is
        // refused by the device.
        if (strahlSound.IstAktiv())
            strahlSound.Stopp();
        return;
    }
    if (jetzt < ladeZeit)
    {
        const float ladeSekunden = Zeit("ladedauer").Sekunden();
        // Share of the charge time that has passed: with 2 s in all and 0.5 s left it is 0.75. The
        // test keeps a zero duration from dividing.
        ladung = ladeSekunden > 0.0f ? 1.0f - (ladeZeit - jetzt).Sekunden() / ladeSekunden : 0.0f;
        return;
    }
    Feuere(traeger, r, a, jetzt, dt);
}

void WaffePlasmawumme::Feuere(MonsterObjekt* traeger, const Treffer& r, float a, TZeit jetzt, float dt)
{
    Welt* welt = traeger->GetWelt();
    // True only in the first firing call after a release, so the flash and the start sound come
    // once per burst.
    if (!feuert)
    {
        StarteLicht(welt, 3.0f, TVektor(muendung.x, muendung.y, muendung.z + 0.5f), TFarbe(2, 2, 2), 0.2f, true);
        traeger->SpieleSound("laser_feuer.ogg", 0, 1.0f);
    }
    feuert = true;
    laser.an = false;

    // A beam that ends in the open has no end effect, damage or fire, but still uses ammunition
    // below.
    if (r.anteil < 1.0f)
    {
        MonsterObjekt* getroffen = r.objekt ? r.objekt->AlsMonster() : nullptr;
        TVektor n = r.normale;
        // Without a creature the sparks leave along the tile's rebound angle at the beam's end;
        // without a tile manager the angle is 0, which points along +x.
        if (!getroffen)
        {
            const float g = gTileVerwaltung ? gTileVerwaltung->GetAbprallWinkel(welt->karte, strahlEnde) : 0.0f;
            n = TVektor(std::cos(g), std::sin(g), 0.0f);
        }
        const uint32_t effekt =
            StarteEffektNachName(welt->partikelWelt, "laserende", 1, strahlEnde.x, strahlEnde.y, 0.0f, n * 3.0f);
        if (Partikeleffekt* pe = welt->partikelWelt.GetEffekt(effekt))
            pe->farbSkalierung = Farbe("strahlFarbe", TAlphaFarbe(0, 0, 0, 1)) * 2.0f;
        if (getroffen)
        {
            const float schubs = Zahl("schubsStaerke");
            // Id and registration number are read before the damage, because the pointer may not
            // be followed afterwards if the creature is gone. The number also tells it from a new
            // object that got the same id and address.
            const int id = getroffen->GetId();
            const uint64_t nummer = welt->GetRegistrierNummer(id);
            getroffen->NimmSchaden(traeger, strahlEnde, Zahl("schadenProSec") * dt,
                                   TVektor(schubs * std::cos(a), schubs * std::sin(a), 0.0f), Schaden_Feuer, true);
            // A creature that removed itself on the hit is not set on fire.
            if (welt->GetObjekt(id) != getroffen || welt->GetRegistrierNummer(id) != nummer)
                getroffen = nullptr;
        }
        // If the creature is gone, null is passed and the fire timer turns to the tile under the
        // beam's end.
        Brenne(traeger, getroffen, jetzt);
    }

    // The time is not reset on release, so tapping the trigger saves no rounds. It counts from the
    // current frame: at 0.1 s spacing and 0.03 s frames a round goes every 0.12 s.
    if (jetzt >= naechsteMuni)
    {
        naechsteMuni = jetzt + Zeit("muniAbstand");
        --Muni;
    }
    if (!strahlSound.IstAktiv())
        strahlSound = gSoundUntermalung.SpieleSound("laser_dauer.ogg", SoundUntermalung::Krach, 1.0f, false);
    else if (Muni == 0)
        strahlSound.Stopp();
}

void WaffePlasmawumme::Brenne(MonsterObjekt* traeger, MonsterObjekt* getroffen, TZeit jetzt)
{
    // A duration of 0 turns igniting off for creatures and tiles alike.
    const TZeit b = Zeit("brandStart");
    if (b.ticks == 0)
        return;
    if (getroffen)
    {
        // Creatures and tiles share one timer, and a brandZielId of -1 means it runs for a tile.
        // Moving to another creature, or from a tile to a creature, starts it over.
        if (brandZielId != getroffen->GetId())
        {
            brandStart = jetzt;
            brandZielId = getroffen->GetId();
        }
        if (jetzt > brandStart + b)
        {
            // Restarting the timer lights a target that stays in the beam again after another full
            // span.
            brandStart = jetzt;
            ZuendeObjektAn(traeger, getroffen, 4.0f, TZeit::AusSekunden(4.0f), 1.5f, TZeit::AusSekunden(0.5f));
        }
        return;
    }
    const int32_t x = KartenZelle(strahlEnde.x), y = KartenZelle(strahlEnde.y);
    if (brandZielId != -1 || brandTileX != x || brandTileY != y)
    {
        brandStart = jetzt;
        brandZielId = -1;
        brandTileX = x;
        brandTileY = y;
    }
    // For a brandStart of 1 s a tile catches fire after more than 0.4 s, a creature after more
    // than 1 s.
    if (jetzt > brandStart + TZeit::AusSekunden(b.Sekunden() * 0.4f))
    {
        brandStart = jetzt;
        // Cell -1 lies off the map and must not reach the unsigned conversion, where it would
        // become a huge index.
        if (x >= 0 && y >= 0)
            ZuendeTileAn(traeger->GetWelt(), traeger, uint32_t(x), uint32_t(y), TZeit::AusSekunden(4.0f), 5.0f, 1.5f,
                         TZeit::AusSekunden(0.5f));
    }
}

void WaffePlasmawumme::Zeichne(ZeichenDurchgang& d)
{
    const TVektor strahl = strahlEnde - muendung;
    if (!feuert)
    {
        if (d.art == ZeichenDurchgang::UEBERLAGE)
        {
            laser.start = muendung;
            laser.vektor = strahl;
            laser.Zeichne(d);
        }
        else if (d.art == ZeichenDurchgang::LICHTER && ladung > 0.0f)
            d.AddLicht(TVektor(muendung.x, muendung.y, muendung.z + 0.6f), TVektor(0, 0, -1),
                       TVektor(ladung / 2.0f, ladung / 2.0f, ladung / 2.0f), TVektor(Pi, Pi, 2.0f), 1,
                       TVektor(0, 0, 0.2f));
        return;
    }
    // Both atlases are reached through this manager; without it a firing weapon draws nothing, its
    // lights included.
    if (!gGrafikVerwaltung)
        return;
    // The beam keeps its defined size, while the distortion's is rolled anew on each draw, between
    // 0.8 and 1.25 times zerrGroesse, which makes it flicker.
    if (d.art == ZeichenDurchgang::UEBERLAGE)
        ZeichneStrahl(d, gGrafikVerwaltung->farbAtlas.get(), "strahl_duenn", muendung, strahl,
                      Farbe("strahlFarbe", TAlphaFarbe(0, 0, 0, 1)), Zahl("strahlGroesse"));
    else if (d.art == ZeichenDurchgang::EFFEKT)
        ZeichneStrahl(d, gGrafikVerwaltung->normalAtlas.get(), "strahl_zerr", muendung, strahl,
                      Farbe("zerrFarbe", TAlphaFarbe(0, 0, 0, 1)),
                      (0.8f + 0.45f * ZufallXY(0.0f, 1.0f)) * Zahl("zerrGroesse"));
    else if (d.art == ZeichenDurchgang::LICHTER)
    {
        const TAlphaFarbe farbe = Farbe("lichtFarbe", TAlphaFarbe(0, 0, 0, 1));
        const float radius = Zahl("lichtRadius");
        // Bounded like every count from a definition: a huge light density cannot flood the light pass.
        float n = std::min(Zahl("anzLichter") * strahl.Laenge(), 1000.0f);
        // Gives n lights on average, fractions included: for 2.3 the steps are 2.3, 1.3 and 0.3,
        // so two lights are certain and a third comes with a chance of 30 percent.
        for (; n > 0.0f; n -= 1.0f)
        {
            if (!(ZufallXY(0.0f, 1.0f) <= std::min(n, 1.0f)))
                continue;
            const TVektor p = muendung + strahl * ZufallXY(0.0f, 1.0f);
            d.AddLicht(TVektor(p.x, p.y, 0.5f), TVektor(0, 0, -1), TVektor(farbe.r, farbe.g, farbe.b),
                       TVektor(radius, Pi, Pi), 0, TVektor(0, 0, 0.2f));
        }
    }
}
}
