// SoundUntermalungAudioTest.cpp -- the sound table on the loopback mixer: what is heard per kind and volume,
// the once-per-step rule, music hand-over and fade on an injected clock, the 'SOUN' record and the game's
// own sound files.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "AudioSystemGeraet.h"
#include "Kern/Quarn_System.h"
#include "Kern/Quarn_Zeit.h"
#include "Klang/Quarn_Audio.h"
#include "LogMitschnitt.h"
#include "ProfilUmgebung.h"
#include "SoundTestHilfe.h"
#include "TestKlang.h"
#include "Ton/SoundUntermalung.h"

using Logik::SoundUntermalung;
using namespace soundtest;
using namespace testklang;

namespace
{
// Slot 46 ("frosch_idle.wav") and 47 carry the test tones of the effects kind.
constexpr int TON = 46;
constexpr int TON2 = 47;

class SoundAudioTest : public ::testing::Test
{
protected:
    TestOrdner ordner;
    LogMitschnitt log;
    SoundUntermalung su;
    std::filesystem::path alterOrdner = gSystem.anwendungsOrdner;
    TZeit alteZeit = gGlobaleZeit.jetzt;

    void SetUp() override
    {
        if (!gAudio.IstInitialisiert())
        {
            AudioSystem::SetTestbetrieb(true);
            ASSERT_TRUE(gAudio.Init());
        }
        gSystem.anwendungsOrdner = ordner.pfad;
        const auto sound = ordner.pfad / "Sound";
        std::filesystem::create_directories(sound);
        ASSERT_TRUE(SchreibeTon(sound / "frosch_idle.wav", Art::Wav, RATE, 1, 2.0, 440));
        ASSERT_TRUE(SchreibeTon(sound / "frosch_idle2.wav", Art::Wav, RATE, 1, 0.5, 660));
        // Music A changes pitch at 2 s, so a seek can be heard; B and C are silent, so A alone is measured.
        ASSERT_TRUE(SchreibeTon(sound / "musik_a.ogg", Art::Ogg, RATE, 1, 4.0,
                                [](double t) { return t < 2.0 ? 440.0 : 880.0; }));
        ASSERT_TRUE(SchreibeTon(sound / "musik_b.ogg", Art::Ogg, RATE, 1, 4.0, 440, 0.0));
        ASSERT_TRUE(SchreibeTon(sound / "musik_c.ogg", Art::Ogg, RATE, 1, 4.0, 440, 0.0));
        Zeit(100.0);
        ASSERT_TRUE(su.ErstelleKanaele());
        for (auto typ : {SoundUntermalung::Krach, SoundUntermalung::Musik})
            su.SetLautstaerke(typ, 1.0f);
        su.LadeSample(TON);
        su.LadeSample(TON2);
        log.zeilen.clear();
    }
    void TearDown() override
    {
        su.Schluss();
        gSystem.anwendungsOrdner = alterOrdner;
        gGlobaleZeit.jetzt = alteZeit;
    }

    static void Zeit(double sekunden) { gGlobaleZeit.jetzt = TZeit(static_cast<int64_t>(sekunden * gZeitFrequenzD)); }

