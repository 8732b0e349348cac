// Quarn_FontGenerator.cpp -- FreeType rendering of the game's character set into a bitmap font.
#include "Schrift/Quarn_FontGenerator.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "Kern/Quarn_Ausnahme.h"
#include "Kern/Utf8.h"
#include "Konsole/Quarn_Konsole.h"
#include "Schrift/Quarn_Font3D.h"
#include "Speicher/TSpeicher.h"

// U+0027 first, then printable ASCII without space, '=', '`' and '{|}', then Latin-1, Latin Extended-A
// and Cyrillic letters the game's languages use.
const char* const Quarn_FontGenerator::Zeichensatz =
    "'!\"#$%&()*+,-./0123456789:;<>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_abcdefghijklmnopqrstuvwxyz~"
    "¡§°¿ÀÁÂÃÄÅÆÇÉÊÍÑÓÔÕÖØÚÜßàáâãäåæçéêíñóôõöøúüý"
    "ĄąĆćčďĘęěĞğİıŁłŃńňřŚśŞşšťůŹźŻżž"
    "ЁАБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюяё";

namespace
{
constexpr const char* Funktion = "Quarn_FontGenerator::ErzeugeSchriftart";

// Releases face and library on every way out, exceptions included.
struct FreeType
{
    FT_Library bibliothek = nullptr;
    FT_Face face = nullptr;
    ~FreeType()
    {
        if (face)
            FT_Done_Face(face);
        if (bibliothek)
            FT_Done_FreeType(bibliothek);
    }
};
} // namespace

bool Quarn_FontGenerator::RendereNeu(const std::filesystem::path& pfad, unsigned pixelGroesse, Quarn_Bild& bild)
{
    alignas(Quarn_Font3D) unsigned char speicher[sizeof(Quarn_Font3D)];
    Quarn_Font3D* neu = nullptr;
    try
    {
        neu = Rendere(pfad, speicher, pixelGroesse);
    }
    catch (const Quarn_Ausnahme& a)
    {
        gKonsole.Print("!Schriftart \"%s\" nicht wieder renderbar: %s", pfad.string().c_str(), a.meldung.c_str());
        return false;
    }
    // The same file at the same size packs its glyphs the same way; a file changed since may not.
    const Quarn_Bild& quelle = neu->atlas.bild;
    const bool gleich = quelle.pixel && quelle.breite == bild.breite && quelle.hoehe == bild.hoehe;
    if (gleich)
        quelle.Kopiere(bild);
    else
        gKonsole.Print("!Schriftart \"%s\" hat sich seit dem Laden geändert, ihre Zeichen bleiben leer.",
                       pfad.string().c_str());
    neu->~Quarn_Font3D();
    return gleich;
}

Quarn_Font3D* Quarn_FontGenerator::ErzeugeSchriftart(const std::filesystem::path& pfad, void* speicher, unsigned p)
{
    Quarn_Font3D* font = Rendere(pfad, speicher, p);
    // The texture is made by the first draw that writes with the font, and the pixels are rendered again for
    // it: the menu writes with one of the game's fonts only, and the others hold neither pixels nor texture
    // memory until a level draws them. The same redraw serves a device that lost the texture.
    font->atlas.SetNeuaufbau([pfad, p](Quarn_Bild& bild) { return RendereNeu(pfad, p, bild); });
    font->atlas.LegePixelAb();
    return font;
}

