// TSpeicherDateiTest.cpp -- loading and saving files (plain and the encoded level form) and zlib packing.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>
#include <zlib.h>

#include "LogMitschnitt.h"
#include "Speicher/TSpeicher.h"
#include "Speicher/TSpeicherPacken.h"
#include "SpeicherHilfe.h"
#include "TestOrdner.h"

namespace
{
void Schreibe(const std::filesystem::path& pfad, const std::string& bytes)
{
    std::ofstream(pfad, std::ios::binary) << bytes;
}

std::string Lies(const std::filesystem::path& pfad)
{
    std::ifstream f(pfad, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// The encoding tools use for level files: six base-64 symbols (RFC 4648 alphabet) per 32-bit word, most
// significant first; the first symbol carries only the word's top two bits.
std::string Kodiere(uint32_t wort)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string s(6, ' ');
    for (int i = 5; i >= 0; --i, wort >>= 6)
        s[size_t(i)] = alphabet[wort & 63];
    return s;
}

void Vorbelegen(TSpeicher& s, uint32_t n)
{
    std::vector<uint8_t> muell(n, 0xEE);
    s.SchreibeDaten(muell.data(), n);
    s.SetPosition(3);
}
}

TEST(TSpeicherDatei, GeladenerInhaltHatNullenDahinter)
{
    TestOrdner ordner;
    const std::string hundert(100, 'x');
    Schreibe(ordner.pfad / "a.bin", hundert);
    TSpeicher s;
    Vorbelegen(s, 512);
    ASSERT_TRUE(s.LadeDatei(ordner.pfad / "a.bin", 0));
    EXPECT_EQ(s.GetGroesse(), 100u);
    EXPECT_EQ(s.GetPosition(), 0u);
    EXPECT_EQ(s.GetKapazitaet(), 512u);
    for (uint32_t i = 100; i < 164; ++i)
        ASSERT_EQ(s.GetDaten()[i], 0) << i;
    EXPECT_EQ(s.GetDaten()[164], 0xEE);

    // A size that is a multiple of 64 still gets its zeros behind the content.
    const std::string gross(1024, 'y');
    Schreibe(ordner.pfad / "b.bin", gross);
    TSpeicher t;
    ASSERT_TRUE(t.LadeDatei(ordner.pfad / "b.bin", 1));
    EXPECT_EQ(t.GetGroesse(), 1024u);
    ASSERT_GE(t.GetKapazitaet(), 1024u + 64u);
    for (uint32_t i = 1024; i < 1088; ++i)
        ASSERT_EQ(t.GetDaten()[i], 0) << i;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(t.GetDaten())), gross);
}

TEST(TSpeicherDatei, FehlendeKurzeUndLeereDateien)
{
    TestOrdner ordner;
    TSpeicher s;
    Vorbelegen(s, 40);
    EXPECT_FALSE(s.LadeDatei(ordner.pfad / "fehlt.bin", 0));
    EXPECT_EQ(s.GetGroesse(), 40u); // unchanged
    EXPECT_EQ(s.GetPosition(), 3u);
    EXPECT_FALSE(s.LadeDatei(ordner.pfad, 0)); // a folder is no file
    EXPECT_EQ(s.GetGroesse(), 40u);

    Schreibe(ordner.pfad / "fuenf.bin", "12345");
    EXPECT_FALSE(s.LadeDatei(ordner.pfad / "fuenf.bin", 2));
    ASSERT_TRUE(s.LadeDatei(ordner.pfad / "fuenf.bin", 0));
    EXPECT_EQ(BytesAus(s), (std::vector<uint8_t>{'1', '2', '3', '4', '5'}));

    Schreibe(ordner.pfad / "leer.bin", "");
    ASSERT_TRUE(s.LadeDatei(ordner.pfad / "leer.bin", 0));
    EXPECT_EQ(s.GetGroesse(), 0u);
    EXPECT_EQ(s.GetDaten()[0], 0);

    // Mode 2 without the magic is a plain load.
    Schreibe(ordner.pfad / "plain.lvl", "LEVLxxxxyyyy");
    ASSERT_TRUE(s.LadeDatei(ordner.pfad / "plain.lvl", 2));
    EXPECT_EQ(s.GetGroesse(), 12u);
    EXPECT_EQ(s.GetDaten()[0], 'L');
}

