// PngHilfe.cpp -- libpng writer and reader for test fixtures.
#include "PngHilfe.h"

#include <cstdio>
#include <png.h>

// Writes test pictures with libpng's row interface and reads them back with its simplified
// png_image interface. The writer takes the rows in daten as they are packed, while the reader
// converts whatever it finds to RGBA and fetches the original colour type from the raw header.
bool SchreibePngMitLibpng(const std::filesystem::path& pfad, const PngVorgabe& v)
{
    std::FILE* datei = std::fopen(pfad.c_str(), "wb");
    if (!datei)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point with a non-zero value. A partly
    // written file stays on disk.
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        std::fclose(datei);
        return false;
    }
    png_init_io(png, datei);
    if (v.idatGroesse)
        png_set_compression_buffer_size(png, v.idatGroesse);
    png_set_filter(png, 0, PNG_ALL_FILTERS);
    png_set_IHDR(png, info, v.breite, v.hoehe, v.tiefe, v.farbTyp,
                 v.zeilensprung ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Index 0 is red and index 1 blue, so palette pictures may use just these two values.
    png_color palette[2] = {{255, 0, 0}, {0, 0, 255}};
    if (v.farbTyp == PNG_COLOR_TYPE_PALETTE)
        png_set_PLTE(png, info, palette, 2);
    png_write_info(png, info);
    if (v.tiefe == 16)
        png_set_swap(png); // rows are given little-endian
    const int kanaele = v.farbTyp == 0 || v.farbTyp == 3 ? 1 : v.farbTyp == 2 ? 3 : v.farbTyp == 4 ? 2 : 4;
    // Rows are padded to whole bytes: 3 palette pixels of 1 bit give (3 + 7) / 8 = 1 byte.
    const size_t zeile = (size_t(v.breite) * kanaele * v.tiefe + 7) / 8;
    std::vector<png_bytep> zeilen(v.hoehe);
    for (uint32_t y = 0; y < v.hoehe; ++y)
        zeilen[y] = const_cast<png_bytep>(v.daten.data() + y * zeile);
    png_write_image(png, zeilen.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // fclose flushes the last buffered bytes, so a full disk may first show here.
    return std::fclose(datei) == 0;
}

bool LiesPngMitLibpng(const std::filesystem::path& pfad, uint32_t& breite, uint32_t& hoehe, int& farbTyp,
                      std::vector<uint8_t>& rgba)
{
    png_image bild = {};
    bild.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&bild, pfad.c_str()))
        return false;
    // The colour type as the file's header states it.
    if (std::FILE* datei = std::fopen(pfad.c_str(), "rb"))
    {
        unsigned char kopf[26] = {};
        // Byte 25 follows the signature (8), chunk length and type (8), width and height (8) and
        // bit depth (1).
        farbTyp = std::fread(kopf, 1, 26, datei) == 26 ? kopf[25] : -1;
        std::fclose(datei);
    }
    bild.format = PNG_FORMAT_RGBA;
    breite = bild.width;
    hoehe = bild.height;
    // The size macro depends on the format set above: 4 bytes per pixel here.
    rgba.resize(PNG_IMAGE_SIZE(bild));
    const bool ok = png_image_finish_read(&bild, nullptr, rgba.data(), 0, nullptr) != 0;
    png_image_free(&bild);
    return ok;
}
