// Standbild.cpp -- the still picture: read from the back buffer once, laid down with the copy effect.
#include "Modi/Standbild.h"

#include "Bild/Quarn_Bild.h"
#include "Bild/Quarn_Pixelformat.h"
#include "Grafik/Quarn_Textur.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Grafik/ZeichenKontextZugang.h"
#include "Logik.h"
#include "Zeichnen/BildEffektVerwaltung.h"

namespace Spiel
{
// Holds one copy of the back buffer as a texture and lays it down in place of drawing a level that
// stands still. The caller tries Zeige first; on false it draws the world itself and calls Nimm,
// which replaces the picture. The texture belongs to the context that made it, so that context is
// compared with the current one before the texture is used or destroyed.
bool Standbild::Zeige(uint64_t welt)
{
    Quarn_ZeichenKontext* k = GetZeichenKontext();
    Logik::BildEffektVerwaltung* effekte = Logik::gBildEffektVerwaltung;
    if (!textur || !k || k != kontext || !effekte || !effekte->Zeichenbar(effekt))
        return false;
    k->SetRenderZiel(nullptr);
    if (k->zielBreite != breite || k->zielHoehe != hoehe || welt != bildWelt)
    {
        Vergiss();
        return false;
    }
    effekte->WendeAn(effekt, {textur}, Logik::Sichtfenster{}, {});
    return true;
}

void Standbild::Nimm(uint64_t welt)
{
    // Dropped first, so an early return below leaves no picture rather than an outdated one.
    Vergiss();
    Quarn_ZeichenKontext* k = GetZeichenKontext();
    if (!k || !Logik::gBildEffektVerwaltung)
        return;
    // Selected before the size is read, because zielBreite and zielHoehe belong to the current
    // target.
    k->SetRenderZiel(nullptr);
    const int w = k->zielBreite, h = k->zielHoehe;
    if (w <= 0 || h <= 0)
        return;
    Quarn_Bild bild(uint32_t(w), uint32_t(h), PXFMT_A8R8G8B8, 1);
    k->LiesBildschirmInhalt(bild);
    // The copy effect lays a picture down by its alpha: the world's picture covers all it lies on.
    for (uint32_t y = 0; y < bild.hoehe; ++y)
    {
        // Rows are stepped by pitch, which may exceed breite * 4.
        uint8_t* zeile = static_cast<uint8_t*>(bild.pixel) + size_t(y) * bild.pitch;
        for (uint32_t x = 0; x < bild.breite; ++x)
            zeile[size_t(x) * 4 + 3] = 0xFF;
    }
    textur = k->ErzeugeTextur(uint32_t(w), uint32_t(h), 1, PXFMT_A8R8G8B8, Quarn_TexturVorgabedaten::UebernimmBild(bild));
    kontext = k;
    breite = w;
    hoehe = h;
    bildWelt = welt;
    effekt = Logik::gBildEffektVerwaltung->GetEffektIndex(Logik::gDatenVerzeichnis + "Kopie.effekt");
}

void Standbild::Vergiss()
{
    // After a change of context the old pointer may be stale, so it is only compared, never
    // called.
    if (textur && kontext && kontext == GetZeichenKontext())
        kontext->VernichteObjekt(textur);
    textur = nullptr;
    kontext = nullptr;
    breite = hoehe = 0;
}
}
