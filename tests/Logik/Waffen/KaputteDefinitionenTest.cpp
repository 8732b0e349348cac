// KaputteDefinitionenTest.cpp -- weapons fired with definitions whose numbers are missing, not numbers, negative or
// huge: counts stay bounded, trails and fans finite, and no projectile starts at a broken position.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Geschosse/FlammenwerferSchussObjekt.h"
#include "Geschosse/GranatenwerferSchussObjekt.h"
#include "Geschosse/RaketeObjekt.h"
#include "Inhalte/PartikelVerwaltung.h"
#include "Partikel/PartikelWelt.h"
#include "Waffen/WaffeFlammenwerfer.h"
#include "Waffen/WaffeGranatwerfer.h"
#include "Waffen/WaffePistole.h"
#include "Waffen/WaffePlasmawumme.h"
#include "Waffen/WaffeRakete.h"
#include "Waffen/WaffeSMG.h"
#include "Waffen/WaffeSchrotflinte.h"
#include "WaffenTestHilfe.h"
#include "Zeichnen/ZeichenDurchgang.h"

using namespace Logik;
using namespace waffentest;

namespace
{
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

using KaputteDefinitionenTest = Schiessstand;

TEST_F(KaputteDefinitionenTest, CountsAreBoundedAndNothingStartsAtABrokenPoint)
{
    TestKreatur* k = Schuetze(TVektor(20, 20, 0));
    Ziel(TVektor(24, 20, 0));
    const TVektor ziel(4, 0, 0);
    for (const char* name :
         {"pistole_0", "schrotflinte_0", "smg_0", "granatwerfer_0", "raketenwerfer_0", "laser_0", "feuer_0"})
    {
        ObjektDef& d = Def(name);
        for (const char* zahl : {"startTempo", "streuung", "schadenMin", "schubsStaerke", "schussGroesse", "ladeBreite",
                                 "leuchtmuni", "ladeRadius", "ladeSchubs"})
            d.SetFloat(zahl, NaN);
        d.SetFloat("anzSchuesse", 1.0e9f);
        d.SetFloat("effektIndex", 99.0f);
        d.SetFloat("zerrGroesse", -3.0f);
        d.SetFloat("anzLichter", 1.0e9f);
        d.SetZeit("schussAbstand", TZeit::AusSekunden(-1.0f));
        d.SetZeit("ladeDauer", TZeit::AusSekunden(0.01f));
    }
    Def("schrotflinte_0").SetFloat("anzSchuesse", -5.0f);
    Def("feuer_0").SetFloat("ladeBreite", 1.0e9f);

    WaffePistole pistole("pistole_0");
    WaffeSchrotflinte flinte("schrotflinte_0");
    WaffeSMG smg("smg_0");
    WaffeGranatwerfer granaten("granatwerfer_0");
    WaffeRakete raketen("raketenwerfer_0");
    WaffePlasmawumme laser("laser_0");
    WaffeFlammenwerfer flammen("feuer_0");
    BasisWaffe* alle[] = {&pistole, &flinte, &smg, &granaten, &raketen, &laser, &flammen};
    for (BasisWaffe* waffe : alle)
    {
        waffe->Vorhanden = true;
        waffe->Muni = 100;
    }
    for (int frame = 0; frame < 3; ++frame)
    {
        Schritt(0.1f);
        for (BasisWaffe* waffe : alle)
            waffe->Bewege(k, &ziel, RUNTER);
    }
    // The pistol's salvo of "a billion" is a thousand shots at most; without a salvo interval every press starts a
    // new one, followed by one burst shot per update. A shell of a negative pellet count has no pellets; a blast
    // of a huge width is a fan of a thousand.
    EXPECT_EQ(pistole.schuesseUebrig, 1000 - 2);
    EXPECT_EQ(flinte.Muni, 97u);
    EXPECT_EQ(kreaturtest::LaufendeEffekte(w.welt, "flamme_welle"), 3 * 1000);
    for (const BasisObjekt* o : w.welt.GetObjekte())
        EXPECT_TRUE(std::isfinite(o->GetPosition().x) && std::isfinite(o->GetPosition().y));
    EXPECT_FALSE(Alle<GranatenwerferSchussObjekt>().empty());
    EXPECT_FALSE(Alle<RaketeObjekt>().empty());
    EXPECT_FALSE(Alle<FlammenwerferSchussObjekt>().empty());
    EXPECT_TRUE(std::isfinite(k->GetTempo().x));
    // A thousand beam lights at most.
    ZeichenDurchgang licht(1.0f, ZeichenDurchgang::LICHTER, TVektor(0, 0, 0));
    laser.Zeichne(licht);
    EXPECT_LE(licht.lichter.size(), 1000u);
    for (int i = 0; i < 5; ++i)
        Lauf(0.05f);
    for (const BasisObjekt* o : w.welt.GetObjekte())
        EXPECT_TRUE(std::isfinite(o->GetPosition().x) && std::isfinite(o->GetPosition().y));
}
}
