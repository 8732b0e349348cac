// ZumboObjekt.h -- the big zombie: the zombie's behaviour with the definition "zumbo" and remains of its own.
#pragma once

#include "Kreaturen/ZombieObjekt.h"

namespace Logik
{
// Keeps the look the zombie constructor drew; health and radius are "zumbo"'s own, without the random factor.
// No pumpkin head and no pumpkin remains in the seasonal event.
class ZumboObjekt : public ZombieObjekt
{
public:
    static constexpr uint32_t Version = 256;

    explicit ZumboObjekt(Welt* welt);

    void KopiereVon(const BasisObjekt& quelle) override;
    // 'ZUMB' around the whole 'ZOMB' record.
    void Speichere(TSpeicher& speicher, bool mitZustand) const override;
    void Lade(TSpeicher& speicher, bool mitZustand) override;
};
}
