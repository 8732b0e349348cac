// FensterGroesseWindowTest.cpp -- the graphics page of the application in a real window on a 1280 x 720 screen: it
// offers the window sizes from 960 x 540 up to the screen's, the window's own chosen, and a size chosen there is
// the window's at once and is in the settings file before the game ends.
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "GuiAuswahl.h"
#include "MenuFotoFensterHilfe.h"
#include "MenuTestHilfe.h"
#include "Menus/KonfigMenu.h"

namespace
{
using namespace Spiel;

std::vector<std::string> Texte(const Gui::Auswahl& wahl)
{
    std::vector<std::string> texte;
    for (const auto& o : wahl.optionen)
        texte.push_back(o.text);
    return texte;
}

TEST_F(MenuFotoFenster, GewaehlteFenstergroesseGiltSofortUndBleibt)
{
    // Where the game keeps its settings, as its start sets it.
    gKonsole.LadeKonfig(ordner.pfad, "spiel.cfg");
    displaywidth.SetInt(1280);
    displayheight.SetInt(720);
    Starte();
    ASSERT_EQ(gScreen.GetDesktopModus().breite, 1280) << "the test's X server is not 1280 x 720";
    anwendung->SchliesseMenus();
    auto* seite = new KonfigMenu(KonfigMenu::Hauptmenu, KonfigMenu::SeiteGrafik);
    anwendung->ZeigeMenu(seite);
    Runden(12);
    const std::vector<std::string> groessen{"960 x 540", "1024 x 576", "1152 x 648", "1280 x 720"};
    EXPECT_EQ(Texte(*seite->aufloesungWahl), groessen);
    EXPECT_EQ(seite->aufloesungWahl->GetAuswahl(), 3u);
    EXPECT_TRUE(seite->aufloesungWahl->aktiv);

    seite->aufloesungWahl->SetAuswahl(0);
    ASSERT_TRUE(seite->uebernehmenKnopf->aktiv);
    seite->Uebernehmen();
    Runden(15);
    EXPECT_EQ(gScreen.modus.breite, 960);
    EXPECT_EQ(gScreen.modus.hoehe, 540);
    int b = 0, h = 0;
    auto* fenster = static_cast<GLFWwindow*>(gScreen.nativesFenster);
    glfwGetWindowSize(fenster, &b, &h);
    EXPECT_EQ(b, 960);
    EXPECT_EQ(h, 540);
    glfwGetFramebufferSize(fenster, &b, &h);
    EXPECT_EQ(b, 960);
    EXPECT_EQ(h, 540);
    // The page comes again on the graphics page, with the window's new size chosen, in a picture of that size.
    ASSERT_NE(anwendung->GetMenuModul(), nullptr);
    auto* neu = dynamic_cast<KonfigMenu*>(anwendung->GetMenuModul()->GetOberflaeche().GetKinder().back());
    ASSERT_NE(neu, nullptr);
    EXPECT_EQ(neu->stapel->gezeigt, neu->seiteGrafik);
    EXPECT_EQ(Texte(*neu->aufloesungWahl), groessen);
    EXPECT_EQ(neu->aufloesungWahl->GetAuswahl(), 0u);
    EXPECT_EQ(Foto("grafik_960x540.png").pixel.size(), size_t(960 * 540));

    // Written already: the file read into other values gives the new size back.
    displaywidth.SetInt(0);
    displayheight.SetInt(0);
    gKonsole.LadeKonfig(ordner.pfad, "spiel.cfg");
    EXPECT_EQ(displaywidth.intWert, 960);
    EXPECT_EQ(displayheight.intWert, 540);
    EXPECT_FALSE(fullscreen.boolWert);
}
}
