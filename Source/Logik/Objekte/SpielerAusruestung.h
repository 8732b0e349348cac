// SpielerAusruestung.h -- a player's equipment carried from one campaign level to the next and through saves.
#pragma once

#include <array>
#include <cstdint>

#include "Speicher/TEigenschaften.h"

class TSpeicher;

namespace Logik
{
class SpielerObjekt;

// Owned by the campaign mode: taken from the player before a level ends, given to the new player after the
// next level loaded, and written into campaign save games as 'SPAU'.
class SpielerAusruestung
{
public:
    static constexpr uint32_t Version = 256;
    static constexpr uint32_t AnzahlWaffen = 7;

    struct WaffenEintrag
    {
        bool vorhanden = false;
        uint32_t muni = 0;
    };

    void Uebernimm(const SpielerObjekt& spieler);
    // Ammunition and flares are capped at 9999 on the player; the current weapon is set last but one, the
    // player values last.
    void WendeAn(SpielerObjekt& spieler) const;

    // Values are read as stored. A broken record is logged and thrown and leaves the snapshot as it was.
    void Lade(TSpeicher& speicher);
    void Speichere(TSpeicher& speicher) const;

    std::array<WaffenEintrag, AnzahlWaffen> waffen{};
    bool fackelVorhanden = false;
    uint32_t fackeln = 0;
    uint32_t aktWaffe = 0;
    bool Taschenlampe = false;
    TEigenschaften SpielerWerte;
};
}
