// WaffenWahlTest.cpp -- the player's real weapons through its controls: ammunition within the game-wide limits,
// choosing by slot, next and previous, firing, and an empty weapon giving way down to the pistol.
#include <gtest/gtest.h>

#include "Inhalte/GrafikVerwaltung.h"
#include "Objekte/SpielerObjekt.h"
#include "Spieler/SpielerEingabe.h"
#include "Waffen/Munition.h"
#include "Waffen/WaffeWurffackel.h"
#include "WaffenTestHilfe.h"

using namespace Logik;
using namespace waffentest;

namespace
{
class WaffenWahlTest : public Schiessstand
{
protected:
    void SetUp() override
    {
        Schiessstand::SetUp();
        for (SpielerEingabe& e : gSpielerEingabe)
            e = SpielerEingabe{};
        ObjektDef& defs = Def("defs");
        defs.SetFloat("maxMuni1", 60.0f);
        defs.SetFloat("maxMuni2", 300.0f);
        defs.SetFloat("maxFackeln", 5.0f);
        SpielDefs = &defs;
        spieler = new SpielerObjekt(&w.welt, 0);
        spieler->SetPosition(TVektor(10, 10, 0));
    }
    void TearDown() override
    {
        for (SpielerEingabe& e : gSpielerEingabe)
            e = SpielerEingabe{};
        Schiessstand::TearDown();
    }
    // One player update with only the given action down (fire held too when halten).
    void Frame(int aktion, bool halten = false)
    {
        SpielerEingabe& e = gSpielerEingabe[0];
        e = SpielerEingabe{};
        e.ziel = TVektor(5, 0, 0);
        if (aktion >= 0)
            e.aktionen[aktion] = AKTION_RUNTER | AKTION_GEHALTEN;
        if (halten)
            e.aktionen[SPIELER_SCHUSS] |= AKTION_GEHALTEN;
        spieler->Bewege(Schritt(0.05f), w.ansicht);
    }
    uint32_t Muni(unsigned waffe) const { return spieler->GetWaffe(waffe)->Muni; }

    SpielerObjekt* spieler = nullptr;
};

TEST_F(WaffenWahlTest, AmmunitionStaysWithinTheGameWideLimits)
{
    struct Fall
    {
        uint32_t waffe, vorher, menge, nachher;
    };
    for (const Fall& f : {Fall{1, 0, 100, 60}, Fall{2, 250, 100, 300}, Fall{2, 10, 20, 30}, Fall{5, 9990, 20, 9999},
                          Fall{3, 0xFFFFFFF0u, 0xFFFFFFF0u, 9999}})
    {
        spieler->GetWaffe(f.waffe)->Muni = f.vorher;
        GibMuni(spieler, f.waffe, f.menge);
        EXPECT_EQ(Muni(f.waffe), f.nachher) << f.waffe << " " << f.vorher;
    }
    // The flare throw: present from the first flare on, at most five.
    EXPECT_FALSE(spieler->GetWurffackel()->Vorhanden);
    GibMuni(spieler, 0xFFFFFFFFu, 3);
    EXPECT_TRUE(spieler->GetWurffackel()->Vorhanden);
    GibMuni(spieler, 0xFFFFFFFFu, 3);
    EXPECT_EQ(spieler->GetWurffackel()->Muni, 5u);
    // Any other index and no player change nothing.
    GibMuni(spieler, 7, 10);
    GibMuni(nullptr, 1, 10);
    EXPECT_EQ(Muni(1), 60u);
}

TEST_F(WaffenWahlTest, ChoosingFiringAndFallingBackToThePistol)
{
    Def("schrotflinte_0").SetZeit("schussAbstand", TZeit::AusSekunden(0.01f));
    for (unsigned i : {0u, 1u, 2u})
        spieler->GetWaffe(i)->Vorhanden = true;
    GibMuni(spieler, 1, 2);
    GibMuni(spieler, 2, 1);

    Frame(SPIELER_WAFFE1 + 1);
    EXPECT_EQ(spieler->GetAktWaffe(), 1u);
    Frame(SPIELER_WAFFEWEITER);
    EXPECT_EQ(spieler->GetAktWaffe(), 2u);
    // Next from the last present and loaded weapon wraps round past the empty and missing ones.
    Frame(SPIELER_WAFFEWEITER);
    EXPECT_EQ(spieler->GetAktWaffe(), 0u);
    Frame(SPIELER_WAFFEZURUECK);
    EXPECT_EQ(spieler->GetAktWaffe(), 2u);
    Frame(SPIELER_WAFFEZURUECK);
    EXPECT_EQ(spieler->GetAktWaffe(), 1u);

    // The shotgun fires its two shells, then gives way down to the pistol.
    Frame(SPIELER_SCHUSS);
    EXPECT_EQ(Muni(1), 1u);
    Frame(-1);
    Frame(SPIELER_SCHUSS);
    EXPECT_EQ(Muni(1), 0u);
    Frame(-1);
    EXPECT_EQ(spieler->GetAktWaffe(), 0u);
    // Fire held keeps the weapon in hand whatever is chosen.
    Frame(SPIELER_WAFFE1 + 2, true);
    EXPECT_EQ(spieler->GetAktWaffe(), 0u);
    Frame(SPIELER_WAFFE1 + 2);
    EXPECT_EQ(spieler->GetAktWaffe(), 2u);
    // The SMG's last round, and the weapon in hand is the pistol again.
    Frame(SPIELER_SCHUSS);
    EXPECT_EQ(Muni(2), 0u);
    Frame(-1);
    EXPECT_EQ(spieler->GetAktWaffe(), 0u);
    EXPECT_EQ(Effekte("muendungsfeuer2"), 1);
    EXPECT_EQ(Effekte("muendungsfeuer3"), 2);
}
}
