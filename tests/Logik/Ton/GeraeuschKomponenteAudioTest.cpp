// GeraeuschKomponenteAudioTest.cpp -- the positional sound on the loopback mixer: it starts in range, follows the
// camera's side and distance, plays at its frequency, and stops out of range or when switched off.
#include <gtest/gtest.h>

#include "AudioSystemGeraet.h"
#include "Kern/Quarn_System.h"
#include "Kern/Quarn_Zeit.h"
#include "Klang/Quarn_Audio.h"
#include "LogMitschnitt.h"
#include "Objekte/BasisObjekt.h"
#include "Objekte/GeraeuschKomponente.h"
#include "Skript/LevelKontingent.h"
#include "TestKlang.h"
#include "TestOrdner.h"
#include "Ton/SoundUntermalung.h"
#include "Welt/Welt.h"
#include "WeltTestHilfe.h"

using namespace Logik;
using namespace testklang;

namespace
{
class GeraeuschAudioTest : public ::testing::Test
{
protected:
    TestOrdner ordner;
    std::filesystem::path alterOrdner = gSystem.anwendungsOrdner;
    TZeit alteZeit = gGlobaleZeit.jetzt;
    Welt welt;
    BasisObjekt* traeger = nullptr;
    GeraeuschKomponente* k = nullptr;

