// WaffeGranatwerfer.cpp -- the grenade launcher's shots.
#include "Waffen/WaffeGranatwerfer.h"

#include <cmath>

#include "Geschosse/GranatenwerferSchussObjekt.h"
#include "Objekte/EffektNachName.h"
#include "Objekte/MonsterObjekt.h"
#include "Waffen/StarteLicht.h"
#include "Welt/Welt.h"

namespace Logik
{
namespace
{
// Sound-table slot of "granate.ogg".
constexpr int GranateSlot = 5;
}

// Turns the trigger state into at most one grenade per call. A carrier without a world, an absent
// weapon or an empty one ends the call early; DrueckenOderHalten then weighs the flags against the
// two shot times. Both times are set anew, and the round is taken, only once a grenade has been
// launched.
void WaffeGranatwerfer::Bewege(MonsterObjekt* traeger, const TVektor* ziel, uint32_t flags)
{
    BasisWaffe::Bewege(traeger, ziel, flags);
    Welt* welt = traeger ? traeger->GetWelt() : nullptr;
    if (!welt || !KannSchiessen(traeger))
        return;
    if (!DrueckenOderHalten(traeger, flags, naechsterSchuss, naechsterHalteSchuss))
        return;
    const TZeit jetzt = Jetzt(traeger);

    const TVektor m = GetMuendung(traeger);
    StarteEffektNachName(welt->partikelWelt, "muendungsfeuer3", 1, m.x, m.y, traeger->GetWinkel(), traeger->GetTempo());
    StarteLicht(welt, 3.0f, m, TFarbe(1.2f, 1.05f, 0.85f), 0.2f, false);
    const float a = BegrenzeZielWinkel(traeger, ziel, m);
    const TVektor v = TVektor(std::cos(a), std::sin(a), 0.0f) * Zahl("startTempo");
    new GranatenwerferSchussObjekt(welt, traeger, GeschossStufe(), StartHinter(m, v, 0.25f), v);

    traeger->SpieleSoundEffekt(GranateSlot);
    const TZeit abstand = Zeit("schussAbstand");
    // Both times count from this shot and not from the time it was due, so a late shot earns no
    // catch-up.
    naechsterSchuss = jetzt + abstand;
    naechsterHalteSchuss = HalteZeit(jetzt, abstand);
    --Muni;
    traeger->MachAktivitaet(20.0f);
}
}
