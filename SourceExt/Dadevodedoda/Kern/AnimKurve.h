// AnimKurve.h -- the easing curves that map animation time to a curve value.
#pragma once

enum AnimKurveTyp : int
{
    Kurve_Linear = 0,
    Kurve_InversLinear = 1,
    Kurve_Beschleunigend = 2,
    Kurve_InversBeschleunigend = 3,
    Kurve_Verlangsamend = 4,
    Kurve_InversVerlangsamend = 5,
    Kurve_Wellig = 6,
    Kurve_InversWellig = 7,
    Kurve_Ueberschlag = 8,
    Kurve_InversUeberschlag = 9,
    Kurve_Abprallend = 10,
    Kurve_InversAbprallend = 11,
    Kurve_Pulsieren = 12,
    Kurve_Konstant = 13,
    Kurve_InversKonstant = 14,
    Kurve_Saegezahn = 15,
    Kurve_InversSaegezahn = 16,
};

// The curve's value at t (normally 0 to 1; not clamped), in single precision. Unknown types give 1.
float BerechneAnimKurve(AnimKurveTyp typ, float t);
