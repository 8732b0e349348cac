// Quarn_AudioTest.cpp -- the audio output on the loopback mixer: what is heard, handles, tables and errors.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "AudioSystemGeraet.h"
#include "Klang/Quarn_Audio.h"
#include "Konsole/Quarn_Konsole.h"
#include "Konsole/Quarn_KonsolenVariable.h"
#include "TestKlang.h"
#include "TestOrdner.h"

using namespace testklang;

namespace
{
// Plays generated tones through Quarn_Audio and measures level, pitch, position and log lines. In
// the fixture tests Ton writes a file, Lade turns it into a sample, SpieleAb returns a handle, and
// Rendere pulls mixed audio from the test device, so playing time moves by the amount rendered and
// not by the clock. Mitschnitt collects the console lines, which lets a test demand either exact
// error text or silence. Log, debug switch, test mode and driver variable are process-wide, so
// fixture and standalone tests set them before creating the audio object. The last tests work
// without the fixture: error text alone, a real-time stream, start-up, and a run without any
// driver in a child process.
struct Mitschnitt : Quarn_KonsoleBasisAnzeige
{
    std::vector<std::string> zeilen;
    // Needs a line of at least 22 characters, since laenge is unsigned and the subtraction would
    // wrap below that. A line of 30 characters leaves 8: 21 go in front and one at the end.
    void NeueZeile(const char* text, unsigned laenge) override
    {
        // Without the time prefix and the line feed.
        zeilen.emplace_back(text + 21, laenge - 22);
    }
    bool IstAktiv() override { return true; }
};

class AudioTest : public ::testing::Test
{
protected:
    // Declared first and therefore destroyed last, after the log listener and the audio object
    // that may still use files in it.
    TestOrdner ordner;
    Mitschnitt log;
    std::unique_ptr<Quarn_Audio> audio;

    void SetUp() override
    {
        // The final 0 keeps a driver choice already present in the environment.
        setenv("ALSOFT_DRIVERS", "null", 0);
        // Must come before the audio object is created, because Rendere relies on the device being
        // one that is pulled by hand.
        AudioSystem::SetTestbetrieb(true);
        t_debug.SetBool(false);
        gKonsole.StarteLog(ordner.pfad, "spiel.log");
        audio = std::make_unique<Quarn_Audio>();
        ASSERT_TRUE(audio->Init(0, 0));
        // Drops whatever start-up logged, so that a test can demand an empty log or an exact list
        // of its own lines.
        log.zeilen.clear();
    }
    void TearDown() override
    {
        // The audio object goes first, while the log is still open and test mode still on; only
        // then are the global settings put back.
        audio.reset();
        gKonsole.BeendeLog();
        AudioSystem::SetTestbetrieb(false);
        t_debug.SetBool(true);
    }

    std::filesystem::path Ton(const std::string& name, Art art, int rate, int kanaele, double sekunden, double hz)
    {
        const auto pfad = ordner.pfad / name;
        EXPECT_TRUE(SchreibeTon(pfad, art, rate, kanaele, sekunden, hz));
        return pfad;
    }
    // One flag fills both of the last two arguments of ErzeugeSample. After a failed load the id
    // is -1, for which GetSample gives nullptr, so a caller sees a null sample besides the failed
    // expectation.
    Quarn_AudioSample* Lade(const std::filesystem::path& pfad, bool stream = false)
    {
        const int id = audio->ErzeugeSample(pfad, stream, stream);
        EXPECT_GE(id, 0) << pfad;
        return audio->GetSample(id);
    }
    // Group 0 exists as soon as Init has succeeded; groups made by ErzeugeKanal follow from index
    // 1.
    Quarn_AudioKanal* Master() { return audio->GetKanal(0); }

