// Quarn_TexturAtlas.cpp -- keeps an atlas's texture in step with its image.
#include "Grafik/Quarn_TexturAtlas.h"

#include <utility>

#include "Grafik/Quarn_Textur.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Grafik/ZeichenKontextZugang.h"

Quarn_TexturAtlas::Quarn_TexturAtlas(uint32_t anfangsSeite, uint32_t flags) : Quarn_GfxAtlas(anfangsSeite, flags) {}

Quarn_TexturAtlas::~Quarn_TexturAtlas()
{
    if (textur)
        if (Quarn_ZeichenKontext* kontext = GetZeichenKontext())
            kontext->VernichteObjekt(textur);
}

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
    ErzeugeTextur();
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
    textur = kontext->ErzeugeTextur(bild.breite, bild.hoehe, 0, flagWort, Quarn_TexturVorgabedaten::AusBild(bild, 2));
}

bool Quarn_TexturAtlas::BrauchtNeueTextur() const
{
    return dirty || (textur && textur->zustand != Quarn_BasisObjekt::AufGeraet);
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
    textur = quelle.textur;
    dirty = quelle.dirty;
    quelle.textur = nullptr;
    quelle.dirty = false;
}