    static std::vector<float> Rendere(double sekunden)
    {
        std::vector<float> puffer(2 * static_cast<size_t>(sekunden * RATE));
        EXPECT_EQ(AudioSystemVon(gAudio.GetGeraet())->Rendere(puffer.data(), static_cast<int>(puffer.size() / 2)),
                  AUDIO_OK);
        return puffer;
    }
    // Gain changes are ramped by the mixer: skip a little before measuring.
    static double Pegel(double sekunden = 0.2)
    {
        Rendere(0.03);
        return Effektivwert(Kanal(Rendere(sekunden), 0));
    }
    // The level of a slot's sample played straight into the master group at full volume, past every rule
    // of the table: what the mixer makes of the file.
    double Referenz(int slot)
    {
        Quarn_AudioSound s = su.GetTabelle()[slot].sample->SpieleAb(gAudio.GetKanal(0), 1.0f);
        const double pegel = Pegel();
        s.Stopp();
        return pegel;
    }
};

TEST_F(SoundAudioTest, EinSlotKlingtNurEinmalJeUhrschritt)
{
    const double voll = Referenz(TON);
    ASSERT_GT(voll, 0.1);
    Quarn_AudioSound erster = su.SpieleAb(TON, 1.0f, false);
    ASSERT_FALSE(erster.IstLeer());
    EXPECT_TRUE(su.SpieleAb(TON, 1.0f, false).IstLeer());
    EXPECT_TRUE(su.SpieleSound("frosch_idle.wav", SoundUntermalung::Musik, 1.0f, false).IstLeer());
    // Another slot in the same step is not held back.
    Quarn_AudioSound anderer = su.SpieleAb(TON2, 1.0f, false);
    EXPECT_FALSE(anderer.IstLeer());
    anderer.Stopp();
    // One voice, not two in phase.
    EXPECT_NEAR(Pegel(), voll, 0.01);
    EXPECT_EQ(su.GetTabelle()[TON].letztesAbspielen, gGlobaleZeit.jetzt);

    Zeit(100.01);
    Quarn_AudioSound zweiter = su.SpieleAb(TON, 1.0f, false);
    EXPECT_FALSE(zweiter.IstLeer());
    EXPECT_TRUE(erster.IstAktiv());
    EXPECT_TRUE(zweiter.IstAktiv());
    EXPECT_TRUE(log.zeilen.empty());
}

TEST_F(SoundAudioTest, LautstaerkeDesAufrufsNurZwischenNullUndEins)
{
    struct Fall
    {
        float lautstaerke;
        double pegel;
    };
    const double voll = Referenz(TON);
    double zeit = 100.0;
    for (const Fall& f : {Fall{0.5f, 0.5}, Fall{0.0f, 0.0}, Fall{1.5f, 1.0}, Fall{-1.0f, 1.0}, Fall{1.0f, 1.0}})
    {
        SCOPED_TRACE(f.lautstaerke);
        Zeit(zeit += 0.02);
        Quarn_AudioSound s = su.SpieleAb(TON, f.lautstaerke, false);
        ASSERT_FALSE(s.IstLeer());
        EXPECT_NEAR(Pegel(), f.pegel * voll, 0.01);
        s.Stopp();
    }
}

TEST_F(SoundAudioTest, ArtenLautstaerkenAusDemProfilWirkenAufDieGruppen)
{
    ProfilUmgebung u;
    u.StarteVerwaltung();
    auto& v = *Logik::gProfilVerwaltung;
    TEigenschaften& werte = Logik::AktuellesProfil()->GetWerte();
    werte.Set<float>("konfig.lautstaerkeKrach", 0.25f);
    werte.Set<float>("konfig.lautstaerkeMusik", 0.6f);
    const double voll = Referenz(TON);
    // Connects to the manager that exists now.
    ASSERT_TRUE(su.ErstelleKanaele());
    auto gruppe = [&](SoundUntermalung::SoundTyp typ) {
        return AudioGruppeVon(su.GetKanal(typ)->GetGruppe())->GetLautstaerke();
    };
    EXPECT_EQ(gruppe(SoundUntermalung::Krach), 0.25f);
    EXPECT_EQ(gruppe(SoundUntermalung::Hintergrund), 0.4f);
    EXPECT_EQ(gruppe(SoundUntermalung::Musik), 0.6f);
    EXPECT_EQ(gruppe(SoundUntermalung::Sprache), 1.0f);
    Quarn_AudioSound s = su.SpieleAb(TON, 1.0f, false);
    EXPECT_NEAR(Pegel(), 0.25 * voll, 0.01);

    // A profile change applies at once, to sounds already playing; a value outside 0..1 is kept but not applied.
    werte.Set<float>("konfig.lautstaerkeKrach", 0.75f);
    v.geaendert();
    EXPECT_EQ(gruppe(SoundUntermalung::Krach), 0.75f);
    EXPECT_NEAR(Pegel(), 0.75 * voll, 0.01);
    werte.Set<float>("konfig.lautstaerkeKrach", 1.5f);
    werte.Set<float>("konfig.lautstaerkeSprache", 0.5f);
    v.geaendert();
    EXPECT_EQ(su.GetLautstaerke(SoundUntermalung::Krach), 1.5f);
    EXPECT_EQ(gruppe(SoundUntermalung::Krach), 0.75f);
    EXPECT_EQ(gruppe(SoundUntermalung::Sprache), 0.5f);

    // SetLautstaerke: the group follows inside 0..1 only, the stored value always.
    su.SetLautstaerke(SoundUntermalung::Krach, 0.5f);
    EXPECT_NEAR(Pegel(), 0.5 * voll, 0.01);
    su.SetLautstaerke(SoundUntermalung::Krach, 2.0f);
    EXPECT_EQ(su.GetLautstaerke(SoundUntermalung::Krach), 2.0f);
    EXPECT_EQ(gruppe(SoundUntermalung::Krach), 0.5f);
    EXPECT_EQ(Logik::AktuellesProfil()->GetFloat("konfig.lautstaerkeKrach", 0.0f), 2.0f);
    s.Stopp();
    su.Schluss();
}

TEST_F(SoundAudioTest, LeereFehlendeUndUngeladeneSlotsWerdenGemeldet)
{
    struct Fall
    {
        int slot;
        std::string zeile;
    };
    for (const Fall& f : {Fall{40, "?Spiel::SoundUntermalung::SpieleAb(): Tried to play undefined sound effect 40."},
                          Fall{500, "?Spiel::SoundUntermalung::SpieleAb(): Tried to play undefined sound effect 500."},
                          Fall{-1, "?Spiel::SoundUntermalung::SpieleAb(): Tried to play undefined sound effect -1."},
                          Fall{0, "?Spiel::SoundUntermalung::SpieleAb(): Sound effect 0 is not loaded."}})
    {
        log.zeilen.clear();
        EXPECT_TRUE(su.SpieleAb(f.slot, 1.0f, false).IstLeer());
        EXPECT_EQ(log.zeilen, std::vector<std::string>{f.zeile});
    }
    // A slot not loaded is reported at its first play only.
    log.zeilen.clear();
    Zeit(100.5);
    su.SpieleAb(0, 1.0f, false);
    EXPECT_TRUE(log.zeilen.empty());
    // A file that is missing or cut short is named once when loading; its plays, one a frame for a looping sound,
    // add nothing.
    const auto sound = ordner.pfad / "Sound";
    const std::string ton = LiesTestDatei(sound / "musik_a.ogg");
    std::ofstream(sound / "explo2.ogg", std::ios::binary) << ton.substr(0, ton.size() * 9 / 10);
    for (int slot : {0, 1})
    {
        const std::string datei = su.GetTabelle()[size_t(slot)].datei;
        SCOPED_TRACE(datei);
        log.zeilen.clear();
        su.LadeSample(slot);
        EXPECT_TRUE(
            log.Enthaelt("?Spiel::SoundUntermalung::LadeSample(): Unable to load sound effect \"" + datei + "\"."));
        EXPECT_TRUE(log.Enthaelt("!Quarn_AudioSample::Quarn_AudioSample(): Erstellen des Samples aus Datei " +
                                 (sound / datei).string() + " fehlgeschlagen"));
        log.zeilen.clear();
        for (int frame = 0; frame < 3; ++frame)
        {
            Zeit(101.0 + frame);
            su.SpieleAb(slot, 1.0f, false);
        }
        EXPECT_TRUE(log.zeilen.empty()) << log.zeilen.front();
    }
    EXPECT_EQ(Spitze(Rendere(0.1)), 0.0f);
}

TEST_F(SoundAudioTest, WiederholenBleibtAmSample)
{
    Quarn_AudioSound einmal = su.SpieleAb(TON2, 1.0f, false);
    Rendere(0.7);
    EXPECT_FALSE(einmal.IstAktiv());
    Zeit(101.0);
    Quarn_AudioSound schleife = su.SpieleAb(TON2, 1.0f, true);
    Rendere(1.2);
    EXPECT_TRUE(schleife.IstAktiv());
    schleife.Stopp();
    Zeit(102.0);
    Quarn_AudioSound spaeter = su.SpieleAb(TON2, 1.0f, false);
    Rendere(1.2);
    EXPECT_TRUE(spaeter.IstAktiv());
    spaeter.Stopp();
}

TEST_F(SoundAudioTest, MusikWechselBlendetDieAlteInEinerSekundeAus)
{
    Quarn_AudioSound a = su.SpieleSound("musik_a.ogg", SoundUntermalung::Musik, 1.0f, false);
    ASSERT_TRUE(a.IstAktiv());
    const int slotA = su.GetMusikSlot();
    EXPECT_EQ(su.GetTabelle()[slotA].datei, "musik_a.ogg");
    const double voll = Pegel();
    ASSERT_GT(voll, 0.1);

    Zeit(100.5);
    Quarn_AudioSound b = su.SpieleSound("musik_b.ogg", SoundUntermalung::Musik, 1.0f, false);
    ASSERT_TRUE(b.IstAktiv());
    EXPECT_EQ(su.GetTabelle()[su.GetMusikSlot()].datei, "musik_b.ogg");
    // Starting the current music again does nothing, even in a later step.
    Zeit(100.6);
    EXPECT_TRUE(su.SpieleSound("musik_b.ogg", SoundUntermalung::Musik, 1.0f, false).IstLeer());
    EXPECT_TRUE(b.IstAktiv());

    // The fade runs from full volume to silence over one second of the global clock.
    for (double t : {0.0, 0.25, 0.5, 0.75})
    {
        SCOPED_TRACE(t);
        Zeit(100.5 + t);
        su.Arbeiten();
        EXPECT_TRUE(a.IstAktiv());
        EXPECT_NEAR(Pegel(0.1), (1.0 - t) * voll, 0.02);
    }
    Zeit(101.49);
    su.Arbeiten();
    EXPECT_TRUE(a.IstAktiv());
    Zeit(101.51);
    su.Arbeiten();
    EXPECT_FALSE(a.IstAktiv());
    EXPECT_EQ(Spitze(Rendere(0.05)), 0.0f);
    EXPECT_TRUE(b.IstAktiv());
    EXPECT_TRUE(log.zeilen.empty());
}

TEST_F(SoundAudioTest, DritteMusikStopptDieAusblendendeSofort)
{
    const double voll = Referenz(su.HoleSoundIndex("musik_a.ogg", SoundUntermalung::Musik));
    ASSERT_GT(voll, 0.1);
    Quarn_AudioSound b = su.SpieleSound("musik_b.ogg", SoundUntermalung::Musik, 1.0f, false);
    Zeit(100.2);
    Quarn_AudioSound a = su.SpieleSound("musik_a.ogg", SoundUntermalung::Musik, 1.0f, false);
    // B fades, A plays.
    Zeit(100.4);
    su.Arbeiten();
    EXPECT_TRUE(b.IstAktiv());
    Quarn_AudioSound c = su.SpieleSound("musik_c.ogg", SoundUntermalung::Musik, 1.0f, false);
    EXPECT_FALSE(b.IstAktiv());
    EXPECT_TRUE(a.IstAktiv());
    EXPECT_TRUE(c.IstAktiv());
    // A's fade starts now, at full volume.
    Quarn_AudioSound fade = su.GetAusblendMusik();
    EXPECT_TRUE(fade.IstAktiv());
    su.Arbeiten();
    EXPECT_NEAR(Pegel(), voll, 0.02);
    Zeit(100.9);
    su.Arbeiten();
    EXPECT_NEAR(Pegel(), 0.5 * voll, 0.02);
}

TEST_F(SoundAudioTest, StoppeMusikBlendetAusUndEinZweiterStoppSetztNichtZurueck)
{
    // Without music: only the slot.
    su.StoppeMusik();
    EXPECT_EQ(su.GetMusikSlot(), -1);
    Quarn_AudioSound a = su.SpieleSound("musik_a.ogg", SoundUntermalung::Musik, 1.0f, false);
    const double voll = Pegel();
    Zeit(101.0);
    su.StoppeMusik();
    EXPECT_EQ(su.GetMusikSlot(), -1);
    EXPECT_TRUE(su.GetMusik().IstLeer());
    Zeit(101.5);
    su.StoppeMusik();
    su.Arbeiten();
    // Half-way down, not back at full volume.
    EXPECT_NEAR(Pegel(), 0.5 * voll, 0.02);
    Zeit(102.01);
    su.Arbeiten();
    EXPECT_FALSE(a.IstAktiv());
    // After a stop the same music starts again.
    Zeit(102.1);
    EXPECT_FALSE(su.SpieleSound("musik_a.ogg", SoundUntermalung::Musik, 1.0f, false).IstLeer());
}

TEST_F(SoundAudioTest, ZustandMitMusikHinUndZurueck)
{
    Quarn_AudioSound a = su.SpieleSound("musik_a.ogg", SoundUntermalung::Musik, 1.0f, false);
    ASSERT_TRUE(a.SetPosition(2500));
    const unsigned position = a.GetPosition();
    EXPECT_NEAR(position, 2500, 5);
    TSpeicher speicher;
    su.SpeichereZustand(speicher);
    EXPECT_EQ(TextAus(speicher), SounRecord("musik_a.ogg", position));
    su.Schluss();

    // A fresh table reads it: the music plays from the saved position, past A's change of pitch.
    SoundUntermalung neu;
    ASSERT_TRUE(neu.ErstelleKanaele());
    neu.SetLautstaerke(SoundUntermalung::Musik, 1.0f);
    Zeit(200.0);
    TSpeicher lesen = Speicher(TextAus(speicher));
    neu.LadeZustand(lesen);
    ASSERT_NE(neu.GetMusikSlot(), -1);
    EXPECT_EQ(neu.GetTabelle()[neu.GetMusikSlot()].datei, "musik_a.ogg");
    Quarn_AudioSound geladen = neu.GetMusik();
    ASSERT_TRUE(geladen.IstAktiv());
    EXPECT_NEAR(geladen.GetPosition(), position, 5);
    EXPECT_NEAR(Frequenz(Kanal(Rendere(0.3), 0), RATE), 880.0, 5.0);
    const double voll = Pegel();

    // A record without music stops the loaded one without a lookup or a log line.
    log.zeilen.clear();
    Zeit(201.0);
    TSpeicher ohne = Speicher(SounRecord("", 0));
    neu.LadeZustand(ohne);
    EXPECT_EQ(neu.GetMusikSlot(), -1);
    EXPECT_TRUE(geladen.IstAktiv());
    Zeit(201.5);
    neu.Arbeiten();
    EXPECT_NEAR(Pegel(), 0.5 * voll, 0.02);
    EXPECT_TRUE(log.zeilen.empty());
    TSpeicher danach;
    neu.SpeichereZustand(danach);
    EXPECT_EQ(TextAus(danach), SounRecord("", 0));
    neu.Schluss();
}

// The menus' music can still play under a level started from the console: a save holds only music its own reader lets
// a level play, so that loading it refuses nothing.
TEST_F(SoundAudioTest, DieMusikDerMenusKommtNichtInDenSpielstand)
{
    ASSERT_TRUE(SchreibeTon(ordner.pfad / "Sound" / "MenuTrack.ogg", Art::Ogg, RATE, 1, 4.0, 440));
    // A folder whose owner keeps a level's music elsewhere and links it in by a music name.
    std::filesystem::create_directories(ordner.pfad / "Sound" / "spuren");
    ASSERT_TRUE(SchreibeTon(ordner.pfad / "Sound" / "spuren" / "kampf.ogg", Art::Ogg, RATE, 1, 4.0, 440));
    std::filesystem::create_symlink("spuren/kampf.ogg", ordner.pfad / "Sound" / "musik_kampf.ogg");
    // The game's own music by its file, a level's by the name the level gave: the save keeps that name, which its
    // reader's door lets a level play, whatever file a link leads to.
    const struct
    {
        const char* datei;
        bool vomLevel;
        const char* imSpielstand;
        const char* gespielt;
    } faelle[] = {{"MenuTrack.ogg", false, "", nullptr},
                  {"musik_a.ogg", false, "musik_a.ogg", "musik_a.ogg"},
                  {"musik_kampf.ogg", true, "musik_kampf.ogg", "spuren/kampf.ogg"},
                  {"./musik_a.ogg", true, "./musik_a.ogg", "musik_a.ogg"}};
    for (const auto& fall : faelle)
    {
        SCOPED_TRACE(fall.datei);
        su.StoppeMusik();
        Zeit(110.0 + 5.0 * double(&fall - faelle));
        if (fall.vomLevel)
            su.SpieleLevelMusik(fall.datei, nullptr, false);
        else
            su.SpieleSound(fall.datei, SoundUntermalung::Musik, 1.0f, false);
        Quarn_AudioSound m = su.GetMusik();
        ASSERT_TRUE(m.IstAktiv());
        const unsigned position = m.GetPosition();
        TSpeicher speicher;
        su.SpeichereZustand(speicher);
        EXPECT_EQ(TextAus(speicher), SounRecord(fall.imSpielstand, position));

        // What was written loads without a line, and plays the same file.
        log.zeilen.clear();
        SoundUntermalung neu;
        ASSERT_TRUE(neu.ErstelleKanaele());
        TSpeicher lesen = Speicher(TextAus(speicher));
        neu.LadeZustand(lesen);
        ASSERT_EQ(neu.GetMusikSlot() != -1, fall.gespielt != nullptr);
        if (fall.gespielt)
        {
            EXPECT_EQ(neu.GetTabelle()[size_t(neu.GetMusikSlot())].datei, fall.gespielt);
            // And saved again, it keeps its name.
            TSpeicher nochmal;
            neu.SpeichereZustand(nochmal);
            EXPECT_EQ(TextAus(nochmal).substr(0, 28 + std::string(fall.imSpielstand).size()),
                      SounRecord(fall.imSpielstand, 0).substr(0, 28 + std::string(fall.imSpielstand).size()));
        }
        EXPECT_TRUE(log.zeilen.empty()) << ::testing::PrintToString(log.zeilen);
        neu.Schluss();
    }
}

TEST_F(SoundAudioTest, SchlussStopptAllesUndGibtDieSamplesFrei)
{
    Quarn_AudioSound effekt = su.SpieleAb(TON, 1.0f, false);
    Quarn_AudioSound musik = su.SpieleSound("musik_a.ogg", SoundUntermalung::Musik, 1.0f, false);
    std::vector<int> ids;
    for (const auto& e : su.GetTabelle())
        if (e.sample)
            ids.push_back(e.sampleIndex);
    ASSERT_EQ(ids.size(), 3u);
    su.Schluss();
    EXPECT_FALSE(effekt.IstAktiv());
    EXPECT_FALSE(musik.IstAktiv());
    for (int id : ids)
        EXPECT_EQ(gAudio.GetSample(id), nullptr);
    EXPECT_TRUE(su.GetTabelle().empty());
    EXPECT_EQ(su.GetMusikSlot(), -1);
    EXPECT_EQ(Spitze(Rendere(0.1)), 0.0f);
    // The slot numbers are gone with the table.
    log.zeilen.clear();
    Zeit(101.0);
    EXPECT_TRUE(su.SpieleAb(TON, 1.0f, false).IstLeer());
    EXPECT_TRUE(log.Enthaelt("Tried to play undefined sound effect 46."));
}

TEST_F(SoundAudioTest, VariantenWaehlenEineDerNummeriertenDateien)
{
    const auto sound = ordner.pfad / "Sound";
    for (const char* name : {"zombiegen2.ogg", "zombiegen3.ogg", "zombiegen1.ogg"})
        ASSERT_TRUE(SchreibeTon(sound / name, Art::Ogg, RATE, 1, 0.2, 300));
    for (int slot : {26, 27, 28})
        su.LadeSample(slot);
    double zeit = 100.0;
    std::set<std::string> gehoert;
    for (int i = 0; i < 40; ++i)
    {
        Zeit(zeit += 0.02);
        const size_t vorher = su.GetTabelle().size();
        Quarn_AudioSound s = su.SpieleSoundVariante("zombiegen1.ogg", 3, 1.0f, false);
        EXPECT_EQ(su.GetTabelle().size(), vorher);
        s.Stopp();
        for (int slot : {26, 27, 28})
            if (su.GetTabelle()[slot].letztesAbspielen == gGlobaleZeit.jetzt)
                gehoert.insert(su.GetTabelle()[slot].datei);
    }
    EXPECT_EQ(gehoert.size(), 3u);
    // One variant, or a name without '1', plays unchanged.
    Zeit(zeit += 0.02);
    su.SpieleSoundVariante("zombiegen1.ogg", 1, 1.0f, false);
    EXPECT_EQ(su.GetTabelle()[26].letztesAbspielen, gGlobaleZeit.jetzt);
    Zeit(zeit += 0.02);
    su.SpieleSoundVariante("frosch_idle.wav", 3, 1.0f, false);
    EXPECT_EQ(su.GetTabelle()[TON].letztesAbspielen, gGlobaleZeit.jetzt);
}

TEST(SoundDaten, AlleDateienDerTabelleLadenUndKlingen)
{
    if (!gAudio.IstInitialisiert())
    {
        AudioSystem::SetTestbetrieb(true);
        ASSERT_TRUE(gAudio.Init());
    }
    const auto alterOrdner = gSystem.anwendungsOrdner;
    gSystem.anwendungsOrdner = TELLWICK_QUELLE;
    LogMitschnitt log;
    SoundUntermalung su;
    ASSERT_TRUE(su.ErstelleKanaele());
    su.LadeAlleSamples();
    // Every named file loads, and the slots left empty on purpose say nothing.
    EXPECT_TRUE(log.zeilen.empty()) << ::testing::PrintToString(log.zeilen);
    const TZeit alteZeit = gGlobaleZeit.jetzt;
    gGlobaleZeit.jetzt = TZeit(12345);
    for (size_t slot = 0; slot < su.GetTabelle().size(); ++slot)
    {
        if (su.GetTabelle()[slot].datei.empty())
            continue;
        SCOPED_TRACE(su.GetTabelle()[slot].datei);
        Quarn_AudioSound s = su.SpieleAb(static_cast<int>(slot), 1.0f, false);
        ASSERT_TRUE(s.IstAktiv());
        std::vector<float> puffer(2 * 4410);
        AudioSystemVon(gAudio.GetGeraet())->Rendere(puffer.data(), 4410);
        EXPECT_GT(Spitze(puffer), 0.01f);
        if (s.IstAktiv())
            s.Stopp();
    }
    // The ambience loops; the menu music is a stream that loops too.
    gGlobaleZeit.jetzt = TZeit(23456);
    Quarn_AudioSound regen = su.SpieleAb(19, 1.0f, false);
    Quarn_AudioSound musik = su.SpieleSound("MenuTrack.ogg", SoundUntermalung::Musik, 1.0f, false);
    std::vector<float> puffer(2 * 44100 * 5);
    AudioSystemVon(gAudio.GetGeraet())->Rendere(puffer.data(), 44100 * 5);
    EXPECT_TRUE(regen.IstAktiv());
    EXPECT_TRUE(musik.IstAktiv());
    EXPECT_TRUE(log.zeilen.empty()) << ::testing::PrintToString(log.zeilen);
    su.Schluss();
    gGlobaleZeit.jetzt = alteZeit;
    gSystem.anwendungsOrdner = alterOrdner;
}
}
