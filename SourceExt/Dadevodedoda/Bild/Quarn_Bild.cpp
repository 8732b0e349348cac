// Quarn_Bild.cpp -- allocation, mip chains, cube faces, copies and mip generation of images.
#include "Bild/Quarn_Bild.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <squish.h>
#include <string>
#include <utility>

#include "Kern/Quarn_Ausnahme.h"
#include "Konsole/Quarn_Konsole.h"

namespace
{
// Deeper chains would only repeat 1 x 1 levels; a count from a file must not drive the recursion.
constexpr uint32_t MaxMipStufen = 32;
} // namespace

// Manages pixel blocks, the chain of halved levels behind an image and the six linked faces of a
// cube map. An image owns its pixels and its next level; the base face, which also stands in its
// own SeiteMinusX slot, owns the other five faces. Resizing first checks that the image may be
// resized, then releases everything, allocates the top level and builds the chain; copying and mip
// generation build on that. Levels and the other faces belong to an image above them and refuse a
// new size.
Quarn_Bild::Quarn_Bild() = default;

Quarn_Bild::Quarn_Bild(uint32_t b, uint32_t h, Quarn_Pixelformat f, uint32_t mips) { SetGroesse(b, h, f, mips); }

Quarn_Bild::Quarn_Bild(const Quarn_Bild& quelle) { *this = quelle; }

Quarn_Bild::Quarn_Bild(Quarn_Bild&& quelle) noexcept { Uebernimm(quelle); }

Quarn_Bild& Quarn_Bild::operator=(Quarn_Bild&& quelle)
{
    if (this == &quelle)
        return *this;
    // Levels and non-base faces are owned by another image, so their contents must not be taken or
    // replaced by pointer. The cast to const selects the copying assignment, which applies the
    // resizing rules.
    if (unterStufe || (cube && !IstBasis()) || quelle.unterStufe || (quelle.cube && !quelle.IstBasis()))
        return *this = static_cast<const Quarn_Bild&>(quelle);
    GibFrei();
    Uebernimm(quelle);
    return *this;
}

// This image holds nothing of its own when called.
void Quarn_Bild::Uebernimm(Quarn_Bild& quelle) noexcept
{
    // Copies the pixel pointer along with size, pitch and format, so both objects briefly share
    // one block; clearing the source's pointers below is what prevents a double free.
    static_cast<TBereich&>(*this) = static_cast<const TBereich&>(quelle);
    mipAnzahl = quelle.mipAnzahl;
    unterStufe = quelle.unterStufe;
    naechste = quelle.naechste;
    cube = quelle.cube;
    std::copy(std::begin(quelle.seiten), std::end(quelle.seiten), seiten);
    // The faces of a moved base refer to it through their slots: point them at the new object.
    for (Quarn_Bild* seite : seiten)
        if (seite && seite->seiten[SeiteMinusX] == &quelle)
            seite->seiten[SeiteMinusX] = this;
    // The copied base slot still names the old object. Deeper levels need no such correction:
    // their slots refer to other levels, which stay at their addresses during a move.
    if (seiten[SeiteMinusX] == &quelle)
        seiten[SeiteMinusX] = this;
    quelle.pixel = nullptr;
    quelle.naechste = nullptr;
    quelle.cube = false;
    std::fill(std::begin(quelle.seiten), std::end(quelle.seiten), nullptr);
    quelle.breite = quelle.hoehe = quelle.pitch = 0;
    quelle.mipAnzahl = 1;
}

Quarn_Bild::~Quarn_Bild() { GibFrei(); }

void Quarn_Bild::Loesche(Quarn_Bild* bild) { delete bild; }

uint64_t Quarn_Bild::GetDatenGroesse(Quarn_Pixelformat format, uint32_t b, uint32_t h)
{
    if (b == 0 || h == 0)
        return 0;
    // Compressed images are stored in whole 4 x 4 blocks, so both sides round up to a multiple of
    // four: 5 x 5 counts as 8 x 8, which at 4 bits per pixel gives 8 * (8 * 4 / 8) = 32 bytes. The
    // 64-bit arithmetic keeps large sides from wrapping.
    const uint64_t rb = IstDxt(format) ? (uint64_t(b) + 3) & ~uint64_t(3) : b;
    const uint64_t rh = IstDxt(format) ? (uint64_t(h) + 3) & ~uint64_t(3) : h;
    return rh * (rb * PixelformatBits(format) / 8);
}

