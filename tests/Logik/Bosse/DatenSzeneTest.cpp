// DatenSzeneTest.cpp -- every creature and boss class on the game's own definitions from Daten/: beside a player it
// lives and moves, a deadly hit kills it, and no object of the scene ever gets a broken position.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Bosse/Boss1Objekt.h"
#include "Bosse/BossFinalMaulObjekt.h"
#include "Bosse/BossFinalObjekt.h"
#include "Bosse/BossKaeferObjekt.h"
#include "Bosse/BossWurmObjekt.h"
#include "Bosse/BosseTestHilfe.h"
#include "Bosse/SeesternObjekt.h"
#include "Inhalte/InhalteLader.h"
#include "Inhalte/PartikelVerwaltung.h"
#include "Kreaturen/CyborgObjekt.h"
#include "Kreaturen/FroschObjekt.h"
#include "Kreaturen/FussballObjekt.h"
#include "Kreaturen/GluehwuermchenObjekt.h"
#include "Kreaturen/HugoObjekt.h"
#include "Kreaturen/ImpObjekt.h"
#include "Kreaturen/KaeferGrossObjekt.h"
#include "Kreaturen/KuerbisObjekt.h"
#include "Kreaturen/MenschObjekt.h"
#include "Kreaturen/MineObjekt.h"
#include "Kreaturen/PhasenspringerObjekt.h"
#include "Kreaturen/WurmObjekt.h"
#include "Kreaturen/ZominbieObjekt.h"
#include "Kreaturen/ZumboObjekt.h"
#include "Logik.h"
#include "TestOrdner.h"

using namespace Logik;
using kreaturentest::TestKreatur;

namespace
{
struct SzenenFall
{
    const char* name;
    std::function<MonsterObjekt*(Welt&)> neu;
    // Whether it leaves its place on its own within the first seconds beside a player.
    bool bewegtSich = true;
    // Whether a deadly hit kills it (the ball is only kicked).
    bool stirbt = true;
    // The kind of the deadly hit: the stone worm shrugs off shots.
    unsigned art = Schaden_Schuss;
};
template <class T>
SzenenFall SzenenFallVon(const char* name, bool bewegtSich = true, bool stirbt = true, unsigned art = Schaden_Schuss)
{
    return {name, [](Welt& welt) -> MonsterObjekt* { return new T(&welt); }, bewegtSich, stirbt, art};
}

// Standing still here: the human waits for orders, the firefly hovers only in its picture, the phase jumper jumps by
// chance, the worm boss crawls only between the points of its level and the final boss grows its arm first.
const std::vector<SzenenFall> kFaelle = {
    SzenenFallVon<ZombieObjekt>("zombie"),
    SzenenFallVon<ZumboObjekt>("zumbo"),
    SzenenFallVon<ZominbieObjekt>("minbie"),
    SzenenFallVon<WurmObjekt>("steinwurm", true, true, Schaden_Feuer),
    SzenenFallVon<KuerbisObjekt>("kuerbismine", false),
    SzenenFallVon<MineObjekt>("giftmine"),
    SzenenFallVon<KaeferObjekt>("kaefer"),
    SzenenFallVon<KaeferGrossObjekt>("kaefer_gross"),
    SzenenFallVon<ImpObjekt>("imp"),
    SzenenFallVon<HugoObjekt>("hugo"),
    SzenenFallVon<FroschObjekt>("frosch"),
    SzenenFallVon<FussballObjekt>("fussball", false, false),
    SzenenFallVon<MenschObjekt>("mann_blau", false),
    SzenenFallVon<CyborgObjekt>("cyborg"),
    SzenenFallVon<PhasenspringerObjekt>("phaser", false),
    SzenenFallVon<GluehwuermchenObjekt>("gluehwuermchen", false),
    SzenenFallVon<SeesternObjekt>("seestern", false),
    SzenenFallVon<BossWurmObjekt>("bosswurm", false),
    SzenenFallVon<BossFinalMaulObjekt>("boss_maulmonster", false),
    SzenenFallVon<BossKaeferObjekt>("boss_kaefer", false),
    SzenenFallVon<BossFinalObjekt>("boss_final", false),
    SzenenFallVon<Boss1Objekt>("boss_lvl1"),
};

class DatenSzene : public bossetest::Arena, public ::testing::WithParamInterface<size_t>
{
protected:
    void SetUp() override
    {
        Arena::SetUp();
        altesVerzeichnis = gDatenVerzeichnis;
        gDatenVerzeichnis = ordner.pfad.string() + "/";
        const std::filesystem::path daten = std::filesystem::path(TELLWICK_QUELLE) / "Daten";
        for (const auto& eintrag : std::filesystem::directory_iterator(daten))
            if (eintrag.path().extension() == ".png" || eintrag.path().extension() == ".xml")
                std::filesystem::copy_file(eintrag.path(), ordner.pfad / eintrag.path().filename());
        InhalteLader::LadeGrafiken(*grafik.grafik, false);
        InhalteLader::LadePartikel();
    }
    void TearDown() override
    {
        // Later tests count starts of effects they define empty themselves.
        PartikelVerwaltung::Leere();
        gDatenVerzeichnis = altesVerzeichnis;
        Arena::TearDown();
    }
    bool InWelt(const BasisObjekt* o)
    {
        for (const BasisObjekt* x : w.welt.GetObjekte())
            if (x == o)
                return true;
        return false;
    }
    // Runs for the seconds; fails when any object's position stops being a number.
    void LaufEndlich(float sekunden)
    {
        for (int i = 0; i < int(sekunden * 60.0f); ++i)
        {
            Lauf(1.0f / 60.0f);
            for (const BasisObjekt* x : w.welt.GetObjekte())
            {
                const TVektor& p = x->GetPosition();
                ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << "frame " << i;
            }
        }
    }

