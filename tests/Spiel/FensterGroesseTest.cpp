// FensterGroesseTest.cpp -- the window's size from the settings, judged against the desktop when the window library
// runs, as the game does before it opens its window.
#include <gtest/gtest.h>

#include "FensterGroesse.h"
#include "Grafik/Quarn_Screen3D.h"
#include "Kern/Quarn_System.h"
#include "Konsole/Quarn_KonfigPruefung.h"
#include "Konsole/Quarn_KonsolenVariable.h"
#include "KonsolenVariablenSicherung.h"
#include "LogMitschnitt.h"

namespace
{
// A window library with a desktop of the given size (none: no monitor), and no window.
struct Desktop : Quarn_FensterSystem
{
    int breite = 0, hoehe = 0;
    bool Starte() override { return true; }
    void Beende() override {}
    void PumpeEreignisse() override {}
    bool HatMonitor() override { return breite > 0; }
    bool AktuellerModus(Quarn_MonitorModus& m) override
    {
        m = {breite, hoehe, 8, 8, 8, 60};
        return breite > 0;
    }
    std::vector<Quarn_MonitorModus> Modi() override { return {{breite, hoehe, 8, 8, 8, 60}}; }
    bool ErzeugeFenster(const Quarn_FensterWunsch&, Quarn_FensterEreignisse*) override { return false; }
    void ZerstoereFenster() override {}
    bool AufMonitor() override { return false; }
    void SetPosition(int, int) override {}
    void SetMonitor(bool, int, int, int) override {}
    void GetGroesse(int& b, int& h) override { b = h = 0; }
    void SetGroesse(int, int) override {}
    void SetMauszeiger(unsigned char) override {}
    void GibMauszeigerFrei() override {}
    void* NativesFenster() override { return nullptr; }
    std::unique_ptr<Quarn_GrafikGeraet> ErzeugeGeraet(const GeraetModus&) override { return nullptr; }
};

// 0 is the desktop's size; a window is at most the desktop's side. A side it cannot use is refused with the settings
// reader's line and goes back to 0; without a monitor to ask, every size the settings reader took stands.
TEST(FensterGroesse, SeitenAusDenEinstellungenGegenDenDesktop)
{
    const KonsolenVariablenSicherung sicherung;
    static Desktop desktop;
    const auto pumpe = gSystem.EreignisPumpe;
    const struct
    {
        int desktopB, desktopH;
        int breite, hoehe;
        bool breiteBleibt, hoeheBleibt;
        const char* grundB;
        const char* grundH;
    } faelle[] = {
        {1920, 1080, 0, 0, true, true, "", ""},
        {1920, 1080, 320, 240, true, true, "", ""},
        {1920, 1080, 1920, 1080, true, true, "", ""},
        {1920, 1080, 1921, 1081, false, false, "0 (die des Desktops) oder bis 1920 Pixel breit",
         "0 (die des Desktops) oder bis 1080 Pixel hoch"},
        {1280, 720, 99999, 720, false, true, "0 (die des Desktops) oder bis 1280 Pixel breit", ""},
        {800, 600, 800, 601, true, false, "", "0 (die des Desktops) oder bis 600 Pixel hoch"},
        {0, 0, 99999, 1, true, true, "", ""},
    };
    for (const auto& f : faelle)
    {
        SCOPED_TRACE(std::to_string(f.breite) + "x" + std::to_string(f.hoehe) + " on " + std::to_string(f.desktopB) +
                     "x" + std::to_string(f.desktopH));
        desktop.breite = f.desktopB;
        desktop.hoehe = f.desktopH;
        gScreen.SetFensterSystem(&desktop);
        displaywidth.SetInt(f.breite);
        displayheight.SetInt(f.hoehe);
        LogMitschnitt log;
        // As the game does before it opens its window.
        displaywidth.pruefer = displayheight.pruefer = Spiel::FensterSeitePasst;
        PruefeKonfig(displaywidth);
        PruefeKonfig(displayheight);
        displaywidth.pruefer = displayheight.pruefer = nullptr;
        gScreen.Schliessen();
        gScreen.SetFensterSystem(nullptr);
        EXPECT_EQ(displaywidth.intWert, f.breiteBleibt ? f.breite : 0);
        EXPECT_EQ(displayheight.intWert, f.hoeheBleibt ? f.hoehe : 0);
        const auto zeile = [](int wert, const char* name, const char* grund) {
            return "\": Wert \"" + std::to_string(wert) + "\" für \"" + name + "\" abgelehnt (" + grund +
                   "), es bleibt \"0\".";
        };
        size_t abgelehnt = 0;
        for (const std::string& z : log.zeilen)
            abgelehnt += z.find("abgelehnt") != std::string::npos;
        EXPECT_EQ(abgelehnt, size_t(!f.breiteBleibt) + size_t(!f.hoeheBleibt)) << ::testing::PrintToString(log.zeilen);
        if (!f.breiteBleibt)
        {
            EXPECT_TRUE(log.Enthaelt(zeile(f.breite, "displaywidth", f.grundB)))
                << ::testing::PrintToString(log.zeilen);
        }
        if (!f.hoeheBleibt)
        {
            EXPECT_TRUE(log.Enthaelt(zeile(f.hoehe, "displayheight", f.grundH)))
                << ::testing::PrintToString(log.zeilen);
        }
    }
    gSystem.EreignisPumpe = pumpe;
}
}