void Quarn_Bild::GibFrei()
{
    std::free(pixel);
    pixel = nullptr;
    // The destructor of the next level calls GibFrei again, so this one delete takes down the rest
    // of the chain.
    delete naechste;
    naechste = nullptr;
    // Must run before the slots are cleared, as they are the only way to the other faces. The base
    // skips its own slot, or it would delete itself. Width, height and format survive; callers set
    // them anew.
    if (IstBasis())
        for (int s = 0; s < 6; ++s)
            if (s != SeiteMinusX)
                delete seiten[s];
    std::fill(std::begin(seiten), std::end(seiten), nullptr);
    cube = false;
    mipAnzahl = 1;
}

// Replaces only this level's block and leaves chain and faces alone. An inadmissible format or
// side throws before anything is changed. A zero side is accepted and leaves no pixels. Unless
// geleert is set, the new pixels are uninitialised.
void Quarn_Bild::Allokiere(uint32_t b, uint32_t h, Quarn_Pixelformat f, bool geleert)
{
    if (!IstPixelformat(f) || b > MaxSeite || h > MaxSeite)
        QUARN_MELDE_UND_WIRF("Bildgroesse " + std::to_string(b) + " x " + std::to_string(h) + " oder Pixelformat " +
                                 std::to_string(int(f)) + " nicht zulaessig",
                             "Quarn_Bild::Allokiere");
    std::free(pixel);
    pixel = nullptr;
    breite = b;
    hoehe = h;
    format = f;
    pitch = BerechnePitch(f, b);
    const uint64_t groesse = GetDatenGroesse(f, b, h);
    if (!groesse)
        return;
    // calloc takes a large block as fresh zero pages without writing them.
    pixel = static_cast<uint8_t*>(geleert ? std::calloc(size_t(groesse), 1) : std::malloc(size_t(groesse)));
    if (!pixel)
        throw std::bad_alloc();
}

// A refusal returns false with the image unchanged, because both checks come before GibFrei. On a
// cube map's base the release also removes the other faces, leaving a plain 2D image. A mips of 0
// asks for the full chain.
bool Quarn_Bild::SetGroesse(uint32_t b, uint32_t h, Quarn_Pixelformat f, uint32_t mips)
{
    if (unterStufe)
    {
        gKonsole.Print("!Quarn_Bild::SetGroesse( %d, %d, %d, %d):  Umdimensionierung ist für MipMaps nicht zulässig.",
                       int(b), int(h), int(f), int(mips));
        return false;
    }
    if (cube && !IstBasis())
    {
        gKonsole.Print("!Quarn_Bild::SetGroesse( %d, %d, %d, %d):  Umbau einer CubeMap zu einem 2D-Bild darf nur von "
                       "der Basisseite (Links) ausgehen.",
                       int(b), int(h), int(f), int(mips));
        return false;
    }
    GibFrei();
    Allokiere(b, h, f);
    SetMipMapAnzahl(mips);
    return true;
}

bool Quarn_Bild::SetGroesseGeleert(uint32_t b, uint32_t h, Quarn_Pixelformat f)
{
    // The empty size borrows the checks and the release from SetGroesse without allocating a block
    // that would be thrown away at once. The result has a single level.
    if (!SetGroesse(0, 0, f, 1))
        return false;
    Allokiere(b, h, f, true);
    return true;
}

bool Quarn_Bild::SetCubeMapGroesse(uint32_t groesse, Quarn_Pixelformat f, uint32_t mips)
{
    if (unterStufe || (cube && !IstBasis()))
    {
        gKonsole
            .Print("!Quarn_Bild::SetCubeMapGroesse( %d, %d, %d):  Umdimensionierung ist für MipMaps nicht zulässig.",
                   int(groesse), int(f), int(mips));
        return false;
    }
    GibFrei();
    Allokiere(groesse, groesse, f);
    cube = true;
    // With the base in its own slot, loops over seiten reach all six faces alike.
    seiten[SeiteMinusX] = this;
    for (int s : {SeitePlusX, SeitePlusY, SeiteMinusY, SeitePlusZ, SeiteMinusZ})
    {
        seiten[s] = new Quarn_Bild();
        seiten[s]->Allokiere(groesse, groesse, f);
    }
    // Also links the faces: until this call the five new ones have neither the cube mark nor
    // filled slots.
    SetMipMapAnzahl(mips);
    return true;
}

void Quarn_Bild::SetMipMapAnzahl(uint32_t n)
{
    if (IstBasis())
    {
        for (Quarn_Bild* seite : seiten)
            seite->SetMipMapAnzahlEinzeln(n);
        // Newly added levels know nothing of their siblings, so the links are renewed after each
        // change of length.
        VerlinkeSeiten();
        return;
    }
    if (cube)
    {
        // The faces of a cube map keep one chain length, set through the base.
        if (unterStufe == 0 && seiten[SeiteMinusX])
            seiten[SeiteMinusX]->SetMipMapAnzahl(n);
        return;
    }
    SetMipMapAnzahlEinzeln(n);
}

