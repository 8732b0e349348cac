// SeesternObjekt.h -- the starfish: a passive body that grows five tentacles of six segments and lets them swing.
#pragma once

#include <cstdint>

#include "Bosse/WurmKopfObjekt.h"

namespace Logik
{
// Definition "seestern". The tentacles are world objects of their own, saved and loaded apart; a starfish loaded
// after its first update grows none again.
class SeesternObjekt : public WurmKopfObjekt
{
public:
    static constexpr uint32_t Version = 256;
    static constexpr int Tentakel = 5;
    static constexpr int SegmenteJeTentakel = 6;

    explicit SeesternObjekt(Welt* welt);

    // The head's update, then the tentacles once; true.
    bool Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht) override;
    // Its own animation, not a strip.
    void Zeichne(ZeichenDurchgang& durchgang) override;
    // 'SEST' around 'WKOP', then the build flag.
    void Speichere(TSpeicher& speicher, bool mitZustand) const override;
    void Lade(TSpeicher& speicher, bool mitZustand) override;

    bool bauen = true;

private:
    void WachseTentakel();
};
}
