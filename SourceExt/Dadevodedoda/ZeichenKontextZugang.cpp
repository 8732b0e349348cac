// ZeichenKontextZugang.cpp -- the draw context that atlases, sprite drawers and fonts use.
#include "ZeichenKontextZugang.h"

namespace
{
Quarn_ZeichenKontext* gKontext = nullptr;
}

Quarn_ZeichenKontext* GetZeichenKontext()
{
    return gKontext;
}

void SetZeichenKontext(Quarn_ZeichenKontext* kontext)
{
    gKontext = kontext;
}
