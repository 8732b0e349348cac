// GrafikQuelle.h -- where a graphic comes from: a pixel rectangle of a source picture.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

class TiXmlElement;

namespace Logik
{
// The same rectangle is cut from the picture's "_nm" and "_rl" companions.
struct GrafikQuelle
{
    std::string quelle; // relative to the data folder
    int32_t x = 0, y = 0, br = 0, ho = 0;

    auto operator<=>(const GrafikQuelle&) const = default;
};

// A "bild" element of a definition file: its required attributes "quelle", "x", "y", "br" and "ho".
GrafikQuelle LiesGrafikQuelle(const TiXmlElement* bild);
}
