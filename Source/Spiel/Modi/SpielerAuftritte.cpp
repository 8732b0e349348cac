// SpielerAuftritte.cpp -- the spawn circles and the appearances of the multiplayer modes.
#include "Modi/SpielerAuftritte.h"

#include <algorithm>
#include <numbers>

#include "Kern/Zufall.h"
#include "Objekte/SpielerObjekt.h"
#include "Partikel/Partikeleffekt.h"
#include "Spieler/SpielerEingabe.h"
#include "Spieler/SpielerFarbe.h"
#include "Waffen/BasisWaffe.h"
#include "Welt/MehrspielerKamera.h"
#include "Welt/Welt.h"

namespace Spiel
{
// Keeps the players who wait to appear. Plane queues an entry with two due times on the world's
// clock; Bewege, run repeatedly with the same world, starts the circle at the first, then creates
// the character at the second and drops the entry. Meanwhile RahmeEin reports the waiting places
// to the camera, so they are framed before anybody stands there. Plane does not look for an entry
// of the same player, so the caller plans each appearance once.
bool SpielerAuftritte::Plane(const Logik::Welt& welt, uint32_t spieler, const std::vector<TVektor>& punkte)
{
    if (punkte.empty())
        return false;
    const TVektor& wo = punkte[Zufall() % punkte.size()];
    const TZeit jetzt = welt.zeit.jetzt;
    liste.push_back({jetzt + TZeit::AusSekunden(5.5f), wo, spieler, jetzt + TZeit::AusSekunden(3.0f)});
    return true;
}

void SpielerAuftritte::Bewege(Logik::Welt& welt, const std::function<void(Logik::SpielerObjekt&)>& ausruesten)
{
    const TZeit jetzt = welt.zeit.jetzt;
    for (size_t i = 0; i < liste.size();)
    {
        Auftritt& a = liste[i];
        if (jetzt >= a.kreisel)
        {
            const uint32_t effekt =
                welt.partikelWelt.StarteEffektNachName("spawnkreisel", 1, a.position.x, a.position.y, 0.0f, TVektor());
            if (Logik::Partikeleffekt* e = welt.partikelWelt.GetEffekt(effekt))
                e->SetFarbSkalierung(Logik::SpielerFarbe(int(a.spieler)));
            // Moves the circle's time far beyond the entry's own end, so it starts only once.
            a.kreisel = a.erscheint + TZeit::AusSekunden(100000.0f);
        }
        if (jetzt < a.erscheint)
        {
            ++i;
            continue;
        }
        auto* spieler = new Logik::SpielerObjekt(&welt, a.spieler);
        spieler->SetPosition(a.position);
        spieler->SetWinkel(float(Zufall()) * 2.0f * std::numbers::pi_v<float> / 32767.0f);
        spieler->SetTeam(a.spieler);
        spieler->MitSpielerFarbe = true;
        // Runs after place, team and colour are set, so the callback sees a finished player; it
        // may be empty.
        if (ausruesten)
            ausruesten(*spieler);
        welt.partikelWelt.StarteEffektNachName("druckwelle", 1, a.position.x, a.position.y, 0.0f, TVektor());
        // The next entry moves onto i, which is why i is not advanced here. The reference a is
        // invalid from this point on.
        liste.erase(liste.begin() + std::ptrdiff_t(i));
    }
}

void SpielerAuftritte::RahmeEin(Logik::MehrspielerKamera& kamera) const
{
    for (const Auftritt& a : liste)
        kamera.AddPosition(a.position);
}

void GibWaffeMitMuni(Logik::SpielerObjekt& spieler, unsigned slot, uint32_t muni)
{
    Logik::BasisWaffe* waffe = spieler.GetWaffe(slot);
    if (!waffe)
        return;
    if (!waffe->Vorhanden)
    {
        waffe->Vorhanden = true;
        if (!Logik::gSpielerEingabe[spieler.GetSpielerIndex()].IstGehalten(Logik::SPIELER_SCHUSS))
            spieler.SetAktWaffe(slot);
    }
    // Added in 64 bits so the sum cannot wrap below the cap: 10 rounds plus 0xFFFFFFFF gives
    // MaxMuni, where 32 bits would give 9.
    waffe->Muni = uint32_t(std::min<uint64_t>(uint64_t(waffe->Muni) + muni, Logik::SpielerObjekt::MaxMuni));
}
}
