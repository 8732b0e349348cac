// WaffeRakete.cpp -- the rocket launcher's shots.
#include "Waffen/WaffeRakete.h"

#include <cmath>

#include "Geschosse/RaketeObjekt.h"
#include "Objekte/MonsterObjekt.h"
#include "Ton/SoundUntermalung.h"
#include "Welt/Welt.h"

namespace Logik
{
// Fires at most one rocket per call while the control is held, the shot time has passed and
// ammunition is left. The target is not used for aiming: the rocket leaves along the carrier's
// angle, and then the next shot time is set and a round taken.
void WaffeRakete::Bewege(MonsterObjekt* traeger, const TVektor* ziel, uint32_t flags)
{
    BasisWaffe::Bewege(traeger, ziel, flags);
    Welt* welt = traeger ? traeger->GetWelt() : nullptr;
    if (!welt || !KannSchiessen(traeger) || !(flags & Gehalten))
        return;
    const float w = traeger->GetWinkel();
    const TVektor v = TVektor(std::cos(w), std::sin(w), 0.0f) * Zahl("startTempo");
    new RaketeObjekt(welt, GeschossStufe(), StartHinter(GetMuendung(traeger), v, 0.25f), v, traeger);

    const float lautstaerke = traeger->GetSoundLautstaerke();
    // A volume of 0 only drops the sound; the rocket has already been launched.
    if (lautstaerke > 0.0f)
        gSoundUntermalung.SpieleSound("raketenwerfer.ogg", SoundUntermalung::Krach, lautstaerke, false);
    naechsterSchuss = NaechsterSchuss(naechsterSchuss, Jetzt(traeger), TZeit::AusSekunden(Zahl("schussAbstand")));
    --Muni;
    traeger->MachAktivitaet(14.0f);
}
}
