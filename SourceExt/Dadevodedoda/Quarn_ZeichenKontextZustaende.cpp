// Quarn_ZeichenKontextZustaende.cpp -- the draw context's state setters: textures and samplers, blending,
// depth and shader constants, each device value cached and set only when it changes.
#include <algorithm>
#include <string>

#include "Quarn_AlphaZustand.h"
#include "Quarn_Ausnahme.h"
#include "Quarn_Sampler.h"
#include "Quarn_TiefeZustand.h"
#include "Quarn_ZeichenKontext.h"

namespace
{
const std::string kImpl = "Quarn_ZeichenKontextImplDX9::";
}

// Calls the device only when the wanted value differs from the cached one. The cache is a signed
// 64-bit number, so it can also hold a value that no 32-bit state equals, which forces the next
// call through.
void Quarn_ZeichenKontext::SetzeZustand(GeraetZustand z, uint32_t wert, const char* fehler, const char* funktion)
{
    int64_t& cache = zustaende[size_t(z)];
    if (cache == int64_t(wert))
        return;
    if (geraet->SetZustand(z, wert) != GeraetErgebnis::Ok)
        QUARN_INTERNER_FEHLER(fehler, kImpl + funktion);
    cache = wert;
}

// Two filters work here: an unchanged allocID skips the whole state, and SetzeZustand then skips
// each single value that is already set. A null state keeps the current one rather than resetting
// it.
void Quarn_ZeichenKontext::SetAlphaZustand(Quarn_AlphaZustand* a)
{
    if (!a || a->allocID == alphaID)
        return;
    a->Benutzen();
    const char* fehler = "AlphaBlend-Einstellung gescheitert";
    const char* fn = "SetAlphaZustand";
    SetzeZustand(GeraetZustand::MischenAn, a->mischen, fehler, fn);
    // Operation and factors have no effect while blending is off, so they are left alone. Their
    // cache entries still describe the device, and a later blending state sets just what differs.
    if (a->mischen)
    {
        SetzeZustand(GeraetZustand::MischOp, uint32_t(a->op), fehler, fn);
        SetzeZustand(GeraetZustand::QuellFaktor, uint32_t(a->quelle), fehler, fn);
        SetzeZustand(GeraetZustand::ZielFaktor, uint32_t(a->ziel), fehler, fn);
        SetzeZustand(GeraetZustand::AlphaSeparat, a->alphaSeparat, fehler, fn);
        if (a->alphaSeparat)
        {
            SetzeZustand(GeraetZustand::AlphaOp, uint32_t(a->alphaOp), fehler, fn);
            SetzeZustand(GeraetZustand::AlphaQuellFaktor, uint32_t(a->alphaQuelle), fehler, fn);
            SetzeZustand(GeraetZustand::AlphaZielFaktor, uint32_t(a->alphaZiel), fehler, fn);
        }
    }
    // Outside the blending branch because the colour mask also applies to draws that do not blend.
    SetzeZustand(GeraetZustand::Farbmaske, a->maske, fehler, fn);
    ++statistik[ST_ALPHAZUSTAENDE];
    alphaID = a->allocID;
}

void Quarn_ZeichenKontext::SetTiefeZustand()
{
    // There is no parameter: the context's default state is applied, and replacing that default
    // takes effect at the next call because its allocID differs from tiefeID.
    Quarn_TiefeZustand* t = standardTiefeZustand;
    if (!t || t->allocID == tiefeID)
        return;
    t->Benutzen();
    const char* fn = "SetTiefeZustand";
    SetzeZustand(GeraetZustand::TiefeAn, t->testen, "ZBuffer-Test-Einstellung gescheitert", fn);
    SetzeZustand(GeraetZustand::TiefeSchreiben, t->schreiben, "ZBuffer-Schreiben-Einstellung gescheitert", fn);
    SetzeZustand(GeraetZustand::TiefeFunktion, uint32_t(t->funktion), "ZBuffer-Testfunktion-Einstellung gescheitert",
                 fn);
    ++statistik[ST_TIEFEZUSTAENDE];
    tiefeID = t->allocID;
}

