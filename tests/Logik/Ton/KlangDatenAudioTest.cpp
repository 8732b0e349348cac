// KlangDatenAudioTest.cpp -- every sound file the code names on first use, with all its numbered variants, and the
// level music of Sound/ load through the game's sound table and are heard on the loopback mixer.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "AudioSystemGeraet.h"
#include "Kern/Quarn_System.h"
#include "Kern/Quarn_Zeit.h"
#include "Klang/Quarn_Audio.h"
#include "LogMitschnitt.h"
#include "TestKlang.h"
#include "Ton/SoundUntermalung.h"

using Logik::SoundUntermalung;
using namespace testklang;

namespace
{
// Name as the code plays it, and how many variants it asks for (1: none).
const std::vector<std::pair<std::string, unsigned>> BenannteKlaenge = {{"gelaechter.ogg", 1},
                                                                       {"raketenwerfer.ogg", 1},
                                                                       {"laser_start.ogg", 1},
                                                                       {"laser_start_halb.ogg", 1},
                                                                       {"laser_feuer.ogg", 1},
                                                                       {"laser_dauer.ogg", 1},
                                                                       {"flammenwerfer.ogg", 1},
                                                                       {"feuer_mittel.ogg", 1},
                                                                       {"feuer_klein.ogg", 1},
                                                                       {"entzuenden.ogg", 1},
                                                                       {"mensch_tod1.ogg", 3},
                                                                       {"klatt1.ogg", 5},
                                                                       {"speichern.ogg", 1},
                                                                       {"waffe_teil.ogg", 1},
                                                                       {"waffe_komplett.ogg", 1},
                                                                       {"zombie_attack1.wav", 2},
                                                                       {"zombie_klopf.ogg", 1},
                                                                       {"platzen1.ogg", 1},
                                                                       {"platzen2.ogg", 1},
                                                                       {"kuerbis_wach1.ogg", 3},
                                                                       {"stein_aufprall.ogg", 1},
                                                                       {"kaefer_idle1.ogg", 2},
                                                                       {"kaefer_angriff.ogg", 1},
                                                                       {"kaefer_hit.ogg", 1},
                                                                       {"kaefer_stirbt.ogg", 1},
                                                                       {"imp_idle1.ogg", 2},
                                                                       {"imp_treffer.ogg", 1},
                                                                       {"imp_stirbt.ogg", 1},
                                                                       {"cyborg_schritt1.ogg", 2},
                                                                       {"cyborg_pain.ogg", 1},
                                                                       {"cyborg_die.ogg", 1},
                                                                       {"plasma_schuss.ogg", 1},
                                                                       {"phaseridle1.ogg", 3},
                                                                       {"phaserwach1.ogg", 2},
                                                                       {"phaserangst1.ogg", 2},
                                                                       {"phaserhit1.ogg", 2},
                                                                       {"phasertod1.ogg", 2},
                                                                       {"bosswurm_kriech.ogg", 1},
                                                                       {"bosswurm_prust.ogg", 1},
                                                                       {"bosswurm_saug.ogg", 1},
                                                                       {"boss_spucken.ogg", 1},
                                                                       {"granate_kleben1.ogg", 2},
                                                                       {"granate_abprall.ogg", 1},
                                                                       {"fackelbrand.ogg", 1},
                                                                       {"plasma_prall.ogg", 1},
                                                                       {"brrzl_blitz.ogg", 1},
                                                                       {"brrzl_loop.ogg", 1},
                                                                       {"MenuTrack.ogg", 1},
                                                                       {"bla.ogg", 1},
                                                                       {"waffenausbau.ogg", 1}};

// Kept apart from the list above because these are played as the music kind and have no numbered
// variants.
const std::vector<std::string> Musik = {"musik_nacht.ogg", "musik_kampf.ogg"};

// The file names the game may pick: the first '1' counts up, as the sound table does it.
std::vector<std::string> Varianten(const std::string& name, unsigned anzahl)
{
    // The plain name comes first and is returned even for a count of 0 or 1, so the result is not
    // empty and a caller checks at least one file.
    std::vector<std::string> namen{name};
    const size_t stelle = name.find('1');
    // Counting starts at 1 because the plain name already stands for the first variant. The npos
    // test ends the loop at once for a name without a '1', which would otherwise be indexed out of
    // range below. Example: "mensch_tod1.ogg" with 3 has its '1' at index 10 and yields
    // mensch_tod1, mensch_tod2 and mensch_tod3.
    for (unsigned k = 1; k < anzahl && stelle != std::string::npos; ++k)
    {
        std::string v = name;
        // One character is replaced by one digit, so this holds for up to nine variants. The
        // largest count in the list is 5, where k = 4 gives '5'.
        v[stelle] = char('1' + k);
        namen.push_back(v);
    }
    return namen;
}

// Each test gets a sound table of its own, but the audio system, the application folder and the
// clock are globals shared with other tests. The fixture saves the folder and the clock as it is
// constructed, changes them in SetUp and in the tests, and puts them back in TearDown. The audio
// system stays initialised for whichever test runs next.
class KlangDaten : public ::testing::Test
{
protected:
    // These two initialisers run before SetUp, so they hold the values from before the test.
    // TearDown can rely on them even when an ASSERT ends SetUp early.
    std::filesystem::path alterOrdner = gSystem.anwendungsOrdner;
    TZeit alteZeit = gGlobaleZeit.jetzt;
    LogMitschnitt log;
    SoundUntermalung su;

