// SkriptSoundAudioTest.cpp -- scripts play effects and music by file name through the game's sound table, heard on
// the loopback mixer.
#include <gtest/gtest.h>

#include <fstream>

#include "AudioSystemGeraet.h"
#include "Kern/Quarn_System.h"
#include "Kern/Quarn_Zeit.h"
#include "Klang/Quarn_Audio.h"
#include "Objekte/BasisObjekt.h"
#include "Skript/LevelKontingent.h"
#include "SkriptWeltHilfe.h"
#include "TestKlang.h"
#include "Ton/SoundUntermalung.h"

using namespace Logik;
using namespace testklang;

namespace
{
class SkriptSoundAudioTest : public SkriptWeltTest
{
protected:
    void SetUp() override
    {
        SkriptWeltTest::SetUp();
        if (!gAudio.IstInitialisiert())
        {
            AudioSystem::SetTestbetrieb(true);
            ASSERT_TRUE(gAudio.Init());
        }
        gSystem.anwendungsOrdner = ordner.pfad;
        const auto sound = ordner.pfad / "Sound";
        std::filesystem::create_directories(sound);
        ASSERT_TRUE(SchreibeTon(sound / "klack.wav", Art::Wav, RATE, 1, 2.0, 440));
        ASSERT_TRUE(SchreibeTon(sound / "musik_wald.ogg", Art::Ogg, RATE, 1, 4.0, 660));
        for (unsigned i = 0; i <= Logik::LevelKontingent::DateienJeBild; ++i)
            ASSERT_TRUE(SchreibeTon(sound / ("t" + std::to_string(i) + ".wav"), Art::Wav, RATE, 1, 0.05, 440));
        gGlobaleZeit.jetzt = TZeit::AusSekunden(100.0f);
        ASSERT_TRUE(gSoundUntermalung.ErstelleKanaele());
        for (auto typ : {SoundUntermalung::Krach, SoundUntermalung::Musik})
            gSoundUntermalung.SetLautstaerke(typ, 1.0f);
    }
    void TearDown() override
    {
        gSoundUntermalung.Schluss();
        gSystem.anwendungsOrdner = alterOrdner;
        gGlobaleZeit.jetzt = alteZeit;
        SkriptWeltTest::TearDown();
    }

    // The level of the mix after the mixer's gain ramp.
    static std::vector<float> Hoere(double sekunden)
    {
        std::vector<float> puffer(2 * static_cast<size_t>(sekunden * RATE));
        EXPECT_EQ(AudioSystemVon(gAudio.GetGeraet())->Rendere(puffer.data(), static_cast<int>(puffer.size() / 2)),
                  AUDIO_OK);
        return Kanal(puffer, 0);
    }