    void SetUp() override
    {
        if (!gAudio.IstInitialisiert())
        {
            AudioSystem::SetTestbetrieb(true);
            ASSERT_TRUE(gAudio.Init());
        }
        gSystem.anwendungsOrdner = ordner.pfad;
        std::filesystem::create_directories(ordner.pfad / "Sound");
        ASSERT_TRUE(SchreibeTon(ordner.pfad / "Sound" / "brumm.ogg", Art::Ogg, RATE, 1, 3.0, 440));
        Zeit(200.0);
        ASSERT_TRUE(gSoundUntermalung.ErstelleKanaele());
        gSoundUntermalung.SetLautstaerke(SoundUntermalung::Hintergrund, 1.0f);
        traeger = new BasisObjekt(&welt);
        k = new GeraeuschKomponente;
        k->SetSoundDatei("brumm.ogg");
        traeger->AddKomponente(k, 0);
        traeger->SetPosition(TVektor(10, 10, 0));
    }
    void TearDown() override
    {
        delete traeger;
        gSoundUntermalung.Schluss();
        gSystem.anwendungsOrdner = alterOrdner;
        gGlobaleZeit.jetzt = alteZeit;
    }
    static void Zeit(double sekunden) { gGlobaleZeit.jetzt = TZeit(static_cast<int64_t>(sekunden * gZeitFrequenzD)); }
    // One frame with the camera at (x, 10), on a clock step of its own.
    void Frame(float x)
    {
        Zeit(gGlobaleZeit.jetzt.Sekunden() + 0.02);
        Logik::ZeichenDurchgang ansicht(1.0f, Logik::ZeichenDurchgang::FARBE, TVektor(x, 10, 0));
        k->Bewege(TZeit(), ansicht);
    }
    // Left and right level after the mixer's ramps settled.
    static std::pair<double, double> Pegel(std::vector<float>* links = nullptr)
    {
        std::vector<float> puffer(2 * RATE / 5);
        AudioSystemVon(gAudio.GetGeraet())->Rendere(puffer.data(), RATE / 20);
        AudioSystemVon(gAudio.GetGeraet())->Rendere(puffer.data(), int(puffer.size() / 2));
        if (links)
            *links = Kanal(puffer, 0);
        return {Effektivwert(Kanal(puffer, 0)), Effektivwert(Kanal(puffer, 1))};
    }
};

TEST_F(GeraeuschAudioTest, SeiteLautstaerkeFrequenzUndStopp)
{
    // 5 tiles left of the sound: volume 0.75, heard from the right (pan 0.8).
    Frame(5);
    ASSERT_TRUE(k->kanal.IstAktiv());
    const auto [l1, r1] = Pegel();
    EXPECT_GT(r1, 2.0 * l1);
    EXPECT_GT(r1, 0.05);

    // 8 tiles to its right: quieter (0.3), heard from the left.
    Frame(18);
    const auto [l2, r2] = Pegel();
    EXPECT_GT(l2, 2.0 * r2);
    EXPECT_LT(l2 + r2, 0.6 * (l1 + r1));

    // Half the frequency, half the pitch.
    k->SetFrequenz(22050.0f);
    Frame(18);
    std::vector<float> links;
    Pegel(&links);
    EXPECT_NEAR(Frequenz(links, RATE), 220.0, 5.0);

    // Out of range: stopped, silent; back in range: started again.
    Frame(25);
    EXPECT_FALSE(k->kanal.IstAktiv());
    EXPECT_LT(Pegel().first, 1e-4);
    Frame(11);
    EXPECT_TRUE(k->kanal.IstAktiv());

    // Switched off: stopped in the next frame; on again: heard again.
    k->SetAktiv(false);
    Frame(11);
    EXPECT_FALSE(k->kanal.IstAktiv());
    k->SetAktiv(true);
    Frame(11);
    EXPECT_TRUE(k->kanal.IstAktiv());

    // A new file stops the sound at once; the carrier's deactivation too.
    k->SetSoundDatei("brumm.ogg");
    EXPECT_FALSE(k->kanal.IstAktiv());
    Frame(11);
    traeger->Deaktiviere();
    EXPECT_FALSE(k->kanal.IstAktiv());
}

// A level that gives each of its components one file under a new spelling every frame: the table holds the file
// once, it is heard, and a name that names nothing is said once, however often and however spelled.
TEST_F(GeraeuschAudioTest, NeueSchreibweisenJedesBildLadenNichtsNeuUndEinFehlenderNameWirdEinmalGesagt)
{
    LogMitschnitt log;
    welt.name = "TEST_SG";
    std::vector<GeraeuschKomponente*> alle{k};
    for (int i = 1; i < 50; ++i)
    {
        alle.push_back(new GeraeuschKomponente);
        traeger->AddKomponente(alle.back(), uint32_t(i));
    }
    // Twelve parts of "./" or ".//": a spelling for each of 4096 numbers.
    const auto Schreibweise = [](unsigned n, const char* datei) {
        std::string p;
        for (int b = 0; b < 12; ++b)
            p += (n >> b) & 1 ? ".//" : "./";
        return p + datei;
    };
    const size_t vorher = gSoundUntermalung.GetTabelle().size();
    const auto Bilder = [&](const char* datei, unsigned& n) {
        for (int bild = 0; bild < 40; ++bild)
        {
            for (GeraeuschKomponente* c : alle)
                c->SetSoundDatei(Schreibweise(n++, datei));
            Zeit(gGlobaleZeit.jetzt.Sekunden() + 0.02);
            const ZeichenDurchgang ansicht(1.0f, ZeichenDurchgang::FARBE, TVektor(10, 10, 0));
            for (GeraeuschKomponente* c : alle)
                c->Bewege(TZeit(), ansicht);
        }
    };
    unsigned n = 0;
    Bilder("brumm.ogg", n);
    EXPECT_EQ(gSoundUntermalung.GetTabelle().size(), vorher + 1);
    EXPECT_EQ(LevelKontingent::DateienVon(welt).eintraege, 1u);
    // A slot sounds once per clock step: one component of the fifty has it in each frame.
    EXPECT_EQ(std::count_if(alle.begin(), alle.end(), [](GeraeuschKomponente* c) { return c->kanal.IstAktiv(); }), 1);
    EXPECT_GT(Pegel().first, 0.05);
    EXPECT_TRUE(log.zeilen.empty());

    Bilder("gibtsnicht.ogg", n);
    EXPECT_EQ(gSoundUntermalung.GetTabelle().size(), vorher + 1);
    ASSERT_EQ(log.zeilen.size(), 1u);
    EXPECT_EQ(log.zeilen.front().rfind("?Level \"TEST_SG\": die Datei \"", 0), 0u) << log.zeilen.front();
    EXPECT_NE(log.zeilen.front().find("gibtsnicht.ogg"), std::string::npos);
}
}
