// WaffePistoleTest.cpp -- the weapon base and the pistol on the firing range: salvo timing by press, hold and
// auto-fire, bursts after release, aim correction, the aim laser, upgrade levels and broken definitions.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Objekte/SpielerObjekt.h"
#include "Profil/ProfilOptionen.h"
#include "Profil/ProfilVerwaltung.h"
#include "ProfilUmgebung.h"
#include "Waffen/WaffePistole.h"
#include "WaffenTestHilfe.h"
#include "Zeichnen/ZeichenDurchgang.h"

using namespace Logik;
using namespace waffentest;

namespace
{
class PistolenTest : public Schiessstand
{
protected:
    void SetUp() override
    {
        Schiessstand::SetUp();
        ObjektDef& d = Def("pistole_0");
        d.SetFloat("anzSchuesse", 1.0f);
        d.SetZeit("salveAbstand", TZeit::AusSekunden(0.25f));
        d.SetZeit("schussAbstand", TZeit::AusSekunden(0.1f));
        d.SetFloat("schadenMin", 10.0f);
        d.SetFloat("schadenMax", 10.0f);
    }
    // One update of the weapon after the clock moved on; the shots fired so far.
    int Frame(BasisWaffe& waffe, MonsterObjekt* traeger, float sekunden, uint32_t flags)
    {
        if (sekunden > 0.0f)
            Schritt(sekunden);
        waffe.Bewege(traeger, &ziel, flags);
        return Effekte("muendungsfeuer1");
    }

