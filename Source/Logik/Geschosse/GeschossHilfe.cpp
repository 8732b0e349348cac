// GeschossHilfe.cpp -- shared helpers of the projectile classes, and the record checks other objects borrow.
#include "Geschosse/GeschossHilfe.h"

#include <cassert>
#include <cmath>
#include <numbers>

#include "Kern/Geometrie.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Objekte/BasisObjekt.h"
#include "Objekte/MonsterObjekt.h"
#include "Welt/Welt.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Logik
{
namespace
{
// Small stateless helpers for projectiles: naming definitions, testing visibility, reflecting
// angles, normalising vectors, checking loaded numbers and releasing children. The record checks
// throw on a bad value, so a Lade that calls them does not return normally with it.
constexpr float RecordGrenze = 1.0e6f;
}

std::string StufenName(const std::string& praefix, uint32_t stufe)
{
    return stufe <= 9 ? praefix + char('0' + stufe) : praefix + std::to_string(stufe);
}

bool ImSichtfeld(const ZeichenDurchgang& d, const TVektor& p, float saum)
{
    return d.linksOben.x - saum <= p.x && d.linksOben.y - saum <= p.y && p.x <= d.rechtsUnten.x + saum &&
           p.y <= d.rechtsUnten.y + saum;
}

// n + pi is the heading straight into the surface; the deviation from it is carried over to the
// other side of the normal. With n = 0 and w = 3/4 pi the deviation is -pi/4 and the result pi/4.
float Gespiegelt(float n, float w) { return n - WinkelDiff(n + std::numbers::pi_v<float>, w); }

TVektor Einheit(const TVektor& v)
{
    const float l = v.Laenge();
    return l > 0.0f && std::isfinite(l) ? v * (1.0f / l) : TVektor(0, 0, 0);
}

MonsterObjekt* SpielerVon(Welt* welt, int punkteZielSpieler)
{
    if (!welt || punkteZielSpieler < 0 || punkteZielSpieler >= 4)
        return nullptr;
    BasisObjekt* spieler = welt->spieler[size_t(punkteZielSpieler)];
    return spieler ? spieler->AlsMonster() : nullptr;
}

void PruefeRecordZahlen(std::initializer_list<float> werte, const char* funktion)
{
    // Written as a negated <= so that NaN, which fails every such comparison, is caught too.
    for (const float w : werte)
        if (!(std::fabs(w) <= RecordGrenze))
            QUARN_MELDE_UND_WIRF("Objekt - ungültige Zahl im Record.", funktion);
}

void PruefeRecordPose(const BasisObjekt& o, const char* funktion)
{
    const TVektor& p = o.GetPosition();
    PruefeRecordZahlen({p.x, p.y, p.z, o.GetWinkel()}, funktion);
}

void LoeseKinder(BasisObjekt& objekt)
{
    // Releasing a child shrinks this very list, so the last one is fetched afresh each time
    // instead of iterating.
    while (!objekt.GetKinder().empty())
        objekt.GetKinder().back()->LoeseVomVater();
}

void PruefePosition([[maybe_unused]] const BasisObjekt& o)
{
    assert(std::isfinite(o.GetPosition().x) && std::isfinite(o.GetPosition().y) && std::isfinite(o.GetPosition().z));
}
}
