// BasisKomponenteTest.cpp -- the component base record 'BKMP' inside a derived component's record.
#include <gtest/gtest.h>

#include <vector>

#include "Kern/Quarn_Ausnahme.h"
#include "LogMitschnitt.h"
#include "Objekte/BasisKomponente.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Speicher/TSpeicher.h"
#include "SpeicherTestHilfe.h"

using namespace Logik;

namespace
{
// Pins down the bytes a bare component writes, shows that a component wrapped around that record
// reads back just its own bytes, and feeds in damaged records, which must end in a Quarn_Ausnahme
// or in a read that stays inside the buffer. ZahlKomponente supplies the wrapping: its segment
// encloses the base record and one number. The tests write into a TSpeicher, set the position back
// to 0 and read from there.
constexpr uint32_t TEST = 0x54455354u; // 'TEST'

// A component of its own with one field, wrapped around the base record as every component does.
class ZahlKomponente : public BasisKomponente
{
public:
    void Speichere(TSpeicher& speicher, bool mitZustand) override
    {
        TSegmentSchreiber schreiber(speicher, TEST, 1);
        // The base record sits inside the outer segment, ahead of the number. Lade has to read in
        // this same order.
        BasisKomponente::Speichere(speicher, mitZustand);
        schreiber << zahl;
        schreiber.Ende();
    }
    void Lade(TSpeicher& speicher, bool mitZustand) override
    {
        TSegmentLeser leser(speicher, TEST, 1);
        BasisKomponente::Lade(speicher, mitZustand);
        leser >> zahl;
        leser.Ende();
    }
    uint32_t zahl = 0;
};

TEST(BasisKomponenteRecord, BaseRecordIsAnEmptyBkmpSegment)
{
    TSpeicher s;
    BasisKomponente().Speichere(s, true);
    const std::vector<uint8_t> erwartet = {'B', 'K', 'M', 'P', 0x80, 0,  1,   0,   0,   0,
                                           0,   0,   0,   0,   0,    12, 'B', 'k', 'm', 'p'};
    EXPECT_EQ(BytesAus(s), erwartet);
}

// A component a level's script added carries its mark in the newer form, read back; the level's own stays empty.
TEST(BasisKomponenteRecord, TheScriptsMarkTakesTheNewerForm)
{
    BasisKomponente skript;
    skript.vomSkript = true;
    TSpeicher s;
    skript.Speichere(s, true);
    // Against the empty record, the eighth byte goes from 0 to 1, the count from 12 to 13, and the
    // mark follows as one byte of value 1 before the closing tag.
    const std::vector<uint8_t> erwartet = {'B', 'K', 'M', 'P', 0x80, 0, 1,   1,   0,   0,  0,
                                           0,   0,   0,   0,   13,   1, 'B', 'k', 'm', 'p'};
    EXPECT_EQ(BytesAus(s), erwartet);
    s.SetPosition(0);
    BasisKomponente gelesen;
    gelesen.Lade(s, true);
    EXPECT_TRUE(gelesen.vomSkript);
    EXPECT_EQ(s.GetRest(), 0u);
}

TEST(BasisKomponenteRecord, ADerivedComponentReadsExactlyItsOwnBytes)
{
    TSpeicher s;
    ZahlKomponente a;
    a.zahl = 0xDEADBEEF;
    a.Speichere(s, false);
    s.SchreibeUInt(0x12345678); // what follows in the object record
    s.SetPosition(0);
    ZahlKomponente b;
    b.Lade(s, false);
    EXPECT_EQ(b.zahl, 0xDEADBEEFu);
    // This value comes out whole only if Lade stopped exactly at the end of the outer segment; a
    // byte too few or too many would shift it.
    EXPECT_EQ(s.LiesUInt(), 0x12345678u);
}

TEST(BasisKomponenteRecord, BrokenBaseRecordsThrow)
{
    LogMitschnitt log;
    // A later version, another tag, and a record cut short.
    const std::vector<std::vector<uint8_t>> faelle = {
        {'B', 'K', 'M', 'P', 0x80, 0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 12, 'B', 'k', 'm', 'p'},
        {'B', 'K', 'M', 'X', 0x80, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 12, 'B', 'k', 'm', 'x'},
        {'B', 'K', 'M', 'P', 0x80, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 12, 'B', 'k'},
    };
    // The first record has 2 in its eighth byte, where the forms above have 0 and 1. In the second
    // the closing tag matches the changed opening one, so the record agrees with itself and still
    // has to be refused.
    for (const auto& bytes : faelle)
    {
        TSpeicher s;
        for (uint8_t b : bytes)
            s.SchreibeByte(b);
        s.SetPosition(0);
        EXPECT_THROW(BasisKomponente().Lade(s, true), Quarn_Ausnahme);
    }
}

TEST(BasisKomponenteRecord, EveryPrefixAndFlippedByteIsReadOrRejected)
{
    LogMitschnitt log;
    TSpeicher gut;
    ZahlKomponente quelle;
    quelle.zahl = 77;
    quelle.Speichere(gut, true);
    const std::vector<uint8_t> bytes = BytesAus(gut);
    // True if the first laenge bytes load, false on Quarn_Ausnahme. An exception of another type
    // leaves the lambda and fails the test.
    auto Versuche = [](const std::vector<uint8_t>& daten, size_t laenge) {
        TSpeicher s;
        for (size_t i = 0; i < laenge; ++i)
            s.SchreibeByte(daten[i]);
        s.SetPosition(0);
        ZahlKomponente k;
        try
        {
            k.Lade(s, true);
        }
        catch (const Quarn_Ausnahme&)
        {
            return false;
        }
        EXPECT_LE(s.GetPosition(), s.GetGroesse());
        return true;
    };
    for (size_t n = 0; n < bytes.size(); ++n)
        EXPECT_FALSE(Versuche(bytes, n)) << n;
    EXPECT_TRUE(Versuche(bytes, bytes.size()));
    for (size_t i = 0; i < bytes.size(); ++i)
        for (uint8_t maske : {0x01, 0x80, 0xFF})
        {
            std::vector<uint8_t> kaputt = bytes;
            kaputt[i] ^= maske;
            // The result is ignored, since a flip inside the number still gives a valid record:
            // the byte 77 with mask 0x01 becomes 76.
            Versuche(kaputt, kaputt.size());
        }
}
}
