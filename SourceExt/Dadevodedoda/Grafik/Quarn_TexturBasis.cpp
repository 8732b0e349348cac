// Quarn_TexturBasis.cpp -- creation, level upload and CPU copy shared by 2D and cube textures.
#include "Grafik/Quarn_TexturBasis.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <vector>

#include "Bild/Quarn_Bild.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Kern/Quarn_Ausnahme.h"

// Builds the device texture for 2D and cube textures, writes single levels into it and settles who
// owns each level's CPU copy. ErzeugeGeraeteTextur comes first, because SchreibeStufe writes into
// the geraetTextur it creates. ErzeugeKopie and GibUebrigeBloeckeFrei belong together: the first
// records each adopted block in genommen, the second frees the supplied blocks that are not listed
// there.
unsigned Quarn_TexturBasis::VolleKette(uint32_t w, uint32_t h)
{
    unsigned n = 0;
    // The longer side decides the count, since the loop ends when both sides are shifted down to
    // 0: 256x64 gives 9 levels, 0x0 gives none.
    while (w || h)
    {
        ++n;
        w >>= 1;
        h >>= 1;
    }
    return n;
}

GeraetErgebnis Quarn_TexturBasis::ErzeugeGeraeteTextur(GeraetTexturBeschreibung& b)
{
    b.format = geraetFormat;
    b.dynamisch = (flags & FLAG_DYNAMISCH) != 0;
    b.renderziel = (flags & FLAG_RENDERZIEL) != 0;
    b.autoMipMaps = mipStufen != 1 && !ManuelleMips();
    // Manual levels pass their exact count, automatic ones pass 0 together with autoMipMaps, and a
    // single level passes 1.
    b.stufen = ManuelleMips() ? mipStufen : (b.autoMipMaps ? 0 : 1);
    return ErzeugeMitPlatz([&] { return kontext.Geraet().ErzeugeTextur(b, geraetTextur); }, true);
}

void Quarn_TexturBasis::SchreibeStufe(unsigned geraeteSeite, unsigned stufe, uint32_t lw, uint32_t lh,
                                      const TBereich& quelle, const char* funktion)
{
    const uint32_t cw = std::min(lw, quelle.breite), ch = std::min(lh, quelle.hoehe);
    // The device takes the texture's own format: other formats are converted first.
    std::vector<uint8_t> umgewandelt;
    TBereich q = quelle;
    if (quelle.format != pixelformat)
    {
        // Only the part that fits is converted. q points into this vector afterwards, so the
        // vector must live until SchreibeTextur has returned.
        umgewandelt.resize(size_t(Quarn_Bild::GetDatenGroesse(pixelformat, cw, ch)));
        q = Quarn::Ansicht(umgewandelt.data(), pixelformat, cw, ch);
        quelle.Kopiere(q);
    }
    const bool direkt = (flags & FLAG_DYNAMISCH) != 0;
    const bool ganz = cw == lw && ch == lh;
    if (kontext.Geraet().SchreibeTextur(geraetTextur, geraeteSeite, stufe, cw, ch, q.pixel,
                                        Quarn::GeraeteZeilenBytes(q), direkt, direkt && ganz) != GeraetErgebnis::Ok)
        QUARN_INTERNER_FEHLER("Texturzugriff gescheitert.", funktion);
}

uint8_t* Quarn_TexturBasis::ErzeugeKopie(const TBereich& b, bool passt, int datenModus, uint32_t lw, uint32_t lh,
                                         std::vector<uint8_t*>& genommen) const
{
    // The copy is later viewed through Ansicht, which is given no pitch, so a block with padded
    // rows cannot be adopted and is copied instead.
    if (datenModus == 1 && passt && b.pitch == TBereich::BerechnePitch(pixelformat, lw) &&
        std::find(genommen.begin(), genommen.end(), b.pixel) == genommen.end())
    {
        genommen.push_back(b.pixel);
        return b.pixel;
    }
    // Blocks are malloc'd like images' pixels, so that adopted and own copies are freed alike.
    auto* kopie = static_cast<uint8_t*>(std::calloc(size_t(Quarn_Bild::GetDatenGroesse(pixelformat, lw, lh)), 1));
    if (!kopie)
        throw std::bad_alloc();
    if (passt)
    {
        TBereich ziel = Quarn::Ansicht(kopie, pixelformat, lw, lh);
        b.Kopiere(ziel);
    }
    return kopie;
}

void Quarn_TexturBasis::GibUebrigeBloeckeFrei(const std::vector<uint8_t*>& geliefert,
                                              const std::vector<uint8_t*>& genommen)
{
    // Distinct pointers are gathered before anything is freed, because one block may have been
    // supplied for several levels or faces and must be freed once.
    std::vector<uint8_t*> frei;
    for (uint8_t* p : geliefert)
        if (p && std::find(genommen.begin(), genommen.end(), p) == genommen.end() &&
            std::find(frei.begin(), frei.end(), p) == frei.end())
            frei.push_back(p);
    for (uint8_t* p : frei)
        std::free(p);
}
