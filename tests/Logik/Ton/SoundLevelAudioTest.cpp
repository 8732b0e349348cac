// SoundLevelAudioTest.cpp -- the sound files a level names, on the loopback mixer: one slot for one file however it is
// spelled, counted in the level's ledger, a few new ones a frame, and gone with the level but for its music; music that
// must wait for a frame with room plays in it, and a save keeps the music by the name the level gave it.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "AudioSystemGeraet.h"
#include "Kern/Quarn_System.h"
#include "Kern/Quarn_Zeit.h"
#include "Klang/Quarn_Audio.h"
#include "LogMitschnitt.h"
#include "Skript/LevelKontingent.h"
#include "SoundTestHilfe.h"
#include "TestKlang.h"
#include "Ton/SoundUntermalung.h"
#include "Welt/Welt.h"

using namespace Logik;
using namespace testklang;

namespace
{
class SoundLevelTest : public ::testing::Test
{
protected:
    TestOrdner ordner;
    LogMitschnitt log;
    std::filesystem::path alterOrdner = gSystem.anwendungsOrdner;
    TZeit alteZeit = gGlobaleZeit.jetzt;
    std::optional<Welt> welt;
    Welt* alteWelt = aktuelleWelt;

    void SetUp() override
    {
        if (!gAudio.IstInitialisiert())
        {
            AudioSystem::SetTestbetrieb(true);
            ASSERT_TRUE(gAudio.Init());
        }
        gSystem.anwendungsOrdner = ordner.pfad;
        const auto sound = ordner.pfad / "Sound";
        std::filesystem::create_directories(sound / "Sprache");
        ASSERT_TRUE(SchreibeTon(sound / "brumm.ogg", Art::Ogg, RATE, 1, 3.0, 440));
        ASSERT_TRUE(SchreibeTon(sound / "musik_wald.ogg", Art::Ogg, RATE, 1, 4.0, 660));
        for (int i = 0; i < 12; ++i)
            ASSERT_TRUE(SchreibeTon(sound / ("t" + std::to_string(i) + ".wav"), Art::Wav, RATE, 1, 0.05, 440));
        Zeit(100.0);
        ASSERT_TRUE(gSoundUntermalung.ErstelleKanaele());
        for (auto typ : {SoundUntermalung::Krach, SoundUntermalung::Hintergrund, SoundUntermalung::Musik})
            gSoundUntermalung.SetLautstaerke(typ, 1.0f);
        welt.emplace();
        welt->name = "TEST_SG";
        log.zeilen.clear();
    }
    void TearDown() override
    {
        aktuelleWelt = alteWelt;
        welt.reset();
        gSoundUntermalung.Schluss();
        gSystem.anwendungsOrdner = alterOrdner;
        gGlobaleZeit.jetzt = alteZeit;
    }
    static void Zeit(double sekunden) { gGlobaleZeit.jetzt = TZeit(static_cast<int64_t>(sekunden * gZeitFrequenzD)); }
    int Hole(const std::string& name, SoundUntermalung::SoundTyp typ = SoundUntermalung::Krach)
    {
        return gSoundUntermalung.HoleLevelSound(name, typ, &*welt);
    }
    static const SoundUntermalung::SoundEintrag& Eintrag(int slot)
    {
        return gSoundUntermalung.GetTabelle().at(size_t(slot));
    }
    static std::vector<float> Hoere(double sekunden)
    {
        std::vector<float> puffer(2 * static_cast<size_t>(sekunden * RATE));
        EXPECT_EQ(AudioSystemVon(gAudio.GetGeraet())->Rendere(puffer.data(), static_cast<int>(puffer.size() / 2)),
                  AUDIO_OK);
        return Kanal(puffer, 0);
    }
};

TEST_F(SoundLevelTest, EineDateiUnterVielenSchreibweisenIstEinEintragDesLevels)
{
    const size_t vorher = gSoundUntermalung.GetTabelle().size();
    std::string vorne;
    const int slot = Hole("brumm.ogg", SoundUntermalung::Hintergrund);
    ASSERT_GE(slot, 0);
    for (int i = 0; i < 200; ++i)
    {
        vorne += i % 2 ? ".//" : "./";
        ASSERT_EQ(Hole(vorne + "brumm.ogg", SoundUntermalung::Hintergrund), slot) << vorne;
        ASSERT_EQ(Hole("Sprache/.." + std::string(i % 3, '/') + "/brumm.ogg", SoundUntermalung::Hintergrund), slot);
    }
    EXPECT_EQ(gSoundUntermalung.GetTabelle().size(), vorher + 1);
    EXPECT_EQ(Eintrag(slot).datei, "brumm.ogg");
    EXPECT_EQ(Eintrag(slot).level, welt->laufNummer);
    // The level's ledger holds the one file with its decoded samples: 3 s of 16-bit mono.
    const LevelKontingent::Dateien dateien = LevelKontingent::DateienVon(*welt);
    EXPECT_EQ(dateien.eintraege, 1u);
    EXPECT_EQ(dateien.bytes, uint64_t(3 * RATE) * 2u);
    EXPECT_TRUE(log.zeilen.empty());

    // And it is heard.
    ASSERT_FALSE(gSoundUntermalung.SpieleAb(slot, 1.0f, false).IstLeer());
    Hoere(0.03);
    const std::vector<float> ton = Hoere(0.2);
    EXPECT_GT(Effektivwert(ton), 0.1);
    EXPECT_NEAR(Frequenz(ton, RATE), 440.0, 5.0);
}

TEST_F(SoundLevelTest, WasDerLevelBrachteGehtMitIhmNurSeineMusikSpieltWeiter)
{
    const int krach = Hole("./brumm.ogg");
    const int musik = Hole("musik_wald.ogg", SoundUntermalung::Musik);
    const int uebernommen = Hole("t1.wav");
    ASSERT_GE(krach, 0);
    ASSERT_GE(musik, 0);
    ASSERT_GE(uebernommen, 0);
    EXPECT_EQ(LevelKontingent::DateienVon(*welt).eintraege, 3u);
    // The game plays one of them itself: from then on it is the game's, not the level's.
    EXPECT_EQ(gSoundUntermalung.HoleSoundIndex("t1.wav", SoundUntermalung::Krach), uebernommen);
    EXPECT_EQ(Eintrag(uebernommen).level, 0u);
    EXPECT_EQ(LevelKontingent::DateienVon(*welt).eintraege, 2u);
    const int eigen = gSoundUntermalung.HoleSoundIndex("t0.wav", SoundUntermalung::Krach);
    ASSERT_FALSE(gSoundUntermalung.SpieleAb(musik, 1.0f, true).IstLeer());
    const int sample = Eintrag(krach).sampleIndex;
    ASSERT_NE(gAudio.GetSample(sample), nullptr);
    const size_t groesse = gSoundUntermalung.GetTabelle().size();

    welt.reset();
    EXPECT_TRUE(Eintrag(krach).datei.empty());
    EXPECT_EQ(Eintrag(krach).sample, nullptr);
    EXPECT_EQ(gAudio.GetSample(sample), nullptr);
    for (int slot : {uebernommen, eigen})
        EXPECT_EQ(Eintrag(slot).level, 0u);
    EXPECT_EQ(Eintrag(uebernommen).datei, "t1.wav");
    EXPECT_EQ(Eintrag(eigen).datei, "t0.wav");
    // The level's music plays on into what follows it, the game's now.
    EXPECT_EQ(Eintrag(musik).datei, "musik_wald.ogg");
    EXPECT_EQ(Eintrag(musik).level, 0u);
    Hoere(0.03);
    const std::vector<float> weiter = Hoere(0.2);
    EXPECT_GT(Effektivwert(weiter), 0.1);
    EXPECT_NEAR(Frequenz(weiter, RATE), 660.0, 5.0);

    // The next level's new file takes the slot the last one left: the table does not grow from level to level.
    welt.emplace();
    EXPECT_EQ(Hole("brumm.ogg"), krach);
    EXPECT_EQ(gSoundUntermalung.GetTabelle().size(), groesse);
    EXPECT_EQ(LevelKontingent::DateienVon(*welt).eintraege, 1u);
}

TEST_F(SoundLevelTest, EinBildLaedtHoechstensEinigeNeueDateien)
{
    // Twelve new files named in the level's first frame: a few are loaded, the others wait for later frames.
    std::vector<int> slots(12, SoundUntermalung::Wartet);
    const auto Frage = [&] {
        unsigned neu = 0;
        for (size_t i = 0; i < slots.size(); ++i)
            if (slots[i] == SoundUntermalung::Wartet)
            {
                slots[i] = Hole("./t" + std::to_string(i) + ".wav");
                neu += slots[i] >= 0;
            }
        return neu;
    };
    EXPECT_EQ(Frage(), LevelKontingent::DateienJeBild);
    EXPECT_EQ(std::count(slots.begin(), slots.end(), SoundUntermalung::Wartet), 12 - LevelKontingent::DateienJeBild);
    // One line says so, once.
    EXPECT_EQ(log.zeilen.size(), 1u);
    // A music passes the same allowance as any other file: named in a frame that used it up, it waits too.
    EXPECT_EQ(Hole("musik_wald.ogg", SoundUntermalung::Musik), SoundUntermalung::Wartet);

    unsigned bilder = 1;
    while (std::count(slots.begin(), slots.end(), SoundUntermalung::Wartet) > 0 && bilder < 12)
    {
        LevelKontingent::Von(*welt).NeuesBild();
        ++bilder;
        EXPECT_LE(Frage(), LevelKontingent::DateienJeBild);
    }
    EXPECT_EQ(bilder, 12 / LevelKontingent::DateienJeBild);
    for (int slot : slots)
        EXPECT_NE(Eintrag(slot).sample, nullptr);
    EXPECT_EQ(log.zeilen.size(), 1u);
}

// A frame that took its few new files has no room for music: a save's music loaded then waits, and plays in the next
// frame with room, from where the save had it (scripts and films ask the same way: SkriptSoundAudioTest). Until then a
// stop, a save without music, the level's end or another level takes its place.
TEST_F(SoundLevelTest, MusikOhnePlatzImBildSpieltSobaldPlatzIst)
{
    aktuelleWelt = &*welt;
    struct Fall
    {
        const char* wer;
        std::function<void()> frage;
        unsigned position;
    };
    const Fall faelle[] = {
        {"a save being loaded",
         [] {
             TSpeicher satz = soundtest::Speicher(soundtest::SounRecord("./musik_wald.ogg", 1500));
             gSoundUntermalung.LadeZustand(satz);
         },
         1500},
        {"a save being loaded in a frame that took them", [] {
             TSpeicher satz = soundtest::Speicher(soundtest::SounRecord("musik_wald.ogg", 0));
             gSoundUntermalung.LadeZustand(satz);
         },
         0},
    };
    const auto VollesBild = [this] {
        LevelKontingent::Von(*welt).NeuesBild();
        for (unsigned i = 0; i < LevelKontingent::DateienJeBild; ++i)
            ASSERT_GE(Hole("t" + std::to_string(i) + ".wav"), 0);
        ASSERT_EQ(Hole("t11.wav"), SoundUntermalung::Wartet) << "the frame has no room left";
    };
    int gespielt = 0;
    for (const Fall& fall : faelle)
    {
        SCOPED_TRACE(fall.wer);
        gSoundUntermalung.Schluss();
        ASSERT_TRUE(gSoundUntermalung.ErstelleKanaele());
        gSoundUntermalung.SetLautstaerke(SoundUntermalung::Musik, 1.0f);
        welt.emplace();
        welt->name = "TEST_SG";
        aktuelleWelt = &*welt;
        VollesBild();
        fall.frage();
        EXPECT_EQ(gSoundUntermalung.GetMusikSlot(), -1);
        EXPECT_TRUE(gSoundUntermalung.MusikWartet());
        // Frames without room keep it waiting.
        gSoundUntermalung.Arbeiten();
        EXPECT_TRUE(gSoundUntermalung.MusikWartet());

        LevelKontingent::Von(*welt).NeuesBild();
        gSoundUntermalung.Arbeiten();
        const int slot = gSoundUntermalung.GetMusikSlot();
        ASSERT_GE(slot, 0) << "the music was dropped";
        EXPECT_FALSE(gSoundUntermalung.MusikWartet());
        EXPECT_EQ(Eintrag(slot).datei, "musik_wald.ogg");
        Quarn_AudioSound musik = gSoundUntermalung.GetMusik();
        ASSERT_TRUE(musik.IstAktiv());
        EXPECT_NEAR(double(musik.GetPosition()), double(fall.position), 5.0);
        Hoere(0.03);
        const std::vector<float> ton = Hoere(0.2);
        EXPECT_GT(Effektivwert(ton), 0.1);
        EXPECT_NEAR(Frequenz(ton, RATE), 660.0, 5.0);
        ++gespielt;
    }
    EXPECT_EQ(gespielt, 2);

    // What gives way to a waiting music: a stop, a later save without music, the level's end, another level.
    const std::pair<const char*, std::function<void()>> weichen[] = {
        {"stopped", [] { gSoundUntermalung.StoppeMusik(); }},
        {"a save without music",
         [] {
             TSpeicher ohne = soundtest::Speicher(soundtest::SounRecord("", 0));
             gSoundUntermalung.LadeZustand(ohne);
         }},
        {"the level ends", [this] { gSoundUntermalung.GibLevelFrei(welt->laufNummer); }},
        {"another level plays", [this] { aktuelleWelt = nullptr; }},
    };
    for (const auto& [was, tue] : weichen)
    {
        SCOPED_TRACE(was);
        gSoundUntermalung.Schluss();
        ASSERT_TRUE(gSoundUntermalung.ErstelleKanaele());
        welt.emplace();
        aktuelleWelt = &*welt;
        VollesBild();
        gSoundUntermalung.SpieleLevelMusik("musik_wald.ogg", &*welt, false);
        ASSERT_TRUE(gSoundUntermalung.MusikWartet());
        tue();
        LevelKontingent::Von(*welt).NeuesBild();
        gSoundUntermalung.Arbeiten();
        EXPECT_FALSE(gSoundUntermalung.MusikWartet());
        EXPECT_EQ(gSoundUntermalung.GetMusikSlot(), -1);
    }
}
}