TEST(TSpeicherDatei, KodierteLevelform)
{
    TestOrdner ordner;
    const uint32_t worte[] = {0x4C45564Cu, 0, 0xFFFFFFFFu, 0x80000112u};
    std::string text = "c0DeTeX1\n";
    for (uint32_t w : worte)
        text += "  " + Kodiere(w) + "\r\n\t";
    // A long run of groups crosses the 1024-byte read window at every offset.
    for (uint32_t i = 0; i < 400; ++i)
        text += Kodiere(i * 2654435761u) + (i % 7 == 0 ? "\n" : "");
    text += "\nABC"; // a last group of fewer than six symbols is ignored
    Schreibe(ordner.pfad / "k.lvl", text);
    TSpeicher s;
    ASSERT_TRUE(s.LadeDatei(ordner.pfad / "k.lvl", 2));
    ASSERT_EQ(s.GetGroesse(), 4u * 404u);
    EXPECT_EQ(std::vector<uint8_t>(s.GetDaten(), s.GetDaten() + 16),
              (std::vector<uint8_t>{0x4C, 0x56, 0x45, 0x4C, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x12, 0x01, 0, 0x80}));
    for (uint32_t i = 0; i < 400; ++i)
    {
        s.SetPosition(16 + 4 * i);
        ASSERT_EQ(s.LiesRohUInt(), i * 2654435761u) << i;
    }
    for (uint32_t i = s.GetGroesse(); i < s.GetGroesse() + 64; ++i)
        ASSERT_EQ(s.GetDaten()[i], 0);

    // The first symbol's high bits fall away (value mod 2^32).
    Schreibe(ordner.pfad / "hoch.lvl", "c0DeTeX1/AAAAB");
    ASSERT_TRUE(s.LadeDatei(ordner.pfad / "hoch.lvl", 2));
    s.Zurueckspulen();
    EXPECT_EQ(s.LiesRohUInt(), 0xC0000001u);

    // An invalid symbol fails and keeps the words decoded before it; so does a blank inside a group.
    for (const std::string& kaputt : {Kodiere(7) + Kodiere(8) + "AA*AAA", Kodiere(7) + Kodiere(8) + "AAA AA"})
    {
        Schreibe(ordner.pfad / "kaputt.lvl", "c0DeTeX1" + kaputt + Kodiere(9));
        EXPECT_FALSE(s.LadeDatei(ordner.pfad / "kaputt.lvl", 2));
        EXPECT_EQ(s.GetGroesse(), 8u);
    }
}

TEST(TSpeicherDatei, SpeichernErsetztDieDateiUeberEinenZwischennamen)
{
    TestOrdner ordner;
    const auto pfad = ordner.pfad / "profil.pff";
    Schreibe(pfad, "altes und laengeres");
    TSpeicher s;
    s.SchreibeString("neu");
    s.SetPosition(2); // the whole content is written, whatever the position
    ASSERT_TRUE(s.SpeichereDatei(pfad, 0));
    EXPECT_EQ(Lies(pfad), std::string("TEXT\0\0\0\0\0\0\0\3neu", 15));
    EXPECT_FALSE(std::filesystem::exists(ordner.pfad / "profil.pff.tmp"));
    EXPECT_FALSE(s.SpeichereDatei(ordner.pfad / "gibtsnicht" / "x.bin", 0));
    EXPECT_TRUE(s.SpeichereDatei(ordner.pfad / "text.txt", 1));
    EXPECT_EQ(Lies(ordner.pfad / "text.txt").size(), 15u);
}

TEST(TSpeicherDatei, GescheitertesErsetzenWirdGemeldetUndHinterlaesstNichts)
{
    LogMitschnitt log;
    // A folder in the target's place: the temporary is written, the rename fails.
    const auto ziel = log.ordner.pfad / "Tiles.defs";
    std::filesystem::create_directories(ziel / "belegt");
    TSpeicher s;
    s.SchreibeString("neu");
    EXPECT_FALSE(s.SpeichereDatei(ziel, 0));
    ASSERT_EQ(log.zeilen.size(), 1u);
    EXPECT_EQ(log.zeilen[0].rfind("!Datei \"" + ziel.string() + "\" nicht geschrieben: rename", 0), 0u)
        << log.zeilen[0];
    EXPECT_FALSE(std::filesystem::exists(log.ordner.pfad / "Tiles.defs.tmp"));
    EXPECT_TRUE(std::filesystem::is_directory(ziel / "belegt"));
}

