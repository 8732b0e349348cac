// PngHilfe.h -- PNG files written and read by libpng, as the independent side of the image tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct PngVorgabe
{
    uint32_t breite = 1;
    uint32_t hoehe = 1;
    int farbTyp = 2; // PNG colour type: 0 grey, 2 RGB, 3 palette, 6 RGBA
    int tiefe = 8;   // bits per sample
    bool zeilensprung = false;
    size_t idatGroesse = 0;     // > 0: image data split into IDAT chunks of at most this size
    std::vector<uint8_t> daten; // rows one after another, as the colour type and depth lay them out
};

bool SchreibePngMitLibpng(const std::filesystem::path& pfad, const PngVorgabe& vorgabe);

// Reads any PNG as 8-bit RGBA rows; false when libpng refuses the file.
bool LiesPngMitLibpng(const std::filesystem::path& pfad, uint32_t& breite, uint32_t& hoehe, int& farbTyp,
                      std::vector<uint8_t>& rgba);