Quarn_Font3D* Quarn_FontGenerator::Rendere(const std::filesystem::path& pfad, void* speicher, unsigned p)
{
    const std::string name = pfad.string();
    FreeType ft;
    if (FT_Init_FreeType(&ft.bibliothek) != 0)
    {
        ft.bibliothek = nullptr;
        QUARN_WIRF("Freetype Init failed", Funktion);
    }
    TSpeicher datei;
    if (!datei.LadeDatei(pfad, 0))
    {
        gKonsole.Print("!Kann Schriftart \"%s\" nicht öffnen.", name.c_str());
        QUARN_WIRF("Failed to load TTF \"" + name + "\"", Funktion);
    }
    const FT_Error fehler =
        FT_New_Memory_Face(ft.bibliothek, datei.GetDaten(), FT_Long(datei.GetGroesse()), 0, &ft.face);
    if (fehler != 0)
    {
        ft.face = nullptr;
        gKonsole.Print("!Schriftart \"%s\" nicht lesbar mit Fehlercode %d.", name.c_str(), int(fehler));
        QUARN_WIRF("Failed to load TTF \"" + name + "\"", Funktion);
    }
    if (!(ft.face->face_flags & FT_FACE_FLAG_SCALABLE))
    {
        gKonsole.Print("?Schriftart \"%s\" ist nicht frei skalierbar.", name.c_str());
        QUARN_WIRF("TTF \"" + name + "\" is not scalable", Funktion);
    }
    // Sizes beyond what an atlas can hold are refused like a size FreeType cannot set.
    if (p == 0 || p > Quarn_GfxAtlas::MaxSeite / 8 || FT_Set_Pixel_Sizes(ft.face, 0, p) != 0)
        QUARN_WIRF("Failed to render TTF \"" + name + "\"", Funktion);

    Quarn_Font3D* font = new (speicher) Quarn_Font3D();
    const uint32_t seite = 8 * p;
    Quarn_Bild staging(seite, seite, PXFMT_A8R8G8B8, 1);
    std::memset(staging.pixel, 0, size_t(staging.pitch) * seite);
    // Only the last glyph's rectangle ever holds anything: clearing it clears the whole image, at a
    // fraction of the cost for large sizes.
    uint32_t vorigX = 0, vorigY = 0, vorigW = 0, vorigR = 0;
    std::vector<uint32_t> nichtRenderbar;
    const char* zeichen = Zeichensatz;
    while (const uint32_t c = DekodiereUtf8(zeichen))
    {
        const FT_UInt index = FT_Get_Char_Index(ft.face, c);
        if (FT_Load_Glyph(ft.face, index, FT_LOAD_RENDER) != 0)
        {
            nichtRenderbar.push_back(c);
            continue;
        }
        const FT_GlyphSlot glyphe = ft.face->glyph;
        const FT_Bitmap& bitmap = glyphe->bitmap;
        const uint32_t w = bitmap.width, r = bitmap.rows;
        const uint32_t x = uint32_t(std::max(glyphe->bitmap_left, 0));
        const uint32_t y = p > r ? p - r : 0;
        if (w == 0 || r == 0 || uint64_t(x) + w > seite || uint64_t(y) + r > seite ||
            bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
        {
            nichtRenderbar.push_back(c);
            continue;
        }
        for (uint32_t j = 0; j < vorigR; ++j)
            std::memset(staging.pixel + size_t(vorigY + j) * staging.pitch + size_t(vorigX) * 4, 0, size_t(vorigW) * 4);
        vorigX = x, vorigY = y, vorigW = w, vorigR = r;
        for (uint32_t j = 0; j < r; ++j)
        {
            // FreeType's row pitch, which may pad rows beyond their width.
            const unsigned char* zeile = bitmap.buffer + ptrdiff_t(j) * bitmap.pitch;
            auto* ziel =
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(staging.pixel) + size_t(y + j) * staging.pitch) + x;
            for (uint32_t i = 0; i < w; ++i)
                ziel[i] = 0x00FFFFFFu | uint32_t(zeile[i]) << 24;
        }
        const FT_Glyph_Metrics& m = glyphe->metrics;
        const int32_t xVersatz = int32_t(m.horiBearingX / 64);
        const int32_t yVersatz = std::max(int32_t(p) - int32_t(m.horiBearingY / 64), 0);
        const int32_t vorschub = int32_t(m.horiAdvance >> 6);
        if (!font->AddBuchstabe(c, staging, x, y, w, r, xVersatz, yVersatz, vorschub, p))
            break;
    }
    if (!nichtRenderbar.empty())
    {
        std::string zeile = std::to_string(nichtRenderbar.size()) + " nicht renderbare Zeichen: ";
        for (const uint32_t c : nichtRenderbar)
            zeile += "'" + KodiereUtf8(c).substr(0, 1) + "'=" + std::to_string(c) + ",";
        gKonsole.Print("%s", zeile.c_str());
    }
    return font;
}
