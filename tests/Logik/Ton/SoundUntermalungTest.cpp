// SoundUntermalungTest.cpp -- the sound table without audio output: slots, lookups, volumes from the profile,
// the 'SOUN' record and its reader on broken bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "Kern/Quarn_Ausnahme.h"
#include "Kern/Quarn_System.h"
#include "LogMitschnitt.h"
#include "Profil/ProfilOptionen.h"
#include "ProfilUmgebung.h"
#include "SoundTestHilfe.h"
#include "Ton/SoundUntermalung.h"

using Logik::SoundUntermalung;
using namespace soundtest;

namespace
{
size_t Zaehle(const LogMitschnitt& log, const std::string& teil)
{
    return static_cast<size_t>(std::count_if(log.zeilen.begin(), log.zeilen.end(),
                                             [&](const std::string& z) { return z.find(teil) != std::string::npos; }));
}
}

TEST(SoundUntermalung, FesteSlotsMitNamenUndArten)
{
    SoundUntermalung s;
    const auto& t = s.GetTabelle();
    ASSERT_EQ(t.size(), 60u);
    struct Fall
    {
        int slot;
        const char* datei;
        SoundUntermalung::SoundTyp typ;
    };
    for (const Fall& f :
         {Fall{0, "explo.ogg", SoundUntermalung::Krach}, Fall{3, "knarre.ogg", SoundUntermalung::Krach},
          Fall{9, "strahl.ogg", SoundUntermalung::Krach}, Fall{17, "metall.ogg", SoundUntermalung::Krach},
          Fall{18, "keinemuni.ogg", SoundUntermalung::Krach}, Fall{19, "regen.ogg", SoundUntermalung::Hintergrund},
          Fall{20, "meer.ogg", SoundUntermalung::Hintergrund}, Fall{21, "swusch.ogg", SoundUntermalung::Krach},
          Fall{25, "herzschlag.ogg", SoundUntermalung::Krach}, Fall{26, "zombiegen1.ogg", SoundUntermalung::Krach},
          Fall{35, "zombiehit4.ogg", SoundUntermalung::Krach}, Fall{38, "zombieidle3.ogg", SoundUntermalung::Krach},
          Fall{44, "tuer.ogg", SoundUntermalung::Krach}, Fall{45, "beam.ogg", SoundUntermalung::Krach},
          Fall{46, "frosch_idle.wav", SoundUntermalung::Krach},
          Fall{55, "frosch_schmerz3.wav", SoundUntermalung::Krach}})
    {
        SCOPED_TRACE(f.slot);
        EXPECT_EQ(t[f.slot].datei, f.datei);
        EXPECT_EQ(t[f.slot].typ, f.typ);
    }
    std::set<std::string> namen;
    for (size_t i = 0; i < t.size(); ++i)
    {
        const bool leer = (i >= 39 && i <= 43) || i >= 56;
        EXPECT_EQ(t[i].datei.empty(), leer) << i;
        EXPECT_EQ(t[i].sampleIndex, -1);
        EXPECT_EQ(t[i].sample, nullptr);
        EXPECT_EQ(t[i].letztesAbspielen.ticks, 0);
        if (i != 19 && i != 20)
        {
            EXPECT_EQ(t[i].typ, SoundUntermalung::Krach) << i;
        }
        if (!leer)
            namen.insert(t[i].datei);
    }
    EXPECT_EQ(namen.size(), 51u);
}