// Sets the chain length counted from this level, keeping existing levels with their pixels and
// appending or deleting only at the end. Appended levels have uninitialised pixels.
void Quarn_Bild::SetMipMapAnzahlEinzeln(uint32_t n)
{
    if (n == 0)
    {
        if (breite == 0)
            return;
        // The smaller side decides the full length: 256 x 64 takes six halvings of 64, so n
        // becomes 7 and the last level is 4 x 1.
        uint32_t kleiner = std::min(breite, hoehe);
        n = 1;
        while (kleiner > 1)
        {
            kleiner /= 2;
            ++n;
        }
    }
    n = std::min(n, MaxMipStufen);
    if (n == 1)
    {
        delete naechste;
        naechste = nullptr;
        mipAnzahl = 1;
        return;
    }
    if (!naechste)
    {
        auto* neu = new Quarn_Bild();
        // A mark, not a depth: every level below the top carries 1.
        neu->unterStufe = 1;
        neu->Allokiere(std::max(1u, breite / 2), std::max(1u, hoehe / 2), format);
        naechste = neu;
    }
    // Here n is at least 2, so the recursion never passes the 0 that means a full chain. A length
    // of 4 leaves the counts 4, 3, 2, 1 down the chain.
    naechste->SetMipMapAnzahlEinzeln(n - 1);
    mipAnzahl = n;
}

// Walks the six chains in step and gives each image the slots of its siblings at the same depth.
// The chain of SeiteMinusX ends the walk, which relies on all faces having equally long chains.
void Quarn_Bild::VerlinkeSeiten()
{
    Quarn_Bild* stufe[6];
    std::copy(std::begin(seiten), std::end(seiten), stufe);
    while (stufe[SeiteMinusX])
    {
        for (Quarn_Bild* bild : stufe)
            if (bild)
            {
                bild->cube = true;
                std::copy(std::begin(stufe), std::end(stufe), bild->seiten);
            }
        for (Quarn_Bild*& bild : stufe)
            bild = bild ? bild->naechste : nullptr;
    }
}

Quarn_Bild* Quarn_Bild::GetMipMap(uint32_t stufe)
{
    return const_cast<Quarn_Bild*>(std::as_const(*this).GetMipMap(stufe));
}

const Quarn_Bild* Quarn_Bild::GetMipMap(uint32_t stufe) const
{
    if (stufe >= mipAnzahl)
        return nullptr;
    const Quarn_Bild* bild = this;
    for (uint32_t i = 0; i < stufe && bild; ++i)
        bild = bild->naechste;
    return bild;
}

void Quarn_Bild::LockBereich(TBereich& aus) const { LockSubBereich(aus, 0, 0, int(breite), int(hoehe)); }

Quarn_Bild& Quarn_Bild::operator=(const Quarn_Bild& quelle)
{
    if (this == &quelle)
        return *this;
    if (!quelle.pixel || quelle.breite == 0 || quelle.hoehe == 0)
    {
        GibFrei();
        breite = hoehe = pitch = 0;
        return *this;
    }
    if (quelle.cube)
    {
        // The source may itself be a face or a level: its slots hold all six siblings of its
        // depth, so the whole cube map is copied from there downwards.
        if (!SetCubeMapGroesse(quelle.breite, quelle.format, quelle.mipAnzahl))
            return *this; // a face or level cannot become a cube map of its own
        for (int s = 0; s < 6; ++s)
            for (uint32_t k = 0; k < mipAnzahl; ++k)
            {
                const Quarn_Bild* q = quelle.seiten[s] ? quelle.seiten[s]->GetMipMap(k) : nullptr;
                Quarn_Bild* z = seiten[s] ? seiten[s]->GetMipMap(k) : nullptr;
                if (q && z)
                    q->Kopiere(*z);
            }
        return *this;
    }
    if (!SetGroesse(quelle.breite, quelle.hoehe, quelle.format, quelle.mipAnzahl))
        return *this;
    for (uint32_t k = 0; k < mipAnzahl; ++k)
    {
        const Quarn_Bild* q = quelle.GetMipMap(k);
        Quarn_Bild* z = GetMipMap(k);
        if (q && z)
            q->Kopiere(*z);
    }
    return *this;
}

