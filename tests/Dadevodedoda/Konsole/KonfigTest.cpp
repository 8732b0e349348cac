// KonfigTest.cpp -- "spiel.cfg": reading into the variables and writing the saved ones back.
#include <gtest/gtest.h>

#include "Konsole/Quarn_KonfigPruefung.h"
#include "Konsole/Quarn_KonsolenVariable.h"
#include "LogMitschnitt.h"
#include "TestDatei.h"

namespace
{
const char* const gStandard = "<?xml version=\"1.0\" ?>\n"
                              "<config>\n"
                              "    <var name=\"debugShader\" wert=\"nein\" />\n"
                              "    <var name=\"displaydepth\" wert=\"32\" />\n"
                              "    <var name=\"displayheight\" wert=\"0\" />\n"
                              "    <var name=\"displaywidth\" wert=\"0\" />\n"
                              "    <var name=\"fullscreen\" wert=\"ja\" />\n"
                              "    <var name=\"heldVorlanModus\" wert=\"nein\" />\n"
                              "    <var name=\"immer_neuladen\" wert=\"nein\" />\n"
                              "    <var name=\"online\" wert=\"ja\" />\n"
                              "    <var name=\"sprache\" wert=\"-1\" />\n"
                              "    <var name=\"t_debug\" wert=\"ja\" />\n"
                              "    <var name=\"t_logfile\" wert=\"ja\" />\n"
                              "    <var name=\"vsync\" wert=\"ja\" />\n"
                              "    <var name=\"zeigeHUD\" wert=\"ja\" />\n"
                              "    <var name=\"zeigeWegenetz\" wert=\"nein\" />\n"
                              "    <var name=\"zeigeZiele\" wert=\"ja\" />\n"
                              "    <var name=\"zeigeblocker\" wert=\"ja\" />\n"
                              "    <var name=\"zeigefps\" wert=\"nein\" />\n"
                              "</config>\n";

class Konfig : public ::testing::Test
{
protected:
    LogMitschnitt log;
    std::filesystem::path pfad = log.ordner.pfad / "spiel.cfg";

    void SetUp() override { TearDown(); }

