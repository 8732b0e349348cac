// ModusSeitenWindowTest.cpp -- the application in a real window under the X server shows each arcade and
// multiplayer page, the pause pages over their running modes, a deathmatch started from the multiplayer page with
// one display per player, a football match played from the multiplayer page by player 1's keys and mouse to its
// result page, and the football pause page's three ways out; a screenshot of each is kept in the build folder.
#include <algorithm>
#include <array>
#include <cmath>

#include "Hud/HudHilfe.h"
#include "MenuFotoFensterHilfe.h"
#include "MenuTestHilfe.h"
#include "Menus/ArcadeSurvivalStartMenu.h"
#include "Menus/DeathMatchStartMenu.h"
#include "Menus/FussballPauseMenu.h"
#include "Menus/FussballStartMenu.h"
#include "Menus/HauptMenu.h"
#include "Menus/MehrspielerStartMenu.h"
#include "Menus/MultiSurvivalStartMenu.h"
#include "Menus/SpassStartMenu.h"
#include "Modi/ArcadeSurvivalModus.h"
#include "Modi/DeathMatchModus.h"
#include "Modi/MultiFussballModus.h"
#include "Modi/MultiSurvivalModus.h"
#include "ModusSeitenTestHilfe.h"
#include "Objekte/ObjektDef.h"
#include "Spieler/SpielerFarbe.h"
#include "StandardMouse.h"
#include "TextFormat.h"
#include "Welt/Welt.h"
#include "Zeichnen/ZeichenDurchgang.h"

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

// The direction of a colour's hue: its deviation from grey, of length 1.
TVektor Farbton(float r, float g, float b)
{
    const float m = (r + g + b) / 3.0f;
    const TVektor t(r - m, g - m, b - m);
    return t * (1.0f / std::max(t.Laenge(), 1e-6f));
}

// The player (0..3) whose colour is nearest in hue to a clearly coloured pixel (0x00RRGGBB); -1 for a greyish one.
int NaechsterSpieler(uint32_t pixel)
{
    const int r = int((pixel >> 16) & 0xFF), g = int((pixel >> 8) & 0xFF), b = int(pixel & 0xFF);
    if (std::max({r, g, b}) - std::min({r, g, b}) < 40)
        return -1;
    const TVektor t = Farbton(float(r), float(g), float(b));
    int naechster = 0;
    float bester = -2.0f;
    for (int p = 0; p < 4; ++p)
    {
        const TAlphaFarbe f = Logik::SpielerFarbe(p);
        const float naehe = t * Farbton(f.r, f.g, f.b);
        if (naehe > bester)
        {
            bester = naehe;
            naechster = p;
        }
    }
    return naechster;
}

// The player a pixel of the picture counts for by NaechsterSpieler; -1 as well where it differs from the same place
// of `ohne` (when given) by less than 60 in the sum of its channels.
int FarbSpieler(const SpielLauf::Bildwerte& bild, const SpielLauf::Bildwerte* ohne, int x, int y)
{
    const uint32_t p = bild.pixel[size_t(y) * 1280 + size_t(x)];
    if (ohne)
    {
        const uint32_t q = ohne->pixel[size_t(y) * 1280 + size_t(x)];
        int unterschied = 0;
        for (int k = 0; k < 24; k += 8)
            unterschied += std::abs(int((p >> k) & 0xFF) - int((q >> k) & 0xFF));
        if (unterschied < 60)
            return -1;
    }
    return NaechsterSpieler(p);
}

