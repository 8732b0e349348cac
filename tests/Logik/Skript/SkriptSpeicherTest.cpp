// SkriptSpeicherTest.cpp -- what a level's scripts hold, as the allocator charges it, through the real world update:
// a statement that crosses the bound stops its run and corrupts nothing, the bound of all scripts together holds
// the process's memory and blames the function that holds it, and honest scripts (spawners, short-lived cycles) are
// never stopped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>

#include <sys/resource.h>

#include <angelscript/scriptarray.h>

#include "Levelobjekte/DekoObjekt.h"
#include "SchrittUhr.h"
#include "Skript/FassLevelHilfe.h"
#include "Skript/SkriptKonten.h"
#include "Skript/SkriptSpeicher.h"

using namespace Logik;

namespace
{
class SkriptSpeicherTest : public FassLevelTest
{
protected:
    void SetUp() override
    {
        FassLevelTest::SetUp();
        grafik.Def("fass").SetFloat("gesundheit", 10.0f);
    }
    DekoObjekt* Deko(const TVektor& p, const std::string& name, const std::string& skript)
    {
        auto* d = new DekoObjekt(welt.get());
        d->SetPosition(p);
        d->SetObjektDef("fass");
        d->SetEigename(name);
        d->SetDauerSkript(skript);
        return d;
    }
    void SpeichereUndLade()
    {
        ASSERT_NO_FATAL_FAILURE(SchreibeUndLade("speicher.lvl", {}));
        log.zeilen.clear();
    }
    // The start of the line of a run stopped at that line of the object script.
    std::string Ort(int zeile) const
    {
        return "!Skript in Sektion " + welt->GetModulName() + ", Skript obj (Z: " + std::to_string(zeile) +
               " im Skript, Datei: \"" + pfad + "\") ";
    }
    void Bilder(int anzahl, double schritt = 0.05)
    {
        Logik::ZeichenDurchgang ansicht(1.0f, Logik::ZeichenDurchgang::FARBE, TVektor(0, 0, 0));
        ansicht.rechtsUnten = TVektor(10, 10, 0);
        for (int i = 0; i < anzahl; ++i)
        {
            uhr.Weiter(schritt);
            welt->Bewege(ansicht);
        }
    }
    // The most the process has held so far, in KB.
    static long Spitze()
    {
        rusage r{};
        getrusage(RUSAGE_SELF, &r);
        return r.ru_maxrss;
    }
    void EndeDesLevels()
    {
        log.zeilen.clear();
        aktuelleWelt = nullptr;
        welt.reset();
    }
    // One line for each holder switched off for the bound of all scripts, named by its first line: 1, 2, ...
    void ErwarteGesamtAbbrueche(size_t anzahl)
    {
        const std::vector<std::string> zeilen = Abbruchzeilen();
        ASSERT_EQ(zeilen.size(), anzahl) << ::testing::PrintToString(log.zeilen);
        for (size_t k = 0; k < zeilen.size(); ++k)
        {
            EXPECT_EQ(zeilen[k].rfind(Ort(int(k) + 1), 0), 0u) << zeilen[k];
            EXPECT_NE(zeilen[k].find(Gesamt + Ende), std::string::npos) << zeilen[k];
        }
    }
    // The holders left keep their tables and nothing else stays held; once the level is gone, nothing is.
    void ErwarteNurDieTabellen(size_t vorher, size_t tabellen)
    {
        EXPECT_LE(SkriptVerwaltung::AngerechneterSpeicher(), vorher + tabellen + (size_t(1) << 20));
        EXPECT_GE(SkriptVerwaltung::AngerechneterSpeicher(), tabellen);
        EndeDesLevels();
        EXPECT_LT(SkriptVerwaltung::AngerechneterSpeicher(), vorher + (size_t(1) << 20));
    }

