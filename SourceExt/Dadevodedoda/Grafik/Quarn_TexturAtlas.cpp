// Quarn_TexturAtlas.cpp -- keeps an atlas's texture in step with its image.
#include "Grafik/Quarn_TexturAtlas.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "Grafik/Quarn_Textur.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Grafik/ZeichenKontextZugang.h"

namespace
{
// The rows of the image its texture holds. Built atlases grow in squares and fill them from the top, so the
// empty rows at the bottom are left out.
uint32_t TexturHoehe(const Quarn_TexturAtlas& a)
{
    // A render target is drawn into anywhere; an image of another height than a power of two (a loaded atlas
    // is cut after its last row) keeps its size, so that row positions scale as before.
    if ((a.flags & Quarn_GfxAtlas::FLAG_VIDEORAM) || !std::has_single_bit(a.bild.hoehe) ||
        a.bild.GetMipMapAnzahl() != 1)
        return a.bild.hoehe;
    uint32_t unten = 0;
    for (const Quarn_GfxAtlas::Eintrag& e : a.grafiken)
        unten = std::max(unten, e.y + e.hoehe);
    // The rows below the last graphic are empty: the texture stops at the next power of two with at least one
    // empty row, so that filtering at a graphic's lower edge still reads the same empty row, and every row
    // keeps its texture coordinate times a power of two (exact in floating point, the same mip blocks).
    return std::min(a.bild.hoehe, std::max(16u, std::bit_ceil(unten + 1)));
}

// Releases an atlas's texture, if any; without a drawing context it went with the context.
void GibFrei(Quarn_Textur*& textur)
{
    if (textur)
        if (Quarn_ZeichenKontext* kontext = GetZeichenKontext())
            kontext->VernichteObjekt(textur);
    textur = nullptr;
}
} // namespace

Quarn_TexturAtlas::Quarn_TexturAtlas(uint32_t anfangsSeite, uint32_t flags) : Quarn_GfxAtlas(anfangsSeite, flags) {}

Quarn_TexturAtlas::~Quarn_TexturAtlas() { GibFrei(textur); }

void Quarn_TexturAtlas::AddGrafik(uint32_t id, const TBereich& quelle, uint32_t x, uint32_t y, uint32_t breite,
                                  uint32_t hoehe)
{
    Quarn_GfxAtlas::AddGrafik(id, quelle, x, y, breite, hoehe);
    dirty = true;
}

bool Quarn_TexturAtlas::Laden(TSpeicher& speicher)
{
    if (!Quarn_GfxAtlas::Laden(speicher))
        return false;
    // The texture is made by the first draw that needs it: the game's atlases load at start-up, but the menu
    // draws none of them. The old texture goes now, as its pixels are no longer the atlas's.
    GibFrei(textur);
    dirty = true;
    return true;
}

void Quarn_TexturAtlas::Aufraeumen()
{
    Quarn_GfxAtlas::Aufraeumen();
    ErzeugeTextur();
}

void Quarn_TexturAtlas::ErzeugeTextur()
{
    dirty = false;
    Quarn_ZeichenKontext* kontext = GetZeichenKontext();
    if (textur && kontext)
        kontext->VernichteObjekt(textur);
    textur = nullptr;
    if (!kontext || bild.breite == 0 || bild.hoehe == 0)
        return;
    const unsigned flagWort =
        Quarn_BasisObjekt::FLAG_FLUECHTIG | ((flags & FLAG_VIDEORAM) ? Quarn_BasisObjekt::FLAG_RENDERZIEL : 0u);
    const uint32_t hoehe = TexturHoehe(*this);
    HolePixel();
    Quarn_TexturVorgabedaten daten = Quarn_TexturVorgabedaten::AusBild(bild, 2);
    bild.LockSubBereich(daten.stufe[0], 0, 0, int(bild.breite), int(hoehe));
    textur = kontext->ErzeugeTextur(bild.breite, hoehe, (flags & FLAG_EINE_STUFE) ? 1u : 0u, flagWort, daten);
    // The texture holds them now; the file has them again for a lost device or a reader of pixels.
    LegePixelAb();
}

bool Quarn_TexturAtlas::BrauchtNeueTextur() const
{
    return dirty || (textur && textur->zustand != Quarn_BasisObjekt::AufGeraet);
}

void Quarn_TexturAtlas::GibTexturFrei()
{
    if (!textur)
        return;
    GibFrei(textur);
    dirty = true;
}

void Quarn_TexturAtlas::UebernimmVon(Quarn_TexturAtlas& quelle)
{
    if (textur && textur != quelle.textur)
        if (Quarn_ZeichenKontext* kontext = GetZeichenKontext())
            kontext->VernichteObjekt(textur);
    flags = quelle.flags;
    bild = std::move(quelle.bild);
    packer = quelle.packer;
    grafiken = quelle.grafiken;
    herkunft = std::move(quelle.herkunft);
    quelle.herkunft.reset();
    neuaufbau = std::move(quelle.neuaufbau);
    quelle.neuaufbau = nullptr;
    textur = quelle.textur;
    dirty = quelle.dirty;
    quelle.textur = nullptr;
    quelle.dirty = false;
}
