// WirkObjekt.cpp -- construction of an area effect, its causer and its burning tile.
#include "Objekte/WirkObjekt.h"

#include "Objekte/MonsterObjekt.h"
#include "Welt/Welt.h"

namespace Logik
{
namespace
{
// Without a world the time is tick 0, so an effect can be built unbound and its times then count
// from zero.
TZeit Jetzt(const Welt* welt) { return welt ? welt->zeit.jetzt : TZeit(); }
}

WirkObjekt::WirkObjekt(Welt* welt) : BasisObjekt(welt, 0) {}

WirkObjekt::WirkObjekt(Welt* welt, const TVektor& p, TZeit dauer, TZeit zeitAbstand, float radius)
    : BasisObjekt(welt, 0), dauer(dauer), Wirkradius(radius), Zeitabstand(zeitAbstand)
{
    BasisObjekt::SetPosition(p);
    naechsteWirkung = Jetzt(welt);
    endZeit = dauer.ticks == 0 ? TZeit() : naechsteWirkung + dauer;
}

WirkObjekt::~WirkObjekt()
{
    // Relies on a child taking itself out of kinder as it is deleted; the front is read anew each
    // round, as an iterator would not survive that.
    while (!kinder.empty())
        delete kinder.front();
}

void WirkObjekt::SetVerursacher(const BasisObjekt* verursacher, float schaden)
{
    verursacherId = verursacher ? verursacher->GetId() : -1;
    Schadensart = Schaden_Feuer;
    Schadensmenge = schaden;
    punkteZielSpieler = verursacher ? verursacher->GetPunkteZielSpieler() : -1;
    // The cast of a null causer gives null too, so it lands in the else branch, where score player
    // -1 yields team -1.
    if (const auto* m = dynamic_cast<const MonsterObjekt*>(verursacher))
        verschontesTeam = int32_t(m->team);
    else
        verschontesTeam = punkteZielSpieler >= 0 && punkteZielSpieler < 4 ? 0 : -1;
}

void WirkObjekt::SetTileZiel(uint32_t x, uint32_t y, TZeit verzoegerung)
{
    tileX = x;
    tileY = y;
    tileZeit = Jetzt(welt) + verzoegerung;
}
}
