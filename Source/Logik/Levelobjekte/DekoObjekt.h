// DekoObjekt.h -- a placed decoration: an animated sprite with a collision shape that a damage script may break.
#pragma once

#include <cstdint>
#include <string>

#include "Kern/TAlphaFarbe.h"
#include "Objekte/AnimZustand.h"
#include "Objekte/MonsterObjekt.h"

namespace Logik
{
class ObjektSkript;

// Blocks shots, creatures and sight but is not living. Only its definition's damage script ("schadenSkript", the
// body of "SchadenReaktion f(DekoObjekt@ obj, TVektor richtung, float schaden, uint art, MonsterObjekt@ taeter)")
// lowers its health; once that is at or below 0 it starts its death film, reports its death and goes in its
// next update. Pushed against a wall it breaks what creatures may break there.
class DekoObjekt : public MonsterObjekt
{
public:
    static constexpr uint32_t Version = 261;
    static constexpr const char* SkriptParameter =
        "DekoObjekt@ obj, TVektor richtung, float schaden, uint art, MonsterObjekt@ taeter";

    explicit DekoObjekt(Welt* welt);
    // Gives its damage script back to its world.
    ~DekoObjekt() override;

    void KopiereVon(const BasisObjekt& quelle) override;
    bool Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht) override;
    void Zeichne(ZeichenDurchgang& durchgang) override;
    void GetEigenschaften(EigenschaftsListe& liste) const override;
    void SetEigenschaft(const ObjektBasisEigenschaft& eigenschaft) override;
    // Compiles a damage script that waited for a world.
    void SetWelt(Welt* welt, int id) override;
    // 'DEKO' around 'MONS'; versions 256 to 261 are read.
    void Speichere(TSpeicher& speicher, bool mitZustand) const override;
    void Lade(TSpeicher& speicher, bool mitZustand) override;

    // The script's answer (stone without a script); the health changes only through the script. A hit whose script
    // waits for its turn (SkriptTor) answers stone and runs it in a later frame, while the decoration lives.
    SchadenReaktion NimmSchaden(BasisObjekt* taeter, const TVektor& wo, float menge, const TVektor& richtung,
                                unsigned art, bool mitBluten) override;
    bool StoesstAn(const TVektor& punkt) override;

    // Scale, shadow scale, animation, damage script and the flags Objekt_KannBrennen ("kannBrennen") and
    // Objekt_ZerstoerbarDurchMonster ("schadenDurchMonster") from the definition of that name.
    void SetObjektDef(const std::string& name);
    // Replaces the compiled damage script; an empty text leaves none.
    void SetSchadenSkript(const std::string& text);
    // The graphic and the collision shape: the definition's box "kollBreite" x "kollHoehe" when both are
    // positive, else a circle of "kollRadius", scaled. A script's scale that would make the level's objects weigh
    // more than they may is not taken (Skript/LevelKontingent.h).
    void SetSkalierung(float skalierung);
    // The square of the scale over the definition's own.
    float Flaeche() const override { return FlaecheBei(skalierung); }
    // Loops the graphics manager's sequence of that name at once.
    void SpieleAnim(const std::string& sequenz);

    const TAlphaFarbe& GetFarbe() const { return farbe; }
    void SetFarbe(const TAlphaFarbe& neu) { farbe = neu; }
    float GetSkalierung() const { return skalierung; }
    float GetSchattenSkalierung() const { return schattenSkalierung; }
    void SetSchattenSkalierung(float neu) { schattenSkalierung = neu; }
    const std::string& GetObjektDefName() const { return objektDefName; }
    const ObjektSkript* GetSchadenSkript() const { return schadenSkript; }

    AnimZustand anim;
    std::string objektDefName;
    std::string schadenSkriptText;
    TAlphaFarbe farbe{1.0f, 1.0f, 1.0f, 1.0f};
    float skalierung = 1.0f;
    float schattenSkalierung = 1.0f;

private:
    float FlaecheBei(float skal) const;
    // The damage script, now: the caller has passed the gate of the level's runs.
    SchadenReaktion LaufeSchadenSkript(const TVektor& richtung, float menge, unsigned art, SkriptGriff* taeter);

    ObjektSkript* schadenSkript = nullptr;
};
}
