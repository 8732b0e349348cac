// SerialisierungMutationTest.cpp -- every prefix, flipped bytes and huge counts of valid records: each read
// either succeeds or ends in a reported Quarn_Ausnahme, never out of bounds, never hanging.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "Kern/Quarn_Ausnahme.h"
#include "LogMitschnitt.h"
#include "Speicher/TEigenschaften.h"
#include "Speicher/TEigenschaften_Serialisierung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Speicher/TSpeicherPacken.h"
#include "TestOrdner.h"

namespace
{
// Segment and marker identifiers: four ASCII characters each, the first in the highest byte.
constexpr uint32_t LEVL = 0x4C45564C, OBJS = 0x4F424A53, MAPP = 0x4D415050, ALT = 0x414C5431;

// One value of each type used here, a dotted path that creates a nested node, and a node without
// any value, so that mutations reach each of these branches of the tree reader.
TEigenschaften BeispielBaum()
{
    TEigenschaften baum;
    baum.Set<float>("f", 1.5f);
    baum.Set<int>("i.j", -3);
    baum.Set<unsigned>("u", 7u);
    baum.Set<std::string>("s", std::string("zeichen"));
    baum.Set<TVektor>("v", TVektor(1, 2, 3));
    baum.Set<TFarbe>("c", TFarbe(0.1f, 0.2f, 0.3f));
    baum.Set<TAlphaFarbe>("a", TAlphaFarbe(1, 1, 0, 1));
    baum.HoleKnoten("leer");
    return baum;
}

// A record as a level or save writes it: values, a nested segment with a marker, a property tree and a
// segment of the older form.
std::vector<uint8_t> GueltigerDatensatz()
{
    TSpeicher s;
    {
        // The segment is finished when the writer goes out of scope. The enclosing block makes
        // that happen before the bytes are copied out; the inner writers likewise end with each
        // loop pass.
        TSegmentSchreiber aussen(s, LEVL, 274);
        aussen << 3u << -1.25f << TZeit(123456789) << TVektor(4, 5, 6) << TAlphaFarbe(0.5f, 0.5f, 0.5f, 1);
        s.SchreibeString("story_01.lvl");
        s.SchreibeUInt64(2);
        for (uint32_t i = 0; i < 2; ++i)
        {
            TSegmentSchreiber innen(s, OBJS, 2);
            s.SchreibeUInt(MAPP);
            innen << (i == 1) << 99u;
        }
        TEigenschaften_Serialisierung::SchreibeBinaer(BeispielBaum(), s);
        // Written by hand, since this form has only identifier, version, content and an end marker
        // derived from the identifier.
        s.SchreibeUInt(ALT);
        s.SchreibeUInt(1); // older form: no length
        s.SchreibeUInt(5);
        s.SchreibeUInt(SegmentEndmarke(ALT));
    }
    return std::vector<uint8_t>(s.GetDaten(), s.GetDaten() + s.GetGroesse());
}

// Reads the record back as its loader would.
void LiesDatensatz(TSpeicher& s)
{
    // The reads must follow the order of `GueltigerDatensatz` exactly, as the plain values carry
    // no names or tags to resynchronise on.
    TSegmentLeser aussen(s, LEVL, 274);
    uint32_t u;
    float f;
    TZeit z;
    TVektor v;
    TAlphaFarbe c;
    aussen >> u >> f >> z >> v >> c;
    std::string name;
    aussen >> name;
    const uint64_t anzahl = s.LiesUInt64();
    // The second bound keeps a mutated count from driving the loop: even 2^64 - 1 leads to two
    // passes at most.
    for (uint64_t i = 0; i < anzahl && i < 2; ++i)
    {
        TSegmentLeser innen(s, OBJS, 2);
        innen.LiesMarkierung(MAPP);
        bool b;
        innen >> b >> u;
    }
    TEigenschaften baum;
    TEigenschaften_Serialisierung::LiesBinaer(baum, aussen);
    // Declared after `aussen` and therefore destroyed before it, so the nested segment is closed
    // first.
    TSegmentLeser alt(s, ALT, 1);
    alt >> u;
}

// Runs the reader; a failure must be a Quarn_Ausnahme that was reported in the log.
bool Pruefe(const std::vector<uint8_t>& bytes, LogMitschnitt& log)
{
    TSpeicher s;
    s.SchreibeDaten(bytes.data(), uint32_t(bytes.size()));
    // Writing leaves the position at the end, so it has to go back to the start before reading.
    s.Zurueckspulen();
    // The log grows over many calls. Only lines added from here on may count as the report of this
    // failure.
    const size_t vorher = log.zeilen.size();
    try
    {
        LiesDatensatz(s);
        EXPECT_LE(s.GetPosition(), s.GetGroesse());
        return true;
    }
    catch (const Quarn_Ausnahme& a)
    {
        // The exception's own text has to appear in the log. An exception of another type is not
        // caught here and fails the running test.
        bool gemeldet = false;
        for (size_t i = vorher; i < log.zeilen.size(); ++i)
            gemeldet = gemeldet || log.zeilen[i].find("!Ausnahme \"" + a.meldung + "\"") != std::string::npos;
        EXPECT_TRUE(gemeldet) << a.meldung;
        return false;
    }
}
}

