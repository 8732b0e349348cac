// SpielerAusruestung.h -- a player's equipment carried from one campaign level to the next and through saves.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Speicher/TEigenschaften.h"

class TSegmentLeser;
class TSpeicher;

namespace Logik
{
class SpielerObjekt;

// What a player's named values (SetSpielerFloat) may hold. They go with the player into every later level, its start
// equipment and every save, whichever level set them, so the bound is the player's and not a level's: far beyond the
// few flags a story keeps in them, and nothing beside a level change or a save. The bound is the readers' of saves;
// the scripts' door (LevelKontingent::SpielerWert) sets through Setze, and the writers ask PruefeFuerSchreiben, so
// all of them measure as the reader does.
struct SpielerWerteGrenze
{
    // A path's bytes, and its pieces (each a level of the tree).
    static constexpr size_t MaxPfad = 128;
    static constexpr size_t MaxTiefe = 8;
    // The named nodes of a player (each piece of a path is one), and the bytes of their binary form.
    static constexpr size_t MaxWerte = 1024;
    static constexpr uint64_t MaxBytes = 64 * 1024;

    // What of the bound the tree passes, in words, or null when it keeps within it.
    static const char* Verletzt(const TEigenschaften& werte);
    // Sets the float at the path when the values then keep within the bound and the path is no longer or deeper than
    // one may be; otherwise nothing changes and the answer is false. A float already there is set again freely.
    static bool Setze(TEigenschaften& werte, std::string_view pfad, float wert);
    // Throws Quarn_Ausnahme, naming what is passed, for values the reader would refuse: nothing of them is written.
    static void PruefeFuerSchreiben(const TEigenschaften& werte);
    // Reads a player's values into `werte` from the open record; a tree past the bound is logged and thrown as
    // Quarn_Ausnahme (the larger ones before they are read), and `werte` stays as it was.
    static void Lies(TEigenschaften& werte, TSegmentLeser& leser);
};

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
