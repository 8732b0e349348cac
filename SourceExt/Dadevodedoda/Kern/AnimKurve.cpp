// AnimKurve.cpp -- the easing curves that map animation time to a curve value.
#include "Kern/AnimKurve.h"

#include <cmath>

// Computes each curve directly from t, without state. The two Ueberschlag curves leave the range 0
// to 1: at t = 0.25 the cosine is -1, so Kurve_Ueberschlag gives 1 + 0.75 = 1.75, while Abprallend
// takes the absolute value and stays within it. The Konstant and Saegezahn pairs switch at exactly
// 1, so callers must end on 1.0f itself; 0.9999 still counts as before the end.
float BerechneAnimKurve(AnimKurveTyp typ, float t)
{
    constexpr float Pi = 3.1415927f;
    constexpr float VierPi = 12.566371f;
    switch (typ)
    {
    case Kurve_Linear: return t;
    case Kurve_InversLinear: return 1.0f - t;
    case Kurve_Beschleunigend: return t * t;
    case Kurve_InversBeschleunigend: return 1.0f - t * t;
    case Kurve_Verlangsamend: return std::sqrt(t);
    case Kurve_InversVerlangsamend: return 1.0f - std::sqrt(t);
    case Kurve_Wellig: return 0.5f - 0.5f * std::cos(Pi * t);
    case Kurve_InversWellig: return (std::cos(Pi * t) + 1.0f) * 0.5f;
    case Kurve_Ueberschlag: return 1.0f - std::cos(VierPi * t) * (1.0f - t);
    case Kurve_InversUeberschlag: return std::cos(VierPi * t) * (1.0f - t);
    case Kurve_Abprallend: return 1.0f - std::fabs(std::cos(VierPi * t)) * (1.0f - t);
    case Kurve_InversAbprallend: return std::fabs(std::cos(VierPi * t)) * (1.0f - t);
    case Kurve_Pulsieren: return std::sin(Pi * t);
    case Kurve_Konstant: return t == 1.0f ? 1.0f : 0.0f;
    case Kurve_InversKonstant: return t == 1.0f ? 0.0f : 1.0f;
    case Kurve_Saegezahn: return t == 1.0f ? 0.0f : t;
    case Kurve_InversSaegezahn: return t == 1.0f ? 1.0f : 1.0f - t;
    }
    return 1.0f;
}
