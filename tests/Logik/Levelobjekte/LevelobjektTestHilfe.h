// LevelobjektTestHilfe.h -- the level objects' test stand: the firing range's world and clock, players that take a
// player slot, render passes over a chosen rectangle, graphics of known sizes and the films the world was asked for.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Bild/Quarn_Bild.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "LogMitschnitt.h"
#include "Spieler/SpielerEingabe.h"
#include "Waffen/WaffenTestHilfe.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace levelobjekttest
{
using kreaturtest::TestKreatur;

// A creature of the players' team in a player slot of its world, leaving it when it goes.
class TestSpieler : public TestKreatur
{
public:
    TestSpieler(Logik::Welt* welt, const TVektor& p, int index = 0, float radius = 0.35f)
        : TestKreatur(welt, p, radius), index(index)
    {
        team = 0;
        welt->spieler[size_t(index)] = this;
    }
    ~TestSpieler() override
    {
        if (GetWelt() && GetWelt()->spieler[size_t(index)] == this)
            GetWelt()->spieler[size_t(index)] = nullptr;
    }
    int index;
};

class Levelstand : public waffentest::Schiessstand
{
protected:
    void SetUp() override
    {
        Schiessstand::SetUp();
        for (Logik::SpielerEingabe& e : Logik::gSpielerEingabe)
            e = Logik::SpielerEingabe{};
        kreaturtest::DefiniereEffekte({"funkenregen", "schmExploFleck", "nebel_test"});
    }
    void TearDown() override
    {
        for (Logik::SpielerEingabe& e : Logik::gSpielerEingabe)
            e = Logik::SpielerEingabe{};
        Schiessstand::TearDown();
    }
    // A pass of the kind over the visible rectangle (tiles), at zoom 1.
    static Logik::ZeichenDurchgang Durchgang(int art, float x0 = 0.0f, float y0 = 0.0f, float x1 = 40.0f,
                                             float y1 = 40.0f)
    {
        Logik::ZeichenDurchgang d(1.0f, art, TVektor(0, 0, 0));
        d.linksOben = TVektor(x0, y0, 0);
        d.rechtsUnten = TVektor(x1, y1, 0);
        return d;
    }
    // A graphic of that size in the colour atlas, and a sequence of the given graphics.
    void Grafik(uint32_t id, uint32_t breite, uint32_t hoehe)
    {
        Quarn_Bild bild(64, 64, PXFMT_A8R8G8B8, 1);
        grafik.grafik->farbAtlas->AddGrafik(id, bild, 0, 0, breite, hoehe);
    }
    const Logik::AnimSequenz* Sequenz(const std::string& name, std::initializer_list<int32_t> ids)
    {
        Logik::AnimSequenz& s = grafik.grafik->sequenzen[name];
        s.Leere();
        for (int32_t id : ids)
            s.AddFrame(id, TZeit::AusSekunden(0.1f));
        return &s;
    }
    // The sprites queued on the colour atlas since the list was last emptied, and emptying it.
    const std::vector<Quarn_GrafikInstanz>& Liste() const { return grafik.grafik->farbAtlas->liste.instanzen; }
    void LeereListe() { grafik.grafik->farbAtlas->liste.instanzen.clear(); }
    // Whether the world was asked to start the film (the test world defines none, so it logs the name).
    bool FilmVerlangt(const std::string& film) const
    {
        return log.Enthaelt("!Welt::StarteFilm( \"" + film + "\"): kein Film diesen Namens gefunden.");
    }
    int FilmStarts(const std::string& film) const
    {
        int n = 0;
        for (const std::string& zeile : log.zeilen)
            n += zeile.find("StarteFilm( \"" + film + "\")") != std::string::npos;
        return n;
    }

    LogMitschnitt log;
};
}
