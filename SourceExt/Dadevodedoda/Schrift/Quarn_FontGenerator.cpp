// Quarn_FontGenerator.cpp -- FreeType rendering of the game's character set into a bitmap font.
#include "Schrift/Quarn_FontGenerator.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cstring>
#include <map>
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

Quarn_FontGenerator::Zaehlung Quarn_FontGenerator::zaehlung;

namespace
{
unsigned ZeichenImSatz()
{
    static const unsigned anzahl = [] {
        unsigned n = 0;
        for (const char* z = Quarn_FontGenerator::Zeichensatz; DekodiereUtf8(z) != 0;)
            ++n;
        return n;
    }();
    return anzahl;
}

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
// One glyph as the font's pages take it: its coverage, where it lies in the staging picture and its metrics, and the
// first character given it (0 until then), whose atlas place the others share.
struct Glyphe
{
    bool gut = false;
    uint32_t erstes = 0;
    uint32_t x = 0, y = 0, w = 0, r = 0;
    int32_t xVersatz = 0, yVersatz = 0, vorschub = 0;
    std::vector<unsigned char> bedeckung;
};

// Loads the glyph's outline, measures it and renders it only when its box fits the staging picture of `seite`
// pixels and the font's pixels left (`rest`, which it uses up): a damaged font's glyph may be tens of thousands of
// pixels tall, and FreeType rasterises it whole before the picture could refuse it.
Glyphe LadeGlyphe(FT_Face face, FT_UInt index, uint32_t seite, unsigned p, uint64_t& rest)
{
    Glyphe g;
    Quarn_FontGenerator::zaehlung.geladen.fetch_add(1, std::memory_order_relaxed);
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0)
        return g;
    const FT_GlyphSlot glyphe = face->glyph;
    if (glyphe->format == FT_GLYPH_FORMAT_OUTLINE)
    {
        // The bitmap covers at least the box of the outline's points (26.6 pixels).
        FT_BBox box;
        FT_Outline_Get_CBox(&glyphe->outline, &box);
        const int64_t grenze = int64_t(seite) * 64;
        const int64_t breite = int64_t(box.xMax) - box.xMin, hoehe = int64_t(box.yMax) - box.yMin;
        if (breite > grenze || hoehe > grenze || uint64_t(breite / 64 + 2) * uint64_t(hoehe / 64 + 2) > rest)
            return g;
    }
    Quarn_FontGenerator::zaehlung.gerendert.fetch_add(1, std::memory_order_relaxed);
    if (FT_Render_Glyph(glyphe, FT_RENDER_MODE_NORMAL) != 0)
        return g;
    const FT_Bitmap& bitmap = glyphe->bitmap;
    g.w = bitmap.width, g.r = bitmap.rows;
    g.x = uint32_t(std::max(glyphe->bitmap_left, 0));
    g.y = p > g.r ? p - g.r : 0;
    if (g.w == 0 || g.r == 0 || uint64_t(g.x) + g.w > seite || uint64_t(g.y) + g.r > seite ||
        uint64_t(g.w) * g.r > rest || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
        return g;
    rest -= uint64_t(g.w) * g.r;
    Quarn_FontGenerator::zaehlung.pixel.fetch_add(uint64_t(g.w) * g.r, std::memory_order_relaxed);
    g.bedeckung.resize(size_t(g.w) * g.r);
    for (uint32_t j = 0; j < g.r; ++j)
        // FreeType's row pitch, which may pad rows beyond their width.
        std::memcpy(g.bedeckung.data() + size_t(j) * g.w, bitmap.buffer + ptrdiff_t(j) * bitmap.pitch, g.w);
    const FT_Glyph_Metrics& m = glyphe->metrics;
    g.xVersatz = int32_t(m.horiBearingX / 64);
    g.yVersatz = std::max(int32_t(p) - int32_t(m.horiBearingY / 64), 0);
    g.vorschub = int32_t(m.horiAdvance >> 6);
    g.gut = true;
    return g;
}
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
    // Characters a font does not map all fall back to its glyph 0, and several may share any other glyph: each
    // glyph is measured, rendered and put into the atlas once, and the characters that follow share its place. A
    // damaged font's fallback glyph of 8 em copied for each of 226 characters grew the atlas to its largest side.
    std::map<FT_UInt, Glyphe> glyphen;
    uint64_t rest = uint64_t(ZeichenImSatz()) * (MaxEm2JeZeichen * p * p + MaxPixelJeZeichen);
    const char* zeichen = Zeichensatz;
    while (const uint32_t c = DekodiereUtf8(zeichen))
    {
        const FT_UInt index = FT_Get_Char_Index(ft.face, c);
        auto [eintrag, neu] = glyphen.try_emplace(index);
        Glyphe& g = eintrag->second;
        if (neu)
            g = LadeGlyphe(ft.face, index, seite, p, rest);
        if (!g.gut)
        {
            nichtRenderbar.push_back(c);
            continue;
        }
        if (g.erstes != 0)
        {
            font->AddAlias(c, g.erstes);
            continue;
        }
        for (uint32_t j = 0; j < vorigR; ++j)
            std::memset(staging.pixel + size_t(vorigY + j) * staging.pitch + size_t(vorigX) * 4, 0, size_t(vorigW) * 4);
        vorigX = g.x, vorigY = g.y, vorigW = g.w, vorigR = g.r;
        for (uint32_t j = 0; j < g.r; ++j)
        {
            const unsigned char* zeile = g.bedeckung.data() + size_t(j) * g.w;
            auto* ziel = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(staging.pixel) +
                                                     size_t(g.y + j) * staging.pitch) +
                         g.x;
            for (uint32_t i = 0; i < g.w; ++i)
                ziel[i] = 0x00FFFFFFu | uint32_t(zeile[i]) << 24;
        }
        if (!font->AddBuchstabe(c, staging, g.x, g.y, g.w, g.r, g.xVersatz, g.yVersatz, g.vorschub, p))
            break;
        g.erstes = c;
        // Its coverage is in the atlas now, and no other character needs it.
        g.bedeckung = {};
    }
    if (!nichtRenderbar.empty())
    {
        // Each character whole, in as many lines as the log's room takes: a line cut at its end would cut the last
        // character in two.
        constexpr size_t Raum = Quarn_Konsole::ZeilenPuffer - 64;
        std::string zeile = std::to_string(nichtRenderbar.size()) + " nicht renderbare Zeichen: ";
        for (const uint32_t c : nichtRenderbar)
        {
            const std::string eintrag = "'" + KodiereUtf8(c) + "'=" + std::to_string(c) + ",";
            if (zeile.size() + eintrag.size() > Raum)
            {
                gKonsole.Print("%s", zeile.c_str());
                zeile = "weitere nicht renderbare Zeichen: ";
            }
            zeile += eintrag;
        }
        gKonsole.Print("%s", zeile.c_str());
    }
    return font;
}