TEST(SoundUntermalung, HoleSoundIndexFindetOderHaengtAn)
{
    LogMitschnitt log;
    SoundUntermalung s;
    // A known file keeps its slot and its kind.
    EXPECT_EQ(s.HoleSoundIndex("metall.ogg", SoundUntermalung::Musik), 17);
    EXPECT_EQ(s.GetTabelle()[17].typ, SoundUntermalung::Krach);
    EXPECT_EQ(s.HoleSoundIndex("regen.ogg", SoundUntermalung::Krach), 19);
    // The empty name is the first empty slot.
    EXPECT_EQ(s.HoleSoundIndex("", SoundUntermalung::Musik), 39);
    EXPECT_TRUE(log.zeilen.empty());

    // A new one is appended and loaded, which fails here without audio output.
    EXPECT_EQ(s.HoleSoundIndex("musik_wald.ogg", SoundUntermalung::Musik), 60);
    EXPECT_EQ(s.GetTabelle()[60].typ, SoundUntermalung::Musik);
    EXPECT_EQ(s.GetTabelle()[60].sampleIndex, -1);
    EXPECT_TRUE(
        log.Enthaelt("?Spiel::SoundUntermalung::LadeSample(): Unable to load sound effect \"musik_wald.ogg\"."));
    EXPECT_EQ(s.HoleSoundIndex("musik_wald.ogg", SoundUntermalung::Krach), 60);
    // Byte for byte: another case is another file.
    EXPECT_EQ(s.HoleSoundIndex("Musik_wald.ogg", SoundUntermalung::Musik), 61);
    EXPECT_EQ(s.GetTabelle().size(), 62u);
}

TEST(SoundUntermalung, OhneAudioausgabeBleibtAllesStill)
{
    LogMitschnitt log;
    SoundUntermalung s;
    s.LadeAlleSamples();
    // The nine slots left empty on purpose are passed over in silence; each named file that is missing gets its
    // line. Asked for by number, an empty slot is still reported.
    EXPECT_EQ(Zaehle(log, "is not defined."), 0u);
    EXPECT_EQ(Zaehle(log, "?Spiel::SoundUntermalung::LadeSample(): Unable to load sound effect"), 51u);
    s.LadeSample(40);
    EXPECT_EQ(Zaehle(log, "?Spiel::SoundUntermalung::LadeSample(): Sound effect 40 is not defined."), 1u);

    EXPECT_FALSE(s.ErstelleKanaele());
    for (auto typ :
         {SoundUntermalung::Krach, SoundUntermalung::Hintergrund, SoundUntermalung::Musik, SoundUntermalung::Sprache})
        EXPECT_EQ(s.GetKanal(typ), nullptr);
    log.zeilen.clear();
    // Without a channel group nothing is played and nothing is said, even for an empty slot.
    EXPECT_TRUE(s.SpieleAb(0, 1.0f, false).IstLeer());
    EXPECT_TRUE(s.SpieleAb(40, 1.0f, false).IstLeer());
    EXPECT_TRUE(s.SpieleSound("musik_x.ogg", SoundUntermalung::Musik, 1.0f, false).IstLeer());
    EXPECT_EQ(s.GetMusikSlot(), -1);
    EXPECT_EQ(Zaehle(log, "SpieleAb"), 0u);
}

TEST(SoundUntermalung, VariantenHoechstensNeun)
{
    // Without audio output nothing sounds, but every name played gets its slot: the slots added show the names.
    for (unsigned anzahl : {12u, 300u})
    {
        SCOPED_TRACE(anzahl);
        SoundUntermalung s;
        std::set<std::string> neu;
        for (int i = 0; i < 2000; ++i)
        {
            s.SpieleSoundVariante("zombiegen1.ogg", anzahl, 1.0f, false);
            for (size_t slot = 60; slot < s.GetTabelle().size(); ++slot)
                neu.insert(s.GetTabelle()[slot].datei);
        }
        // zombiegen1-3 have fixed slots; 4 to 9 are the only new names.
        EXPECT_EQ(neu, (std::set<std::string>{"zombiegen4.ogg", "zombiegen5.ogg", "zombiegen6.ogg", "zombiegen7.ogg",
                                              "zombiegen8.ogg", "zombiegen9.ogg"}));
        EXPECT_EQ(s.GetTabelle().size(), 66u);
    }
}