// Binds a texture and its sampler values to a device slot, while eintrag picks the cache record to
// compare with. Texture and sampler values are cached apart, so changing one does not send the
// other again. A handle of 0 unbinds the texture.
void Quarn_ZeichenKontext::BindeSampler(unsigned eintrag, unsigned slot, Quarn_Sampler* s, GeraetHandle textur)
{
    SamplerCache& c = sampler[eintrag];
    if (c.textur != textur)
    {
        if (geraet->SetTextur(slot, textur) != GeraetErgebnis::Ok)
            QUARN_INTERNER_FEHLER("Texturzuweisung gescheitert", kImpl + "SetTextur");
        c.textur = textur;
    }
    // Sampler values do nothing without a texture. They are compared with the cache again when the
    // next texture is bound.
    if (!s || !textur)
        return;
    auto setze = [&](GeraetSamplerZustand z, uint32_t wert) {
        if (geraet->SetSamplerZustand(slot, z, wert) != GeraetErgebnis::Ok)
            QUARN_INTERNER_FEHLER("Sampler-Zuweisung gescheitert", kImpl + "SetTextur");
    };
    const Quarn_SamplerBeschreibung& b = s->beschreibung;
    // One comparison of the description's value covers both U and V, so adresseU and adresseV must
    // depend on nothing else. The filter below follows the same rule for its three parts.
    if (c.adresse != int64_t(b.adresse))
    {
        setze(GeraetSamplerZustand::AdresseU, uint32_t(s->adresseU));
        setze(GeraetSamplerZustand::AdresseV, uint32_t(s->adresseV));
        c.adresse = b.adresse;
    }
    if (c.filter != int64_t(b.filter))
    {
        setze(GeraetSamplerZustand::MinFilter, uint32_t(s->minFilter));
        setze(GeraetSamplerZustand::MagFilter, uint32_t(s->magFilter));
        setze(GeraetSamplerZustand::MipFilter, uint32_t(s->mipFilter));
        c.filter = b.filter;
    }
    // Set just for samplers that use a border. After one with a red border, one without and the
    // first again, the cache still says red and no further call is made.
    if (s->nutztRand && c.rand != int64_t(s->randFarbe))
    {
        setze(GeraetSamplerZustand::Randfarbe, s->randFarbe);
        c.rand = s->randFarbe;
    }
    if (s->anisotrop && c.maxAniso != int64_t(s->maxAnisotropie))
    {
        setze(GeraetSamplerZustand::MaxAnisotropie, s->maxAnisotropie);
        c.maxAniso = s->maxAnisotropie;
    }
    if (c.maxMip != int64_t(s->maxMipStufe))
    {
        setze(GeraetSamplerZustand::MaxMipStufe, s->maxMipStufe);
        c.maxMip = s->maxMipStufe;
    }
}

// The handle packs two sampler numbers: bits 8-15 for the vertex shader, bits 0-7 for the pixel
// shader, 0xFF meaning not used there. 0xFF03 binds pixel sampler 3 only; 0x01FF binds vertex
// sampler 1, at slot kVertexSampler0 + 1. For 0xFFFF nothing is bound, yet both objects are marked
// as used and the call is counted.
void Quarn_ZeichenKontext::SetTextur(unsigned handle, Quarn_Sampler* s, Quarn_BasisObjekt* textur)
{
    if (s)
        s->Benutzen();
    if (textur)
        textur->Benutzen();
    ++statistik[ST_TEXTUREN];
    if (handle == 0xFFFF)
        return;
    // Read after Benutzen, so that a handle changed by that call is the one bound.
    const GeraetHandle t = textur ? textur->GeraeteTextur() : 0;
    const unsigned vertex = (handle >> 8) & 0xFF, pixel = handle & 0xFF;
    if (vertex != 0xFF)
    {
        if (vertex < kSamplerSlots - kVertexSampler0)
            BindeSampler(kVertexSampler0 + vertex, kVertexSampler0 + vertex, s, t);
        else
            QUARN_INTERNER_FEHLER("Texturzuweisung gescheitert", kImpl + "SetTextur");
    }
    if (pixel != 0xFF)
    {
        // Pixel slots end where the vertex slots begin; a larger number would overwrite a vertex
        // sampler's cache record.
        if (pixel < kVertexSampler0)
            BindeSampler(pixel, pixel, s, t);
        else
            QUARN_INTERNER_FEHLER("Texturzuweisung gescheitert", kImpl + "SetTextur");
    }
}

// The low 12 bits name the vertex register and the next 12 the pixel register, with 4095 for none:
// 0x005FFF writes pixel register 5 only. The value goes into the CPU-side banks here, not to the
// device.
void Quarn_ZeichenKontext::SetProgrammKonstante(uint32_t handle, float x, float y, float z, float w)
{
    ++statistik[ST_KONSTANTEN];
    const unsigned v = handle & 0xFFF, p = (handle >> 12) & 0xFFF;
    const float wert[4] = {x, y, z, w};
    // One register of a bank of anzahl registers, widening the range that goes to the device before the next draw.
    auto setze = [&](float (*bank)[4], unsigned anzahl, Bereichsmarke& bereich, unsigned i) {
        if (i >= anzahl)
            QUARN_INTERNER_FEHLER("Ungültiger Konstantenindex", kImpl + "SetProgrammKonstante");
        else
        {
            std::copy(wert, wert + 4, bank[i]);
            // The range is half open. If it covered register 7 (7 to 8), writing register 3 makes
            // it 3 to 8, so the registers between are included too.
            bereich.erstes = std::min(bereich.erstes, i);
            bereich.ende = std::max(bereich.ende, i + 1);
        }
    };
    if (v != 4095)
        setze(vertexKonst, 256, vertexBereich, v);
    if (p != 4095)
        setze(pixelKonst, 224, pixelBereich, p);
}
