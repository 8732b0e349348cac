// ZielAnzeige.h -- objective markers: framed areas with text and arrows, fixed or following an object.
#pragma once

#include <cstdint>
#include <string>

#include "Kern/TAlphaFarbe.h"
#include "Kern/TSlotVektor.h"
#include "Kern/TVektor.h"
#include "Kern/TZeit.h"

class TSpeicher;

namespace Logik
{
class BasisObjekt;
class Welt;
class ZeichenDurchgang;

// A marker's id is its slot; a new marker takes the lowest free slot, so scripts can count on creation order.
class ZielAnzeige
{
public:
    static constexpr uint32_t Version = 256;

    struct Ziel
    {
        // Registration id of the followed object, -1 for a fixed position.
        int32_t objekt = -1;
        TVektor position{0.0f, 0.0f, 0.0f};
        // Area (z <= 0): width and height in tiles. Arrow (z > 0): x the scale, y the angle in radians.
        TVektor groesse{0.0f, 0.0f, 0.0f};
        TAlphaFarbe farbe{0.0f, 0.0f, 0.0f, 0.0f};
        std::string text;
        TZeit start;
        bool verblassen = false;
        TZeit verblassStart;
        // The object the id named when it was last resolved, and whether that object has left the world: an
        // object taking over the id of a deleted one is not followed (a new object may even get the old
        // address). Not saved: resolved again after loading.
        const BasisObjekt* zeiger = nullptr;
        bool objektWeg = false;

        bool IstPfeil() const { return groesse.z > 0.0f; }
    };

    explicit ZielAnzeige(Welt& welt) : welt(&welt) {}

    void AddZiel(const TVektor& position, const TVektor& groesse, const TAlphaFarbe& farbe, const std::string& text,
                 TZeit startPause);
    // Nothing for a null object.
    void AddZiel(const BasisObjekt* objekt, const TVektor& groesse, const TAlphaFarbe& farbe, const std::string& text,
                 TZeit startPause);
    // A showing marker fades out from a copy in another slot; the id is free at once.
    void EntferneZiel(uint32_t id);
    void EntferneAlleZiele();
    // Once per world update: follows objects, ends fades and applies the arrow option.
    void Bewege();
    // The world tells the markers of every object that leaves it.
    void ObjektEntfernt(int32_t id);
    // Only in the overlay pass and while "zeigeZiele" is on.
    void Zeichne(ZeichenDurchgang& durchgang);

    // The segment 'ZANZ' at the buffer position. A broken segment is reported and thrown; the markers stay.
    void Lade(TSpeicher& speicher);
    void Speichere(TSpeicher& speicher) const;

    const TSlotVektor<Ziel>& GetZiele() const { return ziele; }

private:
    TZeit Jetzt() const;
    void Fuege(Ziel ziel, const std::string& text, TZeit startPause);

    Welt* welt;
    TSlotVektor<Ziel> ziele;
};
}
