// BossFinalMaulObjekt.h -- a maw of the final fight: a rooted head whose neck of segments swings toward its target
// and that spits zombies and slime, fires plasma or releases a fan of fire, and shies from flares on its neck.
#pragma once

#include <cstdint>
#include <string>

#include "Bosse/WurmKopfObjekt.h"
#include "Kern/TZeit.h"
#include "Objekte/AnimZustand.h"
#include "Objekte/ObjektVerweis.h"

namespace Logik
{
// Definition "boss_maulmonster"; its "typ" picks the attack: 0 choke and spit, 1 plasma, 2 fire wall. Hits on the
// neck count against the maw. It owns its neck: destroying the maw destroys the neck.
class BossFinalMaulObjekt : public WurmKopfObjekt
{
public:
    static constexpr uint32_t Version = 256;
    enum Zustand : uint32_t
    {
        PASSIV = 0,
        WARTEN = 1,
        WUERGEN = 2,
        WUERGEN_ENDE = 3,
        LADEN = 4,
        FEUERN = 5,
        ANGST = 6,
    };

    explicit BossFinalMaulObjekt(Welt* welt);
    // Destroys the neck along first followers.
    ~BossFinalMaulObjekt() override;

    // False once its health is gone: the world deletes it and with it the neck.
    bool Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht) override;
    void Zeichne(ZeichenDurchgang& durchgang) override;
    // 'BWUM' around 'WKOP'; the runtime fields only with the running state.
    void Speichere(TSpeicher& speicher, bool mitZustand) const override;
    void Lade(TSpeicher& speicher, bool mitZustand) override;
    SchadenReaktion NimmSchaden(BasisObjekt* taeter, const TVektor& wo, float menge, const TVektor& richtung,
                                unsigned art, bool mitBluten) override;
    void SetObjektDef(const std::string& name) override;
    void SetAggressiv(unsigned feindId) override;
    void SetFriedlich() override;
    bool IstAggressiv() const override;

    // The target while it is still the creature first aimed at; turns the neck toward it. Null without one.
    MonsterObjekt* ZieleAufFeind();
    void DreheHalsZu(float verstaerkung);
    void SpuckeMonster(MonsterObjekt* ziel);
    // Charge 0 to 1; back to waiting afterwards.
    void Feuerwand(float ladung);
    void Plasmaschuss();
    // The last neck segment, null while the neck is missing. Both walk the neck as it stands now: a hit or a draw
    // between two updates may come after a script destroyed or moved a segment.
    WurmSegmentObjekt* Maul() const;
    std::vector<WurmSegmentObjekt*> Hals() const;

    bool bauen = true;
    uint32_t typ = 0;
    uint32_t zustand = PASSIV;
    TZeit phase, reserviert, letztesBlut;
    ObjektVerweis ziel;
    float zielWinkel = 0.0f;
    float halsWinkel = 0.0f;
    float halsDrehTempo = 0.0f;
    float ruheLaenge = 1.0f;
    float laengenFaktor = 0.2f;
    // The next plasma shot in state 5; the end of the fright in state 6.
    TZeit schussOderAngst;
    float gluehen = 0.0f;
    AnimZustand zusatz;

private:
    void WachseHals();
    void Zustandsschritt(TZeit jetzt, float s);
    void Wuergewelle(TZeit jetzt);
    void Fliehe(TZeit jetzt);
    // Something stuck on the neck: neither the maw nor a segment of its neck, which a record or a script may have
    // made a neck segment's child.
    bool IstFremd(const BasisObjekt* kind, const std::vector<WurmSegmentObjekt*>& hals) const;
    bool HatAnhang(const std::vector<WurmSegmentObjekt*>& hals) const;
    void LegeHals();
    TZeit Warte() const;
};
}
