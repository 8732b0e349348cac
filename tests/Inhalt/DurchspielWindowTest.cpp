// DurchspielWindowTest.cpp -- the application in a real window plays each story level from the console's "story"
// command: once its intro is over, the game's own screenshot key takes a picture (kept in the build folder as
// "Durchspiel_story_0<n>.png"), and every creature in view and in light shows in it: the pixels where the camera
// puts it differ from the ground around it. Where the player's view shows none, the camera looks at the level's
// creatures one after another, as a level's film shows one, until one stands in light; every level that places
// creatures has at least one checked.
#include <algorithm>
#include <cstdio>
#include <sstream>

#include "../Spiel/AnwendungTestHilfe.h"
#include "Bild/Quarn_Bild.h"
#include "Einstieg.h"
#include "Film/FilmModul.h"
#include "InhaltUmgebung.h"
#include "Kreaturen/GluehwuermchenObjekt.h"
#include "Modi/KampagneModus.h"
#include "Objekte/MonsterObjekt.h"
#include "Objekte/ObjekteHelfer.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace
{
constexpr int TasteF1 = 0x3B;

class DurchspielFenster : public AnwendungFensterTest
{
protected:
    // Turns of four frames' time each: the films and the level run on sooner, the picture is the same.
    void Schnell(int runden = 1)
    {
        for (int i = 0; i < runden; ++i)
        {
            gTestZaehler += 3 * Bild;
            Runde();
        }
    }
    Spiel::KampagneModus* Kampagne() { return dynamic_cast<Spiel::KampagneModus*>(anwendung->GetModus()); }
};

// The living creatures of the level other than player 1 that are drawn to be seen: none under a roof, where a
// creature is hidden on purpose.
std::vector<const Logik::MonsterObjekt*> Gezeigte(const Logik::Welt& welt)
{
    std::vector<const Logik::MonsterObjekt*> gezeigte;
    for (const Logik::BasisObjekt* o : welt.GetObjekte())
    {
        const Logik::MonsterObjekt* m = o ? o->AlsMonster() : nullptr;
        if (!m || m->GetGesundheit() <= 0.0f || m == welt.spieler[0])
            continue;
        const TVektor p = m->GetPosition();
        const uint32_t zx = uint32_t(std::max(p.x, 0.0f)), zy = uint32_t(std::max(p.y, 0.0f));
        if (zx < welt.karte.breite && zy < welt.karte.hoehe)
        {
            const auto& zelle = const_cast<Logik::Karte&>(welt.karte).GetZelle(zx, zy);
            if (zelle.tile[5] || zelle.tile[6] || zelle.tile[7])
                continue;
        }
        gezeigte.push_back(m);
    }
    return gezeigte;
}

// The picture's pixels as 0xRRGGBB, row by row; empty when it cannot be read.
std::vector<uint32_t> LiesBild(const std::filesystem::path& datei, uint32_t& breite, uint32_t& hoehe)
{
    std::vector<uint32_t> pixel;
    Quarn_Bild bild;
    if (!bild.LadeBildAusDatei(datei))
        return pixel;
    Quarn_Bild rgba(bild.breite, bild.hoehe, PXFMT_A8R8G8B8, 1);
    bild.Kopiere(rgba);
    breite = rgba.breite;
    hoehe = rgba.hoehe;
    for (uint32_t y = 0; y < rgba.hoehe; ++y)
        for (uint32_t x = 0; x < rgba.breite; ++x)
            pixel.push_back(reinterpret_cast<const uint32_t*>(rgba.pixel + size_t(y) * rgba.pitch)[x] & 0xFFFFFFu);
    return pixel;
}

// The share of the pixels in the inner square that differ clearly from the ground: the middle colour of the ring
// between the two outer squares. Squares by centre and half side in pixels, clipped to the picture. bodenHell gets
// the ground's brightness (sum of the channels).
double AndersAlsBoden(const std::vector<uint32_t>& bild, int breite, int hoehe, float cx, float cy, float innen,
                      float ringInnen, float ringAussen, int& bodenHell)
{
    bodenHell = 0;
    std::vector<int> boden[3];
    for (int y = int(cy - ringAussen); y <= int(cy + ringAussen); ++y)
        for (int x = int(cx - ringAussen); x <= int(cx + ringAussen); ++x)
        {
            if (x < 0 || y < 0 || x >= breite || y >= hoehe)
                continue;
            if (std::abs(float(x) - cx) < ringInnen && std::abs(float(y) - cy) < ringInnen)
                continue;
            const uint32_t p = bild[size_t(y) * size_t(breite) + size_t(x)];
            for (int k = 0; k < 3; ++k)
                boden[k].push_back(int((p >> (16 - 8 * k)) & 0xFF));
        }
    if (boden[0].empty())
        return 0.0;
    int mitte[3];
    for (int k = 0; k < 3; ++k)
    {
        std::nth_element(boden[k].begin(), boden[k].begin() + std::ptrdiff_t(boden[k].size() / 2), boden[k].end());
        mitte[k] = boden[k][boden[k].size() / 2];
        bodenHell += mitte[k];
    }
    size_t anders = 0, alle = 0;
    for (int y = int(cy - innen); y <= int(cy + innen); ++y)
        for (int x = int(cx - innen); x <= int(cx + innen); ++x)
        {
            if (x < 0 || y < 0 || x >= breite || y >= hoehe)
                continue;
            const uint32_t p = bild[size_t(y) * size_t(breite) + size_t(x)];
            int d = 0;
            for (int k = 0; k < 3; ++k)
                d += std::abs(int((p >> (16 - 8 * k)) & 0xFF) - mitte[k]);
            anders += d > 30;
            ++alle;
        }
    return alle ? double(anders) / double(alle) : 0.0;
}
}

