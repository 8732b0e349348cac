// BildEffektVerwaltung.h -- the picture-effect manager: effects by file path, loaded once, applied with pooled
// render textures, and reloaded on request.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "Zeichnen/BildEffekt.h"
#include "Zeichnen/Sichtfenster.h"

class Quarn_Textur;

namespace Logik
{
// One global object, made by the logic layer's start-up with the draw context. An effect's index is its place
// in the list and stays valid for the whole run. A file that fails to load is logged once and its entry marked
// broken: its index is answered as -1 until a reload succeeds, and applying -1 or a broken effect draws nothing.
class BildEffektVerwaltung
{
public:
    struct Eintrag
    {
        std::unique_ptr<BildEffekt> effekt;
        std::filesystem::path pfad;
        bool kaputt = false;
    };
    struct PoolEintrag
    {
        int32_t format = 0;
        int32_t breite = 0, hoehe = 0;
        uint32_t stempel = 0;
        Quarn_Textur* textur = nullptr;
        Quarn_Renderziel* ziel = nullptr;
    };

    BildEffektVerwaltung();
    ~BildEffektVerwaltung();
    BildEffektVerwaltung(const BildEffektVerwaltung&) = delete;
    BildEffektVerwaltung& operator=(const BildEffektVerwaltung&) = delete;

    // The index of the effect of exactly this path, loading it on first use; -1 when it does not load.
    int32_t GetEffektIndex(const std::filesystem::path& pfad);
    // Draws the effect: its external pictures are the textures in order (a picture the caller does not give is
    // left unbound), its output the viewport, its parameters looked up in the map.
    void WendeAn(int32_t index, const std::vector<Quarn_TexturBasis*>& texturen, const Sichtfenster& ausgabe,
                 const BildEffektParameter& parameter);
    // The temporary pictures the effect draws through for an output of this size, made now as its first use would
    // make them.
    void BereiteZiele(int32_t index, int32_t breite, int32_t hoehe);
    // Every effect's temporary pictures go; the next application makes those it needs again.
    void GibZieleFrei() { LeerePool(); }
    // The bytes the device holds for the temporary pictures.
    uint64_t ZieleGroesse() const;
    // Whether applying the effect draws: it is loaded and not broken.
    bool Zeichenbar(int32_t index) const;
    // Whether applying the effect writes every pixel of its output, whatever it held.
    bool DecktAusgabe(int32_t index) const;
    // Every effect read again from its file, in place (indices stay): the options may have changed its defines.
    // Logs "Reloading picture effects" first.
    void LadeAlleNeu();

    const std::vector<Eintrag>& GetEintraege() const { return eintraege; }
    const std::vector<PoolEintrag>& GetPool() const { return pool; }
    const BildEffekt::Mittel& GetMittel() const { return mittel; }

private:
    void Lade(Eintrag& eintrag);
    void LeerePool();
    PoolEintrag& HoleZiel(int32_t format, int32_t breite, int32_t hoehe);
    // The pool's pictures for each temporary source of the effect, into texturen and ziele (null for the others).
    void HoleZiele(const BildEffekt& effekt, int32_t breite, int32_t hoehe);

    std::vector<Eintrag> eintraege;
    BildEffekt::Mittel mittel;
    std::vector<PoolEintrag> pool;
    uint32_t stempel = 0;
    int32_t poolBreite = 0, poolHoehe = 0;
    // Per application, indexed like the effect's sources.
    std::vector<Quarn_TexturBasis*> texturen;
    std::vector<Quarn_Renderziel*> ziele;
};

// Null before the logic layer's start-up made it and after its shutdown.
extern BildEffektVerwaltung* gBildEffektVerwaltung;
}
