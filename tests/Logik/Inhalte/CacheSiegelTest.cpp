// CacheSiegelTest.cpp -- the seal at the end of a cache record against every kind of damage. The record's own CRC
// is made right again for each damaged copy, so that the seal's reader sees each change, as a record damaged
// before it was summed (or written by a hostile hand) would show it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "Inhalte/CacheSiegel.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Mutationen.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSpeicher.h"
#include "Speicher/TSpeicherPacken.h"
#include "TestOrdner.h"

namespace
{
// The seal of a record is its tail: a change there is always seen, one in the record before it never is (the CRC
// made right, the reader after the seal tells those). Every refusal names the record or the file at fault, and an
// accepted record ends before its seal, read from its start.
TEST(CacheSiegel, JedeAenderungDesSiegelsWirdErkanntUndBenannt)
{
    TestOrdner ordner;
    const std::string atlas = (ordner.pfad / "a.bgfx").string(), zweiter = (ordner.pfad / "b.bgfx").string();
    const std::string bild = (ordner.pfad / "q.png").string();
    std::ofstream(atlas, std::ios::binary) << "Atlas eins";
    std::ofstream(zweiter, std::ios::binary) << std::string(300, 'b');
    std::ofstream(bild, std::ios::binary) << "Bild";
    const std::vector<std::string> dateien = {atlas, zweiter};
    TSpeicher satz;
    satz.SchreibeUInt(SegmentKennung("DEFS"));
    for (uint32_t i = 0; i < 6; ++i)
        satz.SchreibeUInt(i * 0x01010101u);
    const uint32_t anfang = satz.GetPosition();
    ASSERT_TRUE(Logik::CacheSiegel::Haenge(satz, dateien, {bild}));
    const std::vector<uint8_t> gut(satz.GetDaten(), satz.GetDaten() + satz.GetGroesse() - 4);

    size_t faelle = 0, angenommen = 0;
    FuehreMutationenAus(gut, {0xFFFFFFFFu, 0x80000000u, 0x00000010u}, [&](const std::vector<uint8_t>& d, size_t n) {
        ++faelle;
        TSpeicher t;
        t.SchreibeDaten(d.data(), uint32_t(n));
        t.SchreibeUInt(ZLib_Pruefsumme(d.data(), n));
        t.Zurueckspulen();
        const bool siegelGleich = n == gut.size() && std::equal(d.begin() + anfang, d.end(), gut.begin() + anfang);
        try
        {
            Logik::CacheSiegel::Pruefe(t, "x.defs", dateien);
        }
        catch (const Quarn_Ausnahme& a)
        {
            EXPECT_FALSE(siegelGleich) << faelle << ": " << a.meldung;
            // The record, a file, or the (damaged) name of a picture, in quotes before the reason.
            EXPECT_EQ(a.meldung.rfind('"', 0), 0u) << a.meldung;
            EXPECT_NE(a.meldung.find("\" "), std::string::npos) << a.meldung;
            return;
        }
        ++angenommen;
        EXPECT_TRUE(siegelGleich) << faelle << " (" << n << " bytes)";
        EXPECT_EQ(t.GetGroesse(), anfang);
        EXPECT_EQ(t.GetPosition(), 0u);
    });
    // Both sides were seen: the flipped bytes of the record before its seal are accepted, the rest refused.
    EXPECT_GE(angenommen, 3 * size_t(anfang));
    EXPECT_LT(angenommen, faelle / 2);
}
}
