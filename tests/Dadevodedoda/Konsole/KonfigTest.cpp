// KonfigTest.cpp -- "spiel.cfg": reading into the variables and writing the saved ones back.
#include <gtest/gtest.h>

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

    void TearDown() override
    {
        zeigefps.SetBool(false);
        sprache.SetInt(-1);
        t_logfile.SetBool(true);
        globalhell.SetVierFloats(0, 0, 0, 0);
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
        ASSERT_LE(log.zeilen.size(), 1u);
        if (!log.zeilen.empty())
        {
            EXPECT_EQ(log.zeilen[0], "?Konfig-Datei fehlerhaft, benutze Standardwerte.") << log.zeilen[0];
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
