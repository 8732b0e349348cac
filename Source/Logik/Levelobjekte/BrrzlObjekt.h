// BrrzlObjekt.h -- a placed electric emitter that hums, glows and fires lightning bolts into its area.
#pragma once

#include <cstdint>
#include <string>

#include "Objekte/BasisObjekt.h"

namespace Logik
{
class BlitzObjekt;

// Off at activity level 0 (a script turns it on). While on, it counts down its activity-weighted time and then
// fires a bolt at the nearest creature in its turned rectangle scaled by the level (living, or a decoration that
// reacts to damage, and not aimed at by one of its bolts already), else at a random point of its full area. Its
// bolts are its children. The hum is a sound component in slot 0.
class BrrzlObjekt : public BasisObjekt
{
public:
    static constexpr uint32_t Version = 257;

    explicit BrrzlObjekt(Welt* welt);

    bool Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht) override;
    void Zeichne(ZeichenDurchgang& durchgang) override;
    void GetEigenschaften(EigenschaftsListe& liste) const override;
    void SetEigenschaft(const ObjektBasisEigenschaft& eigenschaft) override;
    // 'BRRZ' around 'BOBJ' (the bolt writes the same tag). The definition in use is the one the base record
    // restores, or the constructor's: the stored name is only kept.
    void Speichere(TSpeicher& speicher, bool mitZustand) const override;
    void Lade(TSpeicher& speicher, bool mitZustand) override;

    // Clamped to 0..1; NaN gives 0.
    void SetAktivNiveau(float niveau);
    float GetAktivNiveau() const { return aktivNiveau; }
    void SetAusdehnung(float neueBreite, float neueHoehe)
    {
        breite = neueBreite;
        hoehe = neueHoehe;
    }
    float GetBreite() const { return breite; }
    float GetHoehe() const { return hoehe; }

    std::string objektDefName = "brrzl";
    float aktivNiveau = 0.0f;
    // Half width and half height of the area in tiles.
    float breite = 4.0f;
    float hoehe = 6.0f;
    // Seconds of activity until the next bolt.
    float countdown = 0.0f;
    float glimmen = 0.0f;

private:
    float NeuerCountdown() const;
    void FeuereBlitz();
    BlitzObjekt* BlitzAufKreatur();
    void Summe();
};
}
