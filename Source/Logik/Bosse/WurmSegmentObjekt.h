// WurmSegmentObjekt.h -- one link of a chain of segments: tentacles and boss bodies, drawn as a bendable strip.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Kern/TAlphaFarbe.h"
#include "Kern/TVektor.h"
#include "Objekte/AnimZustand.h"
#include "Objekte/MonsterObjekt.h"

namespace Logik
{
// A segment has no behaviour of its own: a chain head places it behind its predecessor every update. Links are
// plain pointers in both directions, cleared by whichever side is destroyed first. A link that would close a
// loop is refused, so every walk along predecessors ends.
class WurmSegmentObjekt : public MonsterObjekt
{
public:
    static constexpr uint32_t Version = 257;

    explicit WurmSegmentObjekt(Welt* welt);
    // Unlinks from the predecessor and lets every follower hang on nothing.
    ~WurmSegmentObjekt() override;

    void KopiereVon(const BasisObjekt& quelle) override;
    bool Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht) override;
    void Zeichne(ZeichenDurchgang& durchgang) override;
    // 'WSGM' around 'MONS'; the links by registration id, relinked on loading with whichever side comes second.
    void Speichere(TSpeicher& speicher, bool mitZustand) const override;
    void Lade(TSpeicher& speicher, bool mitZustand) override;
    // With the forward flag, hits go to the first segment of the chain; shots and explosions push and twist.
    SchadenReaktion NimmSchaden(BasisObjekt* taeter, const TVektor& wo, float menge, const TVektor& richtung,
                                unsigned art, bool mitBluten) override;

    // Hangs this segment on vorgaenger where both stand now; false (and no change) for null, itself, or a
    // segment that already hangs on this one.
    virtual bool VerbindeMit(WurmSegmentObjekt* vorgaenger);
    virtual void LoeseVerbindung();
    virtual void AddNachfolger(WurmSegmentObjekt* segment);
    virtual void EntferneNachfolger(WurmSegmentObjekt* segment);
    // Keeps the share of health under the new definition's "gesundheit".
    virtual void SetObjektDef(const std::string& name);

    // Size and hit box together: one centred box of length x width. A script's size that would make the level's
    // objects weigh more than they may is not taken (Skript/LevelKontingent.h).
    void SetGroesse(const TVektor& neu);
    // Length times width over a segment's own.
    float Flaeche() const override;
    const TVektor& GetGroesse() const { return groesse; }
    void SetFarbe(const TAlphaFarbe& neu) { farbe = neu; }
    const TAlphaFarbe& GetFarbe() const { return farbe; }
    float Laenge() const { return groesse.x; }
    float Breite() const { return groesse.y; }
    WurmSegmentObjekt* GetVorgaenger() const { return vorgaenger; }
    // The first follower, the chain's continuation; null without one.
    WurmSegmentObjekt* GetNachfolger() const { return nachfolger.empty() ? nullptr : nachfolger.front(); }
    const std::vector<WurmSegmentObjekt*>& GetNachfolgerListe() const { return nachfolger; }
    const TVektor& GetGelenk() const { return gelenk; }
    // The front end's point in the world for this segment's own pose.
    TVektor VorderEnde() const;
    TVektor HinterEnde() const;
    // The joint in the world where the segment hangs on a predecessor in the given pose.
    TVektor GelenkBei(const TVektor& vorgaengerPosition, float vorgaengerWinkel) const;

    AnimZustand anim;
    TVektor groesse{1.0f, 0.5f, 0.0f};
    TAlphaFarbe farbe{1.0f, 1.0f, 1.0f, 1.0f};
    float relief = 1.0f;
    // Radians per second about the centre; a head integrates it.
    float drall = 0.0f;
    // Drawn at twice the width until a shot or explosion hits it.
    bool breit = false;
    bool weiterleiten = false;

protected:
    // The first segment of this one's chain (the one without predecessor).
    WurmSegmentObjekt* ErstesSegment();

    WurmSegmentObjekt* vorgaenger = nullptr;
    // x, y: the front end in the predecessor's frame; z: own height minus the predecessor's.
    TVektor gelenk{0.0f, 0.0f, 0.0f};
    std::vector<WurmSegmentObjekt*> nachfolger;
};
}