    static inline const std::string Speicher =
        "abgebrochen: es hält mehr als " + std::to_string(SkriptVerwaltung::MaxSkriptSpeicher >> 20) + " MB Speicher";
    static inline const std::string Bild = "abgebrochen: es verlangt in einem Bild mehr als " +
                                           std::to_string(SkriptVerwaltung::MaxNeuerSpeicherJeLauf >> 20) +
                                           " MB in großen Blöcken (baue große Tabellen beim Laden oder in Teilen)";
    static inline const std::string Gesamt = "abgebrochen: es hält das meiste der " +
                                             std::to_string(SkriptVerwaltung::MaxSkriptSpeicherGesamt >> 20) +
                                             " MB, die alle Skripte zusammen halten dürfen";
    static constexpr const char* Ende = "; es wird nicht mehr ausgeführt.";
};

// Every operation that allocates past the bound: the run stops at its line with the memory's reason, nothing is
// freed twice or left half made (the sanitizer build watches), the world plays on for a minute and nothing stays
// charged once the level is gone. A string joined with itself, with or without a separator, was freed twice: the
// refused block threw through the string add-on's by-value return. An array made with a value, refused its buffer,
// wrote through it and ended the game.
TEST_F(SkriptSpeicherTest, EinSatzUeberDerGrenzeHaeltSeinenLaufAnOhneEtwasZuVerderben)
{
    // Both clocks stand: only what the script holds or asks for in the frame stops it.
    SchrittUhr stehend(0, 0);
    struct Fall
    {
        const char* name;
        std::string skript;
        int zeile;
        const std::string& grund;
        // What the run may hold at once: a block refused was never made.
        size_t hoechstensMB = 72;
    };
    const Fall faelle[] = {
        // Large blocks are what a frame bounds first: a string that doubles asks for more than a run is given in one
        // frame once its 16 MB is made, long before the function's own bound.
        {"verbunden", "string s = \"x\";\n  while (true) s = s + s;\n  return 0;", 2, Bild},
        {"mit Trenner", "string s = \"x\";\n  while (true) s = s + \",\" + s;\n  return 0;", 2, Bild},
        {"angehaengt", "string s = \"x\";\n  while (true) s += s;\n  return 0;", 2, Bild},
        {"Teilstuecke gesammelt",
         "string s;\n  s.resize(8000000);\n  array<string> a;\n  while (true) a.insertLast(s.substr(1));\n  return 0;",
         4, Bild},
        {"Verbundene gesammelt",
         "string s;\n  s.resize(1000000);\n  array<string> a;\n  while (true) a.insertLast(s + s);\n  return 0;", 4,
         Bild},
        // An array of numbers grown an element at a time past what a run is given in a frame: the 12 MB buffer it
        // would grow into is never made, and each of the two runs holds its first one only.
        {"Zahlen angehaengt", "array<uint64> a(1500000);\n  while (true) a.insertLast(1);\n  return 0;", 2, Bild, 28},
        // Small pieces are no large block: the function's bound stops them.
        {"kleine Teilstuecke gesammelt",
         "string s;\n  s.resize(500000);\n  array<string> a;\n  while (true) a.insertLast(s.substr(1));\n  return 0;",
         4, Speicher},
        // The formatting functions ask for their block before they write: a width the function may never hold
        // stops the run there, whether it would have made a block that large or, summed in 32 bits, a tiny one to
        // write past; a width the frame has no room for as well.
        {"breit formatiert", "string s = formatInt(1, \"\", 100000000);\n  return 0;", 1, Speicher},
        {"2 GB breit formatiert", "string s = formatUInt(1, \"\", 2000000000);\n  return 0;", 1, Speicher},
        {"Breite ueber 4 GB gewickelt", "string s = formatInt(1, \"l\", 4294967266);\n  return 0;", 1, Speicher},
        {"Genauigkeit ueber 4 GB gewickelt", "string s = formatFloat(1e300, \"\", 0, 4294967246);\n  return 0;", 1,
         Speicher},
        // One table of 20 MB is made in a frame; a second is not (a string kept in a variable is a copy: two).
        {"zweimal 20 MB breit formatiert",
         "uint n = formatInt(1, \"\", 20000000).length();\n  n += formatFloat(1, \"\", 20000000).length();\n  return "
         "0;",
         2, Bild},
        // Of the string's and the array's own a block that large is refused before anything changes.
        {"Zeichenkette 4 GB", "string s = \"x\";\n  s.resize(4000000000);\n  return 0;", 2, Speicher},
        {"Feld 4 GB", "array<int> a;\n  a.resize(1000000000);\n  return 0;", 2, Speicher},
        {"zwei Felder von 20 MB", "array<int> a;\n  a.resize(5000000);\n  array<int> b(5000000);\n  return 0;", 3, Bild,
         28},
        {"zwei Felder von 20 MB mit Wert", "array<int> a(5000000, 1);\n  array<int> b(5000000, 1);\n  return 0;", 2,
         Bild, 28},
        {"zwei Listen", "array<array<int>> a = {array<int>(5000000), array<int>(5000000)};\n  return 0;", 1, Bild, 28},
        // A table larger than a frame's run is given is built at load or in parts.
        {"Tabelle von 60 MB", "array<float> t;\n  t.resize(15000000);\n  return 0;", 2, Bild, 4},
        // The native copies a 12 MB name into the object and the world's index, the second copy past the frame's
        // bound and the one block more: the game's work is given what it asks for, the run ends when the native
        // returns, and the index and the object agree.
        {"Eigenname", "string t;\n  t.resize(12000000);\n  array<uint8> a(1000);\n  obj.SetEigename(t);\n  return 0;",
         4, Bild},
    };
    for (const Fall& fall : faelle)
    {
        SCOPED_TRACE(fall.name);
        const size_t angerechnetVorher = SkriptVerwaltung::AngerechneteBloecke();
        const long spitzeVorher = Spitze();
        welt = std::make_unique<Welt>();
        welt->karte.SetGroesse(10, 10);
        aktuelleWelt = welt.get();
        Deko(TVektor(4, 4, 0), "erstes", fall.skript);
        Deko(TVektor(6, 6, 0), "zweites", fall.skript);
        SpeichereUndLade();
        const size_t vorDemLauf = SkriptVerwaltung::AngerechneterSpeicher();
        SkriptKonten::VergissSpitze();
        Bilder(1);
        EXPECT_LE(SkriptKonten::Spitze() - vorDemLauf, fall.hoechstensMB << 20);
        const std::vector<std::string> zeilen = Abbruchzeilen();
        ASSERT_EQ(zeilen.size(), 1u) << ::testing::PrintToString(log.zeilen);
        EXPECT_EQ(zeilen[0].rfind(Ort(fall.zeile), 0), 0u) << zeilen[0];
        EXPECT_NE(zeilen[0].find(fall.grund + Ende), std::string::npos) << zeilen[0];
        // A minute of the world after it: the text is switched off, both objects live on under a name the world
        // finds them by.
        Bilder(1200);
        EXPECT_EQ(Abbruchzeilen().size(), 1u);
        size_t gefunden = 0;
        const auto& objekte = welt->GetObjekte();
        for (uint32_t i = 0; i < objekte.GetKapazitaet(); ++i)
            if (objekte.IstBelegt(i))
                if (auto* deko = dynamic_cast<DekoObjekt*>(objekte[i]))
                {
                    EXPECT_EQ(welt->FindeObjekt(deko->GetEigename()), deko) << deko->GetEigename().size();
                    ++gefunden;
                }
        EXPECT_EQ(gefunden, 2u);
        // The block was never made: each row holds some 70 MB at most, the sanitizer's quarantine adds its own.
        EXPECT_LT(Spitze() - spitzeVorher, 1L << 20) << "KB";
        EndeDesLevels();
        EXPECT_LT(SkriptVerwaltung::GehalteneSkriptObjekte(), 16u);
        EXPECT_LT(SkriptVerwaltung::AngerechneteBloecke(), angerechnetVorher + 16u);
    }
}

// An array grown an element at a time by a function already holding nearly its bound, in blocks too small for the
// frame's large blocks to see: the array's own question is all that stands between the run and its bound. The run
// stops at the growing line with the memory's reason, the function never held more than its bound, and the refused
// growth left the array as the last growth that returned it.
TEST_F(SkriptSpeicherTest, EinFeldWaechstNichtUeberDieGrenzeSeinerFunktion)
{
    if (!SkriptSpeicher::NeuHier())
        GTEST_SKIP() << "new does not go through the game's allocator in this build: the texts would not count";
    // Both clocks stand: only what the script holds stops it.
    SchrittUhr stehend(0, 0);
    SkriptHelfer::SetGeld(0);
    // 67 texts of a million bytes (below a large block), 67 MB of the 64 MiB, leave some 100 KB: the array stops
    // near 6,000 elements.
    Deko(TVektor(5, 5, 0), "wachser",
         "string s;\n  s.resize(1000000);\n  for (int i = 0; i < 66; ++i) vorrat.insertLast(s);\n"
         "  while (true) {\n    zahlen.insertLast(1);\n    SetGeld(zahlen.length());\n  }\n  return 0;\n}\n"
         "array<string> vorrat;\narray<uint64> zahlen;\nvoid w() {");
    SpeichereUndLade();
    const size_t vorDemLauf = SkriptVerwaltung::AngerechneterSpeicher();
    SkriptKonten::VergissSpitze();
    Bilder(1);
    EXPECT_LE(SkriptKonten::Spitze() - vorDemLauf, SkriptVerwaltung::MaxSkriptSpeicher);
    EXPECT_LE(SkriptVerwaltung::AngerechneterSpeicher() - vorDemLauf, SkriptVerwaltung::MaxSkriptSpeicher);
    const std::vector<std::string> zeilen = Abbruchzeilen();
    ASSERT_EQ(zeilen.size(), 1u) << ::testing::PrintToString(log.zeilen);
    EXPECT_EQ(zeilen[0].rfind(Ort(5), 0), 0u) << zeilen[0];
    EXPECT_NE(zeilen[0].find(Speicher + Ende), std::string::npos) << zeilen[0];
    // The array as the module holds it, against what the script saw after each growth that returned.
    AngelScript::asIScriptModule* modul =
        SkriptVerwaltung::GetEngine()->GetModule(welt->GetModulName().c_str(), AngelScript::asGM_ONLY_IF_EXISTS);
    ASSERT_NE(modul, nullptr);
    const int index = modul->GetGlobalVarIndexByName("zahlen");
    ASSERT_GE(index, 0);
    const auto* zahlen = static_cast<const AngelScript::CScriptArray*>(modul->GetAddressOfGlobalVar(index));
    EXPECT_GT(SkriptHelfer::GetGeld(), 1000u);
    EXPECT_LT(SkriptHelfer::GetGeld(), 20000u);
    EXPECT_EQ(zahlen->GetSize(), SkriptHelfer::GetGeld());
}

// More holders than the bound of all scripts together allows: eight object scripts, each keeping 60 MB in a global
// of its own, within its own 64 MB. A frame gives its scripts a few large blocks only, so each holder fills its
// global in pieces, one a frame, the next holder after it. Each run that crosses the shared bound goes on; the
// function holding most is named, switched off and lets go of its global, so what all hold - switched-off functions
// included - stays within the bound and one statement's block beyond it, and is really freed.
TEST_F(SkriptSpeicherTest, DieGemeinsameGrenzeHaeltDenSpeicherUndNenntDenHalter)
{
    // Both clocks stand: no run waits for the frame's time.
    SchrittUhr stehend(0, 0);
    SkriptHelfer::SetGeld(0);
    constexpr int Halter = 8;
    constexpr int Stuecke = 8;
    constexpr size_t Stueck = 1875000;
    const size_t grenze = SkriptVerwaltung::MaxSkriptSpeicherGesamt + SkriptVerwaltung::MaxSkriptSpeicher;
    for (int i = 0; i < Halter; ++i)
    {
        // The script of holder i has its first statement on line i + 1: a stop line names the holder by it.
        const std::string n = std::to_string(i);
        std::string skript(size_t(i), '\n');
        skript += "  ++bild" + n + ";\n  if (bild" + n + " > " + std::to_string(Stuecke * i) + " && halde" + n +
                  ".length() < " + std::to_string(Stuecke) + ") {\n    halde" + n + ".resize(halde" + n +
                  ".length() + 1);\n    halde" + n + "[halde" + n + ".length() - 1].resize(" + std::to_string(Stueck) +
                  ");\n  }\n  SetGeld(GetGeld() | " + std::to_string(1u << i) +
                  ");\n  return 0;\n}\narray<array<int>> halde" + n + ";\nint bild" + n + " = 0;\nvoid h" + n + "() {";
        Deko(TVektor(1.0f + float(i), 2.0f, 0), "halter" + n, skript);
    }
    SpeichereUndLade();
    const size_t angerechnetVorher = SkriptVerwaltung::AngerechneterSpeicher();
    for (int bild = 0; bild < Halter * Stuecke + 2; ++bild)
    {
        Bilder(1);
        EXPECT_LE(SkriptVerwaltung::AngerechneterSpeicher(), angerechnetVorher + grenze) << bild;
        EXPECT_LE(SkriptVerwaltung::GehaltenerSkriptSpeicher(), grenze) << bild;
    }
    // Four fit (240 MB); each of the four after them crossed the bound and blamed the first of those holding most.
    ASSERT_NO_FATAL_FAILURE(ErwarteGesamtAbbrueche(Halter - 4));
    // The ones that crossed it run on, every frame.
    SkriptHelfer::SetGeld(0);
    Bilder(1);
    EXPECT_EQ(SkriptHelfer::GetGeld(), 0xF0u);
    // What the switched-off four held is freed: four globals of 60 MB remain.
    ErwarteNurDieTabellen(angerechnetVorher, 4 * Stuecke * Stueck * sizeof(int));
}

// Sixteen holders, each making its 30 MB table in one statement of its first run: a frame gives one such table, the
// holders after it wait for the next frame, so no frame touches more than one table of fresh memory. The eight that
// fit stay; each of the others crosses the shared bound, the holder with most (the oldest) is named, and its table
// goes with its global. What all hold stays within the bound and one table beyond it, and is freed with the level.
TEST_F(SkriptSpeicherTest, VieleHalterGrosserTabellenHaltenDenSpeicherUndJedesBild)
{
    // Both clocks stand: what a table's first touch takes on the wall clock would make the holders after it wait
    // for frames, and the frames would not decide what is counted here.
    SchrittUhr stehend(0, 0);
    SkriptHelfer::SetGeld(0);
    constexpr int Halter = 16;
    constexpr size_t Tabelle = size_t(7500000) * sizeof(float);
    for (int i = 0; i < Halter; ++i)
    {
        const std::string n = std::to_string(i);
        // The script of holder i has its first statement on line i + 1.
        Deko(TVektor(0.5f + float(i % 8), 2.0f + float(i / 8), 0), "halter" + n,
             std::string(size_t(i), '\n') + "  if (halde" + n + ".length() == 0) halde" + n +
                 ".resize(7500000);\n  SetGeld(GetGeld() | " + std::to_string(1u << i) +
                 ");\n  return 0.5f;\n}\narray<float> halde" + n + ";\nvoid h" + n + "() {");
    }
    SpeichereUndLade();
    const size_t vorher = SkriptVerwaltung::AngerechneterSpeicher();
    const size_t grenze = SkriptVerwaltung::MaxSkriptSpeicherGesamt + SkriptVerwaltung::MaxSkriptSpeicher;
    for (int bild = 0; bild < 40; ++bild)
    {
        const size_t davor = SkriptVerwaltung::AngerechneterSpeicher();
        SkriptKonten::VergissSpitze();
        Bilder(1);
        EXPECT_LE(SkriptKonten::Spitze(), davor + Tabelle + (size_t(1) << 20)) << bild;
        EXPECT_LE(SkriptVerwaltung::AngerechneterSpeicher(), vorher + grenze) << bild;
    }
    ASSERT_NO_FATAL_FAILURE(ErwarteGesamtAbbrueche(Halter - 8));
    // The last eight run on with their tables; the others' tables are freed.
    SkriptHelfer::SetGeld(0);
    Bilder(11);
    EXPECT_EQ(SkriptHelfer::GetGeld(), 0xFF00u);
    ErwarteNurDieTabellen(vorher, 8 * Tabelle);
}

// Honest scripts that build a large table once are not stopped: one table of 60 MB made at load (a global's
// initial value), one of 20 MB in a script's first run, forty scripts of a level each making a table of a megabyte
// (its temporary and its copy in the list) in their first runs. The forty spend the frame's large blocks; those
// after wait for the next frame, none is stopped, and no frame is given more than its large blocks and one table
// beyond.
TEST_F(SkriptSpeicherTest, EhrlicheBauerGrosserTabellenWerdenNieAngehalten)
{
    // Both clocks stand: the frames a busy machine's wall clock adds for the tables' first touch are not counted here.
    SchrittUhr stehend(0, 0);
    {
        SCOPED_TRACE("60 MB beim Laden");
        SkriptHelfer::SetGeld(0);
        Deko(TVektor(5, 5, 0), "tabelle",
             "SetGeld(tabelle.length());\n  return 0.5f;\n}\narray<float> tabelle(15000000);\nvoid h() {");
        SpeichereUndLade();
        Bilder(1);
        EXPECT_TRUE(Abbruchzeilen().empty()) << ::testing::PrintToString(log.zeilen);
        EXPECT_EQ(SkriptHelfer::GetGeld(), 15000000u);
        EndeDesLevels();
    }
    {
        welt = std::make_unique<Welt>();
        welt->karte.SetGroesse(10, 10);
        aktuelleWelt = welt.get();
        SCOPED_TRACE("20 MB");
        SkriptHelfer::SetGeld(0);
        Deko(TVektor(5, 5, 0), "tabelle",
             "if (tabelle.length() == 0) tabelle.resize(5 * 1024 * 1024);\n  SetGeld(tabelle.length());\n"
             "  return 0.5f;\n}\narray<float> tabelle;\nvoid h() {");
        SpeichereUndLade();
        Bilder(1);
        EXPECT_TRUE(Abbruchzeilen().empty()) << ::testing::PrintToString(log.zeilen);
        EXPECT_EQ(SkriptHelfer::GetGeld(), 5u * 1024 * 1024);
        EndeDesLevels();
    }
    SCOPED_TRACE("40 Tabellen von 1 MB");
    welt = std::make_unique<Welt>();
    welt->karte.SetGroesse(10, 10);
    aktuelleWelt = welt.get();
    SkriptHelfer::SetGeld(0);
    constexpr int Bauer = 40;
    for (int i = 0; i < Bauer; ++i)
    {
        const std::string n = std::to_string(i);
        Deko(TVektor(0.5f + float(i % 8), 1.0f + float(i / 8), 0), "bauer" + n,
             "if (g" + n + ".length() == 0) { g" + n +
                 ".insertLast(array<uint8>(1048575)); SetGeld(GetGeld() + 1); }"
                 "\n  return 0.0f;\n}\narray<array<uint8>> g" +
                 n + ";\nvoid h" + n + "() {");
    }
    SpeichereUndLade();
    const size_t vorher = SkriptVerwaltung::AngerechneterSpeicher();
    int bilder = 0;
    while (SkriptHelfer::GetGeld() < Bauer && bilder < 20)
    {
        const size_t davor = SkriptVerwaltung::AngerechneterSpeicher();
        SkriptKonten::VergissSpitze();
        Bilder(1);
        ++bilder;
        EXPECT_LE(SkriptKonten::Spitze(), davor + SkriptVerwaltung::MaxNeuerSpeicherJeBild + (size_t(3) << 20))
            << bilder;
    }
    EXPECT_TRUE(Abbruchzeilen().empty()) << ::testing::PrintToString(log.zeilen);
    EXPECT_EQ(SkriptHelfer::GetGeld(), uint32_t(Bauer));
    // Two megabytes of large blocks each, eight in a frame: five frames or a few more, never all in the first.
    EXPECT_GE(bilder, 5);
    EXPECT_LE(bilder, 8);
    EXPECT_GE(SkriptVerwaltung::AngerechneterSpeicher(), vorher + Bauer * size_t(1048575));
}

// Scripts that hold nothing for long are never stopped: a spawner's creatures are the world's, not the script's,
// and short-lived cycles of script objects are collected before anything is blamed for holding them. Ten minutes of
// world time at 60 frames a second for the cycles.
TEST_F(SkriptSpeicherTest, EhrlicheSkripteWerdenNieAngehalten)
{
    // Both clocks stand: no run waits for the frame's time.
    SchrittUhr stehend(0, 0);
    {
        SCOPED_TRACE("Erzeuger");
        Deko(TVektor(5, 5, 0), "erzeuger",
             "SammleObjekte(TVektor(5, 5, 0), 20.0f);\n  if (GetSammelObjektAnzahl() < 250)\n"
             "    for (int i = 0; i < 20; ++i) ErstelleObjekt(\"Zombie\", TVektor(1 + i % 8, 1 + i / 8, 0), 0);\n"
             "  return 0;");
        SpeichereUndLade();
        const size_t vorher = SkriptVerwaltung::AngerechneteBloecke();
        Bilder(100);
        EXPECT_TRUE(Abbruchzeilen().empty()) << ::testing::PrintToString(log.zeilen);
        size_t objekte = 0;
        for (uint32_t i = 0; i < welt->GetObjekte().GetKapazitaet(); ++i)
            objekte += welt->GetObjekte().IstBelegt(i) ? 1 : 0;
        // As many as the spawner keeps around, within its level's bound of what its scripts made.
        EXPECT_GE(objekte, 250u);
        // Each creature was two blocks or more of the script's.
        EXPECT_LT(SkriptVerwaltung::AngerechneteBloecke(), vorher + 100u);
        EndeDesLevels();
    }
    {
        SCOPED_TRACE("Kreise");
        welt = std::make_unique<Welt>();
        welt->karte.SetGroesse(10, 10);
        aktuelleWelt = welt.get();
        SkriptHelfer::SetGeld(0);
        Deko(TVektor(5, 5, 0), "kreise",
             "for (int i = 0; i < 50; ++i) { Z a; Z b; @a.p = b; @b.p = a; }\n  n++;\n  SetGeld(n);\n  return 0;\n}\n"
             "class Z { Z@ p; }\nint n = 0;\nvoid z() {");
        SpeichereUndLade();
        constexpr int Bilder60 = 36000;
        size_t meiste = 0;
        for (int i = 0; i < Bilder60 / 100; ++i)
        {
            Bilder(100, 1.0 / 60);
            meiste = std::max(meiste, SkriptVerwaltung::GehalteneSkriptObjekte());
        }
        EXPECT_TRUE(Abbruchzeilen().empty()) << ::testing::PrintToString(log.zeilen);
        EXPECT_EQ(SkriptHelfer::GetGeld(), uint32_t(Bilder60));
        EXPECT_LE(meiste, SkriptVerwaltung::MaxSkriptObjekte + 16u);
        EndeDesLevels();
    }
}

// A statement that copies megabytes in one native, with few statements around it, reads the clock itself: each
// read of this clock spends 10 ms, and a run of five statements whose array copies 100 strings of 256 KB is stopped
// by its time, at that line.
TEST_F(SkriptSpeicherTest, EinSatzDerMegabytesKopiertLiestDieUhr)
{
    SchrittUhr zehnMs(SchrittUhr::Echt, 10 * (Quarn_SystemDienste::ZaehlerFrequenz / 1000));
    Deko(TVektor(5, 5, 0), "kopierer",
         "string s = \"x\";\n  s.resize(1 << 18);\n  array<string> a(100, s);\n  SetGeld(a.length());\n  return 0;");
    SkriptHelfer::SetGeld(0);
    SpeichereUndLade();
    Bilder(1);
    const std::vector<std::string> zeilen = Abbruchzeilen();
    ASSERT_EQ(zeilen.size(), 1u) << ::testing::PrintToString(log.zeilen);
    EXPECT_EQ(zeilen[0].rfind(Ort(3), 0), 0u) << zeilen[0];
    EXPECT_EQ(SkriptHelfer::GetGeld(), 0u);
}

// Honest formatting writes what the add-on writes. In fixed notation a large number has up to 309 digits before the
// point, more than the add-on's block holds for a narrow field: it wrote past it (the sanitizer build watches).
TEST_F(SkriptSpeicherTest, FormatierteZahlenSindDieDesAddOns)
{
    const auto Druck = [](const char* format, auto... werte) {
        char puffer[1024];
        const int n = std::snprintf(puffer, sizeof puffer, format, werte...);
        EXPECT_GT(n, 0);
        EXPECT_LT(size_t(n), sizeof puffer);
        return std::string(puffer);
    };
    struct Fall
    {
        std::string aufruf;
        std::string erwartet;
    };
    const Fall faelle[] = {
        {"formatInt(42, \"0\", 5)", "00042"},
        {"formatInt(-7, \"l\", 4)", "-7  "},
        {"formatUInt(255, \"H\")", "FF"},
        {"formatFloat(3.14159, \"\", 8, 2)", "    3.14"},
        {"formatFloat(2.5, \"e\", 0, 3)", "2.500e+00"},
        {"formatFloat(1e300)", Druck("%.0f", 1e300)},
        // The script's literals are read by the engine, not always to the nearest double: a power of two is exact.
        {"formatFloat(-(2.0 ** 1023), \"+\", 0, 2)", Druck("%+.2f", -std::ldexp(1.0, 1023))},
        {"formatFloat(1e200, \" \", 250, 1)", Druck("% 250.1f", 1e200)},
        {"formatFloat(9e307, \"l\", 400, 3)", Druck("%-400.3f", 9e307)},
    };
    std::string skript;
    for (size_t i = 0; i < std::size(faelle); ++i)
        skript += "if (" + faelle[i].aufruf + " != \"" + faelle[i].erwartet + "\") SetProfilFloat(\"fehler\", " +
                  std::to_string(i + 1) + ");\n";
    ASSERT_EQ(Lauf(skript), AngelScript::asEXECUTION_FINISHED) << ausnahme;
    EXPECT_EQ(LevelWert("fehler"), 0.0f);
    EXPECT_GT(faelle[5].erwartet.size(), 300u);
}
}
