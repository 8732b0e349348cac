// KatalogTest.cpp -- MO catalogues from msgfmt in both byte orders, refusals, and plural expressions.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <map>

#include "KatalogHilfe.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Sprache/Katalog.h"
#include "Sprache/Pluralausdruck.h"
#include "TestDatei.h"
#include "TestOrdner.h"

using gnu_gettext::Katalog;

namespace
{
const std::vector<PoEintrag> Eintraege = {{"TXT_HALLO", "Hallo"},
                                          {"TXT_WELT", "Welt mit Ümlaut"},
                                          {"TXT_LEER_NICHT", "x"},
                                          {"TXT_PROZENT", "100 %s"}};

// Finde answers with a pointer range, and a null start means the id is absent. "<fehlt>" keeps
// that apart from an empty translation. The end must point at a zero byte, so that the start can
// also be used as a C string.
std::string Text(const Katalog& katalog, const char* id)
{
    auto [anfang, ende] = katalog.Finde(nullptr, id);
    if (!anfang)
        return "<fehlt>";
    EXPECT_EQ(*ende, '\0');
    return std::string(anfang, ende);
}

// Loads the file only to see whether it is refused: "" means it was accepted, anything else is the
// message of the refusal.
std::string Meldung(const std::filesystem::path& pfad)
{
    try
    {
        Katalog katalog(pfad);
    }
    catch (const Quarn_Ausnahme& a)
    {
        return a.meldung;
    }
    return "";
}
} // namespace

TEST(Katalog, BeideBytereihenfolgenFindenDasselbe)
{
    TestOrdner ordner;
    ASSERT_TRUE(ErzeugeKatalog(ordner.pfad / "le.mo", Eintraege, "--endianness=little"));
    ASSERT_TRUE(ErzeugeKatalog(ordner.pfad / "be.mo", Eintraege, "--endianness=big"));
    // Makes sure msgfmt obeyed the option; two files in the same order would leave the swapped
    // reading untested.
    ASSERT_EQ(LiesTestDatei(ordner.pfad / "be.mo").substr(0, 4), std::string("\x95\x04\x12\xDE", 4));
    Katalog le(ordner.pfad / "le.mo"), be(ordner.pfad / "be.mo");
    for (const auto& e : Eintraege)
    {
        EXPECT_EQ(Text(le, e.id.c_str()), e.text);
        EXPECT_EQ(Text(be, e.id.c_str()), e.text);
    }
    EXPECT_EQ(Text(le, "TXT_UNBEKANNT"), "<fehlt>");
    // A mere prefix of TXT_HALLO, so an id has to match over its full length.
    EXPECT_EQ(Text(be, "TXT_HALL"), "<fehlt>");
    ASSERT_TRUE(le.GetPlural());
    EXPECT_EQ((*be.GetPlural())(1), 0);
    EXPECT_EQ((*be.GetPlural())(5), 1);
}

namespace
{
// The MO format's own hash of an id (hashpjw), to tell which ids of a fixture share a home slot of the table.
uint32_t MoHash(const std::string& id)
{
    uint32_t h = 0;
    for (unsigned char c : id)
    {
        // The bytes are taken as unsigned, since a negative char would change the sum. "AB" gives
        // 65, then 65 * 16 + 66 = 1106.
        h = (h << 4) + c;
        // Once the top four bits are in use they are folded into the low byte and cleared, so the
        // next shift loses nothing: 0xF0000012 becomes 0x000000E2.
        if (const uint32_t g = h & 0xF0000000u)
            h ^= (g >> 24) ^ g;
    }
    return h;
}
} // namespace

