// BasisObjektSoundAudioTest.cpp -- an object's sounds on the loopback mixer: louder near player 1, silent far away.
#include <gtest/gtest.h>

#include <memory>

#include "AudioSystem.h"
#include "AudioSystemGeraet.h"
#include "Kern/Quarn_System.h"
#include "Kern/Quarn_Zeit.h"
#include "Klang/Quarn_Audio.h"
#include "Objekte/BasisObjekt.h"
#include "TestKlang.h"
#include "TestOrdner.h"
#include "Ton/SoundUntermalung.h"
#include "Welt/Welt.h"

using namespace Logik;
using namespace testklang;

namespace
{
constexpr int FROSCH_TON = 46; // "frosch_idle.wav" in the sound table

class ObjektSoundTest : public ::testing::Test
{
protected:
    TestOrdner ordner;
    std::filesystem::path alterOrdner = gSystem.anwendungsOrdner;
    TZeit alteZeit = gGlobaleZeit.jetzt;
    double zeit = 200.0;

    void SetUp() override
    {
        // The table is global and an earlier test's shutdown emptied it of its fixed slots, this test's sound
        // among them: start from the table the game's start finds.
        std::destroy_at(&gSoundUntermalung);
        std::construct_at(&gSoundUntermalung);
        if (!gAudio.IstInitialisiert())
        {
            AudioSystem::SetTestbetrieb(true);
            ASSERT_TRUE(gAudio.Init());
        }
        gSystem.anwendungsOrdner = ordner.pfad;
        std::filesystem::create_directories(ordner.pfad / "Sound");
        // Short enough to have ended before the next sound is measured.
        ASSERT_TRUE(SchreibeTon(ordner.pfad / "Sound" / "frosch_idle.wav", Art::Wav, RATE, 1, 0.3, 440));
        ASSERT_TRUE(gSoundUntermalung.ErstelleKanaele());
        gSoundUntermalung.SetLautstaerke(SoundUntermalung::Krach, 1.0f);
        gSoundUntermalung.LadeSample(FROSCH_TON);
    }
    void TearDown() override
    {
        gSoundUntermalung.Schluss();
        gSystem.anwendungsOrdner = alterOrdner;
        gGlobaleZeit.jetzt = alteZeit;
    }

    static std::vector<float> Rendere(double sekunden)
    {
        std::vector<float> puffer(2 * static_cast<size_t>(sekunden * RATE));
        EXPECT_EQ(AudioSystemVon(gAudio.GetGeraet())->Rendere(puffer.data(), static_cast<int>(puffer.size() / 2)),
                  AUDIO_OK);
        return puffer;
    }
    // The level of what the call plays; each call in a step of its own, and the sound over afterwards.
    double Pegel(const std::function<void()>& spiele)
    {
        gGlobaleZeit.jetzt = TZeit(static_cast<int64_t>((zeit += 1.0) * gZeitFrequenzD));
        spiele();
        Rendere(0.03);
        const double pegel = Effektivwert(Kanal(Rendere(0.2), 0));
        Rendere(0.2);
        return pegel;
    }
};

TEST_F(ObjektSoundTest, ASoundNearPlayerOneIsLouderThanOneFarAway)
{
    const double voll = Pegel([] { gSoundUntermalung.SpieleAb(FROSCH_TON, 1.0f, false); });
    ASSERT_GT(voll, 0.05);

    Welt welt;
    auto* spieler = new BasisObjekt(&welt);
    welt.spieler[0] = spieler;
    auto* o = new BasisObjekt(&welt);
    struct Fall
    {
        float abstand;
        double anteil; // 1 - 0.05 x distance
    };
    for (const Fall& f : {Fall{2.0f, 0.9}, Fall{15.0f, 0.25}, Fall{25.0f, 0.0}})
    {
        SCOPED_TRACE(f.abstand);
        o->SetPosition(TVektor(f.abstand, 0, 0));
        EXPECT_NEAR(Pegel([&] { o->SpieleSoundEffekt(FROSCH_TON); }), f.anteil * voll, 0.01);
        // The file form goes through the variant player and scales by the relative volume.
        EXPECT_NEAR(Pegel([&] { o->SpieleSound("frosch_idle.wav", 1, 0.5f); }), 0.5 * f.anteil * voll, 0.01);
    }
    o->SetPosition(TVektor(2, 0, 0));
    const double nah = Pegel([&] { o->SpieleSoundEffekt(FROSCH_TON); });
    o->SetPosition(TVektor(15, 0, 0));
    EXPECT_GT(nah, 2.0 * Pegel([&] { o->SpieleSoundEffekt(FROSCH_TON); }));

    // Without player 1 every object sounds at half volume.
    welt.spieler[0] = nullptr;
    EXPECT_NEAR(Pegel([&] { o->SpieleSoundEffekt(FROSCH_TON); }), 0.5 * voll, 0.01);
    delete o;
    delete spieler;
}
}
