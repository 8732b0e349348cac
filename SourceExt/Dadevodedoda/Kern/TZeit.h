// TZeit.h -- points in time and durations in ticks of the performance counter.
#pragma once

#include <cstdint>

#include "Kern/Quarn_SystemDienste.h"

// The counter frequency in the forms the conversions need. Constant, so no static initialiser can see 0.
inline constexpr int64_t gZeitFrequenz = Quarn_SystemDienste::ZaehlerFrequenz;
inline constexpr float gZeitFrequenzF = float(gZeitFrequenz);
inline constexpr float gZeitFrequenzRezF = 1.0f / gZeitFrequenzF;
inline constexpr double gZeitFrequenzD = double(gZeitFrequenz);
inline constexpr double gZeitFrequenzRezD = 1.0 / gZeitFrequenzD;

// Where the log and the clocks read the counter; tests replace it with a counter of their own.
using ZaehlerQuelle = int64_t (*)();
extern constinit ZaehlerQuelle gZaehlerQuelle;
inline int64_t LiesZaehler() { return gZaehlerQuelle(); }

struct TZeit
{
    int64_t ticks = 0;

    constexpr TZeit() = default;
    constexpr explicit TZeit(int64_t t) : ticks(t) {}

    // Seconds as a float times the float frequency, truncated toward zero.
    // Durations come from definition files too: NaN reads as 0 and values beyond the tick range saturate
    // instead of overflowing the conversion.
    static constexpr TZeit AusSekunden(float sekunden)
    {
        const float t = sekunden * gZeitFrequenzF;
        if (!(t == t))
            return TZeit(0);
        if (t >= 9.2e18f)
            return TZeit(INT64_MAX);
        if (t <= -9.2e18f)
            return TZeit(INT64_MIN);
        return TZeit(int64_t(t));
    }
    constexpr float Sekunden() const { return float(ticks) * gZeitFrequenzRezF; }

    // Sums and differences saturate: a saturated duration (a timer "never", a step at the limit) added to a
    // point in time stays at the end of the range instead of overflowing.
    constexpr TZeit operator+(TZeit b) const
    {
        int64_t summe = 0;
        if (__builtin_add_overflow(ticks, b.ticks, &summe))
            return TZeit(b.ticks > 0 ? INT64_MAX : INT64_MIN);
        return TZeit(summe);
    }
    constexpr TZeit operator-(TZeit b) const
    {
        int64_t differenz = 0;
        if (__builtin_sub_overflow(ticks, b.ticks, &differenz))
            return TZeit(b.ticks < 0 ? INT64_MAX : INT64_MIN);
        return TZeit(differenz);
    }
    constexpr TZeit& operator+=(TZeit b) { return *this = *this + b; }
    constexpr TZeit& operator-=(TZeit b) { return *this = *this - b; }
    constexpr auto operator<=>(const TZeit&) const = default;
};