    void SetUp() override
    {
        // Only the first test to get here initialises the shared audio system; later ones reuse
        // it. Test mode is switched on ahead of Init.
        if (!gAudio.IstInitialisiert())
        {
            AudioSystem::SetTestbetrieb(true);
            ASSERT_TRUE(gAudio.Init());
        }
        // Set before the table is used, since sounds are looked up in the Sound folder below this
        // one. It points at the real game data, not at generated tones.
        gSystem.anwendungsOrdner = TELLWICK_QUELLE;
        ASSERT_TRUE(su.ErstelleKanaele());
        // Full volume for both kinds, so the loudness threshold judges the files and not a volume
        // setting.
        su.SetLautstaerke(SoundUntermalung::Krach, 1.0f);
        su.SetLautstaerke(SoundUntermalung::Musik, 1.0f);
        // Drops whatever the setup logged, so the empty-log checks at the end of the tests count
        // only lines from playing.
        log.zeilen.clear();
    }
    void TearDown() override
    {
        // The table stops its sounds and gives its samples back to the shared audio system before
        // the globals are restored.
        su.Schluss();
        gSystem.anwendungsOrdner = alterOrdner;
        gGlobaleZeit.jetzt = alteZeit;
    }
    // The loudest sample of a tenth of a second of the mix (each call on a clock step of its own, so the
    // once-per-step rule of the table never swallows a sound).
    float Hoere(const std::string& datei, SoundUntermalung::SoundTyp typ)
    {
        gGlobaleZeit.jetzt = gGlobaleZeit.jetzt + TZeit::AusSekunden(0.5f);
        Quarn_AudioSound s = su.SpieleSound(datei, typ, 1.0f, false);
        // A sound that did not start counts as silence, so the caller's threshold check fails
        // under the file name it has traced.
        if (!s.IstAktiv())
            return 0.0f;
        // Room for 4410 stereo frames, two floats each, which makes 8820 values.
        std::vector<float> puffer(2 * 4410);
        AudioSystemVon(gAudio.GetGeraet())->Rendere(puffer.data(), 4410);
        // A short sound may have ended during the rendering. A longer one is stopped so that it
        // does not leak into the next measurement.
        if (s.IstAktiv())
            s.Stopp();
        return Spitze(puffer);
    }
};

TEST_F(KlangDaten, JederBenannteKlangMitAllenVariantenKlingt)
{
    for (const auto& [name, anzahl] : BenannteKlaenge)
        for (const std::string& datei : Varianten(name, anzahl))
        {
            SCOPED_TRACE(datei);
            // A missing file is fatal and ends the whole test here, while a file that is merely
            // too quiet is noted below and the loop goes on.
            ASSERT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(TELLWICK_QUELLE) / "Sound" / datei));
            // Every entry is played as an effect, MenuTrack.ogg too. Only the first tenth of a
            // second is heard, so a file opening with a longer silence would fail.
            EXPECT_GT(Hoere(datei, SoundUntermalung::Krach), 0.01f);
        }
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.zeilen.empty()) << log.zeilen.front();
}

// A thrown flare restarts its burn sound whenever it has ended and seeks it to its age modulo 9 s, so the sound is
// one burning stretch at least that long: a seek past the end fails with a pair of error lines each time.
TEST_F(KlangDaten, DerBrandDerFackelReichtUeberIhrenSuchbereich)
{
    // 0 and 8999 are the two ends of an age modulo 9000 ms; the others lie between.
    for (unsigned ms : {0u, 999u, 1500u, 4500u, 8999u})
    {
        SCOPED_TRACE(ms);
        // The same file is played in each round, so without a new clock step the second play would
        // return an empty sound and fail the ASSERT.
        gGlobaleZeit.jetzt = gGlobaleZeit.jetzt + TZeit::AusSekunden(0.5f);
        Quarn_AudioSound s = su.SpieleSound("fackelbrand.ogg", SoundUntermalung::Krach, 1.0f, false);
        ASSERT_TRUE(s.IstAktiv());
        EXPECT_TRUE(s.SetPosition(ms));
        // The position may differ by 30 ms. For 8999 that accepts 8969 to 9029, so a seek that
        // fell back to the start would be noticed.
        EXPECT_NEAR(double(s.GetPosition()), double(ms), 30.0);
        if (s.IstAktiv())
            s.Stopp();
    }
    EXPECT_TRUE(log.zeilen.empty()) << log.zeilen.front();
}

TEST_F(KlangDaten, DieLevelmusikLaeuftAlsStrom)
{
    for (const std::string& datei : Musik)
    {
        SCOPED_TRACE(datei);
        // Hoere stops each piece after measuring, so the second is not heard mixed with the first.
        EXPECT_GT(Hoere(datei, SoundUntermalung::Musik), 0.01f);
    }
    EXPECT_TRUE(log.zeilen.empty()) << log.zeilen.front();
}
}
