// KonsolenKontoTest.cpp -- a cause's lines in the log: the kinds of lines, folding into counts, the allowance, and
// the lines that are nobody's.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "Kern/TZeit.h"
#include "Konsole/Quarn_Konsole.h"
#include "Konsole/Quarn_KonsolenKonto.h"
#include "TestOrdner.h"

// Named, not anonymous: the test files of a folder are built as one unit.
namespace kontotest
{
int64_t gKontoZaehler = 0;
int64_t LiesKontoZaehler() { return gKontoZaehler; }

// The log started into a folder of its own on a counter the test moves; the messages shown, without the prefix.
class KontoTest : public ::testing::Test, public Quarn_KonsoleBasisAnzeige
{
protected:
    void SetUp() override
    {
        vorher = gZaehlerQuelle;
        gZaehlerQuelle = LiesKontoZaehler;
        gKontoZaehler = 1000 * gZeitFrequenz;
        gKonsole.StarteLog(ordner.pfad, "spiel.log");
        zeilen.clear();
    }
    void TearDown() override
    {
        gKonsole.BeendeLog();
        gZaehlerQuelle = vorher;
    }
    void NeueZeile(const char* text, unsigned laenge) override
    {
        std::string z(text, laenge);
        zeilen.push_back(z.substr(z.find("): ") + 3, z.size() - z.find("): ") - 4));
    }
    bool IstAktiv() override { return true; }
    static void Weiter(double sekunden) { gKontoZaehler += int64_t(sekunden * double(gZeitFrequenz)); }

