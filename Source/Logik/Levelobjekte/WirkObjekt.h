// WirkObjekt.h -- an invisible area effect, such as a fire: damage of one kind at intervals within a radius.
#pragma once

#include <cstdint>

#include "Kern/TVektor.h"
#include "Kern/TZeit.h"
#include "Objekte/BasisObjekt.h"
#include "Objekte/ObjektVerweis.h"

namespace Logik
{
// Placed in the editor it lasts for ever; a fire made by the fire-setting operations ends after its duration and
// may damage its burning tile once. Flames, sound and light are components and children of it, and die with it.
// Not always active: far from the camera it neither hurts nor ends.
class WirkObjekt : public BasisObjekt
{
public:
    static constexpr uint32_t Version = 256;

    explicit WirkObjekt(Welt* welt);
    // The first pulse is due now; it ends at now + dauer, or never for a duration of 0.
    WirkObjekt(Welt* welt, const TVektor& position, TZeit dauer, TZeit zeitAbstand, float radius);
    // Deletes its children (the flames' light and the like) with it.
    ~WirkObjekt() override;

    // Not the next pulse, the end time or the spared team.
    void KopiereVon(const BasisObjekt& quelle) override;
    // One pulse whenever the interval has passed: the nearest creatures first, each taking at most the amount,
    // all together at most five times the amount.
    bool Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht) override;
    void GetEigenschaften(EigenschaftsListe& liste) const override;
    void SetEigenschaft(const ObjektBasisEigenschaft& eigenschaft) override;
    // 'WIRK' around 'BOBJ'. Causer and spared team are not part of it; read without the running state a fire
    // never ends. A refused record lets go of the objects it joined as children, which the destructor would delete.
    void Speichere(TSpeicher& speicher, bool mitZustand) const override;
    void Lade(TSpeicher& speicher, bool mitZustand) override;

    // Fire damage of the causer: its id, its score player, and the team it spares (a creature's own team; the
    // players' team 0 for another causer of a player; none without causer).
    void SetVerursacher(const BasisObjekt* verursacher, float schaden);
    // The tile to damage once, at now + verzoegerung.
    void SetTileZiel(uint32_t x, uint32_t y, TZeit verzoegerung);

    TZeit naechsteWirkung;
    TZeit endZeit; // 0: never
    TZeit dauer;
    float Wirkradius = 0.0f;
    TZeit Zeitabstand = TZeit::AusSekunden(0.5f);
    int32_t verursacherId = -1;
    uint32_t Schadensart = 0;
    float Schadensmenge = 0.0f;
    int32_t verschontesTeam = -1;
    uint32_t tileX = 0xFFFFFFFFu;
    uint32_t tileY = 0xFFFFFFFFu;
    TZeit tileZeit;

private:
    // The causer while it is the creature the fire was set by: the tile hit names it to the tile's scripts.
    ObjektVerweis verursacher;

    void LadeFelder(TSpeicher& speicher, bool mitZustand);
};
}