TEST(SerialisierungMutation, GueltigerDatensatzWirdGelesen)
{
    LogMitschnitt log;
    EXPECT_TRUE(Pruefe(GueltigerDatensatz(), log));
    EXPECT_TRUE(log.zeilen.empty());
}

// The complete record is left out of the loop, because each shorter one has to be refused, even
// when only the last byte is missing.
TEST(SerialisierungMutation, JedesPraefix)
{
    const std::vector<uint8_t> gueltig = GueltigerDatensatz();
    LogMitschnitt log;
    for (size_t n = 0; n < gueltig.size(); ++n)
        EXPECT_FALSE(Pruefe(std::vector<uint8_t>(gueltig.begin(), gueltig.begin() + long(n)), log)) << n;
}

// The result of `Pruefe` is ignored on purpose: a changed payload byte, such as one inside a
// float, can still give a readable record. What counts are the checks inside `Pruefe`.
TEST(SerialisierungMutation, GekippteBytesUndRiesigeZahlen)
{
    const std::vector<uint8_t> gueltig = GueltigerDatensatz();
    LogMitschnitt log;
    for (size_t i = 0; i < gueltig.size(); ++i)
    {
        // Flips the lowest bit, the highest bit and then all bits of the byte.
        for (uint8_t maske : {0x01, 0x80, 0xFF})
        {
            std::vector<uint8_t> b = gueltig;
            b[i] ^= maske;
            Pruefe(b, log);
        }
        // Counts and lengths near 2^32 (and 2^64 for 8-byte fields) at every offset.
        for (uint32_t wort : {0xFFFFFFFFu, 0xFFFFFFF0u, 0x80000000u, 0x7FFFFFFFu, 0u})
        {
            std::vector<uint8_t> b = gueltig;
            // Overwrites up to four bytes with the highest first, so 0x7FFFFFFF becomes 7F FF FF
            // FF. Near the end of the record the word is cut off and the size stays the same.
            for (size_t k = 0; k < 4 && i + k < b.size(); ++k)
                b[i + k] = uint8_t(wort >> (24 - 8 * k));
            Pruefe(b, log);
        }
        // The first value has 16 in its lower half, so a reader that narrowed it to 32 bits would
        // take it for a small, plausible count.
        for (uint64_t lang : {0x0000000100000010ull, 0xFFFFFFFFFFFFFFFFull})
        {
            std::vector<uint8_t> b = gueltig;
            for (size_t k = 0; k < 8 && i + k < b.size(); ++k)
                b[i + k] = uint8_t(lang >> (56 - 8 * k));
            Pruefe(b, log);
        }
        // Keeps the log from growing with each offset; `Pruefe` notes its own starting size, so
        // clearing between calls is harmless.
        log.zeilen.clear();
    }
}

