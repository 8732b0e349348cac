// SpielerObjektZeichnen.cpp -- the player character in each render pass: flashlight, protection ring, sprite
// and the weapon in hand.
#include <cmath>

#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Objekte/ObjektDef.h"
#include "Objekte/SpielerObjekt.h"
#include "Spieler/SpielerFarbe.h"
#include "Waffen/BasisWaffe.h"
#include "Welt/Welt.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Logik
{
// Draws the player for whichever render pass is running. The light pass adds the flashlight, the
// overlay pass draws the protection ring and then the figure over it, and every other pass draws
// just the figure. The weapon in hand follows in all of them, after the figure. A missing
// definition is first restored through SetAktWaffe, because the flashlight reads its values from
// it.
void SpielerObjekt::Zeichne(ZeichenDurchgang& d)
{
    if (!def)
        SetAktWaffe(aktWaffe);
    const TAlphaFarbe spielerFarbe = SpielerFarbe(int(spielerIndex));
    TAlphaFarbe farbe(1.0f, 1.0f, 1.0f, 1.0f);
    // Doubling makes a channel of 0.5 neutral: it gives a factor of 1, with lower values darkening
    // and higher ones brightening.
    if (MitSpielerFarbe)
        farbe = TAlphaFarbe(2.0f * spielerFarbe.r, 2.0f * spielerFarbe.g, 2.0f * spielerFarbe.b, 1.0f);

    if (d.art == ZeichenDurchgang::LICHTER)
    {
        if (Taschenlampe)
        {
            const TAlphaFarbe licht = def->GetFarbe("lampeFarbe", TAlphaFarbe(2.4f, 2.2f, 2.0f, 1.0f));
            d.AddLicht(TVektor(position.x, position.y, def->GetFloat("lampeHoehe", 0.6f)), lampenRichtung,
                       TVektor(licht.r, licht.g, licht.b), def->GetVektor("lampeKegel", TVektor(10.0f, 0.3f, 0.5f)), 1,
                       TVektor(0.0f, 0.0f, 0.02f));
        }
    }
    else if (d.art == ZeichenDurchgang::UEBERLAGE)
    {
        const TZeit jetzt = welt ? welt->zeit.jetzt : TZeit();
        Quarn_ZeichenAtlas* atlas = gGrafikVerwaltung ? gGrafikVerwaltung->farbAtlas.get() : nullptr;
        // A non-null atlas also means that gGrafikVerwaltung exists, which the lines below rely
        // on.
        if (atlas && jetzt < geschuetztBis)
        {
            // q swings between -1 and 1 about every 0.42 s, so the ring pulses between 1.0 and 1.2
            // times the graphic's width and its alpha between 0.15 and 0.25.
            const float q = std::sin(15.0f * (geschuetztBis - jetzt).Sekunden());
            const int32_t kreis = gGrafikVerwaltung->GetGrafik("kreis");
            const float seite = float(atlas->GetGrafikBreite(uint32_t(kreis))) * (1.1f + 0.1f * q);
            d.ZeichneGrafik(position.x, position.y, *atlas, uint32_t(kreis),
                            TAlphaFarbe(spielerFarbe.r, spielerFarbe.g, spielerFarbe.b, 0.2f + 0.05f * q), seite, seite,
                            0.0f);
        }
        anim.Zeichne(d, position, TAlphaFarbe(farbe.r, farbe.g, farbe.b, -0.3f), winkel, 0.85f, 0.0f);
    }
    else
        anim.Zeichne(d, position, farbe, winkel, 0.85f, 0.0f);

    if (BasisWaffe* waffe = GetWaffe(aktWaffe); waffe && waffe->Vorhanden)
        waffe->Zeichne(d);
}
}
