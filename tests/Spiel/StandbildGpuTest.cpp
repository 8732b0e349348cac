// StandbildGpuTest.cpp -- the still picture under the pause page on GL: the paused level looks as it did live, pixel
// for pixel, the right way up.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GlKontextHilfe.h"
#include "ModusZustand.h"
#include "SpielModus.h"
#include "Zeichnen/BildEffektVerwaltung.h"

namespace
{
constexpr int BildBreite = 96, BildHoehe = 64;

// A picture no flip or shift leaves as it was: a red block at the top left, a green one at the bottom right, a blue
// column at x 40.
class MusterModus : public Spiel::SpielModus
{
public:
    void Bewege() override {}
    void Zeichne() override
    {
        ++bilder;
        Quarn_ZeichenKontext* k = GetZeichenKontext();
        k->LeereRechteck(0, 0, 20, 10, TAlphaFarbe(1.0f, 0.0f, 0.0f, 1.0f));
        k->LeereRechteck(70, 50, 26, 14, TAlphaFarbe(0.0f, 1.0f, 0.0f, 1.0f));
        k->LeereRechteck(40, 0, 1, BildHoehe, TAlphaFarbe(0.0f, 0.0f, 1.0f, 1.0f));
    }
    int bilder = 0;
};
}

TEST(StandbildGpu, DasStandbildZeigtDenLevelWieEbenNoch)
{
    GlSpielBildschirm schirm(BildBreite, BildHoehe);
    ASSERT_NE(schirm.kontext, nullptr) << "no surfaceless EGL context on this machine";
    Quarn_ZeichenKontext& k = *schirm.kontext;
    Logik::gBildEffektVerwaltung = new Logik::BildEffektVerwaltung;
    {
        Spiel::ModusZustand zustand;
        auto* modus = new MusterModus;
        zustand.SetModus(modus);
        const auto Bild = [&] {
            k.SetRenderZiel(nullptr);
            k.Leeren(1, TAlphaFarbe(0.0f, 0.0f, 0.0f, 1.0f));
            zustand.Zeichne();
            const std::vector<uint32_t> bild = LiesRueckseite(k, BildBreite, BildHoehe);
            k.Praesentiere();
            return bild;
        };
        const std::vector<uint32_t> live = Bild();
        ASSERT_EQ(live[0] & 0xFFFFFF, 0xFF0000u);
        ASSERT_EQ(live[size_t(BildHoehe - 1) * BildBreite + BildBreite - 1] & 0xFFFFFF, 0x00FF00u);
        modus->SetPausiert(true);
        EXPECT_EQ(Bild(), live);
        for (int i = 0; i < 3; ++i)
        {
            const std::vector<uint32_t> still = Bild();
            size_t anders = 0;
            for (size_t p = 0; p < live.size(); ++p)
                anders += (still[p] & 0xFFFFFF) != (live[p] & 0xFFFFFF);
            EXPECT_EQ(anders, 0u) << "paused frame " << i;
        }
        EXPECT_EQ(modus->bilder, 2);
    }
    delete Logik::gBildEffektVerwaltung;
    Logik::gBildEffektVerwaltung = nullptr;
}
