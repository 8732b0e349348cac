// Quarn_BildPNG.cpp -- the engine's own PNG reader (8-bit RGB and RGBA, not interlaced) and the
// screenshot writer.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Quarn_Ausnahme.h"
#include "Quarn_Bild.h"
#include "Quarn_Konsole.h"
#include "TSpeicher.h"
#include "TSpeicherPacken.h"

namespace
{
// Turns PNG bytes into an A8R8G8B8 image and writes such an image back as an RGB PNG. Reading
// checks signature and header, joins the IDAT chunks into one packed stream, unpacks it, then
// unfilters and converts row by row. Writing packs unfiltered rows and emits them through
// SchreibeChunk. A refused header or size logs and returns false, whereas a chunk that runs past
// the end throws.
constexpr uint8_t Signatur[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};

// Puts the first letter in the top byte, to match a tag read most significant byte first: "IHDR"
// gives 0x49484452.
constexpr uint32_t Typ(const char (&name)[5])
{
    return uint32_t(uint8_t(name[0])) << 24 | uint32_t(uint8_t(name[1])) << 16 | uint32_t(uint8_t(name[2])) << 8 |
           uint8_t(name[3]);
}

// Returns the running value without the final inversion, so the caller must XOR it with
// 0xFFFFFFFF, as SchreibeChunk does.
uint32_t Crc(const uint8_t* daten, size_t laenge, uint32_t crc = 0xFFFFFFFFu)
{
    // Built once, on the first call. Each entry holds the result of eight single-bit steps, so the
    // loop below needs one lookup per byte.
    static const auto tabelle = [] {
        std::vector<uint32_t> t(256);
        for (uint32_t n = 0; n < 256; ++n)
        {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    for (size_t i = 0; i < laenge; ++i)
        crc = tabelle[(crc ^ daten[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

// Picks whichever of left (a), above (b) and upper left (c) is nearest to a + b - c. The distances
// simplify to |b - c|, |a - c| and |a + b - 2c|: for 10, 20, 12 they are 8, 2 and 6, so 20 is
// returned. Ties must go to a, then b, or the decoded bytes differ from the encoder's.
inline int Paeth(int a, int b, int c)
{
    const int p = b - c, q = a - c;
    const int pa = p < 0 ? -p : p, pb = q < 0 ? -q : q, pc = p + q < 0 ? -(p + q) : p + q;
    const int bc = pb <= pc ? b : c;
    return (pa <= pb && pa <= pc) ? a : bc;
}

// One chunk into the output: length, type, data, CRC over type and data.
void SchreibeChunk(TSpeicher& aus, uint32_t typ, const uint8_t* daten, uint32_t laenge)
{
    aus.SchreibeUInt(laenge);
    const uint32_t start = aus.GetPosition();
    aus.SchreibeUInt(typ);
    aus.SchreibeDaten(daten, laenge);
    // The sum starts at the type, 4 bytes before the data, and leaves out the length. An offset
    // marks that place because writing may move the buffer.
    aus.SchreibeUInt(Crc(aus.GetDaten() + start, laenge + 4) ^ 0xFFFFFFFFu);
}
} // namespace

bool Quarn_Bild::LadePNG(TSpeicher& s)
{
    if (s.GetRest() < 8 || std::memcmp(s.GetDaten() + s.GetPosition(), Signatur, 8) != 0)
    {
        gKonsole.Print("!Quarn_Bild::LadePNG(): Datei ist kein PNG-Bild.");
        return false;
    }
    s.Springe(8);
    // Covers length and type (8), the header fields (13) and the checksum (4), so the reads below
    // stay inside the data.
    if (s.GetRest() < 8 + 13 + 4)
    {
        gKonsole.Print("!Quarn_Bild::LadePNG(): PNG-Header ist ungültig.");
        return false;
    }
    const uint32_t kopfLaenge = s.LiesUInt();
    const uint32_t kopfTyp = s.LiesUInt();
    if (kopfLaenge != 13 || kopfTyp != Typ("IHDR"))
    {
        gKonsole.Print("!Quarn_Bild::LadePNG(): PNG-Header ist ungültig.");
        return false;
    }
    const uint32_t b = s.LiesUInt();
    const uint32_t h = s.LiesUInt();
    const uint8_t tiefe = s.LiesByte(), farbTyp = s.LiesByte(), kompression = s.LiesByte(), filter = s.LiesByte(),
                  zeilensprung = s.LiesByte();
    if (b == 0 || h == 0)
    {
        gKonsole.Print("!Quarn_Bild::LadePNG(): PNG-Header ist ungültig.");
        return false;
    }
    // Colour types other than 2 count as four channels here; the check below then lets only 2 and
    // 6 through.
    const uint32_t kanaele = farbTyp == 2 ? 3 : 4;
    // Sizes are computed in 64 bits; sides and the unpacked data are capped, so a few bytes of header can
    // never ask for gigabytes.
    const uint64_t erwartet = (uint64_t(kanaele) * b + 1) * h;
    if (tiefe != 8 || (farbTyp != 2 && farbTyp != 6) || kompression != 0 || filter != 0 || zeilensprung != 0 ||
        b > MaxSeite || h > MaxSeite || erwartet > ZLib_MaxEntpackt)
    {
        gKonsole.Print("!Quarn_Bild::LadePNG(): PNG-Datei enthält nicht unterstützte Merkmale.");
        return false;
    }
    s.Springe(4); // IHDR checksum, not checked

    // Every IDAT chunk up to the end of the bytes, also behind IEND; checksums are not verified.
    TSpeicher idat{s.GetRest()}; // the image data never exceeds the file
    while (s.GetRest() > 0)
    {
        // Even an empty chunk takes 12 bytes: length, type and checksum.
        if (s.GetRest() < 12)
            QUARN_MELDE_UND_WIRF("PNG-Chunk am Dateiende ist abgeschnitten", "Quarn_Bild::LadePNG");
        const uint32_t laenge = s.LiesUInt();
        const uint32_t typ = s.LiesUInt();
        // Added in 64 bits because a length of 0xFFFFFFFF plus 4 would wrap to 3 and pass.
        if (uint64_t(laenge) + 4 > s.GetRest())
            QUARN_MELDE_UND_WIRF("PNG-Chunk-Laenge " + std::to_string(laenge) + " reicht über das Dateiende hinaus",
                                 "Quarn_Bild::LadePNG");
        if (typ == Typ("IDAT"))
            idat.SchreibeDaten(s.GetDaten() + s.GetPosition(), laenge);
        s.SetPosition(s.GetPosition() + laenge + 4);
    }

    idat.Zurueckspulen();
    TSpeicher roh{uint32_t(erwartet)};
    // Room beyond the expected size, so a stream that is too long shows as too long.
    ZLib_Entpacken(idat, roh, uint32_t(erwartet) + 65536);
    // The row loop below has no bounds checks of its own and depends on this exact match.
    if (roh.GetGroesse() != erwartet)
    {
        gKonsole.Print("!Quarn_Bild::LadePNG():\n  Picture data doesn't fit picture size.");
        return false;
    }

    SetGroesse(b, h, PXFMT_A8R8G8B8, 1);
    // The filters are undone in place: each row's left neighbours and the row above are already plain
    // bytes; before the first pixel and above the first row everything reads as 0.
    const size_t zeilenBytes = size_t(b) * kanaele;
    const std::vector<uint8_t> nullZeile(zeilenBytes, 0);
    uint8_t* daten = roh.GetDaten();
    const uint8_t* oben = nullZeile.data();
    for (uint32_t y = 0; y < h; ++y)
    {
        const uint8_t art = daten[0];
        uint8_t* z = daten + 1;
        const size_t c = kanaele;
        switch (art)
        {
        case 0: break;
        case 1:
            // The first pixel has no left neighbour and stays as it is. Sums wrap at 256, as the
            // filter demands: 250 + 10 gives 4.
            for (size_t i = c; i < zeilenBytes; ++i)
                z[i] = uint8_t(z[i] + z[i - c]);
            break;
        case 2:
            for (size_t i = 0; i < zeilenBytes; ++i)
                z[i] = uint8_t(z[i] + oben[i]);
            break;
        case 3:
            for (size_t i = 0; i < c; ++i)
                z[i] = uint8_t(z[i] + (oben[i] >> 1));
            // The sum is formed as int, so its ninth bit survives the halving: 200 and 100 average
            // to 150.
            for (size_t i = c; i < zeilenBytes; ++i)
                z[i] = uint8_t(z[i] + ((z[i - c] + oben[i]) >> 1));
            break;
        case 4:
            // With left and upper left at 0, Paeth returns the byte above.
            for (size_t i = 0; i < c; ++i)
                z[i] = uint8_t(z[i] + Paeth(0, oben[i], 0));
            for (size_t i = c; i < zeilenBytes; ++i)
                z[i] = uint8_t(z[i] + Paeth(z[i - c], oben[i], oben[i - c]));
            break;
        // The image already has its new size and the earlier rows are filled when this returns
        // false.
        default: gKonsole.Print("!Quarn_Bild::LadePNG():\n  Unknown filter type %d.\n", int(art)); return false;
        }
        uint8_t* ziel = pixel + size_t(y) * pitch;
        if (kanaele == 4)
            for (uint32_t x = 0; x < b; ++x)
            {
                uint32_t v;
                std::memcpy(&v, z + size_t(x) * 4, 4);
                // Bytes R, G, B, A become the word 0xAARRGGBB.
                v = (v & 0xFF00FF00u) | ((v & 0xFFu) << 16) | ((v >> 16) & 0xFFu);
                std::memcpy(ziel + size_t(x) * 4, &v, 4);
            }
        else
            for (uint32_t x = 0; x < b; ++x)
            {
                const uint8_t* p = z + size_t(x) * 3;
                // RGB files carry no alpha, so each pixel is made opaque.
                const uint32_t v = 0xFF000000u | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
                std::memcpy(ziel + size_t(x) * 4, &v, 4);
            }
        // The next row's filter needs this row's unfiltered bytes, which is why the conversion
        // writes to the image and leaves z unchanged.
        oben = z;
        daten += zeilenBytes + 1;
    }
    return true;
}

// Alpha is dropped: the file holds three bytes per pixel.
void Quarn_Bild::SpeicherePNG(const std::filesystem::path& pfad) const
{
    if (format != PXFMT_A8R8G8B8 || !pixel || breite == 0 || hoehe == 0)
    {
        gKonsole.Print("!Quarn_Bild::SpeicherePNG(): nur 32-Bit-Bilder mit Pixeln können gespeichert werden.");
        return;
    }
    TSpeicher roh(uint32_t((uint64_t(breite) * 3 + 1) * hoehe));
    // Byte 0 stays 0 for every row, which marks the row as unfiltered; only the colour bytes
    // behind it are overwritten.
    std::vector<uint8_t> zeile(size_t(breite) * 3 + 1, 0);
    for (uint32_t y = 0; y < hoehe; ++y)
    {
        const uint8_t* q = pixel + size_t(y) * pitch;
        for (uint32_t x = 0; x < breite; ++x)
        {
            uint32_t p;
            std::memcpy(&p, q + size_t(x) * 4, 4);
            zeile[1 + 3 * x] = uint8_t(p >> 16);
            zeile[2 + 3 * x] = uint8_t(p >> 8);
            zeile[3 + 3 * x] = uint8_t(p);
        }
        roh.SchreibeDaten(zeile.data(), uint32_t(zeile.size()));
    }
    TSpeicher gepackt;
    if (!ZLib_Packen(roh, gepackt))
        return;

    TSpeicher aus(gepackt.GetGroesse() + 64);
    aus.SchreibeDaten(Signatur, 8);
    uint8_t kopf[13];
    // PNG stores sizes most significant byte first, so they are swapped before the raw copy: 640
    // is stored as 00 00 02 80.
    const uint32_t b = __builtin_bswap32(breite), h = __builtin_bswap32(hoehe);
    std::memcpy(kopf, &b, 4);
    std::memcpy(kopf + 4, &h, 4);
    // 8 bits per channel, colour type 2 (RGB), not interlaced: a combination LadePNG accepts.
    kopf[8] = 8, kopf[9] = 2, kopf[10] = 0, kopf[11] = 0, kopf[12] = 0;
    SchreibeChunk(aus, Typ("IHDR"), kopf, 13);
    SchreibeChunk(aus, Typ("IDAT"), gepackt.GetDaten(), gepackt.GetGroesse());
    SchreibeChunk(aus, Typ("IEND"), nullptr, 0);
    // A file that cannot be written is left alone without a message.
    aus.SpeichereDatei(pfad, 0);
}