// Damages the compressed stream and not the record, so errors can surface in unpacking or, if that
// succeeds, in reading what came out.
TEST(SerialisierungMutation, GepackteDatenMitFehlern)
{
    const std::vector<uint8_t> gueltig = GueltigerDatensatz();
    TSpeicher quelle;
    quelle.SchreibeDaten(gueltig.data(), uint32_t(gueltig.size()));
    TSpeicher gepackt;
    ASSERT_TRUE(ZLib_Packen(quelle, gepackt));
    const std::vector<uint8_t> strom(gepackt.GetDaten(), gepackt.GetDaten() + gepackt.GetGroesse());
    LogMitschnitt log;
    for (size_t i = 0; i <= strom.size(); ++i)
        for (uint8_t maske : {0x00, 0x04, 0xFF})
        {
            // Mask 0 only cuts the stream to `i` bytes. The other masks keep one byte more and
            // then flip it: for i = 5 that is five intact bytes, or six with the last one changed.
            // At the end of the stream nothing is flipped and the whole stream is used.
            std::vector<uint8_t> b(strom.begin(), strom.begin() + long(std::min(strom.size(), i + (maske ? 1 : 0))));
            if (maske && i < b.size())
                b[i] ^= maske;
            TSpeicher s;
            s.SchreibeDaten(b.data(), uint32_t(b.size()));
            s.Zurueckspulen();
            TSpeicher ziel;
            if (ZLib_Entpacken(s, ziel))
            {
                ziel.Zurueckspulen();
                // Either outcome is accepted, a complete read or a reported exception.
                try
                {
                    LiesDatensatz(ziel);
                }
                catch (const Quarn_Ausnahme&)
                {
                }
            }
            // The limit holds for the output of a failed unpacking too, hence the check outside
            // the branch.
            EXPECT_LE(ziel.GetGroesse(), ZLib_MaxEntpackt);
        }
}

// Cuts the encoded text at each position or replaces one character there by a blank, an invalid
// character, a valid digit or a non-ASCII byte.
TEST(SerialisierungMutation, KodierteLeveldatei)
{
    TestOrdner ordner;
    const std::string gueltig = "c0DeTeX1\nAAAAAB BAAAAA\n/////8\t+++++/ AAAAAA";
    const auto pfad = ordner.pfad / "m.lvl";
    for (size_t i = 0; i <= gueltig.size(); ++i)
        for (char ersatz : {'\0', ' ', '*', 'A', '\xff'})
        {
            // The zero character stands for "cut only" and is never written; at the last position
            // each variant is the unchanged text.
            std::string text = gueltig.substr(0, i);
            if (i < gueltig.size() && ersatz != '\0')
                text += ersatz + gueltig.substr(i + 1);
            // The stream is a temporary that closes at the end of this statement, so the file is
            // complete before it is loaded.
            std::ofstream(pfad, std::ios::binary | std::ios::trunc) << text;
            TSpeicher s;
            const bool ok = s.LadeDatei(pfad, 2);
            if (text.size() < 8)
                EXPECT_FALSE(ok);
            else if (text.compare(0, 8, "c0DeTeX1") != 0)
                EXPECT_EQ(s.GetGroesse(), text.size()); // read as a plain file
            else
            {
                // Six characters decode to four bytes, and the text has five such groups, which
                // gives at most 5 * 4 = 20 bytes and only whole groups.
                EXPECT_EQ(s.GetGroesse() % 4, 0u);
                EXPECT_LE(s.GetGroesse(), 20u);
            }
            if (ok)
            {
                // After a successful load the buffer must go on for at least 64 zero bytes behind
                // the data; this loop reads past `GetGroesse()` and relies on them.
                for (uint32_t k = s.GetGroesse(); k < s.GetGroesse() + 64; ++k)
                    ASSERT_EQ(s.GetDaten()[k], 0);
            }
        }
}
