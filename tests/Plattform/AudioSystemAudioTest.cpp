// AudioSystemAudioTest.cpp -- the audio layer itself: handle answers and loading of damaged files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "AudioSystem.h"
#include "TestKlang.h"
#include "TestOrdner.h"

using namespace testklang;

namespace
{
// Plays sounds through a four-voice AudioSystem and checks what voice handles answer once their
// voice has ended, been taken over or lost its sound or system. It also checks that damaged WAV
// and OGG bytes are either refused with a known code or play finite samples. The fixture gives
// each test a new system and folder, and time passes by calling Rendere, not by waiting. The
// damaged-file tests go through Lader, which loads the same bytes as a sample and as a stream.
class AudioSystemTest : public ::testing::Test
{
protected:
    TestOrdner ordner;
    AudioSystem* system = nullptr;

    void SetUp() override
    {
        // The final 0 keeps a driver already set in the environment; otherwise OpenAL Soft's null
        // driver is used, so no sound device is needed.
        setenv("ALSOFT_DRIVERS", "null", 0);
        AudioSystem::SetTestbetrieb(true);
        ASSERT_EQ(AudioSystem::Erzeuge(&system), AUDIO_OK);
        ASSERT_EQ(system->Init(4, 0, nullptr), AUDIO_OK);
    }
    void TearDown() override
    {
        // Null when creation failed or when the test released the system itself; a second Release
        // must not happen.
        if (system)
            system->Release();
        AudioSystem::SetTestbetrieb(false);
    }
    AudioKlang* Lade(const std::filesystem::path& pfad, unsigned modus = 0)
    {
        AudioKlang* klang = nullptr;
        EXPECT_EQ(system->ErzeugeKlang(pfad.c_str(), modus, nullptr, &klang), AUDIO_OK);
        return klang;
    }
    std::vector<float> Rendere(int frames)
    {
        std::vector<float> puffer(2 * static_cast<size_t>(frames));
        EXPECT_EQ(system->Rendere(puffer.data(), frames), AUDIO_OK);
        return puffer;
    }
};

int Aktiv(const AudioStimme& s)
{
    // Starts as true so that a handle answering with an error has to clear it.
    bool spielt = true;
    const int code = s.IstAktiv(&spielt);
    EXPECT_EQ(spielt, code == AUDIO_OK);
    return code;
}

TEST_F(AudioSystemTest, HandlesUnterscheidenAbgelaufenGestohlenUndFremd)
{
    const auto pfad = ordner.pfad / "ton.wav";
    ASSERT_TRUE(SchreibeTon(pfad, Art::Wav, 44100, 1, 0.1, 440));
    AudioKlang* klang = Lade(pfad);
    std::vector<AudioStimme> stimmen(5);
    for (auto& s : stimmen)
        ASSERT_EQ(system->SpieleAb(AUDIO_STIMME_FREI, klang, false, &s), AUDIO_OK);
    // Four voices: the fifth sound took the oldest one's.
    EXPECT_EQ(Aktiv(stimmen[0]), AUDIO_STIMME_GESTOHLEN);
    EXPECT_EQ(stimmen[0].SetLautstaerke(0), AUDIO_STIMME_GESTOHLEN);
    // Both handles name the same slot, so the slot alone cannot tell the thief from its victim.
    EXPECT_EQ(stimmen[4].slot, stimmen[0].slot);
    EXPECT_EQ(Aktiv(stimmen[4]), AUDIO_OK);
    EXPECT_EQ(stimmen[1].Stopp(), AUDIO_OK);
    EXPECT_EQ(Aktiv(stimmen[1]), AUDIO_UNGUELTIGER_HANDLE);
    // 8820 frames are 0.2 s at the file's rate, twice the tone's length, so the voices left have
    // run out.
    Rendere(44100 / 5);
    for (size_t i = 2; i < stimmen.size(); ++i)
        EXPECT_EQ(Aktiv(stimmen[i]), AUDIO_UNGUELTIGER_HANDLE) << i;
    // The stolen handle stays stolen even after the thief has ended.
    EXPECT_EQ(Aktiv(stimmen[0]), AUDIO_STIMME_GESTOHLEN);
    EXPECT_EQ(Aktiv(AudioStimme()), AUDIO_UNGUELTIGER_HANDLE);

    AudioStimme spaet;
    ASSERT_EQ(system->SpieleAb(AUDIO_STIMME_FREI, klang, false, &spaet), AUDIO_OK);
    system->Release();
    system = nullptr;
    EXPECT_EQ(Aktiv(spaet), AUDIO_UNGUELTIGER_HANDLE);
    EXPECT_EQ(spaet.Stopp(), AUDIO_UNGUELTIGER_HANDLE);
}

TEST_F(AudioSystemTest, FreigegebenerKlangBeendetSeineStimmen)
{
    const auto pfad = ordner.pfad / "ton.ogg";
    ASSERT_TRUE(SchreibeTon(pfad, Art::Ogg, 44100, 2, 1.0, 440));
    AudioKlang* klang = Lade(pfad, AUDIO_MODUS_STREAM);
    AudioStimme stimme;
    ASSERT_EQ(system->SpieleAb(AUDIO_STIMME_FREI, klang, false, &stimme), AUDIO_OK);
    // Proves the stream was audible before its release; without this the silence below would mean
    // nothing.
    EXPECT_GT(Spitze(Rendere(4096)), 0.1f);
    EXPECT_EQ(klang->Release(), AUDIO_OK);
    EXPECT_EQ(Aktiv(stimme), AUDIO_UNGUELTIGER_HANDLE);
    Rendere(64);
    EXPECT_EQ(Spitze(Rendere(4096)), 0.0f);
}

// A PCM WAV written byte by byte, so the tests know where each count sits.
std::string Wav(uint16_t kanaele, uint32_t rate, uint16_t bits, uint32_t datenLaenge, size_t echteDaten)
{
    // datenLaenge only goes into the header, while echteDaten bytes really follow, so a file can
    // claim more than it holds.
    std::string s;
    auto u32 = [&](uint32_t v) {
        // Low byte first on any machine: 400 becomes 90 01 00 00 in hex.
        for (int i = 0; i < 4; ++i)
            s += static_cast<char>(v >> (8 * i));
    };
    auto u16 = [&](uint16_t v) {
        for (int i = 0; i < 2; ++i)
            s += static_cast<char>(v >> (8 * i));
    };
    s += "RIFF";
    u32(static_cast<uint32_t>(36 + echteDaten));
    s += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(kanaele);
    u32(rate);
    // Extreme values wrap in 32 bits: 0xffffffff Hz with 2 channels of 16 bits gives 0xfffffffc.
    u32(rate * kanaele * (bits / 8));
    u16(static_cast<uint16_t>(kanaele * (bits / 8)));
    u16(bits);
    s += "data";
    u32(datenLaenge);
    for (size_t i = 0; i < echteDaten; ++i)
        s += static_cast<char>((i * 37) & 0xff);
    return s;
}

class Lader
{
public:
    Lader(AudioSystem* system, const std::filesystem::path& ordner) : system(system), pfad(ordner / "probe") {}