    // Advances the mixer by the given time and returns the result as interleaved stereo, left
    // sample first. Sounds move on only by what is rendered here, so a call whose result is
    // ignored still serves to let time pass.
    std::vector<float> Rendere(double sekunden)
    {
        // Two floats per frame: 0.25 s gives RATE / 4 frames and half of RATE floats. The device
        // is told the number of frames, hence the division by 2 in the call.
        std::vector<float> puffer(2 * static_cast<size_t>(sekunden * RATE));
        EXPECT_EQ(AudioSystemVon(audio->GetGeraet())->Rendere(puffer.data(), static_cast<int>(puffer.size() / 2)),
                  AUDIO_OK);
        return puffer;
    }
    // Gain changes are ramped by the mixer: skip a little before measuring.
    std::vector<float> Hoere(double sekunden = 0.25)
    {
        // These 30 ms count as playing time too. Hoere(0.5) therefore moves a sound on by 530 ms,
        // the figure the position checks use.
        Rendere(0.03);
        return Rendere(sekunden);
    }
    // Measures the left channel only, which is enough for sounds in the centre. Tests about
    // panning or direction compare both channels themselves.
    double Pegel(double sekunden = 0.25) { return Effektivwert(Kanal(Hoere(sekunden), 0)); }
};

TEST_F(AudioTest, WavUndOggSpielenMitIhrerTonhoehe)
{
    struct Fall
    {
        const char* name;
        Art art;
        int rate;
        int kanaele;
        bool stream;
    };
    // The files differ in source rate, channel count and format, yet each must come out at 440 Hz
    // on both sides, so a missing rate conversion would show as a shifted pitch. Only the last one
    // is streamed.
    for (const Fall& f : {Fall{"mono.wav", Art::Wav, 22050, 1, false}, Fall{"stereo.wav", Art::Wav, 44100, 2, false},
                          Fall{"mono.ogg", Art::Ogg, 44100, 1, false}, Fall{"stereo.ogg", Art::Ogg, 48000, 2, true}})
    {
        SCOPED_TRACE(f.name);
        auto* sample = Lade(Ton(f.name, f.art, f.rate, f.kanaele, 1.0, 440), f.stream);
        ASSERT_NE(sample, nullptr);
        Quarn_AudioSound sound = sample->SpieleAb(Master(), 1.0f);
        ASSERT_TRUE(sound.IstAktiv());
        const auto puffer = Hoere(0.5);
        EXPECT_NEAR(Frequenz(Kanal(puffer, 0), RATE), 440.0, 3.0);
        EXPECT_NEAR(Frequenz(Kanal(puffer, 1), RATE), 440.0, 3.0);
        EXPECT_GT(Effektivwert(Kanal(puffer, 0)), 0.1);
        // 30 ms skipped by Hoere plus 500 ms measured.
        EXPECT_NEAR(sound.GetPosition(), 530, 25);
        EXPECT_TRUE(sound.Stopp());
        EXPECT_FALSE(sound.IstAktiv());
        EXPECT_EQ(Spitze(Rendere(0.1)), 0.0f);
    }
    EXPECT_TRUE(log.zeilen.empty());
}

TEST_F(AudioTest, FrequenzSetztDieTonhoeheUndWirdBegrenzt)
{
    // A 440 Hz tone at 22050 Hz: playing it at 44100 Hz doubles its pitch.
    auto* sample = Lade(Ton("ton.wav", Art::Wav, 22050, 1, 4.0, 440));
    struct Fall
    {
        float hz;
        double ton;
    };
    // Pitch follows the ratio to the file's 22050 Hz: 11025 halves 440 to 220. 96000 gives the
    // same 880 as 44100, which shows the upper limit. The last case returns to the file's own
    // rate.
    for (const Fall& f : {Fall{44100, 880}, Fall{96000, 880}, Fall{11025, 220}, Fall{22050, 440}})
    {
        SCOPED_TRACE(f.hz);
        Quarn_AudioSound sound = sample->SpieleAb(Master(), 1.0f);
        sound.SetFrequenz(f.hz);
        // The tolerance is one percent of the expected pitch, 8.8 Hz at 880 and 2.2 Hz at 220.
        EXPECT_NEAR(Frequenz(Kanal(Hoere(0.5), 0), RATE), f.ton, f.ton / 100);
        sound.Stopp();
    }
    // 10 Hz is raised to 20 Hz: a second of mixing moves the sound on by under a millisecond.
    Quarn_AudioSound langsam = sample->SpieleAb(Master(), 1.0f);
    langsam.SetFrequenz(10);
    Rendere(1.0);
    EXPECT_LE(langsam.GetPosition(), 1u);
    // Zero must neither end the sound nor let it run at normal speed. The position is set back to
    // 0 first, so the limit of one millisecond is measured afresh.
    langsam.SetFrequenz(0);
    langsam.SetPosition(0);
    Rendere(1.0);
    EXPECT_LE(langsam.GetPosition(), 1u);
    EXPECT_TRUE(langsam.IstAktiv());
    EXPECT_TRUE(log.zeilen.empty());
}

TEST_F(AudioTest, LautstaerkenVonSoundUndGruppeMultiplizieren)
{
    auto* sample = Lade(Ton("ton.wav", Art::Wav, 44100, 1, 2.0, 440));
    Quarn_AudioKanal* gruppe = audio->ErzeugeKanal();
    ASSERT_NE(gruppe, nullptr);
    // Plays the sample in the group at the given volume, lets danach change the running sound, and
    // returns the measured level. The sound is stopped before returning, otherwise it would add to
    // the next measurement.
    auto pegel = [&](float lautstaerke, const std::function<void(Quarn_AudioSound&)>& danach = {}) {
        Quarn_AudioSound sound = sample->SpieleAb(gruppe, lautstaerke);
        if (danach)
            danach(sound);
        const double p = Pegel();
        sound.Stopp();
        return p;
    };
    const double voll = pegel(1.0f);
    // Has to abort on silence, because voll is the divisor of the ratios below. Dividing by it
    // removes the tone's own level, so the ratios show volume alone.
    ASSERT_GT(voll, 0.05);
    EXPECT_NEAR(pegel(0.5f) / voll, 0.5, 0.01);
    // A start volume outside 0 to 1 counts as full volume, for 7 as well as for -1. SetLautstaerke
    // on a sound likewise accepts 1.5 and plays at full volume, whereas a group refuses such
    // values.
    EXPECT_NEAR(pegel(7.0f) / voll, 1.0, 0.01);
    EXPECT_NEAR(pegel(-1.0f) / voll, 1.0, 0.01);
    EXPECT_NEAR(pegel(1.0f, [](Quarn_AudioSound& s) { EXPECT_TRUE(s.SetLautstaerke(1.5f)); }) / voll, 1.0, 0.01);
    EXPECT_NEAR(pegel(1.0f, [](Quarn_AudioSound& s) { EXPECT_TRUE(s.SetLautstaerke(0.25f)); }) / voll, 0.25, 0.01);

    ASSERT_TRUE(gruppe->SetLautstaerke(0.5f));
    // Sound 0.5 times group 0.5 gives 0.25.
    EXPECT_NEAR(pegel(0.5f) / voll, 0.25, 0.01);
    // Out of range: refused, quietly, and the group keeps its volume.
    EXPECT_FALSE(gruppe->SetLautstaerke(1.5f));
    EXPECT_FALSE(gruppe->SetLautstaerke(-0.1f));
    EXPECT_NEAR(pegel(1.0f) / voll, 0.5, 0.01);
    // The master group scales everything.
    ASSERT_TRUE(Master()->SetLautstaerke(0.5f));
    // Sound 1.0, group 0.5 and master 0.5 multiply to 0.25. The group still has its 0.5 from
    // before the two refused calls.
    EXPECT_NEAR(pegel(1.0f) / voll, 0.25, 0.01);
    ASSERT_TRUE(gruppe->SetLautstaerke(0.0f));
    // An exact zero is possible because Pegel skips the ramp before it measures.
    EXPECT_EQ(pegel(1.0f), 0.0);
    EXPECT_TRUE(log.zeilen.empty());
}

TEST_F(AudioTest, GruppenStoppUndStoppeAllesMachenStill)
{
    auto* sample = Lade(Ton("ton.wav", Art::Wav, 44100, 1, 2.0, 440));
    auto* musik = Lade(Ton("musik.ogg", Art::Ogg, 44100, 2, 2.0, 660), true);
    Quarn_AudioKanal* a = audio->ErzeugeKanal();
    Quarn_AudioKanal* b = audio->ErzeugeKanal();
    Quarn_AudioSound inA = sample->SpieleAb(a, 1.0f);
    // A streamed sound beside the static one, so that stopping the group is checked for both
    // kinds.
    Quarn_AudioSound inA2 = musik->SpieleAb(a, 1.0f);
    Quarn_AudioSound inB = sample->SpieleAb(b, 1.0f);
    Quarn_AudioSound imMaster = sample->SpieleAb(Master(), 1.0f);
    EXPECT_TRUE(a->StoppeAlles());
    EXPECT_FALSE(inA.IstAktiv());
    EXPECT_FALSE(inA2.IstAktiv());
    EXPECT_TRUE(inB.IstAktiv());
    EXPECT_TRUE(imMaster.IstAktiv());
    // The sounds in b and in the master group must still be heard, not merely report themselves
    // active.
    EXPECT_GT(Pegel(), 0.05);

    // Stopping the master group also reaches the sound in b, so the groups below it are included.
    EXPECT_TRUE(Master()->StoppeAlles());
    EXPECT_FALSE(inB.IstAktiv());
    EXPECT_FALSE(imMaster.IstAktiv());
    // Lets the stopped sounds fade out in the mixer before exact silence is demanded.
    Rendere(0.02);
    EXPECT_EQ(Spitze(Rendere(0.5)), 0.0f);
    EXPECT_TRUE(log.zeilen.empty());
}

TEST_F(AudioTest, PauseHaeltDiePositionAn)
{
    auto* sample = Lade(Ton("ton.wav", Art::Wav, 44100, 1, 3.0, 440));
    auto* musik = Lade(Ton("musik.ogg", Art::Ogg, 44100, 2, 3.0, 440), true);
    // Static and streamed samples must behave alike when paused.
    for (Quarn_AudioSample* s : {sample, musik})
    {
        Quarn_AudioSound sound = s->SpieleAb(Master(), 1.0f);
        Rendere(0.5);
        EXPECT_FALSE(sound.IstPausiert());
        EXPECT_TRUE(sound.Pausiere(true));
        EXPECT_TRUE(sound.IstPausiert());
        // A paused sound still counts as active; a loop waiting for IstAktiv to turn false would
        // not end during a pause.
        EXPECT_TRUE(sound.IstAktiv());
        const unsigned angehalten = sound.GetPosition();
        EXPECT_NEAR(angehalten, 500, 25);
        Rendere(0.02);
        EXPECT_EQ(Spitze(Rendere(1.0)), 0.0f);
        // Exactly equal although 1.02 s were rendered meanwhile.
        EXPECT_EQ(sound.GetPosition(), angehalten);
        EXPECT_TRUE(sound.Pausiere(false));
        EXPECT_GT(Pegel(0.5), 0.05);
        // Pegel(0.5) renders 530 ms in all, so a sound held at 500 ms should now stand near 1030
        // ms.
        EXPECT_NEAR(sound.GetPosition(), angehalten + 530, 25);
        sound.Stopp();
    }
    EXPECT_TRUE(log.zeilen.empty());
}

TEST_F(AudioTest, EinAbgelaufenerSoundIstStillUndLeise)
{
    for (bool stream : {false, true})
    {
        SCOPED_TRACE(stream);
        auto* sample =
            Lade(Ton(stream ? "kurz.ogg" : "kurz.wav", stream ? Art::Ogg : Art::Wav, 44100, 1, 0.2, 440), stream);
        Quarn_AudioSound sound = sample->SpieleAb(Master(), 1.0f);
        // A copied handle refers to the same sound, so both copies must report its end.
        Quarn_AudioSound kopie = sound;
        EXPECT_TRUE(kopie.IstAktiv());
        // Twice the length of the 0.2 s tone, followed by the per-frame step, so the sound is over
        // before its handles are tried.
        Rendere(0.4);
        audio->Arbeiten();
        EXPECT_FALSE(sound.IstAktiv());
        EXPECT_FALSE(kopie.IstAktiv());
        // From here on, calls on the ended sound fail or return zero, and none of them may write a
        // log line. Game code may thus keep using a handle without checking it first.
        EXPECT_FALSE(sound.SetLautstaerke(0.5f));
        EXPECT_FALSE(sound.Pausiere(true));
        EXPECT_FALSE(sound.IstPausiert());
        EXPECT_EQ(sound.GetPosition(), 0u);
        EXPECT_FALSE(sound.SetPosition(10));
        sound.SetFrequenz(1000);
        sound.SetSeite(1);
        sound.Set3DWerte(TVektor(1, 0, 0), TVektor());
        EXPECT_EQ(Spitze(Rendere(0.2)), 0.0f);
        EXPECT_TRUE(log.zeilen.empty());
    }
    // An empty handle does nothing.
    Quarn_AudioSound leer;
    EXPECT_FALSE(leer.IstAktiv());
    // Stopp on a handle that never had a sound fails quietly. On a handle whose sound is gone it
    // writes two error lines, as the next test shows.
    EXPECT_FALSE(leer.Stopp());
    EXPECT_EQ(leer.GetPosition(), 0u);
    EXPECT_TRUE(log.zeilen.empty());
}

TEST_F(AudioTest, StoppEinesVergangenenSoundsMeldetDenFehler)
{
    auto* sample = Lade(Ton("kurz.wav", Art::Wav, 44100, 1, 0.1, 440));
    Quarn_AudioSound sound = sample->SpieleAb(Master(), 1.0f);
    EXPECT_TRUE(sound.Stopp());
    // The first Stopp ends the sound, so the second finds a dead handle and reports code 36.
    EXPECT_FALSE(sound.Stopp());
    EXPECT_EQ(log.zeilen, (std::vector<std::string>{"!Quarn_AudioSound::Stopp(): Stoppen eines Sounds gescheitert.",
                                                    "!  Fehler 36: An invalid object handle was used."}));
}

TEST_F(AudioTest, DerHundertersteSoundStiehltDenAeltestenKanal)
{
    auto* sample = Lade(Ton("ton.wav", Art::Wav, 44100, 1, 0.5, 440));
    // Looping keeps the 0.5 s tones from ending by themselves, so a handle that goes inactive here
    // must have lost its voice.
    ASSERT_TRUE(sample->SetWiederholen(true));
    std::vector<Quarn_AudioSound> sounds;
    // Fills all 100 voices at a volume low enough that the later sound at 0.5 stands out clearly.
    for (int i = 0; i < 100; ++i)
        sounds.push_back(sample->SpieleAb(Master(), 0.001f));
    for (auto& s : sounds)
        EXPECT_TRUE(s.IstAktiv());
    Quarn_AudioSound neu = sample->SpieleAb(Master(), 0.5f);
    EXPECT_TRUE(neu.IstAktiv());
    // Only the sound started first gives way; the loop below checks that the other 99 keep their
    // voices.
    EXPECT_FALSE(sounds[0].IstAktiv());
    for (size_t i = 1; i < sounds.size(); ++i)
        EXPECT_TRUE(sounds[i].IstAktiv());
    // The stolen handle must not reach the sound that took its voice over.
    EXPECT_FALSE(sounds[0].SetLautstaerke(0.0f));
    // Code 11 tells a voice taken over by another sound from the plain dead handle of code 36.
    EXPECT_FALSE(sounds[0].Stopp());
    EXPECT_TRUE(neu.IstAktiv());
    for (size_t i = 1; i < sounds.size(); ++i)
        sounds[i].Stopp();
    // With the other sounds stopped, this level can come only from the new sound, so the calls on
    // the stolen handle left it untouched.
    EXPECT_GT(Pegel(), 0.1);
    // Only the Stopp of the stolen handle is a reported failure.
    EXPECT_EQ(log.zeilen,
              (std::vector<std::string>{"!Quarn_AudioSound::Stopp(): Stoppen eines Sounds gescheitert.",
                                        "!  Fehler 11: The channel has been taken over by another sound."}));
}

TEST_F(AudioTest, MusikStreamtSuchtUndWiederholt)
{
    // Three seconds: 440 Hz for the first half, 880 Hz for the second.
    const auto pfad = ordner.pfad / "musik.ogg";
    ASSERT_TRUE(SchreibeTon(pfad, Art::Ogg, 44100, 2, 3.0, [](double t) { return t < 1.5 ? 440.0 : 880.0; }));
    auto* musik = Lade(pfad, true);
    ASSERT_TRUE(musik->SetWiederholen(true));
    Quarn_AudioSound sound = musik->SpieleAb(Master(), 1.0f);
    // Uses Rendere directly, without the 30 ms lead of Hoere, so the position afterwards is a
    // plain 1000 ms.
    EXPECT_NEAR(Frequenz(Kanal(Rendere(1.0), 0), RATE), 440.0, 3.0);
    EXPECT_NEAR(sound.GetPosition(), 1000, 25);

    // Jumps into the second half. The new position must be readable at once, before anything more
    // is rendered, and the pitch then proves that the audio moved as well.
    ASSERT_TRUE(sound.SetPosition(2000));
    EXPECT_NEAR(sound.GetPosition(), 2000, 25);
    EXPECT_NEAR(Frequenz(Kanal(Hoere(0.5), 0), RATE), 880.0, 6.0);
    // Past the end it starts over, and keeps playing well beyond the length of the file.
    Rendere(0.7);
    // 2000 + 530 + 700 = 3230 ms, which is 230 ms into the second pass of the 3000 ms file. The
    // next half second ends near 730 ms and so lies wholly in the 440 Hz half.
    EXPECT_NEAR(sound.GetPosition(), 230, 30);
    EXPECT_NEAR(Frequenz(Kanal(Rendere(0.5), 0), RATE), 440.0, 3.0);
    // Eight more seconds are over two further passes; Arbeiten runs once per rendered second, as
    // the game would call it between stretches of playing.
    for (int i = 0; i < 8; ++i)
    {
        Rendere(1.0);
        audio->Arbeiten();
    }
    EXPECT_TRUE(sound.IstAktiv());
    EXPECT_GT(Pegel(), 0.1);
    // A position behind the end is refused with the error line.
    EXPECT_FALSE(sound.SetPosition(3500));
    // Two lines in total also proves that the earlier valid seeks and the loop logged nothing.
    ASSERT_EQ(log.zeilen.size(), 2u);
    EXPECT_EQ(log.zeilen[0],
              "!Quarn_AudioSample::SetPosition(): Bestimmen der Abspielposition eines Sounds gescheitert.");
    EXPECT_EQ(log.zeilen[1], "!  Fehler 5: An invalid parameter was passed to this function.");
}

TEST_F(AudioTest, WiederholterSampleLaeuftUeberSeinEndeHinaus)
{
    auto* sample = Lade(Ton("schleife.wav", Art::Wav, 44100, 1, 0.5, 440));
    // The test expects the sound to loop after a call with false as well. Changing how the
    // argument is treated breaks the checks below.
    ASSERT_TRUE(sample->SetWiederholen(false));
    Quarn_AudioSound sound = sample->SpieleAb(Master(), 1.0f);
    Rendere(1.2);
    EXPECT_TRUE(sound.IstAktiv());
    // 1200 ms over a 500 ms file is two full passes plus 200 ms.
    EXPECT_NEAR(sound.GetPosition(), 200, 25);
    EXPECT_GT(Pegel(), 0.1);
    ASSERT_TRUE(sound.SetPosition(100));
    // Far tighter than the 25 ms allowed for the streamed seek above.
    EXPECT_NEAR(sound.GetPosition(), 100, 2);
}

TEST_F(AudioTest, SeiteSchicktEinenMonoSoundAufEineSeite)
{
    auto* sample = Lade(Ton("ton.wav", Art::Wav, 44100, 1, 2.0, 440));
    struct Fall
    {
        float pan;
        double links;
        double rechts;
    };
    Quarn_AudioSound sound = sample->SpieleAb(Master(), 1.0f);
    // The second and third numbers are relative weights for left and right. A pan of -7 must act
    // like -1.
    for (const Fall& f : {Fall{-1, 1, 0}, Fall{1, 0, 1}, Fall{0, 1, 1}, Fall{-7, 1, 0}})
    {
        SCOPED_TRACE(f.pan);
        sound.SetSeite(f.pan);
        const auto puffer = Hoere();
        const double l = Effektivwert(Kanal(puffer, 0));
        const double r = Effektivwert(Kanal(puffer, 1));
        EXPECT_GT(l + r, 0.1);
        // Compares the left share of the sum, so the overall level does not matter: a pan of 0
        // gives 1 / (1 + 1) = 0.5, fully left gives 1 and fully right 0.
        EXPECT_NEAR(l / (l + r), f.links / (f.links + f.rechts), 0.02);
    }
    EXPECT_TRUE(log.zeilen.empty());
}

TEST_F(AudioTest, DreiDWerteDaempfenMitDerEntfernung)
{
    auto* sample = Lade(Ton("ton.wav", Art::Wav, 44100, 1, 2.0, 440));
    Quarn_AudioSound sound = sample->SpieleAb(Master(), 1.0f);
    // One unit away is the reference at which no roll-off applies yet; the second measurement is
    // divided by this one.
    sound.Set3DWerte(TVektor(1, 0, 0), TVektor(0, 0, 0));
    const auto nah = Hoere();
    sound.Set3DWerte(TVektor(5, 0, 0), TVektor(0, 0, 0));
    const auto fern = Hoere();
    // To the right of the listener; roll-off 0.5 past one unit: 1 / (1 + 0.5 * 4) = 1/3.
    EXPECT_LT(Effektivwert(Kanal(nah, 0)), 0.2 * Effektivwert(Kanal(nah, 1)));
    EXPECT_NEAR(Effektivwert(Kanal(fern, 1)) / Effektivwert(Kanal(nah, 1)), 1.0 / 3.0, 0.02);
    EXPECT_TRUE(log.zeilen.empty());
}

TEST_F(AudioTest, FehlendeOderKaputteDateiGibtMinusEins)
{
    const auto wav = Ton("gut.wav", Art::Wav, 44100, 1, 0.2, 440);
    const auto ogg = Ton("gut.ogg", Art::Ogg, 44100, 1, 0.5, 440);
    // The temporary stream closes at the end of its statement, so the file is complete on disk
    // before its path is handed on.
    auto schreibe = [&](const char* name, const std::string& inhalt) {
        std::ofstream(ordner.pfad / name, std::ios::binary) << inhalt;
        return ordner.pfad / name;
    };
    // Returns the first n bytes of a file. If the file were shorter, the rest of the string would
    // stay filled with zero bytes.
    auto anfang = [](const std::filesystem::path& p, size_t n) {
        std::ifstream f(p, std::ios::binary);
        std::string s(n, '\0');
        f.read(s.data(), static_cast<std::streamsize>(n));
        return s;
    };
    struct Fall
    {
        std::filesystem::path pfad;
        int code;
    };
    // Three kinds of failure are kept apart: no readable file, where a folder counts as missing
    // too, content that is not a known format, and a recognised format whose data is cut off.
    const std::vector<Fall> faelle = {
        {ordner.pfad / "fehlt.ogg", AUDIO_DATEI_FEHLT},
        {ordner.pfad, AUDIO_DATEI_FEHLT},
        {schreibe("leer.wav", ""), AUDIO_FORMAT},
        {schreibe("text.ogg", "das ist kein Klang, nur Text"), AUDIO_FORMAT},
        {schreibe("kopf.wav", anfang(wav, 44)), AUDIO_DATEI_DEFEKT},
        {schreibe("kopf.ogg", anfang(ogg, 200)), AUDIO_DATEI_DEFEKT},
        // Cut short behind a whole head: the library would read the rest that is there without a word.
        {schreibe("halb.wav", anfang(wav, 44 + (std::filesystem::file_size(wav) - 44) / 2)), AUDIO_DATEI_DEFEKT},
        {schreibe("ende.ogg", anfang(ogg, std::filesystem::file_size(ogg) * 9 / 10)), AUDIO_DATEI_DEFEKT},
    };
    // Loading whole and streaming must give the same code for the same file, so damage has to be
    // found when the sample is created and not later during playback.
    for (bool stream : {false, true})
        for (const Fall& f : faelle)
        {
            SCOPED_TRACE(f.pfad.string() + (stream ? " stream" : ""));
            log.zeilen.clear();
            EXPECT_EQ(audio->ErzeugeSample(f.pfad, stream, stream), -1);
            ASSERT_EQ(log.zeilen.size(), 2u);
            EXPECT_EQ(log.zeilen[0], "!Quarn_AudioSample::Quarn_AudioSample(): Erstellen des Samples aus Datei " +
                                         f.pfad.string() + " fehlgeschlagen");
            EXPECT_EQ(log.zeilen[1], "!  Fehler " + std::to_string(f.code) + ": " + AudioFehlertext(f.code));
        }
    EXPECT_EQ(audio->GetSample(-1), nullptr);
    // Id 0 is still empty after all these attempts, so a failed load takes up no place in the
    // table.
    EXPECT_EQ(audio->GetSample(0), nullptr);
}

TEST_F(AudioTest, SampleTabelleVergibtFreieIdsNeu)
{
    const auto pfad = Ton("ton.wav", Art::Wav, 44100, 1, 0.5, 440);
    EXPECT_EQ(audio->ErzeugeSample(pfad, false, false), 0);
    // Loading the same file again makes a second sample with its own id.
    EXPECT_EQ(audio->ErzeugeSample(pfad, false, false), 1);
    Quarn_AudioSound sound = audio->GetSample(0)->SpieleAb(Master(), 1.0f);
    // Destroying a sample also ends the sounds playing from it, since the handle below turns
    // inactive.
    audio->VernichteSample(0);
    EXPECT_EQ(audio->GetSample(0), nullptr);
    EXPECT_FALSE(sound.IstAktiv());
    // An id already freed, a negative one and one never given out are ignored without a log line.
    audio->VernichteSample(0);
    audio->VernichteSample(-1);
    audio->VernichteSample(57);
    // The freed 0 is given out again first. Id 1 is still taken, so the next load gets 2. Code
    // holding an old id may therefore meet a different sample under it.
    EXPECT_EQ(audio->ErzeugeSample(pfad, false, false), 0);
    EXPECT_EQ(audio->ErzeugeSample(pfad, false, false), 2);
    EXPECT_EQ(Spitze(Rendere(0.1)), 0.0f);
    EXPECT_TRUE(log.zeilen.empty());
}

TEST_F(AudioTest, NachBeendenSindHandlesUndTabellenStill)
{
    auto* sample = Lade(Ton("ton.wav", Art::Wav, 44100, 1, 1.0, 440));
    Quarn_AudioSound sound = sample->SpieleAb(Master(), 1.0f);
    // Debug output is on only around Beenden, so that its closing line can be checked; the calls
    // after it must log nothing.
    t_debug.SetBool(true);
    audio->Beenden();
    t_debug.SetBool(false);
    EXPECT_EQ(log.zeilen, std::vector<std::string>{"Audio wird geschlossen."});
    log.zeilen.clear();
    EXPECT_FALSE(audio->IstInitialisiert());
    EXPECT_FALSE(sound.IstAktiv());
    EXPECT_EQ(audio->GetSample(0), nullptr);
    EXPECT_EQ(audio->ErzeugeKanal(), nullptr);
    // Once closed, the same object cannot be started again.
    EXPECT_FALSE(audio->Init(0, 0));
    audio->Arbeiten();
    audio->VernichteSample(0);
    // A second Beenden does nothing, which matters because the fixture still destroys the object
    // afterwards.
    audio->Beenden();
    EXPECT_TRUE(log.zeilen.empty());
}

TEST(AudioFehlerzeilen, TextUndCodeInZweiZeilen)
{
    TestOrdner ordner;
    gKonsole.StarteLog(ordner.pfad, "spiel.log");
    Mitschnitt log;
    struct Fall
    {
        int code;
        const char* text;
    };
    // 0 and 36 have texts of their own; 96 and -1 fall back to the unknown-error text while the
    // line still shows the number passed in.
    for (const Fall& f : {Fall{0, "No errors."}, Fall{36, "An invalid object handle was used."},
                          Fall{96, "Unknown error."}, Fall{-1, "Unknown error."}})
    {
        log.zeilen.clear();
        // A reported text keeps its own marker behind the added one; a logged text is written as it is.
        Quarn_Audio::MeldeFehler("!Quarn_Audio::Quarn_Audio(): Versionsabfrage gescheitert.", f.code);
        Quarn_Audio::LogFehler("!Quarn_AudioSound::Stopp(): Stoppen eines Sounds gescheitert.", f.code);
        const std::string fehler = "!  Fehler " + std::to_string(f.code) + ": " + f.text;
        EXPECT_EQ(log.zeilen,
                  (std::vector<std::string>{"!!Quarn_Audio::Quarn_Audio(): Versionsabfrage gescheitert.", fehler,
                                            "!Quarn_AudioSound::Stopp(): Stoppen eines Sounds gescheitert.", fehler}));
    }
    gKonsole.BeendeLog();
}

TEST(AudioEchtzeit, StreamLaeuftMitArbeitenBisZumEnde)
{
    // The real-time output (OpenAL Soft's null device under the tests, the silent output elsewhere):
    // the per-frame step keeps a stream fed until its end.
    setenv("ALSOFT_DRIVERS", "null", 0);
    TestOrdner ordner;
    const auto pfad = ordner.pfad / "musik.ogg";
    ASSERT_TRUE(SchreibeTon(pfad, Art::Ogg, 44100, 2, 0.6, 440));
    Quarn_Audio audio;
    ASSERT_TRUE(audio.Init(0, 0));
    // Group 0 serves as the target, so no further group is needed.
    Quarn_AudioSound sound = audio.GetSample(audio.ErzeugeSample(pfad, true, true))->SpieleAb(audio.GetKanal(0), 1.0f);
    const auto start = std::chrono::steady_clock::now();
    unsigned hoechste = 0;
    // The device plays in real time on a thread of its own: a busy machine may take longer, only a stream that never
    // ends takes all the steps, a minute of them.
    for (int schritt = 0; schritt < 4000 && sound.IstAktiv(); ++schritt)
    {
        // Has to be read while the sound plays, because an ended sound reports position 0.
        hoechste = std::max(hoechste, sound.GetPosition());
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
        audio.Arbeiten();
    }
    EXPECT_FALSE(sound.IstAktiv());
    // Shows that the position really advanced: at least a third of the 600 ms was seen on the way.
    EXPECT_GT(hoechste, 200u);
    // Played in real time, not decoded at once: 0.6 s of sound cannot end sooner than this, however busy the machine.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
}

TEST(AudioStart, ListetTreiberUndInitialisiertNurEinmal)
{
    setenv("ALSOFT_DRIVERS", "null", 0);
    AudioSystem::SetTestbetrieb(true);
    TestOrdner ordner;
    gKonsole.StarteLog(ordner.pfad, "spiel.log");
    Mitschnitt log;
    {
        // Lives in its own block, so it is destroyed before the log is closed and test mode is
        // switched off.
        Quarn_Audio audio;
        // Before Init nothing is created, and a sample request says so.
        EXPECT_EQ(audio.ErzeugeKanal(), nullptr);
        EXPECT_EQ(audio.ErzeugeSample(ordner.pfad / "x.wav", false, false), -1);
        EXPECT_EQ(log.zeilen, (std::vector<std::string>{
                                  "!Quarn_AudioSample::Quarn_AudioSample(): Erstellen des Samples aus Datei " +
                                      (ordner.pfad / "x.wav").string() + " fehlgeschlagen",
                                  "!  Fehler 7: The audio system has not been initialised."}));
        // The driver list is already filled by the constructor, before any device is opened.
        ASSERT_FALSE(audio.GetTreiber().empty());
        EXPECT_TRUE(audio.GetTreiber()[0].gueltig);
        EXPECT_EQ(audio.GetTreiber()[0].lautsprecherModus, 2);
        EXPECT_FALSE(audio.IstInitialisiert());
        EXPECT_TRUE(audio.Init(0, 0));
        // A second Init on a running object is refused, and the first one stays in force.
        EXPECT_FALSE(audio.Init(0, 0));
        EXPECT_NE(audio.GetKanal(0), nullptr);
        // Only the master group exists after Init; the first group created takes index 1.
        EXPECT_EQ(audio.GetKanal(1), nullptr);
        Quarn_AudioKanal* k = audio.ErzeugeKanal();
        EXPECT_EQ(audio.GetKanal(1), k);
    }
    gKonsole.BeendeLog();
    AudioSystem::SetTestbetrieb(false);
}

// Runs in a child process: OpenAL Soft reads its driver list once per process. Returns what failed.
const char* OhneGeraet()
{
    TestOrdner ordner;
    t_debug.SetBool(false);
    gKonsole.StarteLog(ordner.pfad, "spiel.log");
    Mitschnitt log;
    Quarn_Audio audio;
    if (!audio.GetTreiber().empty())
        return "Treiber";
    // Init must succeed without a driver, so the game can run on with silent output.
    if (!audio.Init(0, 0))
        return "Init";
    // Compares the whole list, so an additional line at start-up fails the test too.
    if (log.zeilen !=
        std::vector<std::string>{"!Quarn_Audio::Quarn_Audio(): Keine Audio-Treiber verfügbar.",
                                 "?Quarn_Audio::Init(): Kein Audio-Treiber vorhanden, die Ausgabe bleibt stumm."})
        return "Log";
    if (!audio.ErzeugeKanal())
        return "Kanal";
    const auto pfad = ordner.pfad / "ton.ogg";
    if (!SchreibeTon(pfad, Art::Ogg, 44100, 2, 3.0, 440))
        return "Datei";
    // Time spent before the sound starts (writing the file) must not count for it.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Quarn_AudioSample* sample = audio.GetSample(audio.ErzeugeSample(pfad, true, true));
    if (!sample)
        return "Sample";
    // Taken before the sound starts, so the elapsed time is an upper limit for how far the sound
    // may have played.
    const auto start = std::chrono::steady_clock::now();
    Quarn_AudioSound sound = sample->SpieleAb(audio.GetKanal(1), 0.5f);
    if (!sound.IstAktiv())
        return "spielt";
    // The silent output advances with the clock, never ahead of it, so positions move and sounds end.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    audio.Arbeiten();
    const auto vergangen = [&] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    };
    const unsigned position = sound.GetPosition();
    // The position was read before the clock is asked here, so it cannot exceed the elapsed time
    // by more than the 30 ms allowed. The lower limit of 100 leaves slack below the 150 ms slept.
    if (position < 100 || position > vergangen() + 30)
        return "Position";
    // The 20 s limit only keeps a sound that never ends from hanging the child process; the tone
    // lasts 3 s.
    while (sound.IstAktiv() && vergangen() < 20000)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        audio.Arbeiten();
    }
    // Ending before 2950 ms would mean the silent output ran ahead of the clock.
    if (sound.IstAktiv() || vergangen() < 2950)
        return "Ende";
    // Still only the two start-up lines: playing without a device must not add any.
    if (log.zeilen.size() != 2)
        return "weitere Zeilen";
    return nullptr;
}

