// FilmSoundAudioTest.cpp -- the film sound on the loopback mixer: it starts after its delay, follows the pause of
// its module's clock and its volume parameter, and a state saved while it plays resumes at its position.
#include <gtest/gtest.h>

#include "AudioSystemGeraet.h"
#include "Film/FilmModul.h"
#include "Film/FilmSound.h"
#include "Film/FilmVerwaltung.h"
#include "FilmDefHilfe.h"
#include "Kern/Quarn_System.h"
#include "Kern/Quarn_Zeit.h"
#include "Klang/Quarn_Audio.h"
#include "Speicher/TSpeicher.h"
#include "TestKlang.h"
#include "TestOrdner.h"
#include "Ton/SoundUntermalung.h"

using namespace Logik;
using namespace testklang;

namespace
{
class FilmSoundAudioTest : public ::testing::Test
{
protected:
    TestOrdner ordner;
    std::filesystem::path alterOrdner = gSystem.anwendungsOrdner;
    Quarn_Zeit uhr;
    FilmDef definition{"f"};
    std::unique_ptr<FilmModul> modul;

    void SetUp() override
    {
        if (!gAudio.IstInitialisiert())
        {
            AudioSystem::SetTestbetrieb(true);
            ASSERT_TRUE(gAudio.Init());
        }
        gSystem.anwendungsOrdner = ordner.pfad;
        std::filesystem::create_directories(ordner.pfad / "Sound");
        ASSERT_TRUE(SchreibeTon(ordner.pfad / "Sound" / "stimme.ogg", Art::Ogg, RATE, 1, 4.0, 440));
        ASSERT_TRUE(gSoundUntermalung.ErstelleKanaele());
        gSoundUntermalung.SetLautstaerke(SoundUntermalung::Sprache, 1.0f);
        modul = std::make_unique<FilmModul>(uhr);
        definition.AddSchritt("", "");
        // A film keeps the module's elements: it waits for good.
        modul->StarteFilm(definition, 0)->faellig = TZeit::AusSekunden(1.0e6f);
    }
    void TearDown() override
    {
        modul.reset();
        gSoundUntermalung.Schluss();
        gSystem.anwendungsOrdner = alterOrdner;
    }
    void Bild(double sekunden)
    {
        uhr.Weiter(TZeit(int64_t(sekunden * gZeitFrequenzD)));
        modul->Bewege(false);
    }
    static double Pegel()
    {
        std::vector<float> puffer(2 * RATE / 5);
        AudioSystemVon(gAudio.GetGeraet())->Rendere(puffer.data(), RATE / 20);
        AudioSystemVon(gAudio.GetGeraet())->Rendere(puffer.data(), int(puffer.size() / 2));
        return Effektivwert(Kanal(puffer, 0)) + Effektivwert(Kanal(puffer, 1));
    }
};

TEST_F(FilmSoundAudioTest, VerzoegerungPauseLautstaerkeUndFortsetzenNachDemLaden)
{
    auto* ton = new FilmSound("ton", modul.get(), "stimme.ogg", 0.5f, false);
    Bild(0.3);
    EXPECT_FALSE(ton->IstGestartet());
    EXPECT_LT(Pegel(), 1e-4);
    Bild(0.3);
    ASSERT_TRUE(ton->IstGestartet());
    Quarn_AudioSound klang = ton->GetSound();
    ASSERT_TRUE(klang.IstAktiv());
    const double voll = Pegel();
    EXPECT_GT(voll, 0.05);

    // The clock's pause pauses the sound; the clock going on resumes it.
    uhr.pausiert = true;
    modul->Bewege(false);
    EXPECT_TRUE(klang.IstPausiert());
    EXPECT_LT(Pegel(), 1e-4);
    uhr.pausiert = false;
    modul->GetVariablen().Set<float>("ton.laut", 0.25f);
    Bild(0.02);
    EXPECT_FALSE(klang.IstPausiert());
    const double leise = Pegel();
    EXPECT_GT(leise, 0.1 * voll);
    EXPECT_LT(leise, 0.5 * voll);

    // Saved 2.5 s into the sound: loaded, it plays on from 2500 ms.
    uhr.jetzt = ton->GetStart() + TZeit::AusSekunden(2.5f);
    TSpeicher s;
    modul->SpeichereZustand(s);
    delete ton;
    EXPECT_FALSE(klang.IstAktiv()) << "a destroyed sound element stops its sound";
    s.Zurueckspulen();
    TSpeicher fmvw = FmvwRecord({definition});
    FilmVerwaltung filme;
    filme.Lade(fmvw);
    FilmModul geladen(uhr);
    // A sound file plays at most once per step of the engine clock; loading comes in a later frame.
    gGlobaleZeit.Weiter(TZeit::AusSekunden(0.02f));
    geladen.LadeZustand(s, filme);
    auto* wieder = dynamic_cast<FilmSound*>(geladen.FindeElement("ton"));
    ASSERT_NE(wieder, nullptr);
    Quarn_AudioSound fortgesetzt = wieder->GetSound();
    ASSERT_TRUE(fortgesetzt.IstAktiv());
    EXPECT_NEAR(double(fortgesetzt.GetPosition()), 2500.0, 30.0);
    EXPECT_TRUE(wieder->IstGestartet());
}
}
