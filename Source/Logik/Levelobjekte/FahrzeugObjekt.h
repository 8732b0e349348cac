// FahrzeugObjekt.h -- a scripted car: drives by a queue of orders, rolls out, rams creatures, sounds its engine.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "Kern/TZeit.h"
#include "Objekte/AnimZustand.h"
#include "Objekte/MonsterObjekt.h"

namespace Logik
{
// One driving order: from the start to the end time the car turns from the start angle to the target angle (the
// short way) and changes its speed linearly; at the end it sends the signal, when it has one.
struct FahrAuftrag
{
    TZeit start;
    TZeit ende;
    float startWinkel = 0.0f;
    float zielWinkel = 0.0f;
    float startTempo = 0.0f;
    float zielTempo = 0.0f;
    std::string signal;
};

// Scripts and films append orders; with none the car rolls out by friction. It hurts the creatures it touches by
// their relative speed and breaks through what creatures may break. At no health it stands still for good.
class FahrzeugObjekt : public MonsterObjekt
{
public:
    static constexpr uint32_t Version = 258;

    explicit FahrzeugObjekt(Welt* welt);

    void KopiereVon(const BasisObjekt& quelle) override;
    bool Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht) override;
    void Zeichne(ZeichenDurchgang& durchgang) override;
    void GetEigenschaften(EigenschaftsListe& liste) const override;
    void SetEigenschaft(const ObjektBasisEigenschaft& eigenschaft) override;
    // 'FHZG' around 'MONS' (the trailer writes the same tag with version 256).
    void Speichere(TSpeicher& speicher, bool mitZustand) const override;
    void Lade(TSpeicher& speicher, bool mitZustand) override;

    // Metal; the first fall to no health starts the death film and reports the death.
    SchadenReaktion NimmSchaden(BasisObjekt* taeter, const TVektor& wo, float menge, const TVektor& richtung,
                                unsigned art, bool mitBluten) override;
    // A wall that breaks does not brake the car: it drives through.
    bool StoesstAn(const TVektor& punkt) override;

    // The animation and, when the definition names a box ("kollBreite" x "kollHoehe"), that box as the shape;
    // health stays.
    void SetObjektDef(const std::string& name);
    // Appends an order that begins where the last one ends (or now, from the car's angle and speed).
    void Fahre(float zielWinkel, float zielTempo, float dauer, const std::string& signalBeiEnde);
    // No signals are sent for the orders dropped.
    void LoescheAuftraege() { auftraege.clear(); }
    // When the last order ends; now with none.
    TZeit GetAuftragsEnde() const;

    // Where the end signals of orders go: the running films of the world's and the global film module, once the
    // cutscenes are part of the game; unset, the signals have no listener.
    static std::function<void(const std::string& signal)> sendeSignal;

    std::string objektDefName;
    std::deque<FahrAuftrag> auftraege;
    AnimZustand anim;

private:
    void FahreAuftraege(TZeit jetzt, float dt);
    void RammeKreaturen(float dt);
};
}
