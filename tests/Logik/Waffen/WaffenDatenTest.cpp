// WaffenDatenTest.cpp -- the sample data the game ships defines every weapon level, the projectiles, the beam
// sequences and the particle effects weapons and projectiles start by name.
#include "GrafikTestHilfe.h"

#include "Objekte/SpielerObjekt.h"
#include "Profil/ProfilVerwaltung.h"
#include "ProfilUmgebung.h"
#include "Waffen/WaffePistole.h"
#include "WaffenTestHilfe.h"
#include "Welt/Welt.h"

TEST_F(GrafikTest, TheSampleDataDefinesEveryWeaponLevelAndEffect)
{
    LadeBeispielDaten();
    EXPECT_FALSE(log.get()->Enthaelt("!"));

    // Each level of each weapon has its own definition with the numbers its weapon reads.
    const std::pair<const char*, const char*> waffen[] = {{"pistole_", "salveAbstand"},
                                                          {"schrotflinte_", "anzSchuesse"},
                                                          {"smg_", "schussAbstand"},
                                                          {"granatwerfer_", "startTempo"},
                                                          {"raketenwerfer_", "startTempo"},
                                                          {"laser_", "ladedauer"},
                                                          {"feuer_", "startTempo"}};
    for (const auto& [praefix, schluessel] : waffen)
        for (char stufe = '0'; stufe <= '4'; ++stufe)
        {
            const std::string name = praefix + std::string(1, stufe);
            const Logik::ObjektDef* d = grafik->GetObjektDef(name);
            EXPECT_NE(d, &grafik->GetStandardObjektDef()) << name;
            EXPECT_TRUE(d->floats.count(schluessel) || d->zeiten.count(schluessel)) << name;
        }
    // The projectiles find their own keys and sequences in the same definitions.
    EXPECT_GT(grafik->GetObjektDef("granatwerfer_3")->GetZeit("klebedauer").ticks, 0);
    EXPECT_EQ(grafik->GetObjektDef("granatwerfer_4")->GetSequenz("granate"),
              grafik->GetObjektDef("granatwerfer_0")->GetSequenz("granate"));
    EXPECT_NE(grafik->GetObjektDef("raketenwerfer_2")->FindeSequenz("rakete"), nullptr);
    EXPECT_GT(grafik->GetObjektDef("raketenwerfer_4")->GetFloat("zielTempo"), 0.0f);
    EXPECT_GT(grafik->GetObjektDef("feuer_1")->GetZeit("lebensdauer").ticks, 0);
    EXPECT_NE(grafik->GetObjektDef("feuer_1")->FindeSequenz("projektil"), nullptr);
    for (const char* name : {"wurffackel", "feuerball"})
    {
        EXPECT_NE(grafik->GetObjektDef(name), &grafik->GetStandardObjektDef()) << name;
        EXPECT_NE(grafik->GetObjektDef(name)->FindeSequenz("grafik"), nullptr) << name;
    }
    for (const char* name : {"strahl_duenn", "strahl_zerr"})
    {
        ASSERT_NE(grafik->FindeSequenz(name), nullptr) << name;
        EXPECT_EQ(grafik->FindeSequenz(name)->frames.size(), 3u) << name;
    }
    EXPECT_NE(grafik->FindeSequenz("leuchtstern"), nullptr);
    for (const std::string& name : waffentest::WaffenEffekte)
        EXPECT_GE(Logik::PartikelVerwaltung::FindeDefinition(name), 0) << name;

    // A player's pistol at level 2.9 of the profile reads "pistole_2".
    ProfilUmgebung profile;
    profile.StarteVerwaltung();
    Logik::AktuellesProfil()->GetWerte().Set<float>("waffe.pistole", 2.9f);
    {
        Logik::Welt welt;
        Logik::SpielerObjekt spieler(&welt, 0);
        Logik::BasisWaffe* pistole = spieler.GetWaffe(0);
        pistole->Bewege(&spieler, nullptr, 0);
        EXPECT_EQ(pistole->GetDef(), grafik->GetObjektDef("pistole_2"));
        EXPECT_EQ(pistole->GetDef()->GetFloat("anzSchuesse"), 2.0f);
    }
}
