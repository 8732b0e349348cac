// FilmLevelBildTest.cpp -- the pictures a level's films name: one atlas for one file however it is spelled, held for
// the level and counted in its ledger, gone with the level and its elements, a few new ones a frame, and nothing from
// outside the data folder.
#include <gtest/gtest.h>

#include <optional>

#include "../WeltTestHilfe.h"
#include "Film/FilmBild.h"
#include "Film/FilmEffekt.h"
#include "Film/FilmMaske.h"
#include "Film/FilmRessourcen.h"
#include "Film/FilmSkriptBefehle.h"
#include "FilmZeichnenHilfe.h"
#include "Skript/LevelKontingent.h"
#include "Welt/Welt.h"

using namespace Logik;
using namespace Logik::FilmSkript;

namespace
{
class FilmLevelBildTest : public FilmZeichnenTest
{
protected:
    void SetUp() override
    {
        FilmZeichnenTest::SetUp();
        std::filesystem::create_directories(daten.pfad / "unter");
        for (int i = 0; i < 8; ++i)
            SchreibeMusterPng(daten.pfad / ("p" + std::to_string(i) + ".png"), 8, 8, 1);
        SchreibeMusterPng(draussen.pfad / "geheim.png", 8, 8, 1);
        SchreibeMusterPng(draussen.pfad / "anders.png", 8, 8, 1);
        ressourcen = std::make_unique<FilmRessourcen>();
        gFilmRessourcen = ressourcen.get();
        welt.emplace();
        welt->name = "TEST_BILD";
        aktuelleWelt = &*welt;
        log->zeilen.clear();
    }
    void TearDown() override
    {
        aktuelleWelt = nullptr;
        welt.reset();
        FilmZeichnenTest::TearDown();
        gFilmRessourcen = nullptr;
        ressourcen.reset();
    }
    FilmBild* Bild(const std::string& name) { return dynamic_cast<FilmBild*>(modul->FindeElement(name)); }
    // The folder beside the data folder, as a name inside the data folder would lead to it.
    std::string Draussen(const std::string& datei) const
    {
        return "../" + draussen.pfad.filename().string() + "/" + datei;
    }