    // Loads the bytes as a sample and as a stream; whatever loads must play without harm.
    void Pruefe(const std::string& bytes)
    {
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before it is loaded.
        std::ofstream(pfad, std::ios::binary | std::ios::trunc) << bytes;
        for (unsigned modus : {0u, AUDIO_MODUS_STREAM | AUDIO_MODUS_SCHLEIFE})
        {
            AudioKlang* klang = nullptr;
            const int code = system->ErzeugeKlang(pfad.c_str(), modus, nullptr, &klang);
            ASSERT_TRUE(code == AUDIO_OK || code == AUDIO_DATEI_DEFEKT || code == AUDIO_FORMAT ||
                        code == AUDIO_SPEICHER)
                << code;
            if (code != AUDIO_OK)
            {
                EXPECT_EQ(klang, nullptr);
                continue;
            }
            // Counts each way of loading, so an intact file adds 2.
            ++geladen;
            AudioStimme stimme;
            ASSERT_EQ(system->SpieleAb(AUDIO_STIMME_FREI, klang, false, &stimme), AUDIO_OK);
            std::vector<float> puffer(2 * 2048);
            ASSERT_EQ(system->Rendere(puffer.data(), 2048), AUDIO_OK);
            for (float f : puffer)
                ASSERT_TRUE(std::isfinite(f));
            // The answers are ignored: a damaged file may refuse to seek, but the calls must come
            // back.
            stimme.SetPosition(1, AUDIO_ZEIT_MS);
            unsigned position = 0;
            stimme.GetPosition(&position, AUDIO_ZEIT_MS);
            ASSERT_EQ(klang->Release(), AUDIO_OK);
        }
    }
    int geladen = 0;

private:
    AudioSystem* system;
    std::filesystem::path pfad;
};

std::string Lies(const std::filesystem::path& pfad)
{
    std::ifstream f(pfad, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

TEST_F(AudioSystemTest, KaputteWavDateienWerdenAbgelehntOderSicherGespielt)
{
    Lader lader(system, ordner.pfad);
    const std::string gut = Wav(1, 8000, 16, 400, 400);
    lader.Pruefe(gut);
    // Shows that the undamaged file loads both ways, so the damage alone explains later refusals.
    EXPECT_EQ(lader.geladen, 2);
    for (size_t n = 0; n < gut.size(); ++n)
        lader.Pruefe(gut.substr(0, n));
    // The header is 44 bytes long. At byte 22, the channel count, mask 0x01 turns 1 into 0 and
    // 0x80 turns it into 129.
    for (size_t i = 0; i < 44; ++i)
        for (unsigned char maske : {0x01, 0x80, 0xff})
        {
            std::string kaputt = gut;
            kaputt[i] = static_cast<char>(kaputt[i] ^ maske);
            lader.Pruefe(kaputt);
        }
    // Counts near 2^32 and zero.
    for (const std::string& s :
         {Wav(1, 8000, 16, 0xffffffffu, 400), Wav(0xffff, 8000, 16, 400, 400), Wav(2, 0xffffffffu, 16, 400, 400),
          Wav(1, 0, 16, 400, 400), Wav(1, 8000, 0xfff0, 400, 400), Wav(1, 8000, 16, 0, 0), Wav(3, 8000, 16, 400, 400)})
        lader.Pruefe(s);
}

TEST_F(AudioSystemTest, KaputteOggDateienWerdenAbgelehntOderSicherGespielt)
{
    const auto pfad = ordner.pfad / "ton.ogg";
    ASSERT_TRUE(SchreibeTon(pfad, Art::Ogg, 22050, 1, 0.2, 440));
    const std::string gut = Lies(pfad);
    Lader lader(system, ordner.pfad);
    lader.Pruefe(gut);
    EXPECT_EQ(lader.geladen, 2);
    for (size_t n = 0; n < gut.size(); n += 7)
        lader.Pruefe(gut.substr(0, n));
    for (size_t i = 0; i < gut.size(); i += 5)
    {
        // A new copy each time, so only one byte differs from the intact file.
        std::string kaputt = gut;
        kaputt[i] = static_cast<char>(kaputt[i] ^ 0x5a);
        lader.Pruefe(kaputt);
    }
}
}
