// BossWurmObjekt.h -- the worm boss: a chain head with a long body that spits poison at a circling train, sucks in
// its prey and throws it back at the train as bursting packages.
#pragma once

#include <cstdint>

#include "Bosse/WurmKopfObjekt.h"
#include "Kern/TZeit.h"
#include "Klang/Quarn_AudioSound.h"
#include "Objekte/Weg.h"

namespace Logik
{
// Definition "bosswurm". The level names the train "ubahn" (and its rear "uhinten") and four spit points "spuck1k"
// to "spuck4k". Hits on the body reach the head at 30 %; the body never dies. Dead, the boss stays passive in
// the world.
class BossWurmObjekt : public WurmKopfObjekt
{
public:
    static constexpr uint32_t Version = 256;
    enum Zustand : uint32_t
    {
        PASSIV = 0,
        KRIECHEN = 1,
        AM_PUNKT = 2,
        SPUCKEN = 3,
        PAUSE_SPUCKEN = 4,
        ZUR_BEUTE = 5,
        SAUGEN = 6,
        WURF = 7,
        PAUSE_WURF = 8,
    };

    explicit BossWurmObjekt(Welt* welt);
    // Stops the crawl sound; the body stays in the world.
    ~BossWurmObjekt() override;

    bool Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht) override;
    // 'BWUM' around 'WKOP', the build flag, then the running state with its path.
    void Speichere(TSpeicher& speicher, bool mitZustand) const override;
    void Lade(TSpeicher& speicher, bool mitZustand) override;
    SchadenReaktion NimmSchaden(BasisObjekt* taeter, const TVektor& wo, float menge, const TVektor& richtung,
                                unsigned art, bool mitBluten) override;
    // Breaks the walls it pushes against.
    bool StoesstAn(const TVektor& punkt) override;
    // Starts the cycle at a spit point it can reach before the train.
    void SetAggressiv(unsigned feindId) override;
    void SetFriedlich() override;
    bool IstAggressiv() const override;

    void WaehleSpuckPosition();

    bool bauen = true;
    uint32_t zustand = PASSIV;
    TZeit phase;
    Weg weg;
    float zielWinkel = 0.0f;
    TZeit naechsterSchuss;
    uint32_t verschluckt = 0;
    Quarn_AudioSound kriechSound;

private:
    void WachseKoerper();
    void UebertrageSchaden();
    // Whether it crawls in this update.
    bool Zustandsschritt(TZeit jetzt, float s, float kriechTempo, float drehTempo);
    bool Krieche(float s, float abstand, float kriechTempo, float drehTempo);
    void SucheBeute();
    void Sauge(TZeit jetzt, float s);
    void BereiteWurfVor(TZeit jetzt);
    void Wirf();
    // The four spit points and their centre; false (logged once) when one is missing.
    bool SpuckPunkte(TVektor (&punkte)[4], TVektor& mitte);
    bool fehltGemeldet = false;
};
}
