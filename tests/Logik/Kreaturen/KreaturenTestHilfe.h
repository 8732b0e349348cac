// KreaturenTestHilfe.h -- the creatures' enclosure: the firing range's headless world with a path grid, recorded
// deaths, points, film signals and variables, achievements and sounds, and definitions filled in code.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Kreaturen/FilmAnbindung.h"
#include "Kreaturen/KreaturHilfe.h"
#include "Objekte/ObjektDef.h"
#include "Profil/Errungenschaft.h"
#include "Waffen/WaffenTestHilfe.h"

namespace kreaturentest
{
using waffentest::TestKreatur;

// Every effect the creature classes start by name, defined empty so that starts can be counted.
inline const std::vector<std::string> KreaturEffekte = {
    "schmZombie1", "schmZombie2", "schmZombie3",   "schmZombie4",      "schmZumbo1",      "schmZumbo2",
    "schmLeiche1", "schmLeiche2", "schmLeiche3",   "schmLeiche4",      "schmLeiche5",     "schmLeiche6",
    "schmLeiche7", "schmLeiche8", "schmLeiche9",   "schmBlut1",        "schmBlut2",       "schmBlut3",
    "schmBlut4",   "schmBlut5",   "welle_frickel", "holzwolke",        "schmKuerbMatsch", "schmKuerbis1",
    "schmKuerbis2", "schmWurmSegmentMatsch",       "schmWurm",         "schmKaefer",      "schmImp1",
    "schmImp2",    "hugoSpratz",  "schmHugo",      "schmFrosch1",      "schmFrosch2",     "schmCyborg",
    "phaserBeamFlupp", "phaserWabber", "phaserWabber2", "druckwelle", "schmWurmMatsch", "mannTod1",
    "mannTod2"};

struct Tod
{
    Logik::MonsterObjekt* opfer;
    Logik::BasisObjekt* taeter;
};

class Gehege : public waffentest::Schiessstand
{
protected:
    void SetUp() override
    {
        waffentest::Schiessstand::SetUp();
        for (const std::string& name : KreaturEffekte)
            kreaturtest::DefiniereEffekte({name});
        Logik::Kreatur::VergissEinmalWerte();
        w.welt.wegenetz.Initialisiere(w.welt);
        w.welt.signale.MonsterGestorben.connect(
            [this](Logik::MonsterObjekt* o, Logik::BasisObjekt* t) { tode.push_back({o, t}); });
        Logik::gFilmAnbindung.sendeSignal = [this](const std::string& s) { signale.push_back(s); };
        Logik::gFilmAnbindung.liesVariable = [this](Logik::Welt&, const std::string& n) {
            const auto it = variablen.find(n);
            return it == variablen.end() ? 0.0f : it->second;
        };
        Logik::gFilmAnbindung.setzeVariable = [this](Logik::Welt&, const std::string& n, float v) {
            variablen[n] = v;
        };
        Logik::gErrungenschaftsZiel = [this](const std::string& e) { errungenschaften.push_back(e); };
    }
    void TearDown() override
    {
        Logik::gFilmAnbindung = Logik::FilmAnbindung();
        Logik::gErrungenschaftsZiel = nullptr;
        waffentest::Schiessstand::TearDown();
    }
    // A definition with the sequences of these names (two frames of 0.1 s each), keys set by the test.
    Logik::ObjektDef& KreaturDef(const std::string& name, std::initializer_list<const char*> sequenzen)
    {
        Logik::ObjektDef& d = Def(name);
        for (const char* s : sequenzen)
            d.SetSequenz(s, grafik.Sequenz(name + "_" + s, 2));
        d.SetFarbe("farbe", TAlphaFarbe(1, 1, 1, 1));
        d.SetFarbe("farbeZufall", TAlphaFarbe(0, 0, 0, 0));
        d.SetFloat("skalierung", 1.0f);
        return d;
    }
    const Logik::AnimSequenz* Seq(const std::string& def, const std::string& name)
    {
        return grafik.grafik->GetObjektDef(def)->FindeSequenz(name);
    }
    // Runs the world's objects for the seconds in steps of 1/60 s until the condition holds; whether it did.
    template <class Bedingung> bool LaufBis(float sekunden, Bedingung bedingung)
    {
        for (int i = 0; i < int(sekunden * 60.0f); ++i)
        {
            if (bedingung())
                return true;
            Lauf(1.0f / 60.0f);
        }
        return bedingung();
    }
    void LaufFuer(float sekunden)
    {
        for (int i = 0; i < int(sekunden * 60.0f + 0.5f); ++i)
            Lauf(1.0f / 60.0f);
    }
    uint32_t Punkte(int spieler) const { return uint32_t(w.welt.GetPunkteZaehler(spieler).punkte); }

    waffentest::NullTon ton;
    std::vector<Tod> tode;
    std::vector<std::string> signale;
    std::map<std::string, float> variablen;
    std::vector<std::string> errungenschaften;
};
}