// Fills the levels from the top down, since each one is averaged from the level just finished. It
// stops once a side is 1, because the filter needs two pixels in both directions.
void Quarn_Bild::ErzeugeMipMaps()
{
    const bool basis = IstBasis();
    for (int s = 0; s < (basis ? 6 : 1); ++s)
    {
        Quarn_Bild* seite = basis ? seiten[s] : this;
        for (Quarn_Bild* bild = seite; bild; bild = bild->naechste)
        {
            if (bild->breite <= 1 || bild->hoehe <= 1)
                break;
            if (!bild->naechste)
                bild == seite ? bild->SetMipMapAnzahl(0) : bild->SetMipMapAnzahlEinzeln(0);
            // A level inside a cube map is not lengthened by SetMipMapAnzahl, so the next level
            // can still be absent.
            if (bild->mipAnzahl == 1 || !bild->naechste)
                break;
            bild->ErzeugeNaechsteStufe();
        }
    }
}

void Quarn_Bild::ErzeugeNaechsteStufe()
{
    Quarn_Bild& n = *naechste;
    if (!pixel || !n.pixel)
        return;
    if (format == PXFMT_A8R8G8B8)
    {
        for (uint32_t y = 0; y < n.hoehe; ++y)
            for (uint32_t x = 0; x < n.breite; ++x)
            {
                uint32_t summe = 0;
                for (uint32_t j = 0; j < 2; ++j)
                    for (uint32_t i = 0; i < 2; ++i)
                    {
                        uint32_t p;
                        std::memcpy(&p, pixel + size_t(2 * y + j) * pitch + size_t(2 * x + i) * 4, 4);
                        // Quarters all four channels at once; the mask removes bits shifted in
                        // from the neighbouring channel. Four quarters add up to at most 4 * 63 =
                        // 252, so no sum carries into the next channel, and full white comes out
                        // as 252.
                        summe += (p >> 2) & 0x3F3F3F3Fu;
                    }
                std::memcpy(n.pixel + size_t(y) * n.pitch + size_t(x) * 4, &summe, 4);
            }
        return;
    }
    if (IstDxt(format))
    {
        // Each 4 x 4 block shrinks to only 2 x 2 pixels, a quarter of a target block, so the level
        // is gathered uncompressed first.
        Quarn_Bild zwischen(n.breite, n.hoehe, PXFMT_A8R8G8B8, 1);
        const int flags = format == PXFMT_DXT1 ? squish::kDxt1 : format == PXFMT_DXT3 ? squish::kDxt3 : squish::kDxt5;
        squish::u8 rgba[64];
        for (uint32_t by = 0; by < (hoehe + 3) / 4; ++by)
            for (uint32_t bx = 0; bx < (breite + 3) / 4; ++bx)
            {
                squish::Decompress(rgba, pixel + size_t(by) * 4 * pitch + size_t(bx) * DxtBlockGroesse(format), flags);
                for (uint32_t qy = 0; qy < 2; ++qy)
                    for (uint32_t qx = 0; qx < 2; ++qx)
                    {
                        const uint32_t x = 2 * bx + qx, y = 2 * by + qy;
                        // Padded blocks yield pixels beyond the edge: a 6 x 6 image has 2 x 2
                        // blocks and so 4 x 4 results, while the next level is 3 x 3.
                        if (x >= n.breite || y >= n.hoehe)
                            continue;
                        uint32_t kanal[4] = {};
                        for (uint32_t j = 0; j < 2; ++j)
                            for (uint32_t i = 0; i < 2; ++i)
                                for (int k = 0; k < 4; ++k)
                                    kanal[k] += rgba[4 * ((2 * qy + j) * 4 + 2 * qx + i) + k] / 4u;
                        // squish delivers the bytes as red, green, blue, alpha; the target word
                        // has alpha on top and blue lowest.
                        const uint32_t argb = (kanal[3] << 24) | (kanal[0] << 16) | (kanal[1] << 8) | kanal[2];
                        std::memcpy(zwischen.pixel + size_t(y) * zwischen.pitch + size_t(x) * 4, &argb, 4);
                    }
            }
        zwischen.Kopiere(n);
        return;
    }
    for (uint32_t y = 0; y < n.hoehe; ++y)
        for (uint32_t x = 0; x < n.breite; ++x)
        {
            // Other formats are averaged through GetPixel and SetPixel, slower but independent of
            // the layout. With an odd side the last row or column is ignored: width 5 gives 2,
            // reading columns 0 to 3.
            TAlphaFarbe summe(0, 0, 0, 0);
            for (int j = 0; j < 2; ++j)
                for (int i = 0; i < 2; ++i)
                {
                    const TAlphaFarbe c = GetPixel(int(2 * x) + i, int(2 * y) + j);
                    summe.r += c.r, summe.g += c.g, summe.b += c.b, summe.a += c.a;
                }
            n.SetPixel(int(x), int(y), summe * 0.25f);
        }
}
