// KaeferGrossObjekt.h -- the large beetle: the beetle's behaviour with the definition "kaefer_gross".
#pragma once

#include "Kreaturen/KaeferObjekt.h"

namespace Logik
{
class KaeferGrossObjekt : public KaeferObjekt
{
public:
    static constexpr uint32_t Version = 256;

    explicit KaeferGrossObjekt(Welt* welt) : KaeferObjekt(welt, true) {}

    void KopiereVon(const BasisObjekt& quelle) override;
    // 'GRKA' around the whole 'KAEF' record.
    void Speichere(TSpeicher& speicher, bool mitZustand) const override;
    void Lade(TSpeicher& speicher, bool mitZustand) override;
};
}
