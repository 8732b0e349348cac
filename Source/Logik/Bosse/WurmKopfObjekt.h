// WurmKopfObjekt.h -- a chain segment that moves the chains hanging on it: the base of the starfish and two bosses.
#pragma once

#include <cstdint>
#include <vector>

#include "Bosse/WurmSegmentObjekt.h"

namespace Logik
{
// Every segment linked directly to the head starts one chain; each update the head places every segment of each
// chain behind its predecessor. Not in the object factory: only its subclasses are made.
class WurmKopfObjekt : public WurmSegmentObjekt
{
public:
    static constexpr uint32_t Version = 256;
    // Longer chains move only their first segments; the rest hang still (logged once per head).
    static constexpr size_t KettenGrenze = 10;

    // Only the first segment: the rest is walked along the links at every use. A list kept from the last update
    // would still name a segment a script destroyed since (deleted at the end of the world's update) or one it
    // hung elsewhere; the links are mended by whichever side goes, so a walk meets only segments that exist.
    struct Kette
    {
        WurmSegmentObjekt* erstes = nullptr;
    };

    explicit WurmKopfObjekt(Welt* welt);
    ~WurmKopfObjekt() override;

    // The segment update, then every chain; true.
    bool Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht) override;
    // 'WKOP' around 'WSGM' and nothing else: the chains come back through the segments' links.
    void Speichere(TSpeicher& speicher, bool mitZustand) const override;
    void Lade(TSpeicher& speicher, bool mitZustand) override;
    void AddNachfolger(WurmSegmentObjekt* segment) override;
    void EntferneNachfolger(WurmSegmentObjekt* segment) override;

    // One chain: integrate each segment's velocity and spin for a step of sekunden (at least 0.01), then hang each
    // on where its predecessor was before this constraint.
    void BewegeKette(Kette& kette, float sekunden);
    const std::vector<Kette>& GetKetten() const { return ketten; }
    // The segments of a chain as the links stand now, at most KettenGrenze.
    static std::vector<WurmSegmentObjekt*> Glieder(const Kette& kette);

protected:
    std::vector<Kette> ketten;
    bool zuLangGemeldet = false;
};
}