TEST(SoundUntermalung, LautstaerkenAusDemProfilUndNachProfilwechsel)
{
    ProfilUmgebung u;
    u.StarteVerwaltung();
    auto& v = *Logik::gProfilVerwaltung;
    TEigenschaften& werte = Logik::AktuellesProfil()->GetWerte();
    werte.Set<float>("konfig.lautstaerkeKrach", 0.8f);
    werte.Set<float>("konfig.lautstaerkeSprache", 0.25f);

    {
        SoundUntermalung s;
        for (int typ = 0; typ < 4; ++typ)
            EXPECT_EQ(s.GetLautstaerke(SoundUntermalung::SoundTyp(typ)), 1.0f);
        s.ErstelleKanaele();
        EXPECT_EQ(s.GetLautstaerke(SoundUntermalung::Krach), 0.8f);
        EXPECT_EQ(s.GetLautstaerke(SoundUntermalung::Hintergrund), 0.4f);
        EXPECT_EQ(s.GetLautstaerke(SoundUntermalung::Musik), 0.4f);
        EXPECT_EQ(s.GetLautstaerke(SoundUntermalung::Sprache), 0.25f);
        // Missing keys get their defaults written, as floats.
        ASSERT_NE(werte.FindeKnoten("konfig.lautstaerkeMusik"), nullptr);
        ASSERT_NE(werte.FindeKnoten("konfig.lautstaerkeMusik")->GetWert<float>(), nullptr);
        EXPECT_EQ(*werte.FindeKnoten("konfig.lautstaerkeMusik")->GetWert<float>(), 0.4f);
        EXPECT_EQ(*werte.FindeKnoten("konfig.lautstaerkeHintergrund")->GetWert<float>(), 0.4f);

        // SetLautstaerke stores the value as it is and writes it into the profile.
        s.SetLautstaerke(SoundUntermalung::Musik, 0.7f);
        EXPECT_EQ(s.GetLautstaerke(SoundUntermalung::Musik), 0.7f);
        EXPECT_EQ(Logik::GetKonfigFloat(Logik::KonfigLautstaerkeMusik), 0.7f);
        s.SetLautstaerke(SoundUntermalung::Krach, 1.5f);
        EXPECT_EQ(s.GetLautstaerke(SoundUntermalung::Krach), 1.5f);

        // Another profile: its values (or the defaults) take over at once.
        v.ErstelleProfil("zweiter");
        v.WechsleProfil("zweiter");
        EXPECT_EQ(s.GetLautstaerke(SoundUntermalung::Krach), 0.3f);
        EXPECT_EQ(s.GetLautstaerke(SoundUntermalung::Musik), 0.4f);
        EXPECT_EQ(s.GetLautstaerke(SoundUntermalung::Sprache), 1.0f);
        Logik::AktuellesProfil()->GetWerte().Set<float>("konfig.lautstaerkeHintergrund", 0.1f);
        Logik::AktuellesProfil()->Speichere();
        v.WechsleProfil("zweiter");
        EXPECT_EQ(s.GetLautstaerke(SoundUntermalung::Hintergrund), 0.1f);

        // Creating the channels again keeps one connection: the signal has one listener.
        s.ErstelleKanaele();
        EXPECT_EQ(v.geaendert.num_slots(), 1u);
    }
    // A table that is gone no longer listens.
    EXPECT_EQ(v.geaendert.num_slots(), 0u);
    v.WechsleProfil("zweiter");
}

TEST(SoundUntermalung, OhneProfilGeltenDieStandards)
{
    SoundUntermalung s;
    s.ErstelleKanaele();
    EXPECT_EQ(s.GetLautstaerke(SoundUntermalung::Krach), 0.3f);
    EXPECT_EQ(s.GetLautstaerke(SoundUntermalung::Hintergrund), 0.4f);
    EXPECT_EQ(s.GetLautstaerke(SoundUntermalung::Musik), 0.4f);
    EXPECT_EQ(s.GetLautstaerke(SoundUntermalung::Sprache), 1.0f);
}

TEST(SoundUntermalung, ZustandOhneMusikIstNurEinLeererName)
{
    LogMitschnitt log;
    SoundUntermalung s;
    TSpeicher speicher;
    s.SpeichereZustand(speicher);
    EXPECT_EQ(TextAus(speicher), SounRecord("", 0));

    // Reading it stops the music without looking anything up or logging.
    TSpeicher lesen = Speicher(TextAus(speicher));
    s.LadeZustand(lesen);
    EXPECT_EQ(lesen.GetPosition(), lesen.GetGroesse());
    EXPECT_EQ(s.GetMusikSlot(), -1);
    EXPECT_EQ(s.GetTabelle().size(), 60u);
    EXPECT_TRUE(log.zeilen.empty());
}