// Enough ids that many share a home slot of the hash table msgfmt builds: each of those is found only by stepping
// on as msgfmt stepped when it placed them.
TEST(Katalog, KollidierendeEintraegeWerdenUeberDieSchrittweiteGefunden)
{
    std::vector<PoEintrag> viele;
    // Each id has its own text, so a lookup that stops at a colliding neighbour shows up as a
    // wrong text.
    for (int i = 0; i < 300; ++i)
        viele.push_back({"TXT_KOLLISION_" + std::to_string(i), "Wert " + std::to_string(i)});
    for (const char* art : {"--endianness=little", "--endianness=big"})
    {
        SCOPED_TRACE(art);
        TestOrdner ordner;
        ASSERT_TRUE(ErzeugeKatalog(ordner.pfad / "k.mo", viele, art));
        const std::string bytes = LiesTestDatei(ordner.pfad / "k.mo");
        ASSERT_GE(bytes.size(), 28u);
        const bool gross = bytes[0] == '\x95';
        uint32_t groesse = 0;
        // Puts together the table size, the header word at offset 20, in the file's own byte
        // order. The bytes 00 00 01 C3 read from the high end, or C3 01 00 00 from the low end,
        // both give 451. The cast to uint8_t keeps bytes above 127 from spreading their sign.
        for (int i = 0; i < 4; ++i)
            groesse |= uint32_t(uint8_t(bytes[20 + size_t(i)])) << (gross ? 8 * (3 - i) : 8 * i);
        ASSERT_GT(groesse, 2u);
        std::map<uint32_t, int> heim;
        for (const auto& e : viele)
            ++heim[MoHash(e.id) % groesse];
        // Only one id can sit in a home slot, so a slot shared by k ids adds k - 1: three ids add
        // 2, a single one adds 0.
        size_t geteilt = 0;
        for (const auto& [slot, anzahl] : heim)
            geteilt += size_t(anzahl > 1 ? anzahl - 1 : 0);
        // Without enough collisions the lookups below could pass without ever stepping on, so the
        // fixture itself is checked first.
        ASSERT_GE(geteilt, 30u) << "table of " << groesse;

        Katalog katalog(ordner.pfad / "k.mo");
        size_t gefunden = 0;
        for (const auto& e : viele)
        {
            EXPECT_EQ(Text(katalog, e.id.c_str()), e.text) << e.id;
            gefunden += Text(katalog, e.id.c_str()) == e.text;
        }
        EXPECT_EQ(gefunden, viele.size());
        // An id absent from the catalogue, whose home slot is taken, is not found either.
        for (int i = 300; i < 330; ++i)
            EXPECT_EQ(Text(katalog, ("TXT_KOLLISION_" + std::to_string(i)).c_str()), "<fehlt>");
    }
}

// TXT_HALLO is in this file and still not found: lookups depend on the hash table, and a file
// without one is accepted but answers nothing.
TEST(Katalog, OhneHashTabelleFindetNichtsAberLaedt)
{
    TestOrdner ordner;
    ASSERT_TRUE(ErzeugeKatalog(ordner.pfad / "o.mo", Eintraege, "--no-hash"));
    Katalog katalog(ordner.pfad / "o.mo");
    EXPECT_EQ(Text(katalog, "TXT_HALLO"), "<fehlt>");
}

TEST(Katalog, FehlendeDateiIstLeererKatalog)
{
    TestOrdner ordner;
    Katalog katalog(ordner.pfad / "gibtsnicht.mo");
    EXPECT_EQ(Text(katalog, "TXT_HALLO"), "<fehlt>");
    // No file means no plural rule either, so GetPlural has to be tested before it is called
    // through.
    EXPECT_FALSE(katalog.GetPlural());
}

TEST(Katalog, ZeichensatzGrossKleinEgalAberNurUtf8)
{
    TestOrdner ordner;
    ASSERT_TRUE(ErzeugeKatalog(ordner.pfad / "a.mo", Eintraege));
    std::string daten = LiesTestDatei(ordner.pfad / "a.mo");
    const size_t stelle = daten.find("charset=UTF-8");
    ASSERT_NE(stelle, std::string::npos);

    std::string klein = daten;
    // "charset=" has 8 characters, so the name starts at stelle + 8 and is 5 long.
    klein.replace(stelle + 8, 5, "utf-8");
    SchreibeTestDatei(ordner.pfad / "klein.mo", klein);
    EXPECT_EQ(Meldung(ordner.pfad / "klein.mo"), "");

    std::string ohneStrich = daten;
    // The blank pads the name to five characters; a shorter one would shift all texts behind it
    // away from the offsets stored in the file.
    ohneStrich.replace(stelle + 8, 5, "utf8 ");
    SchreibeTestDatei(ordner.pfad / "utf8.mo", ohneStrich);
    EXPECT_EQ(Meldung(ordner.pfad / "utf8.mo"), "Invalid mo-format, encoding is not specified");

    ASSERT_TRUE(ErzeugeKatalog(ordner.pfad / "latin.mo", {{"TXT_A", "A"}}, "", "ISO-8859-1"));
    EXPECT_EQ(Meldung(ordner.pfad / "latin.mo"), "Invalid mo-format, encoding is not specified");
}

