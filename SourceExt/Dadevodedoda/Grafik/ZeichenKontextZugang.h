// ZeichenKontextZugang.h -- where graphics code that owns GPU objects finds the draw context.
#pragma once

class Quarn_ZeichenKontext;

// The context GPU objects of atlases, sprite drawers and fonts are created and destroyed through: the
// screen's, unless one was set here (tests and tools drawing without a window). Null while there is none;
// then nothing is created and drawing is skipped.
Quarn_ZeichenKontext* GetZeichenKontext();
void SetZeichenKontext(Quarn_ZeichenKontext* kontext);
