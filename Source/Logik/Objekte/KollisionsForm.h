// KollisionsForm.h -- a creature's hit shape: up to eight circles and boxes inside a bounding circle.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "Objekte/FormKontakt.h"

class TSpeicher;

namespace Logik
{
// A plain value, copied whole and never allocating, because creatures test each other every frame. All
// coordinates are in tiles in the creature's own frame (origin at its position, x along its angle 0); z plays
// no part.
class KollisionsForm
{
public:
    static constexpr uint32_t MaxEintraege = 8;
    static constexpr uint32_t Version = 256;

    enum Art : uint8_t
    {
        KREIS = 0,
        RECHTECK = 1,
    };
    // A circle is (centre x, centre y, radius, 0); a box is (x1, y1, x2, y2) with x1 <= x2 and y1 <= y2.
    struct Eintrag
    {
        uint8_t art = KREIS;
        float a = 0, b = 0, c = 0, d = 0;
    };

    KollisionsForm() = default;
    KollisionsForm(const KollisionsForm&) = default;
    KollisionsForm& operator=(const KollisionsForm& quelle);

    // A plain circle of radius r around the origin; the entries are dropped.
    void SetzeKreis(float r);
    // Entries beyond the eighth are ignored. Callers adding several circles pass true and call BerechneRadius
    // once at the end.
    void AddKreis(float x, float y, float r, bool ohneNeuberechnung = false);
    void AddRechteck(float x1, float y1, float x2, float y2);
    // The smallest circle around the origin that holds every entry; 0 without entries, so a plain circle
    // must be set with SetzeKreis.
    void BerechneRadius();

    // While the bounding radius is 0 or less every test answers no contact.
    // The point and circle tests answer the first touched entry in slot order, not the deepest.
    FormKontakt TestePunkt(float x, float y) const;
    FormKontakt TesteKreis(float x, float y, float radius) const;
    // The segment from (x, y) to (x + dx, y + dy): the nearest crossing of any entry.
    FormKontakt TesteStrecke(float x, float y, float dx, float dy) const;

    // The segment 'FORM'. A record claiming more than eight entries is malformed: logged and thrown as
    // Quarn_Ausnahme, and the shape keeps what it held.
    void Lade(TSpeicher& speicher);
    void Speichere(TSpeicher& speicher) const;

    float GetRadius() const { return radius; }
    // Counts, over every shape in the process, the bounding radii that grew in size (or became NaN): the
    // world widens its creature searches by the largest radius among its creatures and has to look again
    // only when this moved.
    static uint64_t GetRadiusWachstum() { return radiusWachstum.load(std::memory_order_relaxed); }
    uint32_t GetAnzahl() const { return anzahl; }
    const Eintrag& GetEintrag(uint32_t i) const { return eintraege[i]; }

private:
    bool Voll() const { return anzahl >= MaxEintraege; }
    void SetzeRadius(float neu);

    static inline std::atomic<uint64_t> radiusWachstum{0};

    float radius = 0.0f;
    uint32_t anzahl = 0;
    std::array<Eintrag, MaxEintraege> eintraege{};
};
}
