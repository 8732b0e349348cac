// Geometrie.h -- angle difference and the 2D contact tests of collision shapes.
#pragma once

#include "Kern/TSchnitt.h"

// b - a brought into [-pi, pi] by whole turns. Non-finite input gives NaN.
float WinkelDiff(float a, float b);

// A point against a disc: inside (distance below the radius) gives the depth distance / radius and the
// unit vector from the centre (the centre itself gives about (0, 0, 1)); outside gives {1, (0, 0, 0)}.
TSchnitt SchneideStreckeKreis(float punktX, float punktY, float mitteX, float mitteY, float radius);

// A point moving by (deltaX, deltaY) against an axis-aligned rectangle given by two corners in either order.
// A start inside gives fraction 0 and the unit vector from the rectangle's centre; otherwise the earliest
// side crossed at a fraction in [0, 1), with that side's outward normal.
TSchnitt SchneideStreckeRechteck(float startX, float startY, float deltaX, float deltaY, float ecke1X, float ecke1Y,
                                 float ecke2X, float ecke2Y);

// A point moving by (deltaX, deltaY) against a circle's rim: the first fraction in [0, 1) on or inside the
// circle (0 for a start inside) with the unit vector from the centre to that point. A zero delta never hits.
TSchnitt SchneideStreckeKreisRand(float startX, float startY, float deltaX, float deltaY, float mitteX, float mitteY,
                                  float radius);
