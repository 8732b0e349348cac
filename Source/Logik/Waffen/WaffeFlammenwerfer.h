// WaffeFlammenwerfer.h -- the flamethrower: a stream of flame shots while held, a charged blast after a pause.
#pragma once

#include <string>

#include "Klang/Quarn_AudioSound.h"
#include "Waffen/BasisWaffe.h"

namespace Logik
{
class WaffeFlammenwerfer : public BasisWaffe
{
public:
    // An empty name makes a player weapon ("feuer_" + level from "waffe.feuer"), any other a fixed definition.
    explicit WaffeFlammenwerfer(const std::string& name)
        : BasisWaffe(name.empty() ? "feuer_" : name, name.empty() ? "waffe.feuer" : "")
    {
        muendungVor = 0.5515625f;
        muendungSeite = 0.1265625f;
    }
    // The flame sound ends with the weapon.
    ~WaffeFlammenwerfer() override;

    // Ready one tick after its next shot time.
    bool KannSchiessen(MonsterObjekt* traeger) override { return Jetzt(traeger) > naechsterSchuss && Muni > 0; }
    // A press after "ladeDauer" without flame releases the blast (a fan of flames, a cone explosion in front and
    // the carrier's recoil); holding throws one flame shot per "schussAbstand" with one looping sound.
    void Bewege(MonsterObjekt* traeger, const TVektor* ziel, uint32_t flags) override;
    void Zeichne(ZeichenDurchgang&) override {}

    TZeit naechsterSchuss; // next shot time
    Quarn_AudioSound flammenSound;

private:
    void Stoss(MonsterObjekt* traeger);
};
}
