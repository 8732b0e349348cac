// Quarn_AudioGeraetTest.cpp -- the audio output on the null device: start-up fallbacks and failures that no
// real device shows on demand, and sound handles that outlive their device.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "Klang/Quarn_Audio.h"
#include "Klang/Quarn_NullAudioGeraet.h"
#include "LogMitschnitt.h"

namespace
{
// Opens an output on a null device that the test has set up first.
struct NullAudio
{
    // Non-owning view of the device that audio owns. It must not be used once audio is reset or
    // has dropped the device.
    Quarn_NullAudioGeraet* geraet;
    std::unique_ptr<Quarn_Audio> audio;

    // The preparation runs before the output is built, because the output's constructor already
    // asks the device for its version and its drivers.
    explicit NullAudio(const std::function<void(Quarn_NullAudioGeraet&)>& vorbereiten = {})
    {
        auto neu = std::make_unique<Quarn_NullAudioGeraet>();
        geraet = neu.get();
        if (vorbereiten)
            vorbereiten(*geraet);
        audio = std::make_unique<Quarn_Audio>(std::move(neu));
    }
};

// Takes the lines by value, so the log stays intact, and removes those equal to weg.
std::vector<std::string> Ohne(std::vector<std::string> zeilen, const std::string& weg)
{
    std::erase(zeilen, weg);
    return zeilen;
}
} // namespace

TEST(AudioGeraet, InitFaelltAufStereoZurueckUndBeachtetDenTreiber)
{
    // A table row pairs a driver and failing calls, keyed by call name, with the expected log and
    // call order.
    struct Fall
    {
        const char* name;
        Quarn_NullAudioGeraet::Treiber treiber;
        std::map<std::string, int> fehler;
        bool ok;
        std::vector<std::string> log;
        std::vector<std::string> aufrufe; // the settings calls up to the first Init
    };
    // An emulated driver adds SetPuffer before Init and the SigmaTel name adds SetMischFormat. A
    // refused speaker mode leads to a second attempt in stereo; a failed output device ends the
    // start at once.
    const Fall faelle[] = {
        {"normal", {"Karte", 0, 48000, 6}, {}, true, {}, {"SetLautsprecherModus", "Init"}},
        {"emuliert",
         {"Karte", AUDIO_FAEHIGKEIT_EMULIERT, 48000, 2},
         {},
         true,
         {"?Quarn_Audio::Init(): Hardware-Beschleunigung abgeschaltet. Das wird echt mies klingen."},
         {"SetLautsprecherModus", "SetPuffer", "Init"}},
        {"SigmaTel",
         {"SigmaTel Audio", 0, 48000, 2},
         {},
         true,
         {"?Quarn_Audio::Init(): FMOD sagt, dieser Audio-Treiber wäre verbugt. Mal schauen."},
         {"SetLautsprecherModus", "SetMischFormat", "Init"}},
        {"Lautsprechermodus",
         {"Karte", 0, 48000, 6},
         {{"Init", AUDIO_LAUTSPRECHER_MODUS}},
         true,
         {"?Quarn_Audio::Init(): Vom Benutzer eingestellte Lautsprecherkonfiguration wird von der Hardware nicht "
          "unterstützt.",
          "? Quarn_Audio::Init(): Zurückfallen auf langweiliges Stereo."},
         {"SetLautsprecherModus", "Init", "SetLautsprecherModus", "Init"}},
        {"Ausgabe",
         {"Karte", 0, 48000, 2},
         {{"Init", AUDIO_AUSGABE}},
         false,
         {"!Quarn_Audio::Init(): Initialisieren von FMOD::System gescheitert!",
          "!  Fehler 6: The audio output device could not be opened."},
         {"SetLautsprecherModus", "Init"}},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        NullAudio a([&](Quarn_NullAudioGeraet& g) {
            g.treiber = {f.treiber};
            g.fehler = f.fehler;
            // Only the first Init fails. The stereo attempt can then succeed, and in the "Ausgabe"
            // row a wrong second attempt would show up as success.
            g.fehlerAnzahl["Init"] = 1;
        });
        // Drops the calls made by the constructor, so the list begins with those of Init.
        a.geraet->aufrufe.clear();
        LogMitschnitt log;
        EXPECT_EQ(a.audio->Init(), f.ok);
        EXPECT_EQ(Ohne(log.zeilen, "Audio wird initialisiert."), f.log);
        const auto& aufrufe = a.geraet->aufrufe;
        // Only the beginning is compared, since calls after the listed ones do not matter here.
        // The minimum keeps the range valid when fewer calls were made; the comparison then fails
        // normally.
        std::vector<std::string> bisInit(aufrufe.begin(), aufrufe.begin() + std::min(aufrufe.size(), f.aufrufe.size()));
        EXPECT_EQ(bisInit, f.aufrufe);
        EXPECT_EQ(a.audio->IstInitialisiert(), f.ok);
        if (f.ok)
        {
            // Without a failure the driver's own speaker mode is used; after the fallback it is 2,
            // whatever the driver reported.
            EXPECT_EQ(a.geraet->lautsprecherModus, f.fehler.empty() ? f.treiber.lautsprecherModus : 2);
            EXPECT_EQ(a.geraet->rolloff, 0.5f);
            EXPECT_NE(a.audio->GetKanal(0), nullptr);
        }
    }
}

