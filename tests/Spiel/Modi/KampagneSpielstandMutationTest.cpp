// KampagneSpielstandMutationTest.cpp -- damaged save games: every prefix, flipped bits and written-over numbers of a
// packed save file, its head included, and of the unpacked stream at steps, are refused with the running level
// kept, or read whole.
#include "KampagneTestHilfe.h"

#include "Kern/Quarn_Ausnahme.h"
#include "Mutationen.h"
#include "Profil/SpielstandDatei.h"

using namespace KampagneTest;
using Spiel::KampagneModus;

namespace
{
class SpielstandMutationTest : public KampagneTest::KampagneTest
{
protected:
    void SetUp() override
    {
        KampagneTest::SetUp();
        // Small levels: the stream is short, so that every damage of it can be tried.
        SchreibeKleinesLevel(0);
        SchreibeKleinesLevel(1);
        KampagneModus& k = StarteStory();
        k.StarteLevel(1, false);
        Frames(60);
        Logik::SkriptHelfer::SetGeld(77);
        TSpeicher puffer;
        k.SpeichereSpielstand(puffer);
        stream.assign(puffer.GetDaten(), puffer.GetDaten() + puffer.GetGroesse());
        TSpeicher datei;
        puffer.Zurueckspulen();
        ASSERT_TRUE(Logik::PackeSpielstand(puffer, datei, 1));
        gepackt.assign(datei.GetDaten(), datei.GetDaten() + datei.GetGroesse());
        // The level running while the damaged saves are tried.
        k.StarteLevel(0, false);
        Logik::SkriptHelfer::SetGeld(5);
        welt = k.GetWelt();
    }
    void SchreibeKleinesLevel(uint32_t nr)
    {
        SchreibeLevel(nr, [](Logik::Welt& w) {
            w.karte.SetGroesse(4, 4);
            Spieler(w, TVektor(2, 2, 0));
        });
    }
    // Reads the bytes as a save file would be read; true when they were read and replaced the level.
    bool Lies(const std::vector<uint8_t>& bytes, size_t laenge, bool verpackt)
    {
        TSpeicher datei;
        datei.SchreibeDaten(bytes.data(), uint32_t(laenge));
        datei.Zurueckspulen();
        TSpeicher inhalt;
        if (verpackt)
        {
            try
            {
                Logik::EntpackeSpielstand(datei, inhalt, "m.save");
            }
            catch (const Quarn_Ausnahme& a)
            {
                EXPECT_TRUE(a.meldung == "Unable to read savegame." || a.meldung == "Invalid compressed savegame")
                    << a.meldung;
                return false;
            }
        }
        else
            inhalt = std::move(datei);
        const bool gelesen = Modus().LadeSpielstandAusSpeicher(inhalt, "m");
        EXPECT_NE(Modus().GetWelt(), nullptr);
        EXPECT_EQ(Logik::aktuelleWelt, Modus().GetWelt());
        if (!gelesen)
        {
            EXPECT_EQ(Modus().GetWelt(), welt);
        }
        return gelesen;
    }
    // Back to the running level of the set-up after a save game was read.
    void Zurueck()
    {
        Modus().StarteLevel(0, false);
        Logik::SkriptHelfer::SetGeld(5);
        welt = Modus().GetWelt();
    }

    std::vector<uint8_t> stream, gepackt;
    Logik::Welt* welt = nullptr;
};
}

TEST_F(SpielstandMutationTest, GepackteDateiJederFehlerAbgelehnt)
{
    ASSERT_TRUE(Lies(gepackt, gepackt.size(), true));
    EXPECT_EQ(Logik::SkriptHelfer::GetGeld(), 77u);
    Zurueck();
    size_t gelesen = 0, versuche = 0, koepfe = 0;
    FuehreMutationenAus(gepackt, {0u, 0xFFFFFFFFu, 0x100u, 0x101u}, [&](const std::vector<uint8_t>& m, size_t n) {
        ++versuche;
        // Damage to the head alone behind the tag (version, write number, its check: bytes 4 to 19), which orders
        // the list: refused like damage to the stream, or an old save could pass for the newest.
        bool gleich = n == gepackt.size(), nurKopf = gleich;
        for (size_t i = 0; i < n && nurKopf; ++i)
        {
            gleich = gleich && m[i] == gepackt[i];
            nurKopf = m[i] == gepackt[i] || (i >= 4 && i < 20);
        }
        const bool ok = Lies(m, n, true);
        if (nurKopf && !gleich)
        {
            ++koepfe;
            EXPECT_FALSE(ok);
        }
        if (!ok)
            return;
        // Elsewhere only rare damage that leaves the unpacked stream as it was is read: the same game.
        gelesen += !gleich;
        EXPECT_EQ(Modus().levelNr, 1u);
        EXPECT_EQ(Logik::SkriptHelfer::GetGeld(), 77u);
        Zurueck();
    });
    EXPECT_GT(versuche, gepackt.size() * 4);
    // Three flips of each of its 16 bytes, and four numbers written over it at 13 places, but for the four places
    // where 0 is written over the number's zeros.
    EXPECT_EQ(koepfe, 16u * 3u + 13u * 4u - 4u);
    EXPECT_LT(gelesen, 16u) << "of " << versuche;
}

TEST_F(SpielstandMutationTest, StromInSchrittenAbgelehntOderGanzGelesen)
{
    ASSERT_TRUE(Lies(stream, stream.size(), false));
    Zurueck();
    // Every third prefix and every third byte flipped: the reader never leaves a half-read level behind.
    const size_t schritt = 3;
    for (size_t n = 0; n < stream.size(); n += schritt)
        if (Lies(stream, n, false))
            Zurueck();
    for (size_t i = 0; i < stream.size(); i += schritt)
    {
        std::vector<uint8_t> m = stream;
        m[i] ^= 0xFF;
        if (Lies(m, m.size(), false))
            Zurueck();
    }
}
