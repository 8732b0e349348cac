// ZeichenKontextZugang.cpp -- the draw context that atlases, sprite drawers and fonts use.
#include "Grafik/ZeichenKontextZugang.h"

#include "Grafik/Quarn_Screen3D.h"

namespace
{
Quarn_ZeichenKontext* gEigener = nullptr;
}

Quarn_ZeichenKontext* GetZeichenKontext() { return gEigener ? gEigener : gScreen.kontext; }

void SetZeichenKontext(Quarn_ZeichenKontext* kontext) { gEigener = kontext; }