TEST(Katalog, KaputteDateienWerdenSauberAbgewiesen)
{
    TestOrdner ordner;
    ASSERT_TRUE(ErzeugeKatalog(ordner.pfad / "a.mo", Eintraege));
    const std::string daten = LiesTestDatei(ordner.pfad / "a.mo");

    // One byte short of the 28-byte header but with the right start, so the size is what gets it
    // refused. The two-byte file below has no complete start and gets the other message.
    SchreibeTestDatei(ordner.pfad / "27.mo", daten.substr(0, 27));
    EXPECT_EQ(Meldung(ordner.pfad / "27.mo"), "Bad mo-file format");
    SchreibeTestDatei(ordner.pfad / "falsch.mo", "\x12\x34\x56\x78" + daten.substr(4));
    EXPECT_EQ(Meldung(ordner.pfad / "falsch.mo"), "Invalid file format");
    SchreibeTestDatei(ordner.pfad / "kurz.mo", daten.substr(0, 2));
    EXPECT_EQ(Meldung(ordner.pfad / "kurz.mo"), "Invalid file format");

    // A hash table of two entries would make the probing step divide by zero.
    std::string zwei = daten;
    // Bytes 20 to 23 hold the table size with the lowest byte first, so this writes the number 2.
    zwei[20] = 2, zwei[21] = zwei[22] = zwei[23] = 0;
    SchreibeTestDatei(ordner.pfad / "zwei.mo", zwei);
    EXPECT_EQ(Meldung(ordner.pfad / "zwei.mo"), "Bad mo-file format");
}

// Every prefix, every flipped byte and huge words in every header field: each either loads or is refused
// with a Quarn_Ausnahme, and lookups on what loads either answer or throw the same way.
TEST(Katalog, MutationenWerfenNurQuarnAusnahmen)
{
    TestOrdner ordner;
    ASSERT_TRUE(ErzeugeKatalog(ordner.pfad / "a.mo", Eintraege));
    const std::string daten = LiesTestDatei(ordner.pfad / "a.mo");
    std::vector<std::string> varianten;
    // Starts with the empty file and stops one byte before the complete one.
    for (size_t n = 0; n < daten.size(); ++n)
        varianten.push_back(daten.substr(0, n));
    for (size_t i = 0; i < daten.size(); ++i)
    {
        std::string v = daten;
        // XOR with a value other than zero changes the byte in every case, so no variant equals
        // the original.
        v[i] = static_cast<char>(v[i] ^ 0xA5);
        varianten.push_back(v);
    }
    // Covers the five words at offsets 8 to 24, four values each, which adds 20 variants.
    for (size_t feld = 8; feld < 28; feld += 4)
        for (uint32_t wert : {0xFFFFFFFFu, 0x7FFFFFF0u, 0x10000u, 1u})
        {
            std::string v = daten;
            std::memcpy(&v[feld], &wert, 4);
            varianten.push_back(v);
        }
    // Counted so that the test cannot pass by having every variant refused.
    int geladen = 0;
    for (const std::string& v : varianten)
    {
        SchreibeTestDatei(ordner.pfad / "m.mo", v);
        try
        {
            Katalog katalog(ordner.pfad / "m.mo");
            ++geladen;
            for (const auto& e : Eintraege)
            {
                // Caught per id, so one refused lookup does not skip the others. An exception of
                // another type leaves both handlers and fails the test.
                try
                {
                    katalog.Finde(nullptr, e.id.c_str());
                }
                catch (const Quarn_Ausnahme&)
                {
                }
            }
        }
        catch (const Quarn_Ausnahme&)
        {
        }
    }
    EXPECT_GT(geladen, 0);
}

