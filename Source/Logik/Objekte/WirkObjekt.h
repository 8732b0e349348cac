// WirkObjekt.h -- an invisible area effect, such as a fire: damage of one kind at intervals within a radius.
#pragma once

#include <cstdint>

#include "Kern/TVektor.h"
#include "Kern/TZeit.h"
#include "Objekte/BasisObjekt.h"

namespace Logik
{
// What the fire-setting operations need of it: its construction, its causer and the burning tile. The damage
// pulses, the end of a fire, the spreading from a tile and its record come with the level objects.
class WirkObjekt : public BasisObjekt
{
public:
    explicit WirkObjekt(Welt* welt);
    // The first pulse is due now; it ends at now + dauer, or never for a duration of 0.
    WirkObjekt(Welt* welt, const TVektor& position, TZeit dauer, TZeit zeitAbstand, float radius);
    // Deletes its children (the flames' light and the like) with it.
    ~WirkObjekt() override;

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
};
}
