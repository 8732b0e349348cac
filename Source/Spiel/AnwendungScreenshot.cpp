// AnwendungScreenshot.cpp -- the back buffer as a PNG in the user folder.
#include "Anwendung.h"

#include <system_error>

#include "Bild/Quarn_Bild.h"
#include "Grafik/Quarn_Screen3D.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Kern/Quarn_System.h"
#include "Konsole/Quarn_Konsole.h"
#include "ScreenshotName.h"

namespace Spiel
{
namespace
{
// Kept for the whole process; it stays at the last name written, which the next screenshot finds taken.
unsigned gScreenshotZaehler = 0;
}

void Anwendung::SpeichereScreenshot()
{
    const std::filesystem::path ordner = gSystem.benutzerOrdner / "screenshots";
    std::error_code fehler;
    std::filesystem::create_directories(ordner, fehler);

    const uint32_t breite = uint32_t(std::max(gScreen.modus.breite, 0));
    const uint32_t hoehe = uint32_t(std::max(gScreen.modus.hoehe, 0));
    Quarn_Bild bild(breite, hoehe, PXFMT_A8R8G8B8, 1);
    gScreen.kontext->LiesBildschirmInhalt(bild);

    const std::optional<std::filesystem::path> pfad = FindeScreenshotName(ordner, gScreenshotZaehler);
    if (!pfad)
        return;
    bild.SpeicherePNG(*pfad);
    // The writer logs its own failure; only a file that is there is reported as saved.
    if (std::filesystem::exists(*pfad, fehler))
        gKonsole.Print("Screenshot saved as \"%s\".", pfad->string().c_str());
}
}
