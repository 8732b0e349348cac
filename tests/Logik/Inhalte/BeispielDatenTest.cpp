// BeispielDatenTest.cpp -- the sample Grafiken.xml and Partikel.xml of Daten/ load and give what other code
// asks for by name.
#include "GrafikTestHilfe.h"

TEST_F(GrafikTest, BeispielDatenLadenUndCachen)
{
    LadeBeispielDaten();
    ASSERT_FALSE(grafik->ausCache);
    grafik->SpeichereBinaer();
    const int32_t grenz = grafik->GetGrafik("grenzdunkel");
    EXPECT_GE(grenz, 200);
    EXPECT_EQ(grafik->farbAtlas->GetGrafikBreite(uint32_t(grenz)), 64u);
    EXPECT_EQ(grafik->GetObjektDef("zombie2")->GetFloat("gesundheit"), 40.0f);
    EXPECT_EQ(Logik::SpielDefs->GetFloat("maxFackeln"), 5.0f);
    EXPECT_EQ(Logik::PartikelVerwaltung::GetDefinition(uint32_t(Logik::PartikelVerwaltung::FindeDefinition("treffer")))
                  ->mAnimFrames,
              (std::vector<int32_t>{grafik->GetSequenz("funke").frames[0].grafik,
                                    grafik->GetSequenz("funke").frames[1].grafik}));
    EXPECT_TRUE(
        Logik::PartikelVerwaltung::GetDefinition(uint32_t(Logik::PartikelVerwaltung::FindeDefinition("blutSpritzer")))
            ->mIstBeweglich);

    // A second start reads both caches and answers the same.
    NeueVerwaltung();
    Logik::InhalteLader::LadeGrafiken(*grafik, false);
    Logik::InhalteLader::LadePartikel();
    EXPECT_TRUE(grafik->ausCache);
    EXPECT_EQ(grafik->GetGrafik("grenzdunkel"), grenz);
    EXPECT_EQ(Logik::PartikelVerwaltung::FindeDefinition("rauch"), 2);
    grafik->SetObjektDefKontext("extrem");
    EXPECT_EQ(grafik->GetObjektDef("zombie")->GetFloat("gesundheit"), 90.0f);
}
