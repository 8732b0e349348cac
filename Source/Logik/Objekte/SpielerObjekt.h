// SpielerObjekt.h -- the character a human player steers: input, weapons, walking, collecting, damage, record.
#pragma once

#include <cstdint>
#include <vector>

#include "Objekte/AnimZustand.h"
#include "Objekte/MonsterObjekt.h"
#include "Speicher/TEigenschaften.h"

namespace Logik
{
class BasisWaffe;
class WaffeWurffackel;
struct SpielerEingabe;

// What a player may do: the bits of `Modus`.
enum SpielerAktionen : uint32_t
{
    Aktion_Drehen = 1, // turning toward the aim, aiming the flashlight
    Aktion_Schiessen = 2,
    Aktion_WaffenWechsel = 4,
    Aktion_Wurffackel = 8,
    Aktion_Laufen = 16, // moving, collision, ground effects, the walking animation and the death reaction
    Aktion_Alles = 31,
};

// One per player index 0 to 3, made by the game modes (the object factory makes index 0; a record brings its
// own). It reads the input record of its index every frame and holds the world's player slot of its index
// while that slot was free when it came. It owns its seven weapons (pistol, shotgun, SMG, grenade launcher,
// rocket launcher, plasma gun, flamethrower, in this slot order) and the flare throw.
class SpielerObjekt : public MonsterObjekt
{
public:
    static constexpr uint32_t Version = 263;
    static constexpr uint32_t KeineWaffe = 0xFFFFFFFFu;
    static constexpr uint32_t MaxMuni = 9999;

    // Indices above 3 are taken as 3.
    explicit SpielerObjekt(Welt* welt, unsigned index = 0);
    ~SpielerObjekt() override;

    bool Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht) override;
    void Zeichne(ZeichenDurchgang& durchgang) override;
    // The creature's copy, then the player index, weapon choice, lamp direction, hurt time and weight, blood time,
    // mode, protection and animation; not the weapons' state, the flashlight, the tint or the player values.
    void KopiereVon(const BasisObjekt& quelle) override;
    void GetEigenschaften(EigenschaftsListe& liste) const override;
    void SetEigenschaft(const ObjektBasisEigenschaft& eigenschaft) override;
    // Leaves the player slot of the old world (when it holds this player) and takes that of the new one (when free).
    void SetWelt(Welt* welt, int id) override;
    // 'SPIL' around 'MONS'. A level record gives the player its armour's health, whatever the level stored.
    void Speichere(TSpeicher& speicher, bool mitZustand) const override;
    void Lade(TSpeicher& speicher, bool mitZustand) override;
    // Ignored (stone) while dead or protected; pushes the player, capped at 8 tiles per second.
    SchadenReaktion NimmSchaden(BasisObjekt* taeter, const TVektor& wo, float menge, const TVektor& richtung,
                                unsigned art, bool mitBluten) override;

    // The current weapon and the definition that shows it in hand ("spieler_<slot>", or "spieler_x" for no
    // present weapon); a running walk cycle continues in the new picture.
    void SetAktWaffe(unsigned waffenIndex);
    unsigned GetAktWaffe() const { return aktWaffe; }
    // Moves to the player slot, input record and score counter of the index (clamped to 0..3).
    void SetSpielerIndex(unsigned index);
    unsigned GetSpielerIndex() const { return spielerIndex; }
    // Protected from damage until the world's now + dauer.
    void SetUnverwundbarFuer(TZeit dauer);
    // How much of a full hit the damage taken lately still weighs, 0 to 1, now on the world's clock: each damage
    // adds its share of VollerTreffer to what is left, and the sum ebbs away over TrefferAbklingen. A hit of
    // VollerTreffer or more thus weighs 1 and is gone after TrefferAbklingen, while a trickle of damage (harmful
    // ground) ebbs faster than it adds and stays near 0, whatever the frame rate.
    float GetTrefferWucht() const;
    static constexpr float VollerTreffer = 10.0f;
    static constexpr float TrefferAbklingen = 0.4f;
    void SetModus(uint32_t modus) { Modus = modus; }
    uint32_t GetModus() const { return Modus; }
    bool HatTaschenlampe() const { return Taschenlampe; }
    void GibTaschenlampe(bool ja) { Taschenlampe = ja; }

    const std::vector<BasisWaffe*>& GetWaffen() const { return waffen; }
    BasisWaffe* GetWaffe(unsigned index) const { return index < waffen.size() ? waffen[index] : nullptr; }
    WaffeWurffackel* GetWurffackel() const { return wurffackel; }

    // Multiplayer modes tint the sprite with twice the player colour.
    bool MitSpielerFarbe = false;
    // Unit vector along which the flashlight shines.
    TVektor lampenRichtung{0.98893636f, 0.0f, -0.14834046f};
    TZeit letzterSchaden;
    // The weight of the damage at letzterSchaden (see GetTrefferWucht); a loaded game starts it at 0.
    float trefferWucht = 0.0f;
    TZeit letztesBlut;
    TZeit geschuetztBis;
    // Named values of this player for scripts and films.
    TEigenschaften SpielerWerte;
    AnimZustand anim;

protected:
    // Owned; exactly the seven slots after construction.
    std::vector<BasisWaffe*> waffen;
    WaffeWurffackel* wurffackel = nullptr;

private:
    void WaehleWaffe(const SpielerEingabe& eingabe);
    void Schiesse(const SpielerEingabe& eingabe);
    void Laufe(const TZeit& delta);
    void ZaehleStoryWeg(float weg);
    void SammleTiles();
    void Heile(float sekunden);
    // Leaves the current world's slot when it holds this player; enters it when it is free.
    void VerlasseSlot();
    void BelegeSlot();

    unsigned spielerIndex = 0;
    uint32_t aktWaffe = KeineWaffe;
    bool Taschenlampe = false;
    uint32_t Modus = Aktion_Alles;
    // The part of a tile walked in a story level and not yet counted.
    float storyWeg = 0.0f;
    // Time since this player's blood trail last dripped: badly hurt, he drips at most every 0.1 s. Each player keeps
    // his own, so two hurt players drip at their own rate and a player of a new story starts afresh.
    float blutSpurZeit = 0.0f;
};

// The armour parts of the current profile ("waffe.ruestung", one bit each); 0 without a profile.
unsigned RuestungsTeile();
// The full health of a fresh player: 100, and 10 more for each armour part.
float StartGesundheit();
}
