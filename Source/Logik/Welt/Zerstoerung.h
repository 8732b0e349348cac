// Zerstoerung.h -- tile destruction at a point and explosions whose damage spreads out over time.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Kern/TAlphaFarbe.h"
#include "Kern/TFarbe.h"
#include "Kern/TSlotVektor.h"
#include "Kern/TVektor.h"
#include "Kern/TZeit.h"

class TSpeicher;

namespace Logik
{
class BasisObjekt;
class MonsterObjekt;
class Welt;

// One pending blow of an explosion: at a tile cell (zielId -1) or at a creature.
struct ZerstoerEreignis
{
    // Tile events: the cell's centre, z 0; creature events: where the creature stood when queued.
    TVektor position{0.0f, 0.0f, 0.0f};
    int32_t zielId = -1;
    TZeit faellig;
    // Direction from the explosion's centre.
    float winkel = 0.0f;
    // The length of the push a creature gets, and the damage handed to tile scripts.
    float wucht = 0.0f;
    float schaden = 0.0f;
    int32_t taeterId = -1;
    // Only to notice that the id has passed to another object (the registration number also when the new
    // object took over the old one's memory); never saved.
    BasisObjekt* taeter = nullptr;
    uint64_t taeterNummer = 0;
    int32_t taeterSpieler = -1;
};

// The explosion cone: direction, and the angles from it inside which the full and any blast reach.
struct ExplosionsKegel
{
    float richtung = 0.0f;
    float innen = 3.14159265f;
    float aussen = 3.14159265f;
};

// What explosions set off in parts of the game that live outside the world's own state. Each unset hook
// is skipped.
struct ZerstoerungsFolgen
{
    // A tile of the cell changed: the path grid rebuilds around it in the next world update.
    std::function<void(uint32_t x, uint32_t y)> tileGeaendert;
    // A particle effect by name at (x, y), angle 0, no speed bonus; the id of the running effect or -1.
    std::function<int(const std::string& name, float x, float y)> starteEffekt;
    // Scales the running effect's particles and colours.
    std::function<void(int effekt, const TVektor& groesse, const TAlphaFarbe& farbe)> passeEffektAn;
    std::function<void(const TVektor& zentrum, float radius, float skal, const ExplosionsKegel& kegel)> druckwelle;
    // A temporary light that fades out over the duration.
    std::function<void(float radius, const TVektor& positionMitHoehe, const TFarbe& farbe, float dauer, bool schatten)>
        starteLicht;
    std::function<void(const std::string& errungenschaft)> gibErrungenschaft;
};

// A member of every world. Damage to tiles at a point happens at once; explosions queue one event per
// reachable tile cell and creature, due as the blast arrives at 10 tiles per second.
class Zerstoerung
{
public:
    static constexpr uint32_t Version = 259;

    explicit Zerstoerung(Welt* welt) : welt(welt) {}

    // Kind 0: forceful damage to tiles flagged zerstoerbar; kind 1: a creature pushing into tiles flagged
    // durchMonster and into creatures flagged Objekt_ZerstoerbarDurchMonster. Whether a tile reacted.
    bool BeschaedigeTile(float winkel, MonsterObjekt* taeter, const TVektor& position, float objektSchaden,
                         float tileSchaden, unsigned art);
    // Queues the events; no effects. Teams outside 0..31 spare nobody. Without an attacker, punkteSpieler names
    // the player whose shot it was (a rocket whose shooter is gone), -1 none.
    void ErstelleExplosion(const TVektor& zentrum, float radius, float schaden, float skal, unsigned team,
                           MonsterObjekt* taeter, const ExplosionsKegel& kegel = {}, int punkteSpieler = -1);
    // The events plus sound, particles, light, scorch mark and, for large ones, screen shake.
    void MachExplosion(const TVektor& zentrum, float radius, float schaden, float skal, unsigned team,
                       MonsterObjekt* taeter, const ExplosionsKegel& kegel = {}, int punkteSpieler = -1);
    // Applies the due events; the world's update calls it.
    void Bewege();

    // 'ZRST' (versions up to 259). A broken record is reported and thrown before anything changes.
    void Lade(TSpeicher& speicher);
    void Speichere(TSpeicher& speicher) const;

    TSlotVektor<ZerstoerEreignis> ereignisse;
    // Caps the creature damage of explosions near twice their nominal damage; what is not spent stays.
    float schadensVorrat = 0.0f;
    // Kills by explosion events since the event table was last seen empty.
    int32_t explosionsOpfer = 0;
    Welt* welt;
    ZerstoerungsFolgen folgen;

private:
    // Applies one due event.
    void Wende(const ZerstoerEreignis& e);
    bool HatEreignisInZelle(const TVektor& q) const;
    bool IstFrei(const TVektor& zentrum, float winkel, float distanz, int ohneId) const;
};
}
