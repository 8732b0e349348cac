// GuiBild.h -- a picture element: an image file as graphic 0 of an atlas of its own.
#pragma once

#include <filesystem>

#include "GuiBasis.h"

class Quarn_TexturAtlas;
class TBereich;

namespace Gui
{
class Bild : public Basis
{
public:
    // An empty path or an unreadable file gives no picture.
    explicit Bild(const std::filesystem::path& datei);
    ~Bild() override;

    void Zeichne(Renderer& renderer) override;
    // Half the picture's size, or (5, 5, 0) without one; not scaled.
    TVektor GetGroesse() override;
    // Replaces the picture; the element's size stays.
    void SetBild(const TBereich& bild);

    Quarn_TexturAtlas* atlas = nullptr;
};
}
