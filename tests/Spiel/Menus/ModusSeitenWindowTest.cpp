// ModusSeitenWindowTest.cpp -- the application in a real window under the X server shows each arcade and
// multiplayer page, the pause pages over their running modes; a screenshot of each is kept in the build folder.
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
}
