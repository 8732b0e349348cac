// LevelWerkzeugTest.cpp -- the level tool as it is run: a source whose script the engine's compiler would end the
// process on is refused with the compiler's line and the tool's own, no level is written, and the tool ends by
// itself with its error code.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TestOrdner.h"
#include "WerkzeugLauf.h"

namespace
{
// Runs the tool on the source and collects what it writes to both outputs.
WerkzeugLauf Baue(const std::filesystem::path& quelle, const std::filesystem::path& ziel,
                  const std::filesystem::path& ordner)
{
    return FuehreWerkzeugAus(LEVELWERKZEUG, {quelle.string(), ziel.string()}, ordner / "ausgabe.txt");
}

// The game's definitions, as links in the folder the level goes to.
void VerlinkeDaten(const std::filesystem::path& ordner)
{
    for (const auto& eintrag : std::filesystem::directory_iterator(std::filesystem::path(TELLWICK_QUELLE) / "Daten"))
        if (eintrag.is_regular_file())
            std::filesystem::create_symlink(eintrag.path(), ordner / eintrag.path().filename());
}

TEST(LevelWerkzeug, EinSkriptAnDemDerUebersetzerEndetWirdAbgelehnt)
{
    TestOrdner ordner;
    VerlinkeDaten(ordner.pfad);
    // What the source holds, and the lines the refusal shows: the line within the object script, not of the world's
    // text it is built in.
    const struct
    {
        std::string quelle;
        std::string zeilen[2];
    } faelle[] = {
        {"objekt BasisObjekt 1 1\n  skript int x = null * null; return 0;",
         {", Skript obj (Z: 1 im Skript) bringt den Übersetzer zum Absturz (Signal ", "!Fehler beim Kompilieren der Objektskripte"}},
        {"objekt BasisObjekt 1 1\n  skript int x = null++; return 0;",
         {", Skript obj (Z: 1 im Skript) bringt den Übersetzer zum Absturz (Signal ", "!Fehler beim Kompilieren der Objektskripte"}},
        {"objekt BasisObjekt 1 1\n  skript int x = -(true ? null : null); return 0;",
         {", Skript obj (Z: 1 im Skript) bringt den Übersetzer zum Absturz (Signal ", "!Fehler beim Kompilieren der Objektskripte"}},
        {"objekt BasisObjekt 1 1\n  skript return 0; } funcdef void F(); void v() {} float w() { F@ f = v; int y = "
         "f() & 1; return 0;",
         {", Skript obj (Z: 1 im Skript) bringt den Übersetzer zum Absturz (Signal ", "!Fehler beim Kompilieren der Objektskripte"}},
        {"objekt BasisObjekt 1 1\n  skript return 0; } class A { void opAdd(int) {} } float w() { A a; int y = (a + 1) "
         "| 2; return 0;",
         {", Skript obj (Z: 1 im Skript) bringt den Übersetzer zum Absturz (Signal ", "!Fehler beim Kompilieren der Objektskripte"}},
        {"objekt BasisObjekt 1 1\n  skript return 0; } class B { void opCall() {} } float w() { B b; int y = b() | 1; "
         "return 0;",
         {", Skript obj (Z: 1 im Skript) bringt den Übersetzer zum Absturz (Signal ", "!Fehler beim Kompilieren der Objektskripte"}},
        {"film intro\n  schritt\n  start int x = null * null;",
         {") bringt den Übersetzer zum Absturz (Signal ", "!Fehler beim Übersetzen der Film-Skripte:"}},
    };
    const std::filesystem::path ziel = ordner.pfad / "probe.lvl";
    for (const auto& fall : faelle)
    {
        SCOPED_TRACE(fall.quelle);
        const std::filesystem::path quelle = ordner.pfad / "probe.lvq";
        std::ofstream(quelle) << "groesse 8 8\n" << fall.quelle << "\n";
        const WerkzeugLauf lauf = Baue(quelle, ziel, ordner.pfad);
        ASSERT_TRUE(WIFEXITED(lauf.status)) << lauf.ausgabe;
        EXPECT_EQ(WEXITSTATUS(lauf.status), 1) << lauf.ausgabe;
        for (const std::string& zeile : fall.zeilen)
            EXPECT_NE(lauf.ausgabe.find(zeile), std::string::npos) << lauf.ausgabe;
        EXPECT_FALSE(std::filesystem::exists(ziel));
    }
    // A source whose script calls a method that an unrelated class also declares, returning nothing, builds and is
    // written.
    std::ofstream(ordner.pfad / "probe.lvq")
        << "groesse 8 8\nobjekt BasisObjekt 1 1\n  skript B b; int y = b.Wert() | 2; return y; } class A { void Wert() "
           "{} } class B { int Wert() { return 4; } } void w() {\n";
    const WerkzeugLauf lauf = Baue(ordner.pfad / "probe.lvq", ziel, ordner.pfad);
    EXPECT_EQ(lauf.status, 0) << lauf.ausgabe;
    EXPECT_TRUE(std::filesystem::exists(ziel));
}

// A source that names a file beside its folder is refused on the tool's error output with the source, its line and
// the name; no level is written, and nothing of the file is anywhere.
TEST(LevelWerkzeug, EineDateiAusserhalbDesOrdnersDerQuelleWirdAbgelehnt)
{
    TestOrdner ordner;
    VerlinkeDaten(ordner.pfad);
    std::filesystem::create_directory(ordner.pfad / "quelle");
    std::ofstream(ordner.pfad / "privat.txt") << "geheim-4711";
    const std::filesystem::path quelle = ordner.pfad / "quelle" / "flucht.lvq";
    std::ofstream(quelle) << "groesse 8 8\nobjekt ZombieObjekt 1 1\n  eigenschaft Sterbefilm @../privat.txt\n";
    const std::filesystem::path ziel = ordner.pfad / "flucht.lvl";
    const WerkzeugLauf lauf = Baue(quelle, ziel, ordner.pfad);
    ASSERT_TRUE(WIFEXITED(lauf.status)) << lauf.ausgabe;
    EXPECT_EQ(WEXITSTATUS(lauf.status), 1) << lauf.ausgabe;
    EXPECT_NE(lauf.ausgabe.find(quelle.string() + ": Zeile 3: \"../privat.txt\" liegt nicht im Ordner der Quelle\n"),
              std::string::npos)
        << lauf.ausgabe;
    EXPECT_EQ(lauf.ausgabe.find("geheim-4711"), std::string::npos) << lauf.ausgabe;
    EXPECT_FALSE(std::filesystem::exists(ziel));
}
}
