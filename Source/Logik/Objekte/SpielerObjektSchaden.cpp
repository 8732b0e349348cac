// SpielerObjektSchaden.cpp -- the player character takes damage: protection, push, death reaction and blood.
#include <algorithm>
#include <cmath>

#include "Objekte/EffektNachName.h"
#include "Objekte/SpielerObjekt.h"
#include "Ton/SoundUntermalung.h"
#include "Welt/Welt.h"

namespace Logik
{
// Applies a hit to the player and tells how strongly it still shows. NimmSchaden takes the health,
// adds to trefferWucht, pushes the figure and starts the death and blood effects; GetTrefferWucht
// lets that strength fade in a straight line with the time since letzterSchaden. Both share these
// two fields, and the clock is the world's.
float SpielerObjekt::GetTrefferWucht() const
{
    if (!welt)
        return 0.0f;
    const float t = (welt->zeit.jetzt - letzterSchaden).Sekunden();
    // A hurt time ahead of the clock (a record from another world) shows nothing rather than an endless flash.
    if (t < 0.0f)
        return 0.0f;
    return std::max(trefferWucht - t / TrefferAbklingen, 0.0f);
}

SchadenReaktion SpielerObjekt::NimmSchaden(BasisObjekt* taeter, const TVektor&, float menge, const TVektor& richtung,
                                           unsigned, bool mitBluten)
{
    const TZeit jetzt = welt ? welt->zeit.jetzt : TZeit();
    // The dead and the protected take no damage, push or blood, so the death reaction below cannot
    // repeat for a player already at zero.
    if (Gesundheit <= 0.0f || jetzt < geschuetztBis)
        return SchadenReaktion_Stein;
    Gesundheit -= menge;
    // Must be read before letzterSchaden is renewed, or the old hit would not have faded. A
    // remainder of 0.3 plus a hit of half VollerTreffer gives 0.8; the sum is capped at 1.
    const float rest = GetTrefferWucht();
    trefferWucht = std::min(rest + std::max(menge, 0.0f) / VollerTreffer, 1.0f);
    letzterSchaden = jetzt;
    if (spielerIndex == 0 && welt)
    {
        welt->punkteZaehler[0].serie = 0.0f;
        welt->punkteZaehler[0].letzterSchaden = jetzt;
    }

    Tempo += richtung * (menge * 0.1f);
    // The cap covers the whole velocity, walking included, and keeps its direction: a speed of 10
    // is scaled by 0.8.
    const float tempo = Tempo.Laenge();
    if (tempo > 8.0f)
        Tempo *= 8.0f / tempo;

    if (Gesundheit <= 0.0f && (Modus & Aktion_Laufen))
    {
        MeldeTod(taeter);
        if (welt)
        {
            // The sign of the velocity along the view decides the effect; the push is already
            // included, and standing still counts as forwards.
            const bool vorwaerts = std::cos(winkel) * Tempo.x + std::sin(winkel) * Tempo.y >= 0.0f;
            StarteEffektNachName(welt->partikelWelt, vorwaerts ? "schmSpieler2" : "schmSpieler1", 1, position.x,
                                 position.y, winkel, Tempo);
        }
        gSoundUntermalung.SpieleSoundVariante("mensch_tod1.ogg", 3, 1.0f, false);
    }

    // At most one burst of blood per 0.1 s; hits in between still do their full damage.
    if (mitBluten && welt && jetzt - letztesBlut > TZeit::AusSekunden(0.1f))
    {
        letztesBlut = jetzt;
        for (int i = 0; i < 5; ++i)
            StarteEffektNachName(welt->partikelWelt, "schmBlutKlein1", 2, position.x, position.y, 0.0f,
                                 richtung * 0.2f);
    }
    return SchadenReaktion_Blut;
}
}