    TestOrdner ordner;
    std::string altesVerzeichnis;
};

TEST_P(DatenSzene, LebtBewegtSichUndStirbt)
{
    const SzenenFall& f = kFaelle.at(GetParam());
    SCOPED_TRACE(f.name);
    TestKreatur* spieler = Schuetze(TVektor(17, 12, 0));
    spieler->Gesundheit = spieler->MaxGesundheit = 1e9f;
    spieler->SetPunkteZielSpieler(0);
    w.welt.spieler[0] = spieler;
    MonsterObjekt* o = f.neu(w.welt);
    const ObjektDef* def = grafik.grafik->GetObjektDef(f.name);
    // A zombie may have taken its alternative look.
    EXPECT_TRUE(o->GetDef() == def || o->GetDef() == grafik.grafik->GetObjektDef(def->GetString("alternativDef")));
    const TVektor start(11, 12, 0);
    o->SetPosition(start);
    // Chain heads grow their bodies in their first updates.
    Lauf(1.0f / 60.0f);
    Lauf(1.0f / 60.0f);
    o->SetAggressiv(unsigned(spieler->GetId()));
    if (f.stirbt)
    {
        EXPECT_GT(o->MaxGesundheit, 0.0f);
        EXPECT_EQ(o->Gesundheit, o->MaxGesundheit);
    }

    LaufEndlich(4.0f);
    // The poison mine flies at the player and bursts: its life is over.
    if (!InWelt(o) && std::string(f.name) == "giftmine")
        return;
    ASSERT_TRUE(InWelt(o));
    if (f.stirbt)
    {
        EXPECT_GT(o->Gesundheit, 0.0f);
    }
    if (f.bewegtSich)
    {
        EXPECT_GT((o->GetPosition() - start).Laenge(), 0.05f);
    }

    const TVektor vorher = o->GetPosition();
    o->NimmSchaden(spieler, vorher, 1e6f, TVektor(1, 0, 0), f.art, true);
    if (!f.stirbt)
    {
        LaufEndlich(1.0f);
        ASSERT_TRUE(InWelt(o));
        EXPECT_GT((o->GetPosition() - vorher).Laenge(), 0.05f);
        return;
    }
    bool tot = false;
    for (const kreaturentest::Tod& t : tode)
        tot |= t.opfer == o;
    EXPECT_TRUE(tot || !InWelt(o) || o->Gesundheit <= 0.0f);
    LaufEndlich(3.0f);
    EXPECT_TRUE(!InWelt(o) || o->Gesundheit <= 0.0f);
}

INSTANTIATE_TEST_SUITE_P(JedeKlasse, DatenSzene, ::testing::Range(size_t(0), kFaelle.size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return std::string(kFaelle[info.param].name);
                         });
}