// Expressions follow C in precedence, grouping and literals: "6 & 3 ^ 1 | 8" is ((6 & 3) ^ 1) | 8
// = 11, "1 - 2 - 3" groups from the left to -4, ?: groups from the right, and "010" is octal 8.
TEST(Pluralausdruck, Tabelle)
{
    // 22 ends in 2 and 22 % 100 is at least 20, so it takes form 1. 12 ends in 2 as well but lies
    // between 10 and 19, and 11 is shut out of form 0, so both take form 2.
    const char* dreiFormen = "n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2";
    // The rows also fix results that C++ leaves undefined: dividing by zero gives 0, sums and
    // products wrap at 32 bits, INT_MIN / -1 stays INT_MIN, and a shift by 33 counts as a shift by
    // 1.
    struct Fall
    {
        const char* text;
        int n;
        int erwartet;
    } faelle[] = {
        {"n != 1", 1, 0},
        {"n != 1", 5, 1},
        {dreiFormen, 1, 0},
        {dreiFormen, 2, 1},
        {dreiFormen, 5, 2},
        {dreiFormen, 21, 0},
        {dreiFormen, 22, 1},
        {dreiFormen, 25, 2},
        {dreiFormen, 12, 2},
        {dreiFormen, 11, 2},
        {"n / 0", 7, 0},
        {"n % 0", 7, 0},
        {"1 << 33", 0, 2},
        {"-8 >> 1", 0, -4},
        {"0x10", 0, 16},
        {"010", 0, 8},
        {"-n", 3, -3},
        {"!n", 0, 1},
        {"~n", 0, -1},
        {"7 / -2", 0, -3},
        {"-7 % 3", 0, -1},
        {"1 - 2 - 3", 0, -4},
        {"2 + 3 * 4", 0, 14},
        {"n ? 1 : n ? 2 : 3", 0, 3},
        {"1 ? 2 : 3 ? 4 : 5", 0, 2},
        {"6 & 3 ^ 1 | 8", 0, 11},
        {"n < 2 == 1", 1, 1},
        {"(n)", 9, 9},
        {"2147483647 + 1", 0, INT_MIN},
        {"n / -1", INT_MIN, INT_MIN},
        {"n % -1", INT_MIN, 0},
        {"65536 * 65536", 0, 0},
        {"0 && n / 0", 1, 0},
        {"1 || n", 1, 1},
        {"n <= 1 && n >= 1", 1, 1},
    };
    for (const auto& f : faelle)
    {
        auto ausdruck = gnu_gettext::lambda::compile(f.text);
        ASSERT_TRUE(ausdruck) << f.text;
        EXPECT_EQ((*ausdruck)(f.n), f.erwartet) << f.text << " bei n=" << f.n;
        // A clone has to evaluate just like the expression it was taken from.
        EXPECT_EQ((*ausdruck->clone())(f.n), f.erwartet) << f.text;
    }
}

TEST(Pluralausdruck, UngueltigeTexteUebersetzenNicht)
{
    const std::string tief(10000, '(');
    // Failure is an empty result, not an exception. Leftover text such as "n 1" or "n)" is
    // refused, as are names other than n and "08", which is no octal number.
    for (const char* text :
         {"n +", "(n", "n 1", "", "n ? 1", "n ? 1 : ", "x", "n)", "08", "()", "n +* 1", tief.c_str()})
        EXPECT_FALSE(gnu_gettext::lambda::compile(text)) << text;
    // 5001 operands joined by plus are correct grammar and still refused, so compile limits how
    // large an expression may grow.
    std::string lang = "n";
    for (int i = 0; i < 5000; ++i)
        lang += "+n";
    EXPECT_FALSE(gnu_gettext::lambda::compile(lang.c_str()));
}
