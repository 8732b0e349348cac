// ModusSeitenWindowTest.cpp -- the application in a real window under the X server shows each arcade and
// multiplayer page, the pause pages over their running modes, and a deathmatch started from the multiplayer page
// with one display per player; a screenshot of each is kept in the build folder.
#include <algorithm>
#include <array>
#include <cmath>

#include "Hud/HudHilfe.h"
#include "Menus/ArcadeSurvivalStartMenu.h"
#include "Menus/DeathMatchStartMenu.h"
#include "Menus/MehrspielerStartMenu.h"
#include "Menus/MultiSurvivalStartMenu.h"
#include "Menus/SpassStartMenu.h"
#include "Modi/ArcadeSurvivalModus.h"
#include "Modi/DeathMatchModus.h"
#include "Modi/MultiSurvivalModus.h"
#include "MenuFotoFensterHilfe.h"
#include "ModusSeitenTestHilfe.h"
#include "Objekte/ObjektDef.h"
#include "Spieler/SpielerFarbe.h"

namespace
{
using namespace Spiel;

// Mean brightness and the share of pixels that differ, over a rectangle of a 1280 x 720 picture.
double Helligkeit(const SpielLauf::Bildwerte& b, int x0, int x1, int y0, int y1)
{
    double summe = 0.0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            const uint32_t p = b.pixel[size_t(y) * 1280 + size_t(x)];
            summe += (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3.0;
        }
    return summe / double((x1 - x0) * (y1 - y0));
}
double Anders(const SpielLauf::Bildwerte& a, const SpielLauf::Bildwerte& b, int x0, int x1, int y0, int y1)
{
    size_t n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += a.pixel[size_t(y) * 1280 + size_t(x)] != b.pixel[size_t(y) * 1280 + size_t(x)];
    return double(n) / double((x1 - x0) * (y1 - y0));
}

class ModusSeitenFenster : public MenuFotoFenster
{
protected:
    // The pages go, and with them a mode that one of them ends.
    void Leere()
    {
        anwendung->SchliesseMenus();
        Runden(4);
    }
};

TEST_F(ModusSeitenFenster, JedeSeiteImFenster)
{
    Starte();
    const std::filesystem::path daten = ordner.pfad / "Daten";
    SchreibeModusKarte(daten, "surv_wald.lvl");
    SchreibeModusKarte(daten, "dm_arena.lvl");
    SchreibeMultitest(daten);

    struct Seite
    {
        const char* datei;
        std::function<void()> zeige;
    };
    const Seite seiten[] = {
        {"menu_arcade_einstieg.png", [this] { anwendung->ZeigeMenu(new SpassStartMenu()); }},
        {"menu_arcade_start.png", [this] { anwendung->ZeigeMenu(new ArcadeSurvivalStartMenu()); }},
        {"menu_mehrspieler.png", [this] { anwendung->ZeigeMenu(new MehrspielerStartMenu()); }},
        {"menu_deathmatch_start.png", [this] { anwendung->ZeigeMenu(new DeathMatchStartMenu({})); }},
        {"menu_coop_start.png", [this] { anwendung->ZeigeMenu(new MultiSurvivalStartMenu({})); }},
        {"menu_arcade_pause.png",
         [this] {
             anwendung->SetzeModus(new ArcadeSurvivalModus("surv_wald"));
             Runden(3);
             anwendung->GetModus()->SetPausiert(true);
         }},
        {"menu_coop_pause.png",
         [this] {
             anwendung->SetzeModus(new MultiSurvivalModus({}));
             Runden(3);
             anwendung->GetModus()->SetPausiert(true);
         }},
        {"menu_deathmatch_pause.png",
         [this] {
             anwendung->SetzeModus(new DeathMatchModus({}));
             Runden(3);
             anwendung->GetModus()->SetPausiert(true);
         }},
    };
    std::vector<SpielLauf::Bildwerte> bilder;
    Leere();
    const SpielLauf::Bildwerte leer = Foto("menu_modus_leer.png");
    ASSERT_EQ(leer.pixel.size(), 1280u * 720u);
    for (const Seite& s : seiten)
    {
        s.zeige();
        bilder.push_back(Foto(s.datei));
        Leere();
    }
    for (size_t i = 0; i < bilder.size(); ++i)
    {
        const SpielLauf::Bildwerte& b = bilder[i];
        ASSERT_EQ(b.pixel.size(), 1280u * 720u) << seiten[i].datei;
        EXPECT_GT(b.streuung, 10.0) << seiten[i].datei;
        // Each page differs from the empty screen and from the page before it.
        for (const SpielLauf::Bildwerte* anderes : {&leer, i > 0 ? &bilder[i - 1] : &leer})
        {
            size_t anders = 0;
            for (size_t p = 0; p < b.pixel.size(); ++p)
                anders += b.pixel[p] != anderes->pixel[p];
            EXPECT_GT(anders, b.pixel.size() / 50) << seiten[i].datei;
        }
    }
    // The multiplayer page's preview shows its dark level inside the page, and the page's elements after it (the
    // mode buttons on the right) are drawn too.
    const SpielLauf::Bildwerte& mehrspieler = bilder[2];
    EXPECT_LT(Helligkeit(mehrspieler, 150, 400, 250, 600), 15.0);
    EXPECT_GT(Anders(mehrspieler, leer, 1010, 1190, 200, 520), 0.2);
    EXPECT_EQ(Log().find("gibt es noch nicht"), std::string::npos);
    EXPECT_EQ(Log().find("keine Vorschau"), std::string::npos) << Log();
}

TEST_F(ModusSeitenFenster, DeathMatchZeigtEineAnzeigeJeSpieler)
{
    Starte();
    // The game's own start with the HUD's pictures and the main menu; its loop ends at once, the test turns it on.
    gSystem.beenden = true;
    anwendung->Laufe();
    gSystem.beenden = false;
    // The player's way: the multiplayer page (two players), its focused deathmatch button, the start page's focused
    // start button, each confirmed with Enter once the page has faded in; the shipped maps and settings.
    Leere();
    anwendung->ZeigeMenu(new MehrspielerStartMenu());
    for (int seite = 0; seite < 2; ++seite)
    {
        Runden(12);
        Runde([this] { Taste(0x1C, true); });
        Runde([this] { Taste(0x1C, false); });
    }
    Runden(12);
    auto* modus = dynamic_cast<DeathMatchModus*>(anwendung->GetModus());
    ASSERT_NE(modus, nullptr) << Log();
    ASSERT_EQ(modus->einstellungen.spielerAnzahl, 2u);
    // The players appear after 5.5 s; their displays fade in.
    for (int i = 0; i < 300 && !modus->auftritte.liste.empty(); ++i)
        Runden(1);
    ASSERT_TRUE(modus->auftritte.liste.empty());
    const SpielLauf::Bildwerte bild = Foto("deathmatch_zwei_spieler.png");
    // The same scene without the HUD: what differs is the HUD's own, whatever the map's lights do in the corners.
    zeigeHUD.SetBool(false);
    const SpielLauf::Bildwerte ohne = Foto("deathmatch_ohne_hud.png");
    zeigeHUD.SetBool(true);
    ASSERT_EQ(bild.pixel.size(), 1280u * 720u);
    ASSERT_EQ(ohne.pixel.size(), 1280u * 720u);

    // Each clearly coloured HUD pixel on a ring's band counts for the player whose colour is nearest in hue. The
    // rings lie in the players' corners (1 bottom right, 2 bottom left, 3 top left, 4 top right) as the "hud"
    // definition places them, at three quarters of the size for a 1280 pixels wide window.
    const Logik::ObjektDef& hud = *HudDefinition();
    const float v = 0.75f * 1280.0f / 1600.0f;
    const TVektor abstand = hud.GetVektor("gesundAbstand") * v;
    const float innen = hud.GetFloat("gesundRadius", 0.0f) * v - 2.0f;
    const float aussen = (hud.GetFloat("gesundRadius", 0.0f) + hud.GetFloat("gesundDicke", 0.0f)) * v + 2.0f;
    ASSERT_GT(innen, 10.0f);
    const auto Farbton = [](float r, float g, float b) {
        const float m = (r + g + b) / 3.0f;
        const TVektor t(r - m, g - m, b - m);
        return t * (1.0f / std::max(t.Laenge(), 1e-6f));
    };
    std::array<TVektor, 4> toene;
    for (int p = 0; p < 4; ++p)
    {
        const TAlphaFarbe f = Logik::SpielerFarbe(p);
        toene[size_t(p)] = Farbton(f.r, f.g, f.b);
    }
    const auto Zaehle = [&](int ecke) {
        const bool rechts = ecke == 0 || ecke == 3, unten = ecke <= 1;
        const float mx = rechts ? 1280.0f - abstand.x : abstand.x, my = unten ? 720.0f - abstand.y : abstand.y;
        std::array<int, 4> n{};
        for (int y = std::max(0, int(my - aussen)); y < std::min(720, int(my + aussen) + 1); ++y)
            for (int x = std::max(0, int(mx - aussen)); x < std::min(1280, int(mx + aussen) + 1); ++x)
            {
                const float d = std::hypot(float(x) - mx, float(y) - my);
                if (d < innen || d > aussen)
                    continue;
                const uint32_t p = bild.pixel[size_t(y) * 1280 + size_t(x)];
                const uint32_t q = ohne.pixel[size_t(y) * 1280 + size_t(x)];
                const int r = int((p >> 16) & 0xFF), g = int((p >> 8) & 0xFF), b = int(p & 0xFF);
                const int unterschied = std::abs(r - int((q >> 16) & 0xFF)) + std::abs(g - int((q >> 8) & 0xFF)) +
                                        std::abs(b - int(q & 0xFF));
                if (unterschied < 60 || std::max({r, g, b}) - std::min({r, g, b}) < 40)
                    continue;
                const TVektor t = Farbton(float(r), float(g), float(b));
                size_t naechster = 0;
                for (size_t k = 1; k < 4; ++k)
                    if (t * toene[k] > t * toene[naechster])
                        naechster = k;
                ++n[naechster];
            }
        return n;
    };
    // Two rings, each in its player's colour: the colour the preview names him in and the ranking lists him in.
    for (int ecke = 0; ecke < 4; ++ecke)
    {
        SCOPED_TRACE(ecke);
        const std::array<int, 4> n = Zaehle(ecke);
        for (int p = 0; p < 4; ++p)
            if (p == ecke && ecke < 2)
                EXPECT_GT(n[size_t(p)], 800) << "no ring in the colour of player " << p + 1;
            else
                EXPECT_LT(n[size_t(p)], 50) << "colour of player " << p + 1;
    }
}
}
