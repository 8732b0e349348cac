// Sichtfenster.h -- where a picture is drawn to: a render target (or the back buffer) and a rectangle of it.
#pragma once

#include <cstdint>

class Quarn_Renderziel;
class Quarn_Textur;
class Quarn_TexturBasis;

namespace Logik
{
// A width or height of 0 reaches to the edge of the target.
struct Sichtfenster
{
    Quarn_Renderziel* ziel = nullptr; // null: the back buffer
    int32_t x = 0, y = 0, breite = 0, hoehe = 0;
};

// A texture of one mip level that is drawn into, with its render target of the same size.
struct ZielTextur
{
    Quarn_Textur* textur = nullptr;
    Quarn_Renderziel* ziel = nullptr;
};
// Made in the current draw context; the format is a Quarn_Pixelformat.
ZielTextur ErzeugeZielTextur(int32_t breite, int32_t hoehe, int32_t format);
// Releases both (in the current draw context, when there is one) and leaves the pair empty.
void VernichteZielTextur(ZielTextur& paar);

// The size of a target, the screen's for the back buffer.
void ZielGroesse(const Quarn_Renderziel* ziel, int32_t& breite, int32_t& hoehe);
// The size of a 2D or cube texture (edge by edge); 0 x 0 for null.
void TexturGroesse(const Quarn_TexturBasis* textur, int32_t& breite, int32_t& hoehe);
// Pixels to shift by so that pixel centres meet texel centres: half a pixel where the shader back end samples
// pixel corners (Direct3D 9), none where it samples pixel centres (OpenGL).
float HalbpixelVersatz();
}
