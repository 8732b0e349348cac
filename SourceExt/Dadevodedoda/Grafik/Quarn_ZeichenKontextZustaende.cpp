// Quarn_ZeichenKontextZustaende.cpp -- the draw context's state setters: textures and samplers, blending,
// depth and shader constants, each device value cached and set only when it changes.
#include <algorithm>
#include <string>

#include "Grafik/Quarn_AlphaZustand.h"
#include "Grafik/Quarn_Sampler.h"
#include "Grafik/Quarn_TiefeZustand.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Kern/Quarn_Ausnahme.h"

// Passes render state, textures and sampler values to the device, remembering what was last set so
// that repeated values cost a comparison instead of a device call. Blend and depth states go
// through SetzeZustand, which caches per device state. SetTextur splits a handle into a vertex and
// a pixel slot and sends each through BindeSampler, which caches per sampler entry. The caches are
// right only while the device is changed through them, so a value set elsewhere must update or
// invalidate its entry.
#define KONTEXT_FEHLER(meldung, funktion) Fehler((meldung), (funktion), __FILE__, __LINE__)

// Inline: a blend or depth state sets several values, most of them unchanged.
inline void Quarn_ZeichenKontext::SetzeZustand(GeraetZustand z, uint32_t wert, const char* fehler, const char* funktion)
{
    // The cache is wider than the value, so an entry can hold something like -1, which equals no
    // uint32_t and therefore forces the next set.
    int64_t& cache = zustaende[size_t(z)];
    if (cache == int64_t(wert))
        return;
    if (geraet->SetZustand(z, wert) != GeraetErgebnis::Ok)
        KONTEXT_FEHLER(fehler, funktion);
    // Stored after the device call: if Fehler leaves by an exception, the old entry stays and the
    // next call tries again.
    cache = wert;
}

void Quarn_ZeichenKontext::BindeAlphaZustand(Quarn_AlphaZustand& zustand)
{
    Quarn_AlphaZustand* a = &zustand;
    a->Benutzen();
    const char* fehler = "AlphaBlend-Einstellung gescheitert";
    const char* fn = "SetAlphaZustand";
    SetzeZustand(GeraetZustand::MischenAn, a->mischen, fehler, fn);
    // With blending off, the operation and factors are not sent. Their cache entries keep
    // describing the device, so a later state that blends sends just what differs. The separate
    // alpha values below work the same way.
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
    // Outside the blending branch, because the colour mask applies to opaque drawing too.
    SetzeZustand(GeraetZustand::Farbmaske, a->maske, fehler, fn);
    ++statistik[ST_ALPHAZUSTAENDE];
    alphaID = a->allocID;
}

void Quarn_ZeichenKontext::SetTiefeZustand()
{
    Quarn_TiefeZustand* t = standardTiefeZustand;
    // Without a default state the device keeps its depth settings. A matching tiefeID also skips
    // Benutzen and the counter, so the statistic counts real switches.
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

void Quarn_ZeichenKontext::BindeSampler(unsigned eintrag, unsigned slot, Quarn_Sampler* s, GeraetHandle textur)
{
    // eintrag picks the cache entry and slot the device's sampler; the cache holds true only if an
    // entry is used with the same slot each time.
    SamplerCache& c = sampler[eintrag];
    if (c.textur != textur)
    {
        if (geraet->SetTextur(slot, textur) != GeraetErgebnis::Ok)
            KONTEXT_FEHLER("Texturzuweisung gescheitert", "SetTextur");
        c.textur = textur;
    }
    // A sampler's values never change: once all of them are set for this entry, binding it again sets none.
    if (!s || !textur || c.samplerID == s->allocID)
        return;
    auto setze = [&](GeraetSamplerZustand z, uint32_t wert) __attribute__((always_inline))
    {
        if (geraet->SetSamplerZustand(slot, z, wert) != GeraetErgebnis::Ok)
            KONTEXT_FEHLER("Sampler-Zuweisung gescheitert", "SetTextur");
    };
    const Quarn_SamplerBeschreibung& b = s->beschreibung;
    // One cached description value stands for both address modes, and below one stands for the
    // three filters, so it is stored after the whole group has been set.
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
    // A sampler without a border leaves c.rand alone, since the device still holds the old colour.
    // Binding a bordered sampler, a borderless one and the first again sends the colour once.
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
    // Set last, so an exception part way through leaves the entry unmatched and the next bind goes
    // through the values again.
    c.samplerID = s->allocID;
}

void Quarn_ZeichenKontext::SetTextur(unsigned handle, Quarn_Sampler* s, Quarn_BasisObjekt* textur)
{
    if (s)
        s->Benutzen();
    if (textur)
        textur->Benutzen();
    ++statistik[ST_TEXTUREN];
    // Both halves are unused here, yet the objects have already been marked as used and the call
    // counted.
    if (handle == 0xFFFF)
        return;
    const GeraetHandle t = textur ? textur->GeraeteTextur() : 0;
    // The high byte is the vertex slot, the low byte the pixel slot, and 0xFF means unused. 0x02FF
    // binds entry kVertexSampler0 + 2 alone; 0x0103 binds vertex slot 1 and pixel slot 3.
    const unsigned vertex = (handle >> 8) & 0xFF, pixel = handle & 0xFF;
    if (vertex != 0xFF)
    {
        if (vertex < kSamplerSlots - kVertexSampler0)
            BindeSampler(kVertexSampler0 + vertex, kVertexSampler0 + vertex, s, t);
        else
            KONTEXT_FEHLER("Texturzuweisung gescheitert", "SetTextur");
    }
    if (pixel != 0xFF)
    {
        // Entries from kVertexSampler0 upwards belong to the vertex slots, so a larger pixel slot
        // would overwrite one of those.
        if (pixel < kVertexSampler0)
            BindeSampler(pixel, pixel, s, t);
        else
            KONTEXT_FEHLER("Texturzuweisung gescheitert", "SetTextur");
    }
}

void Quarn_ZeichenKontext::UngueltigeKonstante()
{
    KONTEXT_FEHLER("Ungültiger Konstantenindex", "SetProgrammKonstante");
}