    void TearDown() override
    {
        // Judges the running game sets (languages, desktop) have no part in these files.
        sprache.pruefer = displaywidth.pruefer = displayheight.pruefer = nullptr;
        zeigefps.SetBool(false);
        sprache.SetInt(-1);
        t_logfile.SetBool(true);
        globalhell.SetVierFloats(0, 0, 0, 0);
        displaywidth.SetInt(0);
        displayheight.SetInt(0);
        displaydepth.SetInt(32);
        fullscreen.SetBool(true);
        vsync.SetBool(true);
    }
};

TEST_F(Konfig, VorgabenWerdenByteGenauGeschrieben)
{
    gKonsole.LadeKonfig(log.ordner.pfad, "spiel.cfg");
    EXPECT_EQ(log.zeilen.back(), "?Keine Konfig-Datei gefunden, benutze Standardwerte.");
    gKonsole.SpeichereKonfig();
    EXPECT_EQ(LiesTestDatei(pfad), gStandard);
}

TEST_F(Konfig, LesenWendetAnUndSchreibenOrdnetNachNamen)
{
    // Another root name, write-protected and unsaved variables, unknown names, duplicates, "on".
    SchreibeTestDatei(pfad, "<?xml version=\"1.0\" ?>\n<einstellungen>\n"
                            "    <var name=\"zeigefps\" wert=\"on\" />\n"
                            "    <var name=\"t_logfile\" wert=\"nein\" />\n"
                            "    <var name=\"globalhell\" wert=\"0.5\" />\n"
                            "    <var name=\"gibtsnicht\" wert=\"1\" />\n"
                            "    <var wert=\"1\" />\n"
                            "    <var name=\"sprache\" />\n"
                            "    <anders name=\"sprache\" wert=\"4\" />\n"
                            "    <var name=\"sprache\" wert=\"1\" />\n"
                            "    <var name=\"sprache\" wert=\"2\" />\n"
                            "</einstellungen>\n");
    gKonsole.LadeKonfig(log.ordner.pfad, "spiel.cfg");
    EXPECT_TRUE(log.zeilen.empty());
    EXPECT_TRUE(zeigefps.boolWert);
    EXPECT_FALSE(t_logfile.boolWert);
    EXPECT_FLOAT_EQ(globalhell.vierWert.x, 0.5f);
    EXPECT_EQ(sprache.intWert, 2);

    gKonsole.SpeichereKonfig();
    std::string erwartet = gStandard;
    auto ersetze = [&](const std::string& alt, const std::string& neu) {
        erwartet.replace(erwartet.find(alt), alt.size(), neu);
    };
    ersetze("\"zeigefps\" wert=\"nein\"", "\"zeigefps\" wert=\"ja\"");
    ersetze("\"t_logfile\" wert=\"ja\"", "\"t_logfile\" wert=\"nein\"");
    ersetze("\"sprache\" wert=\"-1\"", "\"sprache\" wert=\"2\"");
    EXPECT_EQ(LiesTestDatei(pfad), erwartet);
}

TEST_F(Konfig, KaputteDateienBehaltenDieVorgaben)
{
    const std::pair<const char*, const char*> faelle[] = {
        // A file that is there, even an empty one, is damaged, not missing.
        {"<config><var name=\"zeigefps\" wert=\"ja\"", "?Konfig-Datei fehlerhaft, benutze Standardwerte."},
        {"", "?Konfig-Datei fehlerhaft, benutze Standardwerte."},
        {"<config>\n</config>\n", "?Konfig-Datei fehlerhaft, benutze Standardwerte."},
        {"<config><anders name=\"zeigefps\" wert=\"ja\"/></config>",
         "?Konfig-Datei fehlerhaft, benutze Standardwerte."},
        {"<?xml version=\"1.0\" ?>\n<!-- nur ein Kommentar -->\n", "?Konfig-Datei fehlerhaft, benutze Standardwerte."},
    };
    for (const auto& [inhalt, meldung] : faelle)
    {
        SchreibeTestDatei(pfad, inhalt);
        log.zeilen.clear();
        gKonsole.LadeKonfig(log.ordner.pfad, "spiel.cfg");
        ASSERT_EQ(log.zeilen.size(), 1u) << inhalt;
        EXPECT_EQ(log.zeilen[0], meldung) << inhalt;
        EXPECT_FALSE(zeigefps.boolWert);
    }
}

TEST_F(Konfig, UnlesbareDateiWirdVorDemUeberschreibenAufbewahrt)
{
    const std::pair<const char*, const char*> faelle[] = {
        {"<config><var name=\"zeigefps\" wert=\"ja\" /><var name=\"sprache\" wert=\"2\"></config>",
         "?Konfig-Datei fehlerhaft, benutze Standardwerte."},
        {"<confg><vr name=\"zeigefps\" wert=\"ja\" /></confg>", "?Konfig-Datei fehlerhaft, benutze Standardwerte."},
    };
    const auto kopie = log.ordner.pfad / "spiel.cfg.bak";
    for (const auto& [inhalt, meldung] : faelle)
    {
        std::filesystem::remove(kopie);
        SchreibeTestDatei(pfad, inhalt);
        log.zeilen.clear();
        gKonsole.LadeKonfig(log.ordner.pfad, "spiel.cfg");
        gKonsole.SpeichereKonfig();
        EXPECT_EQ(log.zeilen,
                  (std::vector<std::string>{meldung, "?Unlesbare Konfig-Datei als \"spiel.cfg.bak\" aufbewahrt."}));
        EXPECT_EQ(LiesTestDatei(kopie), inhalt);
        EXPECT_EQ(LiesTestDatei(pfad), gStandard);
        // Kept once: the next save replaces only the settings.
        SchreibeTestDatei(kopie, "alt");
        log.zeilen.clear();
        gKonsole.SpeichereKonfig();
        EXPECT_TRUE(log.zeilen.empty());
        EXPECT_EQ(LiesTestDatei(kopie), "alt");
    }
}

// A value out of its variable's range (a number beyond int or the setting's own range, a number other than 1/0 where a
// switch belongs, a word that is no switch's) is refused with a line naming the file, the variable, the value, why and
// what stays; the variable keeps its default, or the value an earlier line of the file gave it. Blanks around a value
// and the case of a switch's word do not matter. The file as it was is kept beside it before the first save writes
// the kept value, and the save writes nothing that was refused.
TEST_F(Konfig, WerteAusserhalbIhresBereichsWerdenAbgelehnt)
{
    const char* const groesse = "keine ganze Zahl von 0 bis 2147483647";
    const char* const schalter = "weder ja/nein noch 1/0";
    const struct
    {
        Quarn_KonsolenVariable* variable;
        const char* wert;
        // The variable's text after reading; nullptr: refused for `grund`, and its default stays.
        const char* ergebnis;
        int intWert;
        const char* grund;
    } faelle[] = {
        {&displaywidth, "4294967297", nullptr, 0, groesse},
        {&displaywidth, "99999999999", nullptr, 0, groesse},
        {&displaywidth, "2147483648", nullptr, 0, groesse},
        {&displaydepth, "-2147483649", nullptr, 32, "keine ganze Zahl von 16 bis 32"},
        {&displaydepth, "8", nullptr, 32, "keine ganze Zahl von 16 bis 32"},
        {&displaydepth, "64", nullptr, 32, "keine ganze Zahl von 16 bis 32"},
        {&displaywidth, "1e3", nullptr, 0, groesse},
        {&displaywidth, "960.5", nullptr, 0, groesse},
        {&displaywidth, "12abc", nullptr, 0, groesse},
        {&displaywidth, "", nullptr, 0, groesse},
        {&displaywidth, "-", nullptr, 0, groesse},
        {&displayheight, "-5", nullptr, 0, groesse},
        {&displayheight, "-2147483648", nullptr, 0, groesse},
        {&sprache, "NaN", nullptr, -1, "keine ganze Zahl von -1 bis 7"},
        {&sprache, "8", nullptr, -1, "keine ganze Zahl von -1 bis 7"},
        {&sprache, "-2", nullptr, -1, "keine ganze Zahl von -1 bis 7"},
        {&fullscreen, "1e3", nullptr, 1, schalter},
        {&fullscreen, "vielleicht", nullptr, 1, schalter},
        {&vsync, "99999999999", nullptr, 1, schalter},
        {&vsync, "42", nullptr, 1, schalter},
        {&vsync, "-5", nullptr, 1, schalter},
        {&vsync, "2", nullptr, 1, schalter},
        {&vsync, "j a", nullptr, 1, schalter},
        {&displaywidth, "2147483647", "2147483647", 2147483647, nullptr},
        {&displaywidth, " 1280 ", "1280", 1280, nullptr},
        {&displaywidth, "+960", "960", 960, nullptr},
        {&displaydepth, "16", "16", 16, nullptr},
        {&sprache, "1", "1", 1, nullptr},
        {&sprache, "7", "7", 7, nullptr},
        {&fullscreen, "nein", "nein", 0, nullptr},
        {&fullscreen, "off", "nein", 0, nullptr},
        {&fullscreen, " NEIN\t", "nein", 0, nullptr},
        {&fullscreen, "0", "nein", 0, nullptr},
        {&vsync, " JA", "ja", 1, nullptr},
        {&vsync, "Aus", "nein", 0, nullptr},
        {&vsync, " 1 ", "ja", 1, nullptr},
    };
    const auto kopie = log.ordner.pfad / "spiel.cfg.bak";
    for (const auto& f : faelle)
    {
        SCOPED_TRACE(f.variable->name + " = \"" + f.wert + "\"");
        TearDown();
        std::filesystem::remove(kopie);
        const std::string vorgabe = f.variable->text;
        const std::string inhalt = std::string("<config><var name=\"zeigefps\" wert=\"ja\" /><var name=\"") +
                                   f.variable->name + "\" wert=\"" + f.wert + "\" /></config>";
        SchreibeTestDatei(pfad, inhalt);
        log.zeilen.clear();
        gKonsole.LadeKonfig(log.ordner.pfad, "spiel.cfg");
        // The other values of the file are taken whatever happens to this one.
        EXPECT_TRUE(zeigefps.boolWert);
        EXPECT_EQ(f.variable->intWert, f.intWert);
        if (f.ergebnis)
        {
            EXPECT_TRUE(log.zeilen.empty()) << ::testing::PrintToString(log.zeilen);
            EXPECT_EQ(f.variable->text, f.ergebnis);
            gKonsole.SpeichereKonfig();
            EXPECT_FALSE(std::filesystem::exists(kopie));
            EXPECT_NE(LiesTestDatei(pfad).find("\"" + f.variable->name + "\" wert=\"" + f.ergebnis + "\""),
                      std::string::npos);
            continue;
        }
        EXPECT_EQ(f.variable->text, vorgabe);
        EXPECT_EQ(log.zeilen, (std::vector<std::string>{"!Konfig-Datei \"" + pfad.string() + "\": Wert \"" + f.wert +
                                                        "\" für \"" + f.variable->name + "\" abgelehnt (" + f.grund +
                                                        "), es bleibt \"" + vorgabe + "\"."}));
        log.zeilen.clear();
        gKonsole.SpeichereKonfig();
        EXPECT_EQ(log.zeilen, (std::vector<std::string>{
                                  "?Konfig-Datei mit abgelehnten Werten als \"spiel.cfg.bak\" aufbewahrt."}));
        EXPECT_EQ(LiesTestDatei(kopie), inhalt);
        // The new file holds the kept value, which the next start takes without a word.
        const std::string neu = LiesTestDatei(pfad);
        EXPECT_NE(neu.find("\"" + f.variable->name + "\" wert=\"" + vorgabe + "\""), std::string::npos) << neu;
        log.zeilen.clear();
        gKonsole.LadeKonfig(log.ordner.pfad, "spiel.cfg");
        EXPECT_TRUE(log.zeilen.empty()) << ::testing::PrintToString(log.zeilen);
    }
}

// What only a running part of the game can tell (which languages have texts, how large the desktop is) is asked of
// it: at reading, once it judges the variable, or when it has learnt it after the file was read. Either way the
// value is refused with the reader's line, the setting goes back to its default, and the file as it was is kept.
TEST_F(Konfig, WasDasSpielNichtKannWirdAbgelehntSobaldEsGefragtWerdenKann)
{
    Quarn_KonsolenVariable probe("probe_zahl", 5, Quarn_KonsolenVariable::FlagGespeichert, nullptr, {0, 100});
    const KonsolenPruefer nurKleine = [](const Quarn_KonsolenVariable&, int wert, std::string* grund) {
        if (grund)
            *grund = "nur bis 10";
        return wert <= 10;
    };
    const std::string inhalt = "<config><var name=\"probe_zahl\" wert=\"42\" /></config>";
    const auto kopie = log.ordner.pfad / "spiel.cfg.bak";
    const std::string zeile = "!Konfig-Datei \"" + pfad.string() +
                              "\": Wert \"42\" für \"probe_zahl\" abgelehnt (nur bis 10), es bleibt \"5\".";
    for (const bool vorher : {true, false})
    {
        SCOPED_TRACE(vorher ? "judged at reading" : "judged afterwards");
        std::filesystem::remove(kopie);
        probe.pruefer = vorher ? nurKleine : nullptr;
        probe.SetInt(5);
        SchreibeTestDatei(pfad, inhalt);
        log.zeilen.clear();
        gKonsole.LadeKonfig(log.ordner.pfad, "spiel.cfg");
        EXPECT_EQ(probe.intWert, vorher ? 5 : 42);
        probe.pruefer = nurKleine;
        PruefeKonfig(probe);
        EXPECT_EQ(probe.intWert, 5);
        EXPECT_EQ(log.zeilen, std::vector<std::string>{zeile});
        // A value it can use passes without a word.
        probe.SetInt(7);
        PruefeKonfig(probe);
        EXPECT_EQ(probe.intWert, 7);
        EXPECT_EQ(log.zeilen.size(), 1u);
        log.zeilen.clear();
        gKonsole.SpeichereKonfig();
        EXPECT_EQ(log.zeilen, (std::vector<std::string>{
                                  "?Konfig-Datei mit abgelehnten Werten als \"spiel.cfg.bak\" aufbewahrt."}));
        EXPECT_EQ(LiesTestDatei(kopie), inhalt);
    }
}

// A refused line does not undo a good one before it: the variable keeps the file's last good value.
TEST_F(Konfig, AbgelehnterWertLaesstDenLetztenGuten)
{
    SchreibeTestDatei(pfad, "<config><var name=\"displaywidth\" wert=\"1280\" />"
                            "<var name=\"displaywidth\" wert=\"4294967297\" />"
                            "<var name=\"displayheight\" wert=\"720\" /></config>");
    gKonsole.LadeKonfig(log.ordner.pfad, "spiel.cfg");
    EXPECT_EQ(displaywidth.intWert, 1280);
    EXPECT_EQ(displayheight.intWert, 720);
    ASSERT_EQ(log.zeilen.size(), 1u);
    EXPECT_NE(log.zeilen[0].find("abgelehnt"), std::string::npos) << log.zeilen[0];
    EXPECT_NE(log.zeilen[0].find("es bleibt \"1280\""), std::string::npos) << log.zeilen[0];
}

TEST_F(Konfig, TemporaerRestWirdBeimLesenEntfernt)
{
    SchreibeTestDatei(log.ordner.pfad / "spiel.cfg.tmp", "<config><var name=\"zeig");
    SchreibeTestDatei(pfad, "<config><var name=\"zeigefps\" wert=\"ja\" /></config>");
    gKonsole.LadeKonfig(log.ordner.pfad, "spiel.cfg");
    EXPECT_TRUE(zeigefps.boolWert);
    EXPECT_FALSE(std::filesystem::exists(log.ordner.pfad / "spiel.cfg.tmp"));
}

TEST_F(Konfig, SchreibenErsetztDieDateiOhneReste)
{
    gKonsole.LadeKonfig(log.ordner.pfad, "spiel.cfg");
    SchreibeTestDatei(pfad, std::string(5000, 'x'));
    gKonsole.SpeichereKonfig();
    EXPECT_EQ(LiesTestDatei(pfad), gStandard);
    EXPECT_FALSE(std::filesystem::exists(log.ordner.pfad / "spiel.cfg.tmp"));
}
}

