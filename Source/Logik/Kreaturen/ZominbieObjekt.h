// ZominbieObjekt.h -- the small zombie: the zombie's behaviour with the definition "minbie".
#pragma once

#include "Kreaturen/ZombieObjekt.h"

namespace Logik
{
// Applies "minbie" after the zombie constructor: a new variant bit, look, health and radius of its own.
class ZominbieObjekt : public ZombieObjekt
{
public:
    static constexpr uint32_t Version = 256;

    explicit ZominbieObjekt(Welt* welt);

    void KopiereVon(const BasisObjekt& quelle) override;
    // 'MINB' around the whole 'ZOMB' record.
    void Speichere(TSpeicher& speicher, bool mitZustand) const override;
    void Lade(TSpeicher& speicher, bool mitZustand) override;
};
}