TEST_F(DurchspielFenster, JederStoryLevelZeigtSeineKreaturen)
{
#if defined(__SANITIZE_ADDRESS__)
    // The whole application draws in this process here, and Mesa's JIT keeps a few allocations past the unloading
    // of its driver, where the leak checker can neither name nor suppress them; the plain build plays it.
    GTEST_SKIP() << "the play under X runs in the plain build";
#endif
    displaywidth.SetInt(640);
    displayheight.SetInt(360);
    // The console commands the game's start registers.
    Spiel::RegistriereStart();
    Starte();
    // The main menu is up.
    for (int i = 0; i < 30; ++i)
        Runde();
    for (uint32_t nr = 0; nr <= 5; ++nr)
    {
        const std::string name = "story_0" + std::to_string(nr);
        SCOPED_TRACE(name);
        gKonsole.FuehreAus("story " + std::to_string(nr));
        Runde();
        Spiel::KampagneModus* kampagne = Kampagne();
        ASSERT_NE(kampagne, nullptr) << Log();
        ASSERT_EQ(kampagne->levelNr, nr);
        // The intro runs out by itself; then a second of the level.
        for (int i = 0; i < 15 * 60 && (!kampagne->GetWelt() || kampagne->GetWelt()->IstPausiert() ||
                                        (Logik::gFilmModul && Logik::gFilmModul->LaeuftFilm()));
             ++i)
            Schnell();
        ASSERT_NE(kampagne->GetWelt(), nullptr);
        ASSERT_FALSE(kampagne->GetWelt()->IstPausiert()) << "the intro of " << name << " did not end";
        // The level's own films (spoken lines, hints) cover part of the picture: they end first.
        for (int i = 0; i < 15 * 20 && kampagne->GetWelt()->filmModul.LaeuftFilm(); ++i)
            Schnell();
        Schnell(8);

        // The screenshot key; the frame it keeps is the one drawn in this turn, with the creatures where they are
        // now. Answers how many creatures in view and in light it checked.
        struct Kreatur
        {
            std::string wer;
            float x, y, r;
        };
        int bilder = 0;
        auto PruefeBild = [&](const std::string& wozu) -> int {
            const auto ordnerBilder = ordner.pfad / "screenshots";
            std::filesystem::remove_all(ordnerBilder);
            int imBild = 0;
            Runde([this] { Taste(TasteF1, true); });
            const Logik::Kamera& k = kampagne->kamera;
            const Logik::ZeichenDurchgang ansicht(k.zoom * k.bildSkalierung, Logik::ZeichenDurchgang::FARBE,
                                                  k.wackelZentrum);
            std::vector<Kreatur> kreaturen;
            for (const Logik::MonsterObjekt* m : Gezeigte(*kampagne->GetWelt()))
            {
                TVektor p = m->GetPosition();
                // A firefly hovers about its place and is drawn where it hovers.
                if (const auto* g = dynamic_cast<const Logik::GluehwuermchenObjekt*>(m))
                    p = p + g->schwebVersatz;
                const float r =
                    std::max(m->GetKollisionsRadius(), 0.25f) * Logik::ZeichenDurchgang::PixelProTile * ansicht.zoom;
                kreaturen.push_back({std::string(Logik::ObjekteHelfer::GetKlassenName(m)) + " \"" + m->GetEigename() +
                                         "\" at " + std::to_string(p.x) + "," + std::to_string(p.y),
                                     ansicht.BildschirmX(p.x), ansicht.BildschirmY(p.y), r});
            }
            Runde([this] { Taste(TasteF1, false); });
            // The game numbers its screenshots on through the session.
            std::filesystem::path quelle;
            if (std::filesystem::exists(ordnerBilder))
                for (const auto& e : std::filesystem::directory_iterator(ordnerBilder))
                    quelle = e.path();
            EXPECT_FALSE(quelle.empty()) << "no screenshot\n" << Log();
            if (quelle.empty())
                return 0;
            const auto ziel = std::filesystem::path(TELLWICK_TESTBIN) /
                              ("Durchspiel_" + name + (bilder++ ? "_" + std::to_string(bilder - 1) : "") + ".png");
            std::filesystem::copy_file(quelle, ziel, std::filesystem::copy_options::overwrite_existing);
            uint32_t bildBreite = 0, bildHoehe = 0;
            const std::vector<uint32_t> pixel = LiesBild(ziel, bildBreite, bildHoehe);
            const int breite = int(gScreen.modus.breite), hoehe = int(gScreen.modus.hoehe);
            EXPECT_EQ(pixel.size(), size_t(breite) * size_t(hoehe)) << bildBreite << " x " << bildHoehe;
            if (pixel.size() != size_t(breite) * size_t(hoehe))
                return 0;
            for (const Kreatur& c : kreaturen)
            {
                // Wholly in the picture, ground round it included.
                if (c.x - 2.0f * c.r < 0 || c.y - 2.0f * c.r < 0 || c.x + 2.0f * c.r >= breite ||
                    c.y + 2.0f * c.r >= hoehe)
                    continue;
                int bodenHell = 0;
                const double anders =
                    AndersAlsBoden(pixel, breite, hoehe, c.x, c.y, c.r * 0.6f, c.r * 1.4f, c.r * 2.0f, bodenHell);
                std::printf("[ Durchspiel ] %s%s: %s at pixel %.0f,%.0f radius %.0f on ground of brightness %d: %.2f "
                            "differ from it\n",
                            name.c_str(), wozu.c_str(), c.wer.c_str(), double(c.x), double(c.y), double(c.r), bodenHell,
                            anders);
                // Out of every light the level is dark by design: nothing there shows, drawn or not. A dim hall
                // light (the final hall's ground measures about 75) shows a creature clearly.
                if (bodenHell < 60)
                    continue;
                ++imBild;
                // A creature drawn small and dark on dark ground changes a few of these pixels; one not drawn, none.
                EXPECT_GT(anders, 0.03) << c.wer << " is not drawn: its pixels at " << c.x << "," << c.y
                                        << " look like the ground around it (" << ziel.string() << ")";
            }
            return imBild;
        };
        int imBild = PruefeBild("");
        const std::vector<const Logik::MonsterObjekt*> gezeigte = Gezeigte(*kampagne->GetWelt());
        const Logik::SpielerObjekt* ich = kampagne->Spieler1();
        ASSERT_NE(ich, nullptr);
        // None in the player's view: the camera looks where they are, the nearest first, until one stands in light.
        std::vector<std::pair<float, int>> ferne;
        for (const Logik::MonsterObjekt* m : gezeigte)
            ferne.emplace_back((m->GetPosition() - ich->GetPosition()).Laenge(), m->GetId());
        std::sort(ferne.begin(), ferne.end());
        for (size_t i = 0; i < ferne.size() && i < 8 && imBild == 0; ++i)
        {
            const Logik::BasisObjekt* o = kampagne->GetWelt()->GetObjekt(ferne[i].second);
            if (!o)
                continue;
            kampagne->FokusKamera(uint32_t(o->GetId()), TVektor(0.0f, 0.0f, 0.0f), kampagne->kamera.zoom);
            Schnell(2);
            imBild += PruefeBild(" looking at " + std::string(Logik::ObjekteHelfer::GetKlassenName(o)));
        }
        kampagne->FokusKamera(uint32_t(ich->GetId()), TVektor(0.0f, 0.0f, 0.0f), kampagne->kamera.zoom);
        if (!gezeigte.empty())
        {
            EXPECT_GE(imBild, 1) << name << " places " << gezeigte.size()
                                 << " creatures, and none was seen in light, in the player's view or where they are";
        }
        std::printf("[ Durchspiel ] %s: %d creatures in view and in light\n", name.c_str(), imBild);
    }
    // No bound of the game cut what a shipped level did in the frames the game drew.
    std::istringstream zeilen(Log());
    for (std::string zeile; std::getline(zeilen, zeile);)
        if (const size_t p = zeile.find("): "); p != std::string::npos && Inhalt::IstTuerZeile(zeile.substr(p + 3)))
            ADD_FAILURE() << "a bound of the game cut what a shipped level does: " << zeile;
}