    TVektor ziel{5.0f, 0.0f, 0.0f};
};

TEST_F(PistolenTest, SalvoTimingByPressHoldAndRelease)
{
    struct Schritt
    {
        float sekunden;
        uint32_t flags;
        int schuesse; // fired so far after this update
    };
    struct Fall
    {
        const char* name;
        float anzahl;
        bool autofeuer;
        std::vector<Schritt> schritte;
    };
    const Fall faelle[] = {
        // A press 0.1 s after a salvo of interval 0.25 s fires nothing; one exactly at the stored time fires.
        {"tippen", 1, true, {{0, RUNTER, 1}, {0.1f, RUNTER, 1}, {0.15f, RUNTER, 2}, {0.05f, 0, 2}}},
        // Held with auto-fire: salvos every 1.33 x 0.25 s = 0.3325 s, at the first updates after 0.3325 and 0.665.
        {"halten",
         1,
         true,
         {{0, RUNTER, 1}, {0.3f, HALTEN, 1}, {0.05f, HALTEN, 2}, {0.3f, HALTEN, 2}, {0.05f, HALTEN, 3}}},
        {"ohne Autofeuer", 1, false, {{0, RUNTER, 1}, {0.5f, HALTEN, 1}, {0.5f, HALTEN, 1}, {0.1f, RUNTER, 2}}},
        // A salvo of three goes on after the control is released, one shot per update at 0.1 s.
        {"salve", 3, true, {{0, RUNTER, 1}, {0.05f, 0, 1}, {0.05f, 0, 2}, {0.1f, 0, 3}, {0.5f, 0, 3}}},
        // At most one burst shot per update, however long the update.
        {"langer schritt", 3, true, {{0, RUNTER, 1}, {1.0f, 0, 2}, {0.05f, 0, 2}, {0.05f, 0, 3}}},
        // A definition without a shot count fires single shots instead of a burst that never ends.
        {"ohne anzahl", 0, true, {{0, RUNTER, 1}, {0.1f, 0, 1}, {0.1f, 0, 1}, {0.1f, 0, 1}}},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        ProfilUmgebung profile;
        profile.StarteVerwaltung();
        SetKonfigAutofeuer(0, f.autofeuer);
        Def("pistole_0").SetFloat("anzSchuesse", f.anzahl);
        Logik::Welt& welt = w.welt;
        auto* spieler = new SpielerObjekt(&welt, 0);
        spieler->SetPosition(TVektor(5, 5, 0));
        const int vorher = Effekte("muendungsfeuer1");
        WaffePistole pistole("");
        for (size_t i = 0; i < f.schritte.size(); ++i)
            EXPECT_EQ(Frame(pistole, spieler, f.schritte[i].sekunden, f.schritte[i].flags) - vorher,
                      f.schritte[i].schuesse)
                << "update " << i;
        delete spieler;
    }
}

TEST_F(PistolenTest, ReadinessAndAnEmptyPistolStillFires)
{
    TestKreatur* k = Schuetze(TVektor(5, 5, 0));
    WaffePistole pistole("pistole_0");
    EXPECT_TRUE(pistole.KannSchiessen(k));
    EXPECT_EQ(pistole.Muni, 0u);
    EXPECT_EQ(Frame(pistole, k, 0, RUNTER), 1);
    EXPECT_FALSE(pistole.KannSchiessen(k));
    EXPECT_EQ(pistole.Muni, 0u);
    // Creatures have no auto-fire: holding never repeats the salvo.
    EXPECT_EQ(Frame(pistole, k, 1.0f, HALTEN), 1);
    EXPECT_TRUE(pistole.KannSchiessen(k));
    EXPECT_GE(k->GetAktivitaet(), 10.0f);
}

TEST_F(PistolenTest, AimCorrectionBendsByAtMostATenthOfARadian)
{
    TestKreatur* k = Schuetze(TVektor(5, 5, 0), 0.3f);
    WaffePistole pistole("");
    const TVektor m = pistole.GetMuendung(k);
    EXPECT_NEAR(m.x, 5.0f + 0.75f * std::cos(0.3f) - 0.0078125f * std::sin(0.3f), 1e-6f);
    EXPECT_NEAR(m.y, 5.0f + 0.75f * std::sin(0.3f) + 0.0078125f * std::cos(0.3f), 1e-6f);
    struct Fall
    {
        float zielWinkel; // seen from the muzzle
        float erwartet;
    };
    for (const Fall& f :
         {Fall{0.35f, 0.35f}, Fall{0.2f, 0.2f}, Fall{0.3f + 0.5236f, 0.4f}, Fall{-2.0f, 0.2f}, Fall{0.3f + 3.1f, 0.4f}})
    {
        const TVektor ziel = m - k->GetPosition() + TVektor(std::cos(f.zielWinkel), std::sin(f.zielWinkel), 0) * 6.0f;
        EXPECT_NEAR(BegrenzeZielWinkel(k, &ziel, m), f.erwartet, 1e-5f) << f.zielWinkel;
    }
    EXPECT_FLOAT_EQ(BegrenzeZielWinkel(k, nullptr, m), 0.2f);

    // A target 0.05 rad off the facing is hit dead centre; one 30 degrees off is missed.
    TestKreatur* nah = Ziel(m + TVektor(std::cos(0.35f), std::sin(0.35f), 0) * 6.0f, 0.3f);
    ziel = nah->GetPosition() - k->GetPosition();
    Frame(pistole, k, 0, RUNTER);
    ASSERT_EQ(nah->schaeden.size(), 1u);
    const TVektor zurMitte = nah->GetPosition() - nah->schaeden[0].wo;
    EXPECT_NEAR(zurMitte.Laenge(), 0.3f, 1e-3f);
    EXPECT_NEAR(std::atan2(zurMitte.y, zurMitte.x), 0.35f, 1e-3f);
    nah->Gesundheit = 0.0f;

    TestKreatur* weit = Ziel(m + TVektor(std::cos(0.3f + 0.5236f), std::sin(0.3f + 0.5236f), 0) * 4.0f, 0.3f);
    ziel = weit->GetPosition() - k->GetPosition();
    Frame(pistole, k, 1.0f, RUNTER);
    EXPECT_TRUE(weit->schaeden.empty());
}

TEST_F(PistolenTest, TheAimLaserStopsAtEnemiesAndWallsNotAtFriends)
{
    Def("pistole_0").SetFloat("ziellaser", 1.0f);
    TestKreatur* k = Schuetze(TVektor(5, 5, 0));
    Schuetze(TVektor(8, 5, 0)); // a friend in the way
    Ziel(TVektor(12, 5, 0), 0.5f);
    WaffePistole pistole("pistole_0");
    Frame(pistole, k, 0, 0);
    ASSERT_TRUE(pistole.laser.an);
    EXPECT_NEAR(pistole.laser.start.x, 5.75f, 1e-5f);
    EXPECT_NEAR(pistole.laser.vektor.x, 12.0f - 0.5f - 5.75f, 1e-3f);
    EXPECT_NEAR(pistole.laser.vektor.y, 0.0f, 1e-5f);

    // Drawn as a beam of the thin sequence in the overlay pass only.
    BeamSequenz("strahl_duenn", 32);
    ZeichenDurchgang farbe(1.0f, ZeichenDurchgang::FARBE, TVektor(0, 0, 0));
    pistole.Zeichne(farbe);
    EXPECT_EQ(Sprites(), 0u);
    ZeichenDurchgang ueberlage(1.0f, ZeichenDurchgang::UEBERLAGE, TVektor(0, 0, 0));
    pistole.Zeichne(ueberlage);
    ASSERT_GT(Sprites(), 2u);
    const Quarn_GrafikInstanz& s = grafik.grafik->farbAtlas->liste.instanzen[1];
    EXPECT_NEAR(s.r, 1.0f, 1e-6f);
    EXPECT_NEAR(s.g, 64.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(s.a, 64.0f / 255.0f, 1e-6f);

    // A wall closer than the enemy stops it there.
    w.Wand(9, 0, 1, 10);
    Frame(pistole, k, 0.1f, 0);
    EXPECT_NEAR(pistole.laser.vektor.x, 9.0f - 5.75f, 0.05f);
}

TEST_F(PistolenTest, ALevelReadsTheDefinitionOfItsDigit)
{
    ProfilUmgebung profile;
    profile.StarteVerwaltung();
    TestKreatur* k = Schuetze(TVektor(5, 5, 0));
    WaffePistole pistole("");
    struct Fall
    {
        float wert;
        int32_t stufe;
        const char* def;
    };
    for (const Fall& f : {Fall{0.0f, 0, "pistole_0"}, Fall{2.9f, 2, "pistole_2"}, Fall{4.0f, 4, "pistole_4"},
                          Fall{-3.0f, 0, "pistole_0"}, Fall{NAN, 0, "pistole_0"}, Fall{7.0f, 7, "pistole_7"}})
    {
        Def(f.def).SetFloat("schadenMax", float(f.stufe));
        AktuellesProfil()->GetWerte().Set<float>("waffe.pistole", f.wert);
        pistole.Bewege(k, nullptr, 0);
        EXPECT_EQ(pistole.Stufe, f.stufe) << f.wert;
        EXPECT_EQ(pistole.GetDef(), grafik.grafik->GetObjektDef(f.def)) << f.wert;
    }
    // A fixed weapon keeps its whole name and the level of its last digit.
    WaffePistole fest("pistole_3");
    EXPECT_EQ(fest.Stufe, 3);
    fest.Bewege(k, nullptr, 0);
    EXPECT_EQ(fest.GetDef(), grafik.grafik->GetObjektDef("pistole_3"));
}

TEST_F(PistolenTest, FearTheMuzzleFlashAndTheLight)
{
    Def("pistole_0").SetFloat("angst", 2.0f);
    TestKreatur* k = Schuetze(TVektor(5, 5, 0));
    TestKreatur* z = Ziel(TVektor(9, 5.0078125f, 0), 0.4f);
    WaffePistole pistole("pistole_0");
    ziel = TVektor(4, 0.0078125f, 0);
    Frame(pistole, k, 0, RUNTER);
    ASSERT_EQ(z->schaeden.size(), 1u);
    EXPECT_FLOAT_EQ(z->schaeden[0].menge, 10.0f);
    EXPECT_EQ(z->schaeden[0].art, unsigned(Schaden_Schuss));
    EXPECT_NEAR(z->Furcht.x, 2.0f, 1e-4f);
    EXPECT_NEAR(z->Furcht.z, 2.0f, 1e-6f);
    EXPECT_EQ(Effekte("pistoleTrefferAngst"), 1);
    EXPECT_EQ(Effekte("trefferMonster"), 1);
    ASSERT_EQ(lichter.size(), 1u);
    EXPECT_FLOAT_EQ(lichter[0].radius, 1.5f);
    EXPECT_FLOAT_EQ(lichter[0].position.z, 0.6f);
    EXPECT_FLOAT_EQ(lichter[0].dauer, 0.1f);
    EXPECT_FALSE(lichter[0].schatten);
}
}
