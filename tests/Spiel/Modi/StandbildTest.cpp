// StandbildTest.cpp -- under the pause page a level is drawn once and then laid down as a still picture, whatever it
// costs to draw: the mode state's frames counted on the recording device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "Grafik/Quarn_NullGeraet.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Grafik/ZeichenKontextZugang.h"
#include "Logik.h"
#include "ModusZustand.h"
#include "SpielModus.h"
#include "Zeichnen/BildEffektVerwaltung.h"

namespace
{
using Op = Quarn_NullGeraet::Op;

// A level that is slow to draw: a thousand rectangles a frame, each call counted.
class TeurerModus : public Spiel::SpielModus
{
public:
    bool StehtStill() const override { return pausiert || still; }
    void Bewege() override {}
    void Zeichne() override
    {
        ++bilder;
        Quarn_ZeichenKontext* k = GetZeichenKontext();
        for (unsigned i = 0; i < 1000; ++i)
            k->LeereRechteck(i % 300, i % 180, 20, 20, TAlphaFarbe(1.0f, 0.0f, 0.0f, 1.0f));
    }
    int bilder = 0;
    // A page over a world that stopped without a pause (the campaign's game-over page).
    bool still = false;
};

class StandbildTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetZeichenKontext(&kontext);
        vorherDaten = Logik::gDatenVerzeichnis;
        Logik::gDatenVerzeichnis = std::string(TELLWICK_QUELLE) + "/Daten/";
        Logik::gBildEffektVerwaltung = new Logik::BildEffektVerwaltung;
        zustand.SetModus(modus);
    }
    void TearDown() override
    {
        zustand.LoescheModus();
        delete Logik::gBildEffektVerwaltung;
        Logik::gBildEffektVerwaltung = nullptr;
        Logik::gDatenVerzeichnis = vorherDaten;
        SetZeichenKontext(nullptr);
    }
    // One frame as the main loop draws it: the back buffer cleared, the mode state's picture, presented.
    void Bild()
    {
        geraet.Vergiss();
        kontext.SetRenderZiel(nullptr);
        kontext.Leeren(1, TAlphaFarbe(0.0f, 0.0f, 0.0f, 1.0f));
        zustand.Zeichne();
        kontext.Praesentiere();
    }

    Quarn_ZeichenKontext kontext{std::make_unique<Quarn_NullGeraet>(), Quarn_Darstellungsmodus{320, 180, 0, 0}, 8};
    Quarn_NullGeraet& geraet = static_cast<Quarn_NullGeraet&>(kontext.Geraet());
    Spiel::ModusZustand zustand;
    TeurerModus* modus = new TeurerModus;
    std::string vorherDaten;
};
}

TEST_F(StandbildTest, UnterDerPauseWirdDerLevelEinmalGezeichnetUndDannAlsBildGelegt)
{
    for (int i = 0; i < 3; ++i)
        Bild();
    EXPECT_EQ(modus->bilder, 3);
    EXPECT_EQ(geraet.Anzahl(Op::LeereRechteck), 1000u);

    modus->SetPausiert(true);
    Bild();
    // The paused frame is drawn once more and read back as the picture: the device's back buffer reads row y,
    // pixel x as 0xFF000000 | y << 8 | x.
    EXPECT_EQ(modus->bilder, 4);
    ASSERT_EQ(geraet.Anzahl(Op::LiesRueckseite), 1u);
    const std::vector<Quarn_NullGeraet::Aufruf> texturen = geraet.Alle(Op::ErzeugeTextur);
    ASSERT_EQ(texturen.size(), 1u);
    GeraetHandle bildHandle = 0;
    for (const auto& [handle, objekt] : geraet.objekte)
        if (objekt.art == Op::ErzeugeTextur && objekt.textur.breite == 320 && objekt.textur.hoehe == 180)
            bildHandle = handle;
    ASSERT_NE(bildHandle, 0u);
    const std::vector<uint8_t>& pixel = geraet.Finde(bildHandle)->stufen.at(0);
    ASSERT_EQ(pixel.size(), 320u * 180u * 4u);
    for (const auto& [x, y] : {std::pair{0u, 0u}, std::pair{319u, 0u}, std::pair{5u, 170u}, std::pair{200u, 99u}})
    {
        uint32_t p;
        std::memcpy(&p, pixel.data() + (size_t(y) * 320 + x) * 4, 4);
        EXPECT_EQ(p, 0xFF000000u | (y & 0xFF) << 8 | (x & 0xFF)) << x << "," << y;
    }

    // Every paused frame after: the level is not drawn, one quad with the picture is.
    for (int i = 0; i < 50; ++i)
    {
        Bild();
        ASSERT_EQ(geraet.Anzahl(Op::LeereRechteck), 0u) << i;
        ASSERT_EQ(geraet.Anzahl(Op::ZeichneIndiziert), 1u) << i;
        ASSERT_EQ(geraet.Anzahl(Op::LiesRueckseite), 0u) << i;
        // The context keeps the binding from one frame to the next: the picture is bound in the first.
        if (i == 0)
        {
            const std::vector<Quarn_NullGeraet::Aufruf> gebunden = geraet.Alle(Op::SetTextur);
            EXPECT_TRUE(std::any_of(gebunden.begin(), gebunden.end(),
                                    [&](const Quarn_NullGeraet::Aufruf& a) { return a.b == bildHandle; }));
        }
    }
    EXPECT_EQ(modus->bilder, 4);

    // A screen of another size takes a new picture.
    kontext.SetDarstellung(Quarn_Darstellungsmodus{400, 200, 0, 0}, 8);
    kontext.Zuruecksetzen();
    Bild();
    EXPECT_EQ(modus->bilder, 5);
    Bild();
    EXPECT_EQ(modus->bilder, 5);

    // Resumed, the level is drawn live again and the picture goes.
    modus->SetPausiert(false);
    Bild();
    Bild();
    EXPECT_EQ(modus->bilder, 7);
    EXPECT_EQ(geraet.Anzahl(Op::LeereRechteck), 1000u);
}

// A mode that stands still without a pause (a page over its stopped world) is laid down the same way.
TEST_F(StandbildTest, AuchOhnePauseStehtEinStillesBild)
{
    Bild();
    modus->still = true;
    for (int i = 0; i < 20; ++i)
        Bild();
    EXPECT_EQ(modus->bilder, 2);
    EXPECT_EQ(geraet.Anzahl(Op::LeereRechteck), 0u);
    EXPECT_EQ(geraet.Anzahl(Op::ZeichneIndiziert), 1u);
    modus->still = false;
    Bild();
    EXPECT_EQ(modus->bilder, 3);
}
