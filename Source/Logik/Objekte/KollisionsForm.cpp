// KollisionsForm.cpp -- the point, circle and segment tests of a hit shape and its 'FORM' segment.
#include "Objekte/KollisionsForm.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Kern/FormatiereMeldung.h"
#include "Kern/Geometrie.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"

namespace Logik
{
namespace
{
// Tests points, circles and segments against a shape in two stages: the bounding circle around the
// origin first, then the entries. Without entries the bounding circle is itself the shape, and its
// contact is the answer. The tests therefore rely on radius covering the entries, which
// BerechneRadius sees to after an entry is added. Building, assigning and loading set the radius
// through SetzeRadius, which counts growth for the whole process.
constexpr uint32_t FORM = SegmentKennung("FORM");

FormKontakt AlsKontakt(const TSchnitt& s)
{
    // A share of 1 or more, or NaN, becomes the plain no-contact value, so no stray normal gets
    // out with it.
    if (!(s.anteil < 1.0f))
        return FormKontakt{};
    return FormKontakt{s.anteil, s.normale};
}

// The engine routines square the radius; a circle of radius 0 or less (from a broken record, or a negative
// caller radius) touches nothing.
FormKontakt KreisKontakt(float x, float y, float mx, float my, float r)
{
    return r > 0.0f ? AlsKontakt(SchneideStreckeKreis(x, y, mx, my, r)) : FormKontakt{};
}

FormKontakt KreisRandKontakt(float x, float y, float dx, float dy, float mx, float my, float r)
{
    return r > 0.0f ? AlsKontakt(SchneideStreckeKreisRand(x, y, dx, dy, mx, my, r)) : FormKontakt{};
}

// |d / h|; a box without extent on that axis has every point on its rim.
float Verhaeltnis(float d, float h) { return h > 0.0f ? std::fabs(d / h) : 1.0f; }

// The box answer shared by the point and the circle test: the larger of the two axis ratios, with the outward
// unit normal on that axis.
FormKontakt RechteckKontakt(float dx, float dy, float rx, float ry)
{
    FormKontakt k;
    // The larger ratio marks the side nearest in proportion. For half sizes 2 and 1 with dx = 1
    // and dy = 0.8 the ratios are 0.5 and 0.8: Anteil is 0.8 and the normal points along +y. Equal
    // ratios go to y, so the exact centre answers 0 with +y.
    k.Anteil = std::max(rx, ry);
    if (!(k.Anteil < 1.0f))
        return FormKontakt{};
    if (rx > ry)
        k.Normale = TVektor(dx < 0.0f ? -1.0f : 1.0f, 0.0f, 0.0f);
    else
        k.Normale = TVektor(0.0f, dy < 0.0f ? -1.0f : 1.0f, 0.0f);
    return k;
}
}

KollisionsForm& KollisionsForm::operator=(const KollisionsForm& quelle)
{
    // The reason this operator is written out: a default one would copy the radius without
    // counting its growth.
    SetzeRadius(quelle.radius);
    anzahl = quelle.anzahl;
    eintraege = quelle.eintraege;
    return *this;
}

void KollisionsForm::SetzeRadius(float neu)
{
    // Sizes are compared without sign: 1 to -2 counts, 2 to 1 does not. The negation makes a NaN
    // on either side count as well. Relaxed order is enough, as the counter guards no other data.
    if (!(std::fabs(neu) <= std::fabs(radius)))
        radiusWachstum.fetch_add(1, std::memory_order_relaxed);
    radius = neu;
}

void KollisionsForm::SetzeKreis(float r)
{
    // The old entries stay in the array but are out of reach, because the loops stop at anzahl.
    anzahl = 0;
    SetzeRadius(r);
}

void KollisionsForm::AddKreis(float x, float y, float r, bool ohneNeuberechnung)
{
    if (Voll())
        return;
    // With ohneNeuberechnung the old radius stays in force until BerechneRadius runs, and the
    // tests reject by it. The first entry also ends a plain circle: after SetzeKreis(2), adding a
    // circle of radius 1 at the origin brings the radius down to 1.
    eintraege[anzahl++] = Eintrag{KREIS, x, y, r, 0.0f};
    if (!ohneNeuberechnung)
        BerechneRadius();
}

void KollisionsForm::AddRechteck(float x1, float y1, float x2, float y2)
{
    if (Voll())
        return;
    // Sorted corners are what the tests build on: (3, 0, 1, 2) is stored as (1, 0, 3, 2).
    // Unsorted, the range check in TestePunkt would never hold and the half sizes would be
    // negative.
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    eintraege[anzahl++] = Eintrag{RECHTECK, x1, y1, x2, y2};
    BerechneRadius();
}

void KollisionsForm::BerechneRadius()
{
    float r = 0.0f;
    for (uint32_t i = 0; i < anzahl; ++i)
    {
        const Eintrag& e = eintraege[i];
        // A circle reaches its centre's distance plus its radius: centre (3, 4) with radius 1
        // gives 6. A box reaches its farthest corner: (-1, 0, 2, 3) gives the corner (2, 3), about
        // 3.61.
        if (e.art == KREIS)
            r = std::max(r, std::sqrt(e.a * e.a + e.b * e.b) + e.c);
        else
        {
            const float x = std::max(std::fabs(e.a), std::fabs(e.c));
            const float y = std::max(std::fabs(e.b), std::fabs(e.d));
            r = std::max(r, std::sqrt(x * x + y * y));
        }
    }
    SetzeRadius(r);
}

FormKontakt KollisionsForm::TestePunkt(float x, float y) const
{
    if (!(radius > 0.0f))
        return FormKontakt{};
    // With entries this is only a quick rejection, and its normal is dropped.
    const FormKontakt huelle = KreisKontakt(x, y, 0.0f, 0.0f, radius);
    if (!huelle.IstKontakt() || anzahl == 0)
        return huelle;
    for (uint32_t i = 0; i < anzahl; ++i)
    {
        const Eintrag& e = eintraege[i];
        FormKontakt k;
        if (e.art == KREIS)
            k = KreisKontakt(x, y, e.a, e.b, e.c);
        else if (e.a <= x && x <= e.c && e.b <= y && y <= e.d)
        {
            // The ratios are taken from the box's centre against its half sizes. A point exactly
            // on an edge passes the range check but has ratio 1, which is no contact.
            const float cx = (e.a + e.c) * 0.5f, cy = (e.b + e.d) * 0.5f;
            const float dx = x - cx, dy = y - cy;
            k = RechteckKontakt(dx, dy, Verhaeltnis(dx, cx - e.a), Verhaeltnis(dy, cy - e.b));
        }
        if (k.IstKontakt())
            return k;
    }
    return FormKontakt{};
}

FormKontakt KollisionsForm::TesteKreis(float x, float y, float r) const
{
    if (!(radius > 0.0f))
        return FormKontakt{};
    const FormKontakt huelle = KreisKontakt(x, y, 0.0f, 0.0f, radius + r);
    if (!huelle.IstKontakt() || anzahl == 0)
        return huelle;
    for (uint32_t i = 0; i < anzahl; ++i)
    {
        const Eintrag& e = eintraege[i];
        FormKontakt k;
        // Two circles are tested as a point against one circle with both radii added.
        if (e.art == KREIS)
            k = KreisKontakt(x, y, e.a, e.b, e.c + r);
        else
        {
            const float cx = (e.a + e.c) * 0.5f, cy = (e.b + e.d) * 0.5f;
            const float hx = cx - e.a, hy = cy - e.b;
            const float dx = x - cx, dy = y - cy;
            // The gap from the circle's centre to the box on each axis, 0 where the centre lies
            // within the box's extent. It rounds the corners: for half sizes 1 and r = 0.5, a
            // centre at (1.4, 1.4) has gaps of 0.4, and 0.32 exceeds 0.25, so nothing is touched,
            // although both ratios to the grown box are only 0.93.
            const float gx = std::max(std::fabs(dx) - hx, 0.0f), gy = std::max(std::fabs(dy) - hy, 0.0f);
            if (r * r > gx * gx + gy * gy)
                k = RechteckKontakt(dx, dy, Verhaeltnis(dx, hx + r), Verhaeltnis(dy, hy + r));
        }
        if (k.IstKontakt())
            return k;
    }
    return FormKontakt{};
}

FormKontakt KollisionsForm::TesteStrecke(float x, float y, float dx, float dy) const
{
    if (!(radius > 0.0f))
        return FormKontakt{};
    const FormKontakt huelle = KreisRandKontakt(x, y, dx, dy, 0.0f, 0.0f, radius);
    if (!huelle.IstKontakt() || anzahl == 0)
        return huelle;
    // Starts at Anteil 1, so only a real crossing replaces it. All entries are looked at:
    // crossings at 0.6 and 0.3 answer 0.3, and on a tie the earlier slot stays.
    FormKontakt best;
    for (uint32_t i = 0; i < anzahl; ++i)
    {
        const Eintrag& e = eintraege[i];
        const FormKontakt k = e.art == KREIS ? KreisRandKontakt(x, y, dx, dy, e.a, e.b, e.c)
                                             : AlsKontakt(SchneideStreckeRechteck(x, y, dx, dy, e.a, e.b, e.c, e.d));
        if (k.Anteil < best.Anteil)
            best = k;
    }
    return best;
}

void KollisionsForm::Lade(TSpeicher& speicher)
{
    TSegmentLeser leser(speicher);
    leser.Init(FORM, Version);
    // Read into a copy, so a broken segment leaves this shape as it was.
    KollisionsForm neu;
    leser >> neu.radius >> neu.anzahl;
    // Must come before the loop, which writes into an array of MaxEintraege elements.
    if (neu.anzahl > MaxEintraege)
        QUARN_MELDE_UND_WIRF(FormatiereMeldung("KollisionsForm - %u Einträge, höchstens %u erlaubt.", neu.anzahl,
                                               MaxEintraege),
                             "Logik::KollisionsForm::Lade");
    for (uint32_t i = 0; i < neu.anzahl; ++i)
    {
        Eintrag& e = neu.eintraege[i];
        uint8_t art = 0;
        leser >> art >> e.a >> e.b >> e.c >> e.d;
        e.art = art != 0 ? RECHTECK : KREIS;
    }
    // The shape is replaced only once the segment has been closed. The radius comes from the
    // record, since BerechneRadius would turn a plain circle without entries into radius 0.
    leser.Ende();
    *this = neu;
}

void KollisionsForm::Speichere(TSpeicher& speicher) const
{
    TSegmentSchreiber schreiber(speicher, FORM, Version);
    schreiber << radius << anzahl;
    for (uint32_t i = 0; i < anzahl; ++i)
    {
        const Eintrag& e = eintraege[i];
        // One byte for the kind, then four floats for either kind, as Lade reads them.
        speicher.SchreibeByte(e.art == KREIS ? 0 : 1);
        schreiber << e.a << e.b << e.c << e.d;
    }
    schreiber.Ende();
}
}