namespace
{
TEST_F(Konfig, VerstuemmelteDateienWerdenSauberAbgewiesen)
{
    const std::string gut = "<?xml version=\"1.0\" ?>\n<config>\n    <var name=\"zeigefps\" wert=\"ja\" />\n"
                            "    <var name=\"sprache\" wert=\"\xC3\xA4\" />\n</config>\n";
    auto pruefe = [&](const std::string& inhalt) {
        SchreibeTestDatei(pfad, inhalt);
        log.zeilen.clear();
        gKonsole.LadeKonfig(log.ordner.pfad, "spiel.cfg");
        // Damaged as a whole, or read with the values it holds for its two variables each taken or refused.
        ASSERT_LE(log.zeilen.size(), 2u);
        for (const std::string& zeile : log.zeilen)
            if (zeile != "?Konfig-Datei fehlerhaft, benutze Standardwerte.")
            {
                EXPECT_EQ(zeile.rfind("!Konfig-Datei \"" + pfad.string() + "\": Wert \"", 0), 0u) << zeile;
                EXPECT_NE(zeile.find("\" abgelehnt ("), std::string::npos) << zeile;
            }
    };
    for (size_t n = 0; n <= gut.size(); ++n)
        pruefe(gut.substr(0, n));
    for (size_t i = 0; i < gut.size(); ++i)
        for (unsigned char b : {0x00, 0xFF, 0xF4, 0x22, 0x3C})
        {
            std::string kaputt = gut;
            kaputt[i] = char(b);
            pruefe(kaputt);
        }
}
}

