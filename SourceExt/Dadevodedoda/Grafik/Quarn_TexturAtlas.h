// Quarn_TexturAtlas.h -- a graphics atlas with the GPU texture made from its image.
#pragma once

#include "Bild/Quarn_GfxAtlas.h"

class Quarn_Textur;

class Quarn_TexturAtlas : public Quarn_GfxAtlas
{
public:
    explicit Quarn_TexturAtlas(uint32_t anfangsSeite = 0, uint32_t flags = 0);
    ~Quarn_TexturAtlas() override;

    void AddGrafik(uint32_t id, const TBereich& quelle, uint32_t x, uint32_t y, uint32_t breite,
                   uint32_t hoehe) override;
    using Quarn_GfxAtlas::Laden;
    bool Laden(TSpeicher& speicher) override;
    void Aufraeumen() override;

    // (Re)creates the texture from the image; an empty image leaves the atlas without texture. The
    // texture keeps no copy: after a reset or eviction the drawer calls this again. An atlas loaded from a
    // file lets its pixels go once uploaded and reads them from the file again when needed.
    void ErzeugeTextur();
    // Whether drawing must rebuild the texture first (changed image, or texture lost by the device).
    bool BrauchtNeueTextur() const;
    // Lets the texture go while nothing draws the atlas; the next draw that needs it makes it again from the image
    // (or the file that holds its pixels).
    void GibTexturFrei();

    // Takes over another atlas's content and its texture; the source keeps no texture and no image (its pixels
    // move rather than being copied) and is left clean.
    void UebernimmVon(Quarn_TexturAtlas& quelle);

    Quarn_Textur* textur = nullptr;
    bool dirty = false;
};