    TestOrdner ordner;
    std::vector<std::string> zeilen;
    ZaehlerQuelle vorher = nullptr;
};

// Lines of the engine that differ only in what they name (a file however spelled, numbers, quoted text) are one kind:
// after the first lines of a kind written whole, the next is folded. Lines that say something else are not.
TEST_F(KontoTest, ZeilenMitNurAnderenNamenSindEineArt)
{
    const struct
    {
        const char* erste;
        const char* zweite;
        bool gefaltet;
    } faelle[] = {
        {"?Spiel::SoundUntermalung::LadeSample(): Unable to load sound effect \"a.ogg\".",
         "?Spiel::SoundUntermalung::LadeSample(): Unable to load sound effect \"././/x y/../b.ogg\".", true},
        {"!  Fehler 2: File not found.", "!  Fehler 17: File not found.", true},
        {"!  Fehler 2: File not found.", "!  Fehler 2: Format not recognised.", false},
        {"Objekt 12 bei (3.5, 4) zerstört", "Objekt 7 bei (10, -11.25) zerstört", true},
        {"Lade Welt \"Daten/a.lvl\"", "Lade Welt „Daten/b c.lvl“", true},
        {"Datei /home/x/a.png fehlt", "Datei ../b.png fehlt", true},
        {"'x' fehlt", "'y z' fehlt", true},
        {"a  b\tc", "a b c", true},
        {"Spieler betritt den Raum", "Spieler verlässt den Raum", false},
        {"Datei a.png fehlt", "Datei a.png fehlt nicht", false},
        {"!Fehler", "?Fehler", false},
    };
    for (const auto& fall : faelle)
    {
        SCOPED_TRACE(std::string(fall.erste) + " | " + fall.zweite);
        Quarn_KonsolenKonto konto("des Tests", [](int64_t, size_t) { return true; });
        zeilen.clear();
        {
            const Quarn_KonsolenKonto::Offen offen(konto);
            gKonsole.Print("%s", fall.erste);
            for (unsigned i = 0; i < Quarn_KonsolenKonto::ZeilenJeArt; ++i)
            {
                Weiter(0.001);
                gKonsole.Print("%s", fall.zweite);
            }
        }
        ASSERT_GE(zeilen.size(), 2u);
        EXPECT_EQ(zeilen[0], fall.erste);
        EXPECT_EQ(zeilen[1], fall.zweite);
        EXPECT_EQ(zeilen.size(), Quarn_KonsolenKonto::ZeilenJeArt + (fall.gefaltet ? 0 : 1));
        EXPECT_EQ(konto.Gefaltet(), fall.gefaltet ? 1u : 0u);
    }
}

// The first lines of a kind in a span are written whole; the others are counted and said when the next span begins,
// and what is left when the account closes. The cause's own text is never folded. What the allowance refuses is
// counted too, and said in one last line that no allowance holds back; a line the allowance writes itself passes.
TEST_F(KontoTest, FaltetZaehltUndSagt)
{
    constexpr unsigned Ganz = Quarn_KonsolenKonto::ZeilenJeArt;
    size_t frei = 2000;
    bool gemeldet = false;
    Quarn_KonsolenKonto konto("des Tests", [&](int64_t, size_t bytes) {
        if (bytes <= frei)
        {
            frei -= bytes;
            return true;
        }
        if (!gemeldet)
            gKonsole.Print("!Grenze erreicht");
        gemeldet = true;
        return false;
    });
    {
        const Quarn_KonsolenKonto::Offen offen(konto);
        for (int i = 0; i < 100; ++i)
            gKonsole.Print("?Unable to load sound effect \"%d.ogg\".", i);
        ASSERT_EQ(zeilen.size(), Ganz);
        EXPECT_EQ(zeilen.back(), "?Unable to load sound effect \"" + std::to_string(Ganz - 1) + ".ogg\".");
        EXPECT_EQ(konto.Gefaltet(), 100u - Ganz);
        // A span on, the next of the kind brings the count, and is written whole again.
        Weiter(double(Quarn_KonsolenKonto::FaltSekunden));
        gKonsole.Print("?Unable to load sound effect \"x.ogg\".");
        ASSERT_EQ(zeilen.size(), Ganz + 2);
        EXPECT_EQ(zeilen[Ganz], "?... und " + std::to_string(100 - Ganz) +
                                    " weitere Zeilen des Tests wie: ?Unable to load sound effect \xE2\x80\xA6");
        EXPECT_EQ(zeilen.back(), "?Unable to load sound effect \"x.ogg\".");
        for (unsigned i = 0; i < Ganz + 2; ++i)
            gKonsole.Print("?Unable to load sound effect \"y%u.ogg\".", i);
        EXPECT_EQ(zeilen.size(), 2 * Ganz + 1);
        EXPECT_EQ(konto.Gefaltet(), 100u - Ganz + 3);
        // What a script writes itself, identical or not: every line, as far as the allowance goes.
        const Quarn_KonsolenKonto::Offen wortlaut(konto, true);
        for (unsigned i = 0; i < Ganz + 2; ++i)
            gKonsole.Print("mein Zaehler 1");
        EXPECT_EQ(zeilen.size(), 3 * Ganz + 3);
        // Past the allowance: refused, with the allowance's own line.
        for (int i = 0; i < 40; ++i)
            gKonsole.Print("Zeile %d mit ein wenig Text, damit die Grenze bald erreicht ist", i);
    }
    ASSERT_TRUE(gemeldet);
    const size_t bisher = zeilen.size();
    EXPECT_LT(bisher, 3 * Ganz + 3 + 40);
    EXPECT_EQ(zeilen.back(), "!Grenze erreicht");
    const uint64_t verworfen = konto.Verworfen();
    EXPECT_EQ(verworfen, 3 * Ganz + 3 + 40 - (bisher - 1));
    // Outside the scope a line is nobody's.
    gKonsole.Print("?Unable to load sound effect \"z.ogg\".");
    EXPECT_EQ(zeilen.size(), bisher + 1);

    // Closed: the count of the kind, refused by the allowance, goes into the last line with the refused ones.
    konto.Schliesse();
    ASSERT_EQ(zeilen.size(), bisher + 2);
    std::smatch m;
    ASSERT_TRUE(std::regex_match(zeilen.back(), m,
                                 std::regex(R"(\?Nicht ins Log geschrieben: (\d+) Zeilen des Tests über seiner Grenze )"
                                            R"(\((\d+) Bytes\) und 3 weitere wie schon gezeigte\.)")))
        << zeilen.back();
    EXPECT_EQ(std::stoull(m[1]), verworfen);
    EXPECT_GT(std::stoull(m[2]), verworfen * 80);
    // Afresh: the kind is new again.
    frei = 1000;
    {
        const Quarn_KonsolenKonto::Offen offen(konto);
        gKonsole.Print("?Unable to load sound effect \"w.ogg\".");
    }
    EXPECT_EQ(zeilen.back(), "?Unable to load sound effect \"w.ogg\".");
}

// With the allowance spent, the first line of each kind still comes whole (a script stopped at its own bound says so
// though its level wrote all it may), the next of the kind does not; past a bounded number of such kinds, only the
// allowance lets lines through, and what it refused is counted.
TEST_F(KontoTest, DieErsteZeileJederArtKommtAuchUeberDieGrenze)
{
    Quarn_KonsolenKonto konto("des Tests", [](int64_t, size_t) { return false; });
    constexpr unsigned Arten = Quarn_KonsolenKonto::ErsteUeberGrenze + 5;
    {
        const Quarn_KonsolenKonto::Offen offen(konto);
        for (unsigned i = 0; i < Arten; ++i)
        {
            const std::string art(i + 1, 'x');
            gKonsole.Print("!Skript %u in %s hält an", i, art.c_str());
            gKonsole.Print("!Skript %u in %s hält an", i + 100, art.c_str());
        }
    }
    ASSERT_EQ(zeilen.size(), size_t(Quarn_KonsolenKonto::ErsteUeberGrenze));
    for (unsigned i = 0; i < zeilen.size(); ++i)
        EXPECT_EQ(zeilen[i], "!Skript " + std::to_string(i) + " in " + std::string(i + 1, 'x') + " hält an");
    EXPECT_EQ(konto.Verworfen(), 2 * Arten - Quarn_KonsolenKonto::ErsteUeberGrenze);
    // Closed, the account's room for first lines is there again.
    konto.Schliesse();
    zeilen.clear();
    {
        const Quarn_KonsolenKonto::Offen offen(konto);
        gKonsole.Print("!Skript 1 in x hält an");
    }
    EXPECT_EQ(zeilen, std::vector<std::string>{"!Skript 1 in x hält an"});
}

// Lines another thread writes are queued and written at the owner's drain: without an account named for them
// (FuerAndere) they are nobody's, even when the owner has an account open that would refuse them, and a scope opened
// on the worker changes nothing.
TEST_F(KontoTest, ZeilenAndererThreadsSindNiemandes)
{
    // The first line of its kind would come anyway: the worker writes the second of the owner's kind.
    Quarn_KonsolenKonto konto("des Tests", [](int64_t, size_t) { return false; });
    const Quarn_KonsolenKonto::Offen offen(konto);
    gKonsole.Print("Zeile 1");
    std::thread([&konto] {
        const Quarn_KonsolenKonto::Offen auchOffen(konto);
        gKonsole.Print("Zeile 2");
    }).join();
    gKonsole.Print("Zeile 3");
    EXPECT_EQ(zeilen, std::vector<std::string>{"Zeile 1"});
    gKonsole.LeereWarteschlange();
    EXPECT_EQ(zeilen, (std::vector<std::string>{"Zeile 1", "Zeile 2"}));
    EXPECT_EQ(konto.Verworfen(), 1u);
}
}