    TestOrdner ordner;
    std::filesystem::path alterOrdner = gSystem.anwendungsOrdner;
    TZeit alteZeit = gGlobaleZeit.jetzt;
};

TEST_F(SkriptSoundAudioTest, KrachUndMusikErklingenUndDieMusikVerstummt)
{
    ASSERT_EQ(Lauf("SpieleKrach(\"klack.wav\");"), AngelScript::asEXECUTION_FINISHED);
    Hoere(0.03);
    const std::vector<float> krach = Hoere(0.2);
    EXPECT_GT(Effektivwert(krach), 0.1);
    EXPECT_NEAR(Frequenz(krach, RATE), 440.0, 5.0);
    gSoundUntermalung.Schluss();
    ASSERT_TRUE(gSoundUntermalung.ErstelleKanaele());

    ASSERT_EQ(Lauf("SpieleMusik(\"wald\", true);"), AngelScript::asEXECUTION_FINISHED);
    ASSERT_GE(gSoundUntermalung.GetMusikSlot(), 0);
    EXPECT_EQ(gSoundUntermalung.GetTabelle()[size_t(gSoundUntermalung.GetMusikSlot())].datei, "musik_wald.ogg");
    Hoere(0.03);
    const std::vector<float> musik = Hoere(0.2);
    EXPECT_GT(Effektivwert(musik), 0.1);
    EXPECT_NEAR(Frequenz(musik, RATE), 660.0, 5.0);

    // An empty name stops the music: it fades out over a second of the global clock.
    ASSERT_EQ(Lauf("SpieleMusik(\"\");"), AngelScript::asEXECUTION_FINISHED);
    EXPECT_EQ(gSoundUntermalung.GetMusikSlot(), -1);
    gGlobaleZeit.jetzt = TZeit::AusSekunden(101.5f);
    gSoundUntermalung.Arbeiten();
    EXPECT_EQ(Spitze(Hoere(0.05)), 0.0f);
}

// Every sound native passes the door of names with the script's level: one file under many spellings is one slot,
// a name out of the sound folder is refused with the level named.
TEST_F(SkriptSoundAudioTest, SchreibweisenSindEinEintragUndNamenHinausWerdenVerweigert)
{
    welt->name = "TEST_SX";
    std::ofstream(ordner.pfad / "geheim.wav") << "RIFF";
    auto* o = new BasisObjekt(welt.get());
    o->SetEigename("o");
    const size_t vorher = gSoundUntermalung.GetTabelle().size();
    log.zeilen.clear();
    ASSERT_EQ(Lauf("string p = \"\";\n"
                   "for (int i = 0; i < 8; ++i) { p += \"./\"; SpieleKrach(p + \"klack.wav\"); }\n"
                   "SpieleKrach(\"Sprache/../klack.wav\", 1);\n"
                   "FindeObjekt(\"o\").SpieleSound(\".//klack.wav\");"),
              AngelScript::asEXECUTION_FINISHED);
    EXPECT_EQ(gSoundUntermalung.GetTabelle().size(), vorher + 1);
    EXPECT_EQ(gSoundUntermalung.GetTabelle().back().datei, "klack.wav");
    EXPECT_TRUE(log.zeilen.empty()) << log.zeilen.front();
    Hoere(0.03);
    EXPECT_GT(Effektivwert(Hoere(0.1)), 0.1);

    // The file beside the sound folder, named three ways, is refused once; another outside file has its own line.
    ASSERT_EQ(Lauf("SpieleKrach(\"../geheim.wav\");\nSpieleKrach(\"" + (ordner.pfad / "geheim.wav").string() +
                   "\");\nFindeObjekt(\"o\").SpieleSound(\"./../geheim.wav\");\nSpieleMusik(\"/../../etc/passwd\");"),
              AngelScript::asEXECUTION_FINISHED);
    EXPECT_EQ(gSoundUntermalung.GetTabelle().size(), vorher + 1);
    ASSERT_EQ(log.zeilen.size(), 2u) << ::testing::PrintToString(log.zeilen);
    EXPECT_EQ(log.zeilen[0], "!Level \"TEST_SX\": der Dateiname \"../geheim.wav\" führt aus \"Sound\" hinaus; er wird "
                             "verweigert.");
    EXPECT_EQ(log.zeilen[1], "!Level \"TEST_SX\": der Dateiname \"musik_/../../etc/passwd.ogg\" führt aus \"Sound\" "
                             "hinaus; er wird verweigert.");
}

// A script names its music in a frame whose few new files its level's scripts have already named: the music waits for
// the next frame with room and plays then, once, however often the script asked meanwhile.
TEST_F(SkriptSoundAudioTest, MusikOhnePlatzImBildSpieltImNaechstenBildMitPlatz)
{
    std::string volles;
    for (unsigned i = 0; i <= Logik::LevelKontingent::DateienJeBild; ++i)
        volles += "SpieleKrach(\"t" + std::to_string(i) + ".wav\");\n";
    ASSERT_EQ(Lauf(volles + "SpieleMusik(\"wald\", true);"), AngelScript::asEXECUTION_FINISHED);
    EXPECT_EQ(gSoundUntermalung.GetMusikSlot(), -1) << "the frame had room after all";
    ASSERT_TRUE(gSoundUntermalung.MusikWartet());
    ASSERT_EQ(Lauf("SpieleMusik(\"wald\", true);"), AngelScript::asEXECUTION_FINISHED);

    Logik::LevelKontingent::Von(*welt).NeuesBild();
    gSoundUntermalung.Arbeiten();
    const int slot = gSoundUntermalung.GetMusikSlot();
    ASSERT_GE(slot, 0) << "the script's music was dropped";
    EXPECT_EQ(gSoundUntermalung.GetTabelle()[size_t(slot)].datei, "musik_wald.ogg");
    EXPECT_FALSE(gSoundUntermalung.MusikWartet());
    // Past the script's short clicks.
    Hoere(0.1);
    const std::vector<float> musik = Hoere(0.2);
    EXPECT_GT(Effektivwert(musik), 0.1);
    EXPECT_NEAR(Frequenz(musik, RATE), 660.0, 5.0);
}
}
