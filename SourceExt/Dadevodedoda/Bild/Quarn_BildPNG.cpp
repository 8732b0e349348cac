// Quarn_BildPNG.cpp -- the engine's own PNG reader (8-bit RGB and RGBA, not interlaced) and the
// screenshot writer.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>
#include <zlib.h>

#include "Bild/Quarn_Bild.h"
#include "Bild/Quarn_BildPNGDatei.h"
#include "Konsole/Quarn_Konsole.h"
#include "Speicher/TSpeicher.h"
#include "Speicher/TSpeicherPacken.h"

namespace
{
constexpr uint8_t Signatur[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
constexpr uint32_t MaxDeflateFaktor = 1032;

constexpr uint32_t Typ(const char (&name)[5])
{
    return uint32_t(uint8_t(name[0])) << 24 | uint32_t(uint8_t(name[1])) << 16 | uint32_t(uint8_t(name[2])) << 8 |
           uint8_t(name[3]);
}

uint32_t Crc(const uint8_t* daten, size_t laenge, uint32_t crc = 0xFFFFFFFFu)
{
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

// Four channel lanes of one pixel, wide enough for sums and differences of bytes.
typedef int16_t Lanes __attribute__((vector_size(8)));
typedef uint8_t Bytes4 __attribute__((vector_size(4)));
typedef uint8_t Bytes16 __attribute__((vector_size(16)));

template <int C> inline Lanes LiesPixel(const uint8_t* p)
{
    Bytes4 v = {};
    std::memcpy(&v, p, C);
    return __builtin_convertvector(v, Lanes);
}

template <int C> inline void SchreibePixel(uint8_t* p, Lanes v)
{
    const Bytes4 bytes = __builtin_convertvector(v & Lanes{0xFF, 0xFF, 0xFF, 0xFF}, Bytes4);
    std::memcpy(p, &bytes, C);
}

inline Lanes Betrag(Lanes v)
{
    const Lanes vorzeichen = v >> 15;
    return (v ^ vorzeichen) - vorzeichen;
}

// The PNG filters undone on one row in place. Both rows stand behind C zero bytes, so the left neighbour of the
// first pixel and the upper-left one read as 0; the row above of the first row is all zero. Filters work on
// bytes of equal channels, so the four lanes of a pixel go together and only the chain from left to right is
// sequential.
template <int C> bool EntferneFilter(uint8_t art, uint8_t* z, const uint8_t* oben, size_t zeilenBytes)
{
    switch (art)
    {
    case 0: return true;
    case 1: {
        Lanes links = {};
        for (size_t i = 0; i < zeilenBytes; i += C)
        {
            links = (links + LiesPixel<C>(z + i)) & Lanes{0xFF, 0xFF, 0xFF, 0xFF};
            SchreibePixel<C>(z + i, links);
        }
        return true;
    }
    case 2: {
        size_t i = 0;
        for (; i + 16 <= zeilenBytes; i += 16)
        {
            Bytes16 x, y;
            std::memcpy(&x, z + i, 16);
            std::memcpy(&y, oben + i, 16);
            x += y;
            std::memcpy(z + i, &x, 16);
        }
        for (; i < zeilenBytes; ++i)
            z[i] = uint8_t(z[i] + oben[i]);
        return true;
    }
    case 3: {
        Lanes links = {};
        for (size_t i = 0; i < zeilenBytes; i += C)
        {
            links = (LiesPixel<C>(z + i) + ((links + LiesPixel<C>(oben + i)) >> 1)) & Lanes{0xFF, 0xFF, 0xFF, 0xFF};
            SchreibePixel<C>(z + i, links);
        }
        return true;
    }
    case 4: {
        // Predictor a = left, b = above, c = upper left: a when |b - c| <= |a - c| and <= |a + b - 2c|, else b
        // when |a - c| <= |a + b - 2c|, else c. Comparisons give all-ones lanes, so the choices are masks.
        Lanes a = {}, c = {};
        for (size_t i = 0; i < zeilenBytes; i += C)
        {
            const Lanes bb = LiesPixel<C>(oben + i);
            const Lanes p = bb - c, q = a - c;
            const Lanes pa = Betrag(p), pb = Betrag(q), pc = Betrag(p + q);
            const Lanes nimmB = pb <= pc;
            const Lanes nimmA = (pa <= pb) & (pa <= pc);
            const Lanes bc = (bb & nimmB) | (c & ~nimmB);
            const Lanes vorhersage = (a & nimmA) | (bc & ~nimmA);
            a = (LiesPixel<C>(z + i) + vorhersage) & Lanes{0xFF, 0xFF, 0xFF, 0xFF};
            SchreibePixel<C>(z + i, a);
            c = bb;
        }
        return true;
    }
    default: return false;
    }
}

// One plain row into 32-bit pixels 0xAARRGGBB: bytes R, G, B(, A) become B, G, R, A in memory.
template <int C> void WandleZeile(const uint8_t* z, uint8_t* ziel, uint32_t b)
{
    uint32_t x = 0;
    if constexpr (C == 4)
        for (; x + 4 <= b; x += 4)
        {
            Bytes16 v;
            std::memcpy(&v, z + size_t(x) * 4, 16);
            v = __builtin_shufflevector(v, v, 2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
            std::memcpy(ziel + size_t(x) * 4, &v, 16);
        }
    for (; x < b; ++x)
    {
        const uint8_t* p = z + size_t(x) * C;
        const uint32_t v =
            (C == 4 ? uint32_t(p[3]) << 24 : 0xFF000000u) | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        std::memcpy(ziel + size_t(x) * 4, &v, 4);
    }
}

// The bytes of a PNG in order: a file already in memory, or an open file read through one small buffer. Reading
// the whole file into fresh memory first cost more than a third of the decoding time (its pages faulted in and
// the bytes copied once more), so a file is read piece by piece as the stream consumes it.
class PngBytes
{
public:
    PngBytes(const uint8_t* daten, uint64_t groesse) : zeiger(daten), ende(daten + groesse), rest(groesse) {}
    PngBytes(std::FILE* f, uint64_t groesse)
        : datei(f), puffer(new uint8_t[PufferGroesse]), zeiger(puffer.get()), ende(zeiger), rest(groesse)
    {
    }
    // Bytes not yet taken, by the size known at the start; 0 once a read came back short.
    uint64_t Rest() const { return rest; }
    // Up to n of the next bytes in one piece, taken; none when the data has ended. Valid until the next call.
    std::pair<const uint8_t*, size_t> Nimm(uint64_t n)
    {
        if (zeiger == ende && datei && rest > 0)
        {
            const size_t gelesen = std::fread(puffer.get(), 1, size_t(std::min<uint64_t>(PufferGroesse, rest)), datei);
            zeiger = puffer.get();
            ende = zeiger + gelesen;
            if (gelesen == 0)
                rest = 0;
        }
        const size_t k = size_t(std::min<uint64_t>({n, uint64_t(ende - zeiger), rest}));
        const uint8_t* stueck = zeiger;
        zeiger += k;
        rest -= k;
        return {stueck, k};
    }
    // Exactly n bytes; false when the data ends before.
    bool Kopiere(uint8_t* ziel, size_t n)
    {
        while (n > 0)
        {
            const auto [stueck, k] = Nimm(n);
            if (k == 0)
                return false;
            std::memcpy(ziel, stueck, k);
            ziel += k;
            n -= k;
        }
        return true;
    }
    void Springe(uint64_t n)
    {
        n = std::min(n, rest);
        const uint64_t gepuffert = std::min<uint64_t>(n, uint64_t(ende - zeiger));
        zeiger += gepuffert;
        rest -= n;
        n -= gepuffert;
        // Only a file has bytes beyond its buffer.
        if (n > 0 && std::fseek(datei, long(n), SEEK_CUR) != 0)
            rest = 0;
    }

private:
    static constexpr size_t PufferGroesse = 64 * 1024;
    std::FILE* datei = nullptr;
    std::unique_ptr<uint8_t[]> puffer;
    const uint8_t* zeiger;
    const uint8_t* ende;
    uint64_t rest;
};

uint32_t LiesBE(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// The image data of a PNG, inflated chunk by chunk as it comes: every IDAT chunk up to the end of the bytes, also
// behind IEND. A chunk cut off by the end of the file ends the walk without its data; if the image needed it,
// the data comes out short. Checksums are not verified.
class IdatStrom
{
public:
    IdatStrom(PngBytes& quelle) : q(quelle) { strom.zalloc = Z_NULL, strom.zfree = Z_NULL, strom.opaque = Z_NULL; }
    ~IdatStrom()
    {
        if (bereit)
            inflateEnd(&strom);
    }
    bool Init()
    {
        bereit = inflateInit2(&strom, 15) == Z_OK;
        if (!bereit)
            gKonsole.Print("!ZLib_Entpacken(...): Failed to initialise inflate.");
        return bereit;
    }
    // Fills n bytes; false when the stream ended, failed or ran out of data before that.
    bool Lies(uint8_t* ziel, size_t n)
    {
        strom.next_out = ziel;
        strom.avail_out = uInt(n);
        while (strom.avail_out > 0 && !ende && !fehler)
        {
            if (strom.avail_in == 0 && !NaechsteDaten())
            {
                // No input is left: the stream has no end mark.
                fehler = true;
                break;
            }
            const int r = inflate(&strom, Z_NO_FLUSH);
            if (r == Z_STREAM_END)
                ende = true;
            else if (r != Z_OK && !(r == Z_BUF_ERROR && strom.avail_in == 0))
                fehler = true;
        }
        return strom.avail_out == 0;
    }
    // What the stream still holds after the image, counted in bytes (capped: anything is too much).
    uint64_t Rest()
    {
        uint8_t muell[256];
        uint64_t n = 0;
        while (!ende && !fehler && n <= ZLib_MaxEntpackt)
        {
            Lies(muell, sizeof muell);
            n += sizeof muell - strom.avail_out;
        }
        return n;
    }
    // Like the buffer unpacker: a stream that failed or has no end mark is reported, whatever its size.
    void MeldeFehler() const
    {
        if (fehler)
            gKonsole.Print("!ZLib_Entpacken(...): Failed to inflate data.");
    }

private:
    // The next piece of the current IDAT chunk, or of the next one.
    bool NaechsteDaten()
    {
        if (idatRest == 0 && !NaechsterChunk())
            return false;
        const auto [stueck, k] = q.Nimm(idatRest);
        if (k == 0)
            return false;
        idatRest -= k;
        if (idatRest == 0)
            q.Springe(4); // the checksum; the piece stays valid, the buffer is not refilled
        strom.next_in = const_cast<uint8_t*>(stueck);
        strom.avail_in = uInt(k);
        return true;
    }
    bool NaechsterChunk()
    {
        uint8_t kopf[8];
        while (!walkEnde && q.Rest() >= 8 && q.Kopiere(kopf, 8))
        {
            const uint32_t laenge = LiesBE(kopf), typ = LiesBE(kopf + 4);
            if (uint64_t(laenge) + 4 > q.Rest())
                break;
            if (typ == Typ("IDAT") && laenge > 0)
            {
                idatRest = laenge;
                return true;
            }
            q.Springe(uint64_t(laenge) + 4);
        }
        walkEnde = true;
        return false;
    }

    PngBytes& q;
    z_stream strom{};
    uint64_t idatRest = 0;
    bool bereit = false, ende = false, fehler = false, walkEnde = false;
};

// Inflates row by row into one of two row buffers, undoes the filter against the other and converts the row
// into the image, which already has the header's size. Nothing is sized from the data.
template <int C> bool EntpackePng(PngBytes& q, Quarn_Bild& bild)
{
    const uint32_t b = bild.breite, h = bild.hoehe;
    const size_t zeilenBytes = size_t(b) * C;
    // Each row stands behind C zero bytes; its filter byte is inflated into the last of them and cleared.
    const size_t abstand = zeilenBytes + C + 15;
    const std::unique_ptr<uint8_t[]> zeilen(new uint8_t[2 * abstand]);
    std::memset(zeilen.get(), 0, C);
    std::memset(zeilen.get() + abstand, 0, zeilenBytes + C);
    uint8_t* jetzt = zeilen.get() + C;
    uint8_t* oben = zeilen.get() + abstand + C;

    IdatStrom strom(q);
    const bool bereit = strom.Init();
    uint32_t y = 0;
    for (; bereit && y < h; ++y)
    {
        if (!strom.Lies(jetzt - 1, zeilenBytes + 1))
            break;
        const uint8_t art = jetzt[-1];
        jetzt[-1] = 0;
        if (!EntferneFilter<C>(art, jetzt, oben, zeilenBytes))
        {
            // The size of the data is judged first: only data of the right size has a wrong filter byte.
            if (strom.Rest() != uint64_t(h - 1 - y) * (zeilenBytes + 1))
                break;
            strom.MeldeFehler();
            std::memset(bild.pixel + size_t(y) * bild.pitch, 0, size_t(h - y) * bild.pitch);
            gKonsole.Print("!Quarn_Bild::LadePNG():\n  Unknown filter type %d.\n", int(art));
            return false;
        }
        WandleZeile<C>(jetzt, bild.pixel + size_t(y) * bild.pitch, b);
        std::swap(jetzt, oben);
    }
    const bool passt = y == h && strom.Rest() == 0;
    strom.MeldeFehler();
    if (!passt)
    {
        // Rows that never came are black rather than whatever the allocator left there.
        std::memset(bild.pixel + size_t(y) * bild.pitch, 0, size_t(h - y) * bild.pitch);
        gKonsole.Print("!Quarn_Bild::LadePNG():\n  Picture data doesn't fit picture size.");
        return false;
    }
    return true;
}

// One chunk into the output: length, type, data, CRC over type and data.
void SchreibeChunk(TSpeicher& aus, uint32_t typ, const uint8_t* daten, uint32_t laenge)
{
    aus.SchreibeUInt(laenge);
    const uint32_t start = aus.GetPosition();
    aus.SchreibeUInt(typ);
    aus.SchreibeDaten(daten, laenge);
    aus.SchreibeUInt(Crc(aus.GetDaten() + start, laenge + 4) ^ 0xFFFFFFFFu);
}
bool LiesPng(PngBytes& q, Quarn_Bild& bild)
{
    uint8_t kopf[8 + 8 + 13 + 4];
    if (!q.Kopiere(kopf, 8) || std::memcmp(kopf, Signatur, 8) != 0)
    {
        gKonsole.Print("!Quarn_Bild::LadePNG(): Datei ist kein PNG-Bild.");
        return false;
    }
    if (!q.Kopiere(kopf + 8, sizeof kopf - 8))
    {
        gKonsole.Print("!Quarn_Bild::LadePNG(): PNG-Header ist ungültig.");
        return false;
    }
    const uint32_t kopfLaenge = LiesBE(kopf + 8);
    const uint32_t kopfTyp = LiesBE(kopf + 12);
    if (kopfLaenge != 13 || kopfTyp != Typ("IHDR"))
    {
        gKonsole.Print("!Quarn_Bild::LadePNG(): PNG-Header ist ungültig.");
        return false;
    }
    const uint32_t b = LiesBE(kopf + 16);
    const uint32_t h = LiesBE(kopf + 20);
    const uint8_t tiefe = kopf[24], farbTyp = kopf[25], kompression = kopf[26], filter = kopf[27],
                  zeilensprung = kopf[28];
    if (b == 0 || h == 0)
    {
        gKonsole.Print("!Quarn_Bild::LadePNG(): PNG-Header ist ungültig.");
        return false;
    }
    const uint32_t kanaele = farbTyp == 2 ? 3 : 4;
    // Sizes are computed in 64 bits; sides and the unpacked data are capped, so a few bytes of header can
    // never ask for gigabytes.
    const uint64_t erwartet = (uint64_t(kanaele) * b + 1) * h;
    if (tiefe != 8 || (farbTyp != 2 && farbTyp != 6) || kompression != 0 || filter != 0 || zeilensprung != 0 ||
        b > Quarn_Bild::MaxSeite || h > Quarn_Bild::MaxSeite || erwartet > ZLib_MaxEntpackt)
    {
        gKonsole.Print("!Quarn_Bild::LadePNG(): PNG-Datei enthält nicht unterstützte Merkmale.");
        return false;
    }
    // The IHDR checksum, not checked, is part of the header read above.
    // Deflate packs at most 1032 bytes into one, so a few bytes of file cannot hold a picture of many megabytes:
    // such a file is refused before its pixels are allocated, as the unpacked data would be short anyway.
    if (erwartet > uint64_t(MaxDeflateFaktor) * q.Rest() + 65536)
    {
        gKonsole.Print("!Quarn_Bild::LadePNG():\n  Picture data doesn't fit picture size.");
        return false;
    }
    // A mip level or a cube face cannot take another size: the refusal is logged there.
    if (!bild.SetGroesse(b, h, PXFMT_A8R8G8B8, 1))
        return false;

    return kanaele == 3 ? EntpackePng<3>(q, bild) : EntpackePng<4>(q, bild);
}

} // namespace

bool Quarn_Bild::LadePNG(TSpeicher& s)
{
    PngBytes q(s.GetDaten() + s.GetPosition(), s.GetRest());
    const bool geladen = LiesPng(q, *this);
    s.SetPosition(s.GetGroesse() - uint32_t(q.Rest()));
    return geladen;
}

bool LadePNGAusDatei(Quarn_Bild& bild, std::FILE* datei)
{
    const long start = std::ftell(datei);
    if (start < 0 || std::fseek(datei, 0, SEEK_END) != 0)
        return false;
    const long groesse = std::ftell(datei);
    if (groesse < start || std::fseek(datei, start, SEEK_SET) != 0)
        return false;
    PngBytes q(datei, uint64_t(groesse - start));
    return LiesPng(q, bild);
}

void Quarn_Bild::SpeicherePNG(const std::filesystem::path& pfad) const
{
    if (format != PXFMT_A8R8G8B8 || !pixel || breite == 0 || hoehe == 0)
    {
        gKonsole.Print("!Quarn_Bild::SpeicherePNG(): nur 32-Bit-Bilder mit Pixeln können gespeichert werden.");
        return;
    }
    TSpeicher roh(uint32_t((uint64_t(breite) * 3 + 1) * hoehe));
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
    const uint32_t b = __builtin_bswap32(breite), h = __builtin_bswap32(hoehe);
    std::memcpy(kopf, &b, 4);
    std::memcpy(kopf + 4, &h, 4);
    kopf[8] = 8, kopf[9] = 2, kopf[10] = 0, kopf[11] = 0, kopf[12] = 0;
    SchreibeChunk(aus, Typ("IHDR"), kopf, 13);
    SchreibeChunk(aus, Typ("IDAT"), gepackt.GetDaten(), gepackt.GetGroesse());
    SchreibeChunk(aus, Typ("IEND"), nullptr, 0);
    // A file that cannot be written is left alone without a message.
    aus.SpeichereDatei(pfad, 0);
}