// The settings file's writer reads what it printed back as the next start will: a saved value that would come back
// otherwise is left out and named, and every other value is written as usual; every value written comes back as it
// was.
TEST_F(Konfig, WasGeschriebenWirdKommtSoZurueck)
{
    Quarn_KonsolenVariable probe("probe_text", "", Quarn_KonsolenVariable::FlagGespeichert);
    const std::string werte[] = {
        "schlicht",
        "\"<&>'",
        "Zeile\nZeile\tTab",
        std::string(100000, 'x'),
        "ä ö ü ß Ж",
        " Leerzeichen  innen und aussen ",
        "\r",
        std::string("\x01\x1f", 2),
        "\xff\xfe kein UTF-8",
        "",
    };
    // The file without the probe, with the one other setting this test changes.
    std::string ohneProbe = gStandard;
    const std::string aus = "\"zeigefps\" wert=\"nein\"";
    ohneProbe.replace(ohneProbe.find(aus), aus.size(), "\"zeigefps\" wert=\"ja\"");
    size_t geschrieben = 0, ausgelassen = 0;
    for (const std::string& wert : werte)
    {
        SCOPED_TRACE(wert.substr(0, 40));
        probe.SetText("vorher");
        zeigefps.SetBool(false);
        gKonsole.LadeKonfig(log.ordner.pfad, "spiel.cfg");
        gKonsole.SpeichereKonfig();
        log.zeilen.clear();
        probe.SetText(wert.c_str());
        zeigefps.SetBool(true);
        // A text put into the variable by code: a zero byte the printer writes and the parser stops at.
        if (wert.empty())
            probe.text = std::string("vor\0nach", 8);
        else
            ASSERT_EQ(probe.text, wert);
        gKonsole.SpeichereKonfig();
        probe.SetText("danach");
        zeigefps.SetBool(false);
        gKonsole.LadeKonfig(log.ordner.pfad, "spiel.cfg");
        // The other settings are kept whatever the probe holds.
        EXPECT_TRUE(zeigefps.boolWert);
        if (probe.text == "danach")
        {
            ++ausgelassen;
            EXPECT_EQ(LiesTestDatei(pfad), ohneProbe);
            EXPECT_EQ(log.zeilen, (std::vector<std::string>{
                                      "!Konfig-Datei ohne \"probe_text\" geschrieben: sein Wert käme anders zurück"}));
            continue;
        }
        ++geschrieben;
        EXPECT_TRUE(log.zeilen.empty());
        EXPECT_EQ(probe.text, wert);
    }
    // TinyXML gives every text back but for the zero byte.
    EXPECT_EQ(geschrieben, std::size(werte) - 1);
    EXPECT_EQ(ausgelassen, 1u);
}