// Turns the result into an exit code and a line on stderr, the two things EXPECT_EXIT looks at in
// the child. A failure prints its short word, which then shows up in the parent's message.
void PruefeOhneGeraet()
{
    const char* fehler = OhneGeraet();
    // By now the audio object and the listener inside OhneGeraet are gone, whichever return was
    // taken.
    gKonsole.BeendeLog();
    std::fprintf(stderr, "%s\n", fehler ? fehler : "stumm ok");
    std::exit(fehler ? 1 : 0);
}

TEST(AudioOhneGeraet, StartetStummUndArbeitetWeiter)
{
    // This style starts the test program anew for the child, so the audio library reads the
    // variable set below instead of a list already read by earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char* vorher = std::getenv("ALSOFT_DRIVERS");
    // Copied because the pointer from getenv may no longer be valid after setenv.
    const std::string alt = vorher ? vorher : "";
    // Overwrites here, unlike the other tests, since a driver already set in the environment would
    // defeat the check.
    setenv("ALSOFT_DRIVERS", "keiner", 1);
    EXPECT_EXIT(PruefeOhneGeraet(), ::testing::ExitedWithCode(0), "stumm ok");
    // Unset and empty are different states, so a variable that did not exist before is removed
    // again and not set to an empty text.
    if (vorher)
        setenv("ALSOFT_DRIVERS", alt.c_str(), 1);
    else
        unsetenv("ALSOFT_DRIVERS");
}
}
