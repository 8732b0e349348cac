// BossFinalMaulAngriffe.cpp -- the maw's aiming and its three attacks: slime and zombies, the fire wall, plasma.
#include <algorithm>
#include <cmath>

#include "Bosse/BossFinalMaulObjekt.h"
#include "Geschosse/FlammenwerferSchussObjekt.h"
#include "Geschosse/PlasmaSchussObjekt.h"
#include "Kern/Geometrie.h"
#include "Kern/Zufall.h"
#include "Kreaturen/KreaturHilfe.h"
#include "Kreaturen/ZombieObjekt.h"
#include "Objekte/DefWerte.h"
#include "Welt/Welt.h"

namespace Logik
{
using namespace Kreatur;

namespace
{
// Aims the maw at its target and carries out its attacks from the last neck segment. A segment's
// angle points back along the neck, so the mouth opens on the opposite side; that is why the code
// subtracts the direction or adds half a turn. ZieleAufFeind sets zielWinkel and DreheHalsZu turns
// the error into angular velocity, which Bewege applies and brakes. Zustandsschritt calls the
// attacks when their time has come. Feuerwand also sets the next state itself, while SpuckeMonster
// and Plasmaschuss leave that to the caller.
uint32_t Anzahl(float wert) { return uint32_t(std::clamp(std::floor(wert), 0.0f, 1000.0f)); }
}

// Returns the target even when there is no neck to aim with, so a null result means that the
// target is gone and not that aiming failed.
MonsterObjekt* BossFinalMaulObjekt::ZieleAufFeind()
{
    const WurmSegmentObjekt* M = Maul();
    MonsterObjekt* z = welt ? ziel.HoleMonster(welt) : nullptr;
    if (!z || !M)
        return z;
    const TVektor d = z->GetPosition() - M->GetPosition();
    zielWinkel = std::atan2(d.y, d.x);
    DreheHalsZu(5.0f);
    return z;
}

void BossFinalMaulObjekt::DreheHalsZu(float verstaerkung)
{
    const float s = welt ? welt->zeit.letzterSchritt.Sekunden() : 0.0f;
    // Works like a spring: the further the mouth points away from zielWinkel, the more angular
    // velocity is added. The neck looks along halsWinkel minus half a turn, hence the subtraction.
    halsDrehTempo += WinkelDiff(halsWinkel - 3.1415927f, zielWinkel) * s * verstaerkung;
}

void BossFinalMaulObjekt::SpuckeMonster(MonsterObjekt* feind)
{
    const WurmSegmentObjekt* M = Maul();
    if (!M || !welt)
        return;
    const float a = M->GetWinkel();
    // The middle of the mouth, half a segment length out from the segment's centre; v below
    // reaches from there to the side edge.
    const TVektor P = M->GetPosition() - TVektor(std::cos(a), std::sin(a), 0.0f) * (0.5f * M->Laenge());
    const TVektor v = TVektor(std::cos(a + 1.5707964f), std::sin(a + 1.5707964f), 0.0f) * (0.5f * M->Breite());
    for (uint32_t i = Anzahl(Wert(def, "anzMatsch")); i > 0; --i)
    {
        const float f = float(Zufall()) / 32767.0f - 0.5f;
        const float p = a + f;
        // The same f that bends the flight direction also scales the sideways offset, so a blob
        // that flies nearly straight also starts near the middle.
        const TVektor wo = P + v * (ZufallM11() * f);
        const float tempo = Wert(def, "matschTempo") + Wert(def, "matschTempoZufall") * ZufallM11();
        StarteEffekt(welt, "schmZombieSpuck", 1, wo, 0.0f, TVektor(std::cos(p), std::sin(p), 0.0f) * -tempo);
    }
    for (uint32_t i = Anzahl(Wert(def, "anzMonster")); i > 0; --i)
    {
        const float p = a + float(Zufall()) / 32767.0f - 0.5f;
        const TVektor d(-std::cos(p), -std::sin(p), 0.0f);
        const float tempo = Wert(def, "monstTempo") + ZufallM11() * Wert(def, "monstTempoZufall");
        auto* zombie = new ZombieObjekt(welt);
        // Placed half a unit outside the mouth along its own flight direction. Without a target
        // the zombies are still thrown, but are not set on anyone.
        zombie->SetPosition(TVektor(P.x + 0.5f * d.x, P.y + 0.5f * d.y, P.z));
        zombie->Tempo = d * tempo;
        if (feind)
            zombie->SetAggressiv(unsigned(feind->GetId()));
    }
    SpieleSound("boss_spucken.ogg", 1, 1.0f);
}

// The strength q shrinks the fan, the number of flames, their speed and their damage together. A
// full wait fires with 1, an interrupted one with the glow reached so far.
void BossFinalMaulObjekt::Feuerwand(float q)
{
    const TZeit jetzt = Jetzt(welt);
    if (const WurmSegmentObjekt* M = Maul(); M && welt)
    {
        const float a = M->GetWinkel();
        const TVektor start = M->GetPosition() - TVektor(std::cos(a), std::sin(a), 0.0f) * (0.6f * M->Laenge());
        const float faecher = Wert(def, "feuerWinkel") * q, streuung = Wert(def, "winkelStreuung");
        const uint32_t n = Anzahl(Wert(def, "anzFeuer") * q + 0.5f);
        const float k = Wert(def, "feuerTempoSkal");
        // Blends between full dependence on q and none: with k at 0.5 and q at 0.5, H is 0.75;
        // with q at 1 it is 1 for any k.
        const float H = k * q + (1.0f - k);
        const float mitte = H * Wert(def, "feuerTempoMitte"), aussen = H * Wert(def, "feuerTempoAussen");
        for (uint32_t i = 0; n > 1 && i < n; ++i)
        {
            // Spreads the flames evenly from -0.5 to 0.5: five flames get -0.5, -0.25, 0, 0.25 and
            // 0.5. The loop needs at least two, since n - 1 is the divisor.
            const float u = float(i) / float(n - 1) - 0.5f;
            const float w = a + 3.1415927f + u * faecher + ZufallM11() * streuung;
            // The speed runs from mitte in the centre of the fan to aussen at both edges, as twice
            // the magnitude of u goes from 0 to 1.
            const float tempo = mitte + 2.0f * std::fabs(u) * (aussen - mitte) + ZufallM11() * streuung;
            auto* flamme = new FlammenwerferSchussObjekt(welt, "boss_feuerwand", start,
                                                         TVektor(std::cos(w), std::sin(w), 0.0f) * tempo, this);
            flamme->schadensFaktor = H;
        }
    }
    // Done even without a neck or a world, so the state machine moves on. Clearing the glow keeps
    // a hit right afterwards from firing a second wall.
    zustand = WARTEN;
    phase = jetzt + ZufallsDauer(Dauer(def, "minWarteDauer").Sekunden(), Dauer(def, "maxWarteDauer").Sekunden());
    gluehen = 0.0f;
    SpieleSound("swusch.ogg", 1, 1.0f);
}

void BossFinalMaulObjekt::Plasmaschuss()
{
    const WurmSegmentObjekt* M = Maul();
    if (!M || !welt)
        return;
    const float a = M->GetWinkel();
    const TVektor r(std::cos(a), std::sin(a), 0.0f);
    new PlasmaSchussObjekt(welt, "bossmaul_plasma", M->GetPosition() - r * (0.5f * M->Laenge()),
                           r * -Wert(def, "schussTempo"), team);
    SpieleSound("plasma_schuss.ogg", 1, 1.0f);
    // The neck snaps short and relaxes back; a recoil of 0 would leave nothing to relax from.
    if (const float rueck = Wert(def, "minRueckstoss"); rueck > 0.0f)
        laengenFaktor = rueck;
}
}
