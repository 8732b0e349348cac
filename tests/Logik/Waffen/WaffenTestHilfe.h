// WaffenTestHilfe.h -- the firing range: a headless world on a hand-driven clock, shooters and targets, recorded
// lights, counted particle effects and sounds on the null audio device.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AudioSystemGeraet.h"
#include "Bild/Quarn_Bild.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Kern/Quarn_System.h"
#include "Kern/Quarn_Zeit.h"
#include "Kern/Zufall.h"
#include "Klang/Quarn_Audio.h"
#include "Klang/Quarn_NullAudioGeraet.h"
#include "Objekte/KreaturTestWelt.h"
#include "Objekte/ObjektDef.h"
#include "Ton/SoundUntermalung.h"
#include "Waffen/BasisWaffe.h"

namespace waffentest
{
using kreaturtest::TestKreatur;

// The trigger as a weapon's frame sees it: pressed this frame (and so held), or still held.
constexpr uint32_t RUNTER = Logik::BasisWaffe::Gedrueckt | Logik::BasisWaffe::Gehalten;
constexpr uint32_t HALTEN = Logik::BasisWaffe::Gehalten;

// Every particle effect that weapons and projectiles start by name.
inline const std::vector<std::string> WaffenEffekte = {"schussweg",       "schussweg_zerr0",     "schussweg_zerr1",
                                                       "schussweg_zerr2", "schussweg_leucht",    "muendungsfeuer1",
                                                       "muendungsfeuer2", "muendungsfeuer3",     "trefferWand",
                                                       "trefferMonster",  "pistoleTrefferAngst", "laserende",
                                                       "flamme_frickel",  "flamme_welle",        "rakete_triebstrahl",
                                                       "fackel_spratz",   "schmWurffackel",      "feuerball_schweif",
                                                       "phaserBeamFlupp", "schmWurmMatsch"};

// Those effects and the fires' flames, defined empty so that starts can be counted.
inline void DefiniereWaffenEffekte()
{
    for (const std::string& name : WaffenEffekte)
        kreaturtest::DefiniereEffekte({name});
    kreaturtest::DefiniereEffekte({"monsterbrand"});
}

// The game's audio output on the null device while it lives: sounds start, loop and end as a device would, and
// the voices can be read. The global clock moves with the test (a sound slot plays once per step of it).
// Each one starts from a sound table as the game's start finds it: the table is global, and the previous
// test's shutdown emptied it of its fixed slots (explosions, shotgun, SMG...), which would silence the weapons
// that play them by number.
class NullTon
{
public:
    NullTon()
    {
        std::destroy_at(&Logik::gSoundUntermalung);
        std::construct_at(&Logik::gSoundUntermalung);
        Quarn_Audio::SetGeraeteQuelle([](std::unique_ptr<Quarn_AudioGeraet>* g) {
            *g = std::make_unique<Quarn_NullAudioGeraet>();
            return 0;
        });
        gAudio.Oeffne();
        EXPECT_TRUE(gAudio.Init());
        EXPECT_TRUE(Logik::gSoundUntermalung.ErstelleKanaele());
        Logik::gSoundUntermalung.LadeAlleSamples();
    }
    ~NullTon()
    {
        Logik::gSoundUntermalung.Schluss();
        gAudio.Beenden();
        // The table kept the channel groups of the output just closed; a later test's Schluss would stop them.
        std::destroy_at(&Logik::gSoundUntermalung);
        std::construct_at(&Logik::gSoundUntermalung);
        Quarn_Audio::SetGeraeteQuelle(&ErzeugeAudioSystemGeraet);
        gAudio.Oeffne();
    }
    Quarn_NullAudioGeraet& Geraet() const { return *static_cast<Quarn_NullAudioGeraet*>(gAudio.GetGeraet()); }
    // Voices now playing the file (its path ends with the name).
    int Spielt(const std::string& datei) const
    {
        int n = 0;
        for (const Quarn_NullAudioGeraet::Stimme& s : Geraet().stimmen)
            if (s.klang && s.klang->pfad.size() >= datei.size() &&
                s.klang->pfad.compare(s.klang->pfad.size() - datei.size(), datei.size(), datei) == 0)
                ++n;
        return n;
    }
    // Every start of a sound so far.
    int Starts() const
    {
        int n = 0;
        for (const std::string& aufruf : Geraet().aufrufe)
            n += aufruf == "SpieleAb";
        return n;
    }
    // Ends every playing voice, as when the sounds have run out.
    void BeendeAlle() const
    {
        for (Quarn_NullAudioGeraet::Stimme& s : Geraet().stimmen)
            s.klang = nullptr;
    }
};

// A light the world was asked to start.
struct KurzesLicht
{
    float radius;
    TVektor position;
    TFarbe farbe;
    float dauer;
    bool schatten;
};

class Schiessstand : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetzeZufallsZustand(1);
        DefiniereWaffenEffekte();
        w.welt.zerstoerung.folgen.starteLicht = [this](float r, const TVektor& p, const TFarbe& f, float d, bool s) {
            lichter.push_back({r, p, f, d, s});
        };
    }
    void TearDown() override { gGlobaleZeit.jetzt = globaleZeit; }

    // A carrier of the players' team 0, facing winkel.
    TestKreatur* Schuetze(const TVektor& p, float winkel = 0.0f)
    {
        auto* k = new TestKreatur(&w.welt, p, 0.35f);
        k->team = 0;
        k->SetWinkel(winkel);
        return k;
    }
    // A creature of team 1 that takes a lot before it dies.
    TestKreatur* Ziel(const TVektor& p, float radius = 0.5f)
    {
        auto* k = new TestKreatur(&w.welt, p, radius);
        k->Gesundheit = k->MaxGesundheit = 10000.0f;
        return k;
    }
    // The world clock (and the global clock the sound table paces by) moves on.
    TZeit Schritt(float sekunden)
    {
        gGlobaleZeit.jetzt += TZeit::AusSekunden(sekunden);
        return w.Schritt(sekunden);
    }
    // Runs the objects' updates of one step in slot order, deleting those that end, as the world's update does.
    void Lauf(float sekunden)
    {
        const TZeit s = Schritt(sekunden);
        const auto& objekte = w.welt.GetObjekte();
        for (uint32_t i = 0; i < objekte.GetKapazitaet(); ++i)
            if (objekte.IstBelegt(i) && !objekte[i]->Bewege(s, w.ansicht))
                delete objekte[i];
        w.welt.zerstoerung.Bewege();
    }
    Logik::ObjektDef& Def(const std::string& name) { return grafik.Def(name); }
    int Effekte(const std::string& name) { return kreaturtest::LaufendeEffekte(w.welt, name); }
    // The registered objects of a class.
    template <class T> std::vector<T*> Alle()
    {
        std::vector<T*> aus;
        for (Logik::BasisObjekt* o : w.welt.GetObjekte())
            if (auto* t = dynamic_cast<T*>(o))
                aus.push_back(t);
        return aus;
    }
    // A three-frame beam sequence whose middle piece is breite pixels wide and 8 high.
    void BeamSequenz(const std::string& name, uint32_t breite)
    {
        Quarn_Bild bild(64, 16, PXFMT_A8R8G8B8, 1);
        grafik.grafik->farbAtlas->AddGrafik(10, bild, 0, 0, 4, 8);
        grafik.grafik->farbAtlas->AddGrafik(11, bild, 0, 0, breite, 8);
        grafik.grafik->farbAtlas->AddGrafik(12, bild, 0, 0, 4, 8);
        Logik::AnimSequenz& s = grafik.grafik->sequenzen[name];
        s.Leere();
        for (int32_t id : {10, 11, 12})
            s.AddFrame(id, TZeit::AusSekunden(0.1f));
    }
    size_t Sprites() const { return grafik.grafik->farbAtlas->liste.instanzen.size(); }

    kreaturtest::TestGrafik grafik;
    kreaturtest::TestWelt w{40, 40};
    std::vector<KurzesLicht> lichter;
    TZeit globaleZeit = gGlobaleZeit.jetzt;
};
}