TEST(AudioGeraet, StartfehlerLassenDieAusgabeOhneGeraet)
{
    struct Fall
    {
        const char* name;
        std::function<void(Quarn_NullAudioGeraet&)> vorbereiten;
        std::vector<std::string> log;
        bool geraet;
        size_t treiber;
    };
    // A wrong version or a failed version query leaves no device and no drivers. A failed
    // capability check is milder: the device stays, the driver is listed as invalid and Init still
    // succeeds.
    const Fall faelle[] = {
        {"alte Version",
         [](Quarn_NullAudioGeraet& g) { g.version = 0x44449; },
         {"!!Quarn_Audio::Quarn_Audio(): Falsche FMOD-Version liegt neben der Exe.", "!  Fehler 0: No errors."},
         false,
         0},
        {"Version",
         [](Quarn_NullAudioGeraet& g) { g.fehler["GetVersion"] = AUDIO_INTERN; },
         {"!!Quarn_Audio::Quarn_Audio(): Versionsabfrage gescheitert.",
          "!  Fehler 1: The audio library reported an internal error."},
         false,
         0},
        {"Faehigkeiten",
         [](Quarn_NullAudioGeraet& g) { g.fehler["GetTreiberFaehigkeiten"] = AUDIO_PARAMETER; },
         {"!Quarn_Audio::Quarn_Audio(): Fähigkeiten-Prüfung bei Treiber 0 fehlgeschlagen",
          "!  Fehler 5: An invalid parameter was passed to this function."},
         true,
         1},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        // Logging has to start before the output is built, because the messages come from its
        // constructor.
        LogMitschnitt log;
        NullAudio a(f.vorbereiten);
        EXPECT_EQ(Ohne(log.zeilen, "Audio wird geschlossen."), f.log);
        EXPECT_EQ(a.audio->GetGeraet() != nullptr, f.geraet);
        // ASSERT stops here on a wrong count, before the first driver is read.
        ASSERT_EQ(a.audio->GetTreiber().size(), f.treiber);
        if (f.treiber)
        {
            EXPECT_FALSE(a.audio->GetTreiber()[0].gueltig);
        }
        EXPECT_EQ(a.audio->Init(), f.geraet);
    }
}

TEST(AudioGeraet, OhneGeraeteQuelleBleibtDieAusgabeStumm)
{
    LogMitschnitt log;
    // The source is shared by all outputs, so it is cleared before one is built without a device.
    Quarn_Audio::SetGeraeteQuelle(nullptr);
    Quarn_Audio ohne;
    EXPECT_EQ(ohne.GetGeraet(), nullptr);
    EXPECT_FALSE(ohne.Init());
    // Creating a sample without a device returns -1 instead of an index.
    EXPECT_EQ(ohne.ErzeugeSample("x.wav", false, false), -1);
    ASSERT_EQ(log.zeilen.size(), 2u);
    EXPECT_EQ(log.zeilen[1], "!  Fehler 7: The audio system has not been initialised.");

    log.zeilen.clear();
    // This source returns an error code and leaves the pointer unset. Oeffne asks it on the
    // existing object, yet the message carries the constructor's name.
    Quarn_Audio::SetGeraeteQuelle([](std::unique_ptr<Quarn_AudioGeraet>*) { return int(AUDIO_SPEICHER); });
    ohne.Oeffne();
    // Cleared again so that the failing source does not reach later tests.
    Quarn_Audio::SetGeraeteQuelle(nullptr);
    EXPECT_EQ(ohne.GetGeraet(), nullptr);
    EXPECT_EQ(log.zeilen,
              (std::vector<std::string>{"!!Quarn_Audio::Quarn_Audio(): FMOD-Interface konnte nicht erstellt "
                                        "werden.",
                                        "!  Fehler 9: Not enough memory or resources."}));
}

TEST(AudioGeraet, HandlesUeberlebenIhrGeraetStill)
{
    NullAudio a;
    ASSERT_TRUE(a.audio->Init());
    Quarn_AudioSample* sample = a.audio->GetSample(a.audio->ErzeugeSample("ton.wav", false, false));
    ASSERT_NE(sample, nullptr);
    Quarn_AudioSound sound = sample->SpieleAb(a.audio->GetKanal(0), 0.5f);
    ASSERT_TRUE(sound.IstAktiv());
    // The volume given to SpieleAb must have reached the device's voice.
    EXPECT_EQ(a.geraet->GetStimme(Quarn_AudioStimme{a.geraet->GetNummer(), 0, 1})->lautstaerke, 0.5f);
    // Read before the reset, because geraet dangles once the output has destroyed the device.
    const uint32_t nummer = a.geraet->GetNummer();
    a.audio.reset();
    // The number no longer leads to a device. The handle still holds it, and its calls must answer
    // with false or 0 and write nothing to the log.
    EXPECT_EQ(Quarn_AudioGeraet::Finde(nummer), nullptr);
    LogMitschnitt log;
    EXPECT_FALSE(sound.IstAktiv());
    EXPECT_FALSE(sound.SetLautstaerke(1.0f));
    EXPECT_EQ(sound.GetPosition(), 0u);
    EXPECT_TRUE(log.zeilen.empty());
    // A newer device never takes over the old number.
    Quarn_NullAudioGeraet neu;
    EXPECT_GT(neu.GetNummer(), nummer);
}
