// WaffeWurffackel.cpp -- throwing a flare.
#include "Waffen/WaffeWurffackel.h"

#include <algorithm>
#include <cmath>

#include "Geschosse/LichtGranateObjekt.h"
#include "Objekte/SpielerObjekt.h"
#include "Welt/Welt.h"

namespace Logik
{
// Throws a flare on a press, the aim vector's length setting only its speed, then updates
// naechsterWurf and Muni, which KannSchiessen tests before the next throw.
void WaffeWurffackel::Bewege(MonsterObjekt* traeger, const TVektor* ziel, uint32_t flags)
{
    BasisWaffe::Bewege(traeger, ziel, flags);
    Welt* welt = traeger ? traeger->GetWelt() : nullptr;
    if (!welt || !KannSchiessen(traeger) || !(flags & Gedrueckt))
        return;
    float d = ziel ? ziel->Laenge() : 0.0f;
    // A NaN or infinite length counts as 0, the slowest throw; std::min alone would pass NaN on.
    d = std::isfinite(d) ? std::min(d, 8.0f) : 0.0f;
    // An aim of 4 tiles gives 1.6 cubed plus 3, about 7.1.
    const float tempo = std::pow(1.6f, 0.75f * d) + 3.0f;
    const float w = traeger->GetWinkel();
    auto* spieler = dynamic_cast<SpielerObjekt*>(traeger);
    auto* fackel =
        new LichtGranateObjekt(welt, traeger->GetPosition(), TVektor(std::cos(w), std::sin(w), 0.0f) * tempo, spieler);
    fackel->SetPunkteZielSpieler(traeger->GetPunkteZielSpieler());
    naechsterWurf = Jetzt(traeger) + Zeit("wurfPause");
    --Muni;
}
}
