// MenuFotoFensterHilfe.h -- the application in a real 1280 x 720 window, offline, turned on in steps of 0.1 s, with
// the game's own screenshot (F1) of a page kept in the build folder.
#pragma once

#include <filesystem>
#include <string>

#include "../AnwendungTestHilfe.h"
#include "../SpielLaufHilfe.h"

class MenuFotoFenster : public AnwendungFensterTest
{
protected:
    void SetUp() override
    {
        AnwendungFensterTest::SetUp();
        displaywidth.SetInt(1280);
        displayheight.SetInt(720);
        online.SetBool(false);
    }
    void TearDown() override
    {
        AnwendungFensterTest::TearDown();
        online.SetBool(vorherOnline);
    }
    // Turns of 0.1 s each (the longest step the clocks take): the software renderer draws slowly.
    void Runden(int n)
    {
        for (int i = 0; i < n; ++i)
        {
            gTestZaehler += 5 * Bild;
            Runde();
        }
    }
    // The game's own screenshot (F1) of the frame after the page's fade-in, kept in the build folder under the name.
    SpielLauf::Bildwerte Foto(const std::string& name)
    {
        Runden(12);
        return Schnappschuss(name);
    }
    // The game's own screenshot (F1) of the next frame, without waiting for a page to settle.
    SpielLauf::Bildwerte Schnappschuss(const std::string& name)
    {
        Runde([this] { Taste(0x3B, true); });
        Runde([this] { Taste(0x3B, false); });
        // The newest picture: the game numbers them on through the whole process.
        std::filesystem::path neuestes;
        std::error_code fehler;
        for (const auto& e : std::filesystem::directory_iterator(ordner.pfad / "screenshots", fehler))
            if (neuestes.empty() || e.path().filename() > neuestes.filename())
                neuestes = e.path();
        const auto ziel = std::filesystem::path(TELLWICK_TESTBIN) / name;
        std::filesystem::copy_file(neuestes, ziel, std::filesystem::copy_options::overwrite_existing, fehler);
        EXPECT_FALSE(fehler) << neuestes << ": " << fehler.message();
        return SpielLauf::Werte(ziel);
    }

    bool vorherOnline = online.boolWert;
};