// How many pixels of the rectangle count for each player.
std::array<int, 4> FarbPixel(const SpielLauf::Bildwerte& bild, int x0, int x1, int y0, int y1,
                             const SpielLauf::Bildwerte* ohne = nullptr)
{
    std::array<int, 4> n{};
    for (int y = std::max(0, y0); y < std::min(720, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(1280, x1); ++x)
            if (const int s = FarbSpieler(bild, ohne, x, y); s >= 0)
                ++n[size_t(s)];
    return n;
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
    // The scene with its HUD and the same scene without (kept as name + "_ohne_hud.png"): where they differ is the
    // HUD's own, whatever the map's lights do there.
    void FotosMitUndOhneHud(const std::string& name, SpielLauf::Bildwerte& mit, SpielLauf::Bildwerte& ohne)
    {
        mit = Foto(name + ".png");
        zeigeHUD.SetBool(false);
        ohne = Foto(name + "_ohne_hud.png");
        zeigeHUD.SetBool(true);
        ASSERT_EQ(mit.pixel.size(), 1280u * 720u);
        ASSERT_EQ(ohne.pixel.size(), 1280u * 720u);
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
    SpielLauf::Bildwerte bild, ohne;
    ASSERT_NO_FATAL_FAILURE(FotosMitUndOhneHud("deathmatch_zwei_spieler", bild, ohne));

    // Each clearly coloured HUD pixel on a ring's band counts for the player whose colour is nearest in hue. The
    // rings lie in the players' corners (1 bottom right, 2 bottom left, 3 top left, 4 top right) as the "hud"
    // definition places them, at three quarters of the size for a 1280 pixels wide window.
    const Logik::ObjektDef& hud = *HudDefinition();
    const float v = 0.75f * 1280.0f / 1600.0f;
    const TVektor abstand = hud.GetVektor("gesundAbstand") * v;
    const float innen = hud.GetFloat("gesundRadius", 0.0f) * v - 2.0f;
    const float aussen = (hud.GetFloat("gesundRadius", 0.0f) + hud.GetFloat("gesundDicke", 0.0f)) * v + 2.0f;
    ASSERT_GT(innen, 10.0f);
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
                if (const int s = FarbSpieler(bild, &ohne, x, y); s >= 0)
                    ++n[size_t(s)];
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

// --- football ---

class FussballFenster : public ModusSeitenFenster
{
protected:
    // The game's own start (HUD pictures, main menu), then the multiplayer page, through which the surface that
    // holds the pages is known: the game opens the next pages itself.
    void StarteMitMehrspielerSeite()
    {
        Starte();
        gSystem.beenden = true;
        anwendung->Laufe();
        gSystem.beenden = false;
        Leere();
        auto* seite = new MehrspielerStartMenu();
        anwendung->ZeigeMenu(seite);
        flaeche = seite->vater;
        Runden(12);
    }
    // The topmost page that is not closing, when it is a T.
    template <class T> T* Oben()
    {
        const std::vector<Gui::Basis*>& seiten = flaeche->GetKinder();
        for (auto it = seiten.rbegin(); it != seiten.rend(); ++it)
            if (auto* seite = dynamic_cast<BasisMenu*>(*it); seite && !seite->IstGeschlossen())
                return dynamic_cast<T*>(seite);
        return nullptr;
    }
    static void Maus(uint32_t runter, uint32_t hoch)
    {
        Orvix::MausBericht b;
        b.runter = runter;
        b.hoch = hoch;
        static_cast<Orvix::StandardMouse*>(Orvix::InputSystem::GetInstance()->GetFirstMouse())->VerarbeiteBericht(b);
    }
    // The mouse onto the topmost page's button with the key's caption, a click of the left button, and the time for
    // the page to fade and what it opens to come.
    void Klicke(const std::string& schluessel)
    {
        auto* seite = Oben<BasisMenu>();
        ASSERT_NE(seite, nullptr) << schluessel;
        const Gui::Button* knopf = FindeKnopf(*seite, Spiel::Text(schluessel));
        ASSERT_NE(knopf, nullptr) << schluessel;
        const TVektor mitte = knopf->GetAbsolutePosition() + knopf->groesse * 0.5f;
        sys->cursorX = mitte.x;
        sys->cursorY = mitte.y;
        Runden(1);
        Runde([] { Maus(1u, 0u); });
        Runde([] { Maus(0u, 1u); });
        Runden(12);
    }
    void Escape()
    {
        Runde([this] { Taste(0x01, true); });
        Runde([this] { Taste(0x01, false); });
        Runden(12);
    }
    // Player 1's keys (W, A, S, D) held toward the point while it is more than a quarter tile away along an axis,
    // and the mouse on the aim's place on the screen; a key report only where a key changes.
    void Steuere(const MultiFussballModus& modus, const TVektor& wohin, const TVektor& zielen)
    {
        const Logik::SpielerObjekt* spieler = ModusSpieler(modus.GetWelt(), 0);
        const TVektor p = spieler ? spieler->GetPosition() : wohin;
        const float dx = wohin.x - p.x, dy = wohin.y - p.y;
        const std::array<bool, 4> neu{0.25f < dx, dx < -0.25f, 0.25f < dy, dy < -0.25f};
        const Logik::ZeichenDurchgang ansicht(modus.kamera.zoom, Logik::ZeichenDurchgang::FARBE,
                                              modus.kamera.wackelZentrum);
        // Inside the window: the game's pointer follows the mouse's movements and stops at the window's edges.
        sys->cursorX = std::clamp(ansicht.BildschirmX(zielen.x), 0.0f, 1279.0f);
        sys->cursorY = std::clamp(ansicht.BildschirmY(zielen.y), 0.0f, 719.0f);
        Runde([&] {
            constexpr int tasten[4] = {0x20, 0x1E, 0x1F, 0x11};
            for (size_t k = 0; k < 4; ++k)
                if (neu[k] != gehalten[k])
                    Taste(tasten[k], neu[k]);
        });
        gehalten = neu;
    }
    // The pause or result page's lines in their colours on the screenshot: the left half of each ranking line (the
    // text is centred; the menu's figure stands to the right) holds the player's colour and hardly another's.
    void PruefeZeilen(const SpielLauf::Bildwerte& bild, FussballPauseMenu& seite)
    {
        const MultiFussballModus& modus = *seite.modus;
        const std::vector<FussballPauseMenu::Platz> plaetze = FussballPauseMenu::Rangfolge(modus);
        const std::vector<Gui::Text*> zeilen = Finde<Gui::Text>(seite);
        ASSERT_GE(zeilen.size(), plaetze.size());
        for (size_t k = 0; k < plaetze.size(); ++k)
        {
            const Gui::Text& zeile = *zeilen[zeilen.size() - plaetze.size() + k];
            const TVektor a = zeile.GetAbsolutePosition();
            const std::array<int, 4> n =
                FarbPixel(bild, int(a.x), int(a.x + zeile.groesse.x / 2), int(a.y), int(a.y + zeile.groesse.y));
            const size_t s = size_t(plaetze[k].spieler);
            EXPECT_GT(n[s], 150) << zeile.text;
            EXPECT_LT(n[1 - s], n[s] / 10) << zeile.text;
        }
    }

    Gui::VaterBasis* flaeche = nullptr;
    std::array<bool, 4> gehalten{};
};

// A new player's football: the multiplayer page's Football button, one goal to win on the start page, Start; the
// score in the sides' colours at the top; player 1 walks to the ball, picks it up and carries it into the right
// goal with his keys and mouse; the result page names the left side's win; its Main menu leads to the main menu.
TEST_F(FussballFenster, SpielBisZumErgebnisUndInsHauptmenu)
{
    StarteMitMehrspielerSeite();
    Klicke("TXT_MEHRSPIELER_MODUS_FUSSBALL");
    auto* start = Oben<FussballStartMenu>();
    ASSERT_NE(start, nullptr);
    // One goal to win: three clicks on the choice from 5 (5, 10, no limit, 1).
    for (int i = 0; i < 3; ++i)
    {
        const TVektor mitte = start->torAuswahl->GetAbsolutePosition() + start->torAuswahl->groesse * 0.5f;
        sys->cursorX = mitte.x;
        sys->cursorY = mitte.y;
        Runden(1);
        Runde([] { Maus(1u, 0u); });
        Runde([] { Maus(0u, 1u); });
    }
    EXPECT_EQ(start->torAuswahl->GetAuswahl(), 1u);
    Klicke("TXT_MENU_START");
    auto* modus = dynamic_cast<MultiFussballModus*>(anwendung->GetModus());
    ASSERT_NE(modus, nullptr) << Log();
    EXPECT_EQ(modus->einstellungen.torLimit, 1u);

    // The shipped field places player 1 on the left and player 2 on the right: the countdown runs at once, and player
    // 1 walks meanwhile to the middle strip's edge (x 13) by the centre spot.
    const TVektor anstoss(12.4f, 9.0f, 0.0f);
    for (int i = 0; i < 200 && modus->phase != MultiFussballModus::Spiel; ++i)
        Steuere(*modus, anstoss, anstoss);
    ASSERT_EQ(modus->phase, MultiFussballModus::Spiel);
    Steuere(*modus, ModusSpieler(modus->GetWelt(), 0)->GetPosition(), anstoss);
    SpielLauf::Bildwerte bild, ohne;
    ASSERT_NO_FATAL_FAILURE(FotosMitUndOhneHud("fussball_stand", bild, ohne));
    // "0 : 0" at the top centre: the left side's goals in player 1's colour, the right side's in player 2's.
    const std::array<int, 4> links = FarbPixel(bild, 540, 632, 0, 100, &ohne);
    const std::array<int, 4> rechts = FarbPixel(bild, 648, 740, 0, 100, &ohne);
    EXPECT_GT(links[0], 150);
    EXPECT_LT(links[1], 20);
    EXPECT_GT(rechts[1], 150);
    EXPECT_LT(rechts[0], 20);

    // To the ball, then with it into the right goal (its mouth x 28 to 29.5, y 7 to 11), aiming ahead.
    const TVektor tor(29.3f, 9.0f, 0.0f), hinterDemTor(34.0f, 9.0f, 0.0f);
    int runden = 0;
    for (; runden < 600 && !modus->spielEnde; ++runden)
    {
        const Logik::BasisObjekt* ball = modus->GetWelt()->FindeObjekt("ball");
        ASSERT_NE(ball, nullptr);
        const bool getragen = ball->GetVater() == ModusSpieler(modus->GetWelt(), 0);
        Steuere(*modus, getragen ? tor : ball->GetPosition(), getragen ? hinterDemTor : ball->GetPosition());
    }
    Steuere(*modus, ModusSpieler(modus->GetWelt(), 0)->GetPosition(), tor);
    ASSERT_TRUE(modus->spielEnde) << "after " << runden << " turns";
    EXPECT_EQ(modus->tore, (std::array<uint32_t, 2>{0, 1}));

    // The result page: the winner and the ranking in the players' colours, play again instead of continue.
    const SpielLauf::Bildwerte ergebnis = Foto("fussball_ergebnis.png");
    auto* seite = Oben<FussballPauseMenu>();
    ASSERT_NE(seite, nullptr);
    EXPECT_EQ(FindeKnopf(*seite, Spiel::Text("TXT_MENU_WEITER")), nullptr);
    ASSERT_NE(FindeKnopf(*seite, Spiel::Text("TXT_DEATHMATCHPAUSE_NOCHMAL")), nullptr);
    const Gui::Text& sieg = *Finde<Gui::Text>(*seite).front();
    EXPECT_EQ(sieg.text, Spiel::Text("TXT_FUSSBALLPAUSE_SIEG_LINKS"));
    const TVektor a = sieg.GetAbsolutePosition();
    EXPECT_GT(FarbPixel(ergebnis, int(a.x), int(a.x + sieg.groesse.x / 2), int(a.y), int(a.y + sieg.groesse.y))[0],
              150);
    PruefeZeilen(ergebnis, *seite);

    Klicke("TXT_MENU_ZURUECKZUMHAUPTMENU");
    EXPECT_EQ(anwendung->GetModus(), nullptr);
    EXPECT_NE(Oben<HauptMenu>(), nullptr);
    Foto("fussball_hauptmenu.png");
}

// Escape during a match shows the pause page with the score lines in the players' colours; its three ways: continue
// (the match runs on), the football start page (the match ends), the main menu (the match ends).
TEST_F(FussballFenster, PauseUndIhreDreiWege)
{
    StarteMitMehrspielerSeite();
    Klicke("TXT_MEHRSPIELER_MODUS_FUSSBALL");
    Klicke("TXT_MENU_START");
    auto* modus = dynamic_cast<MultiFussballModus*>(anwendung->GetModus());
    ASSERT_NE(modus, nullptr) << Log();
    Escape();
    auto* pause = Oben<FussballPauseMenu>();
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(modus->pausiert);
    EXPECT_NE(FindeKnopf(*pause, Spiel::Text("TXT_MENU_WEITER")), nullptr);
    PruefeZeilen(Foto("fussball_pause.png"), *pause);

    Klicke("TXT_MENU_WEITER");
    EXPECT_EQ(Oben<BasisMenu>(), nullptr);
    EXPECT_FALSE(modus->pausiert);
    const TZeit vorher = modus->GetWelt()->zeit.jetzt;
    Runden(10);
    EXPECT_GT(modus->GetWelt()->zeit.jetzt.ticks, vorher.ticks);

    Escape();
    Klicke("TXT_FUSSBALLPAUSE_STARTSEITE");
    EXPECT_EQ(anwendung->GetModus(), nullptr);
    EXPECT_NE(Oben<FussballStartMenu>(), nullptr);

    Klicke("TXT_MENU_START");
    ASSERT_NE(dynamic_cast<MultiFussballModus*>(anwendung->GetModus()), nullptr);
    Escape();
    Klicke("TXT_MENU_ZURUECKZUMHAUPTMENU");
    EXPECT_EQ(anwendung->GetModus(), nullptr);
    EXPECT_NE(Oben<HauptMenu>(), nullptr);
}
}
