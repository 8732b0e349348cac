// SpielerObjektSchaden.cpp -- the player character takes damage: protection, push, death reaction and blood.
#include <cmath>

#include "Objekte/EffektNachName.h"
#include "Objekte/SpielerObjekt.h"
#include "Ton/SoundUntermalung.h"
#include "Welt/Welt.h"

namespace Logik
{
SchadenReaktion SpielerObjekt::NimmSchaden(BasisObjekt* taeter, const TVektor&, float menge, const TVektor& richtung,
                                           unsigned, bool mitBluten)
{
    const TZeit jetzt = welt ? welt->zeit.jetzt : TZeit();
    if (Gesundheit <= 0.0f || jetzt < geschuetztBis)
        return SchadenReaktion_Stein;
    Gesundheit -= menge;
    letzterSchaden = jetzt;
    if (spielerIndex == 0 && welt)
    {
        welt->punkteZaehler[0].serie = 0.0f;
        welt->punkteZaehler[0].letzterSchaden = jetzt;
    }

    Tempo += richtung * (menge * 0.1f);
    const float tempo = Tempo.Laenge();
    if (tempo > 8.0f)
        Tempo *= 8.0f / tempo;

    if (Gesundheit <= 0.0f && (Modus & Aktion_Laufen))
    {
        MeldeTod(taeter);
        if (welt)
        {
            const bool vorwaerts = std::cos(winkel) * Tempo.x + std::sin(winkel) * Tempo.y >= 0.0f;
            StarteEffektNachName(welt->partikelWelt, vorwaerts ? "schmSpieler2" : "schmSpieler1", 1, position.x,
                                 position.y, winkel, Tempo);
        }
        gSoundUntermalung.SpieleSoundVariante("mensch_tod1.ogg", 3, 1.0f, false);
    }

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
