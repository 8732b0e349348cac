// WurmObjekt.h -- the stone worm: a head with six body points that crawls in pulses, bites with poison and burns.
#pragma once

#include <array>
#include <cstdint>

#include "Objekte/MonsterObjekt.h"

namespace Logik
{
// Definition "steinwurm". Shots only push it; its body (points inside the worm, not objects of their own) hurts the
// first player on touch. Health 30 and radius 0.2 are fixed.
class WurmObjekt : public MonsterObjekt
{
public:
    static constexpr uint32_t Version = 257;
    static constexpr int Segmente = 6;
    struct Segment
    {
        float x = 0.0f, y = 0.0f, z = 0.0f, winkel = 0.0f;
    };

    explicit WurmObjekt(Welt* welt);

    // Definition, goal, times, move target and body.
    void KopiereVon(const BasisObjekt& quelle) override;
    bool Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht) override;
    void Zeichne(ZeichenDurchgang& durchgang) override;
    // 'WURM' around 'MONS'; the own fields only with the running state (the ready flag since 257).
    void Speichere(TSpeicher& speicher, bool mitZustand) const override;
    void Lade(TSpeicher& speicher, bool mitZustand) override;
    SchadenReaktion NimmSchaden(BasisObjekt* taeter, const TVektor& wo, float menge, const TVektor& richtung,
                                unsigned art, bool mitBluten) override;
    // Its enemy search flag.
    bool IstAggressiv() const override;
    // The centre of its roaming.
    void SetZiel(const TVektor& laufZielPos) override;

    // The first frame of the sequence "steinwurm_segment", head and body alike; taken again by the constructor.
    uint32_t segmentGrafik = 0;
    TZeit naechsteEntscheidung;
    TVektor bewegZiel{0.0f, 0.0f, 0.0f};
    // The first next to the head.
    std::array<Segment, Segmente> koerper{};
    bool koerperBereit = false;
    // x below 0: not set yet.
    TVektor ziel{-100.0f, 0.0f, 0.0f};
    TZeit naechsterKontakt;

private:
    void Entscheide(TZeit jetzt);
    void BrenneSpieler(TZeit jetzt);
    void BaueForm();
};
}