TEST(SoundUntermalung, ZustandMitMusikWirdGelesen)
{
    LogMitschnitt log;
    TestOrdner ordner;
    const std::filesystem::path alt = gSystem.anwendungsOrdner;
    gSystem.anwendungsOrdner = ordner.pfad;
    std::filesystem::create_directories(ordner.pfad / "Sound");
    std::ofstream(ordner.pfad / "Sound" / "musik_wald.ogg") << "OggS";
    SoundUntermalung s;
    TSpeicher lesen = Speicher(SounRecord("./musik_wald.ogg", 12500) + "rest");
    s.LadeZustand(lesen);
    // The reader stops behind the record; the file gets its music slot, by its one name.
    EXPECT_EQ(lesen.GetPosition(), lesen.GetGroesse() - 4);
    ASSERT_EQ(s.GetTabelle().size(), 61u);
    EXPECT_EQ(s.GetTabelle()[60].datei, "musik_wald.ogg");
    EXPECT_EQ(s.GetTabelle()[60].typ, SoundUntermalung::Musik);
    // A save game's name passes the door of names like a level's: nothing from outside the sound folder.
    TSpeicher draussen = Speicher(SounRecord("../musik_wald.ogg", 0));
    std::ofstream(ordner.pfad / "musik_wald.ogg") << "OggS";
    log.zeilen.clear();
    s.LadeZustand(draussen);
    EXPECT_EQ(s.GetTabelle().size(), 61u);
    ASSERT_EQ(log.zeilen.size(), 1u);
    EXPECT_NE(log.zeilen[0].find("\"../musik_wald.ogg\" führt aus \"Sound\" hinaus"), std::string::npos)
        << log.zeilen[0];
    gSystem.anwendungsOrdner = alt;
}

TEST(SoundUntermalung, KaputterZustandWirdGemeldetUndAendertNichts)
{
    const std::string gut = SounRecord("musik_wald.ogg", 12500);
    auto lade = [](const std::string& bytes, size_t* tabelle) {
        LogMitschnitt log;
        SoundUntermalung s;
        TSpeicher speicher = Speicher(bytes);
        bool geworfen = false;
        try
        {
            s.LadeZustand(speicher);
        }
        catch (const Quarn_Ausnahme&)
        {
            geworfen = true;
            EXPECT_TRUE(log.Enthaelt("!Ausnahme \"")) << "a refused record must be logged";
        }
        EXPECT_LE(speicher.GetPosition(), speicher.GetGroesse());
        *tabelle = s.GetTabelle().size();
        return geworfen;
    };

    size_t tabelle = 0;
    for (size_t laenge = 0; laenge < gut.size(); ++laenge)
    {
        SCOPED_TRACE(laenge);
        EXPECT_TRUE(lade(gut.substr(0, laenge), &tabelle));
        EXPECT_EQ(tabelle, 60u) << "nothing may change before the record was read whole";
    }
    EXPECT_FALSE(lade(gut, &tabelle));

    for (size_t i = 0; i < gut.size(); ++i)
        for (int bit : {0, 3, 7})
        {
            std::string kaputt = gut;
            kaputt[i] = static_cast<char>(kaputt[i] ^ (1 << bit));
            lade(kaputt, &tabelle);
            EXPECT_LE(tabelle, 61u);
        }

    // Huge counts: the string length and the segment length.
    std::string riesig = gut;
    for (size_t i = 20; i < 28; ++i)
        riesig[i] = '\xFF';
    EXPECT_TRUE(lade(riesig, &tabelle));
    EXPECT_TRUE(lade(SounRecord("musik_wald.ogg", 12500, 0xFFFFFFFFFFFFull), &tabelle));
    EXPECT_EQ(tabelle, 60u);
    // A newer version is refused.
    std::string neuer = gut;
    neuer[7] = 0x01;
    neuer[6] = 0x01;
    EXPECT_TRUE(lade(neuer, &tabelle));
}