TEST(ZLib, PackenMitStufe9UndEntpackenErsetztDasZiel)
{
    TSpeicher quelle;
    const uint8_t zehn[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    quelle.SchreibeDaten(zehn, 10);
    TSpeicher gepackt;
    gepackt.SchreibeUInt(10); // formats put their own length in front
    ASSERT_TRUE(ZLib_Packen(quelle, gepackt));
    EXPECT_EQ(quelle.GetPosition(), 10u);
    ASSERT_GT(gepackt.GetGroesse(), 6u);
    EXPECT_EQ(gepackt.GetDaten()[4], 0x78);
    EXPECT_EQ(gepackt.GetDaten()[5], 0xDA);
    EXPECT_EQ(gepackt.GetPosition(), gepackt.GetGroesse());
    gepackt.SchreibeUInt(0xDEADBEEF); // something behind the stream

    gepackt.SetPosition(4);
    TSpeicher ziel;
    for (int i = 0; i < 16; ++i)
        ziel.SchreibeUInt(0x55555555);
    ASSERT_TRUE(ZLib_Entpacken(gepackt, ziel));
    EXPECT_EQ(BytesAus(ziel), std::vector<uint8_t>(zehn, zehn + 10));
    EXPECT_EQ(ziel.GetPosition(), 10u);
    EXPECT_EQ(gepackt.LiesUInt(), 0xDEADBEEFu);
}

TEST(ZLib, UnpackbareDatenPassenImmer)
{
    // Random bytes filling the source's storage exactly: the packed form is larger than the source.
    std::mt19937 zufall(5);
    for (uint32_t n : {0u, 1u, 512u, 10000u, 300000u})
    {
        TSpeicher quelle(n > 512 ? n : 0);
        for (uint32_t i = 0; i < n; ++i)
            quelle.SchreibeByte(uint8_t(zufall()));
        TSpeicher gepackt;
        ASSERT_TRUE(ZLib_Packen(quelle, gepackt)) << n;
        gepackt.Zurueckspulen();
        TSpeicher ziel;
        ASSERT_TRUE(ZLib_Entpacken(gepackt, ziel)) << n;
        ASSERT_EQ(BytesAus(ziel), BytesAus(quelle)) << n;
    }
}

TEST(ZLib, KaputteStroemeWerdenGemeldet)
{
    TSpeicher quelle;
    for (uint32_t i = 0; i < 5000; ++i)
        quelle.SchreibeUInt(i % 97);
    TSpeicher gepackt;
    ASSERT_TRUE(ZLib_Packen(quelle, gepackt));
    const std::vector<uint8_t> strom = BytesAus(gepackt);

    auto entpacke = [](const std::vector<uint8_t>& bytes) {
        TSpeicher s;
        s.SchreibeDaten(bytes.data(), uint32_t(bytes.size()));
        s.Zurueckspulen();
        TSpeicher ziel;
        return ZLib_Entpacken(s, ziel);
    };
    LogMitschnitt log;
    EXPECT_FALSE(entpacke({}));
    EXPECT_TRUE(log.Enthaelt("!ZLib_Entpacken(...): Failed to inflate data."));
    for (size_t n : {size_t(1), size_t(2), strom.size() / 2, strom.size() - 1})
        EXPECT_FALSE(entpacke(std::vector<uint8_t>(strom.begin(), strom.begin() + long(n)))) << n;
    std::vector<uint8_t> kippe = strom;
    kippe[kippe.size() - 2] ^= 0x40; // Adler-32 trailer
    EXPECT_FALSE(entpacke(kippe));
    kippe = strom;
    kippe[0] = 0x79; // header check fails
    EXPECT_FALSE(entpacke(kippe));
}

TEST(ZLib, EntpacktNichtUeberDieGrenze)
{
    // 16 MiB of zeros pack into some 16 kilobytes; unpacking must stop at the limit, not allocate on.
    std::vector<uint8_t> nullen(1 << 20, 0);
    std::vector<uint8_t> strom(1 << 20);
    z_stream z{};
    ASSERT_EQ(deflateInit(&z, 1), Z_OK);
    z.next_out = strom.data();
    z.avail_out = uInt(strom.size());
    for (int i = 0; i < 16; ++i)
    {
        z.next_in = nullen.data();
        z.avail_in = uInt(nullen.size());
        ASSERT_EQ(deflate(&z, i == 15 ? Z_FINISH : Z_NO_FLUSH), i == 15 ? Z_STREAM_END : Z_OK);
    }
    const uint32_t laenge = uint32_t(z.total_out);
    deflateEnd(&z);
    TSpeicher bombe;
    bombe.SchreibeDaten(strom.data(), laenge);
    bombe.Zurueckspulen();
    TSpeicher ziel;
    LogMitschnitt log;
    EXPECT_FALSE(ZLib_Entpacken(bombe, ziel, 1u << 20));
    EXPECT_TRUE(log.Enthaelt("!ZLib_Entpacken(...): Failed to inflate data."));
    EXPECT_LE(ziel.GetKapazitaet(), 1u << 20);
    bombe.Zurueckspulen();
    EXPECT_TRUE(ZLib_Entpacken(bombe, ziel, 16u << 20)); // exactly at the limit still fits
    EXPECT_EQ(ziel.GetGroesse(), 16u << 20);
}