    TestOrdner draussen;
    std::unique_ptr<FilmRessourcen> ressourcen;
    std::optional<Welt> welt;
};

TEST_F(FilmLevelBildTest, EinBildUnterVielenSchreibweisenIstEinAtlasDesLevelsUndGehtMitIhm)
{
    NeuesBild("a", "", "bild.png");
    NeuesBild("b", "", "./bild.png");
    NeuesBild("c", "", "unter/..//./bild.png");
    // A tutorial's picture is a picture element of the same kind.
    NeuesBild("tuttitel", "", "");
    NeuesBild("tutbild", "tuttitel", ".//bild.png");
    ASSERT_NE(Bild("a")->GetAtlas(), nullptr);
    for (const char* name : {"b", "c", "tutbild"})
        EXPECT_EQ(Bild(name)->GetAtlas(), Bild("a")->GetAtlas()) << name;
    const LevelKontingent::Dateien dateien = LevelKontingent::DateienVon(*welt);
    EXPECT_EQ(dateien.eintraege, 1u);
    // The picture's 40 x 20 pixels at least.
    EXPECT_GE(dateien.bytes, uint64_t(40 * 20 * 4));
    EXPECT_TRUE(log->zeilen.empty());

    // Shown again and again, it is not loaded again while the level holds it.
    bool wartet = false;
    std::weak_ptr<Quarn_ZeichenAtlas> atlas = FilmRessourcen::HoleFuerLevel("bild.png", &*welt, wartet);
    for (const char* name : {"a", "b", "c", "tutbild"})
        modul->VernichteElement(Bild(name));
    NeuesBild("d", "", "bild.png");
    EXPECT_EQ(Bild("d")->GetAtlas(), atlas.lock().get());
    EXPECT_EQ(LevelKontingent::DateienVon(*welt).eintraege, 1u);

    // The level ends: its picture goes once no element shows it any more.
    aktuelleWelt = nullptr;
    welt.reset();
    EXPECT_FALSE(atlas.expired());
    modul->VernichteElement(Bild("d"));
    EXPECT_TRUE(atlas.expired());
}

TEST_F(FilmLevelBildTest, BilderMaskenUndEffekteAusDemDatenordnerHinausWerdenVerweigert)
{
    NeuesBild("x", "", Draussen("geheim.png"));
    NeueMaske("m", "", (draussen.pfad / "anders.png").string());
    NeuerBildEffekt("e", "", Draussen("Kopie.effekt"));
    EXPECT_EQ(Bild("x")->GetAtlas(), nullptr);
    EXPECT_EQ(dynamic_cast<FilmMaske*>(modul->FindeElement("m"))->GetAtlas(), nullptr);
    EXPECT_EQ(dynamic_cast<FilmEffekt*>(modul->FindeElement("e"))->GetEffektIndex(), -1);
    ASSERT_EQ(log->zeilen.size(), 3u);
    for (const std::string& z : log->zeilen)
        EXPECT_EQ(z.rfind("!Level \"TEST_BILD\": der Dateiname ", 0), 0u) << z;
    EXPECT_EQ(LevelKontingent::DateienVon(*welt).eintraege, 0u);
}

TEST_F(FilmLevelBildTest, EinBildLaedtHoechstensEinigeNeueBilder)
{
    for (int i = 0; i < 8; ++i)
        NeuesBild("p" + std::to_string(i), "", "p" + std::to_string(i) + ".png");
    const auto Geladen = [&] {
        unsigned n = 0;
        for (int i = 0; i < 8; ++i)
            n += Bild("p" + std::to_string(i))->GetAtlas() != nullptr;
        return n;
    };
    EXPECT_EQ(Geladen(), LevelKontingent::DateienJeBild);
    // The ones that waited come in the next frames' updates.
    unsigned bilder = 1;
    while (Geladen() < 8 && bilder < 8)
    {
        LevelKontingent::Von(*welt).NeuesBild();
        modul->Bewege(false);
        ++bilder;
        EXPECT_LE(Geladen(), bilder * LevelKontingent::DateienJeBild);
    }
    EXPECT_EQ(bilder, 8 / LevelKontingent::DateienJeBild);
    EXPECT_EQ(LevelKontingent::DateienVon(*welt).eintraege, 8u);
}

// A film that names large pictures of the data folder, each frame under new spellings, had one frame read and decode
// four of them (three seconds on a loaded machine). A frame loads a new file only while what it and the last second
// of the real clock loaded is under their bytes, a larger one alone; every picture asked for comes in the end. Counted
// per frame on a clock the test moves, not timed.
TEST_F(FilmLevelBildTest, GrosseBilderKommenEinesJeBild)
{
    WeltTest::TestUhr zaehler;
    constexpr int Bilder = 8;
    constexpr size_t Gross = size_t(1024) * 1024 * 4;
    for (int i = 0; i < Bilder; ++i)
        SchreibeMusterPng(daten.pfad / ("gross" + std::to_string(i) + ".png"), 1024, 1024, uint32_t(i + 1));
    for (int i = 0; i < Bilder; ++i)
        NeuesBild("g" + std::to_string(i), "", "gross" + std::to_string(i) + ".png");
    std::string schreibweise;
    uint64_t bytesVorher = 0, bytesImSpannenAnfang = 0;
    unsigned eintraegeVorher = 0;
    int bild = 0, spannenBeginn = 0;
    size_t groessteSpanne = 0;
    for (; bild < 200 && LevelKontingent::DateienVon(*welt).eintraege < unsigned(Bilder); ++bild)
    {
        const LevelKontingent::Dateien d = LevelKontingent::DateienVon(*welt);
        SCOPED_TRACE(bild);
        EXPECT_LE(d.eintraege - eintraegeVorher, LevelKontingent::DateienJeBild);
        // One more file than fits may come: the one that began it past the bound.
        EXPECT_LE(d.bytes - bytesVorher, std::max(LevelKontingent::DateiBytesJeBild, Gross));
        // Twenty frames a second.
        if (bild - spannenBeginn == 20)
        {
            groessteSpanne = std::max(groessteSpanne, size_t(d.bytes - bytesImSpannenAnfang));
            bytesImSpannenAnfang = d.bytes;
            spannenBeginn = bild;
        }
        bytesVorher = d.bytes;
        eintraegeVorher = d.eintraege;
        // The next frame: the pictures named again under spellings of their own, the waiting ones asked again.
        zaehler.Weiter(0.05);
        LevelKontingent::Von(*welt).NeuesBild();
        schreibweise += "./";
        for (int i = 0; i < Bilder; ++i)
            dynamic_cast<FilmBild*>(modul->FindeElement("g" + std::to_string(i)))
                ->SetBild(schreibweise + "gross" + std::to_string(i) + ".png");
        modul->Bewege(false);
    }
    EXPECT_EQ(LevelKontingent::DateienVon(*welt).eintraege, unsigned(Bilder));
    EXPECT_EQ(LevelKontingent::DateienVon(*welt).bytes, uint64_t(Bilder) * Gross);
    // Four a second at most: the second four wait for the next second.
    EXPECT_GE(bild, 20);
    EXPECT_GT(groessteSpanne, 0u);
    EXPECT_LE(groessteSpanne, LevelKontingent::DateiBytesJeSekunde + Gross);
    for (int i = 0; i < Bilder; ++i)
        EXPECT_NE(Bild("g" + std::to_string(i))->GetAtlas(), nullptr) << i;
}
}
