// Anwendung.cpp -- building and tearing down the running game, and switching between menus and modes.
#include "Anwendung.h"

#include <cstdlib>

#include "FensterGroesse.h"
#include "FensterTitel.h"
#include "Grafik/Quarn_Screen3D.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Kern/Quarn_ProfilManager.h"
#include "Kern/Quarn_Zeit.h"
#include "Konsole/Quarn_KonfigPruefung.h"
#include "Konsole/Quarn_Konsole.h"
#include "Konsole/Quarn_KonsoleStandardAnzeige.h"
#include "Konsole/Quarn_KonsolenVariable.h"
#include "Logik.h"
#include "ModusZustand.h"
#include "SpielAtlas.h"
#include "SpielModus.h"
#include "Steuerung.h"

namespace Spiel
{
bool pauseBeiFokusVerlust = false;
Anwendung* gAnwendung = nullptr;

Anwendung::Anwendung()
{
    gAnwendung = this;
    pauseBeiFokusVerlust = true;
    gKonsole.Print("Creating game");
    {
        QUARN_PROFIL("Start bis zum ersten Bild");

        const int flags = (fullscreen.boolWert ? 3 : 2) | (vsync.boolWert ? Quarn_Screen3D::FLAG_VSYNC : 0);
        {
            QUARN_PROFIL("Bildschirm");
            // The desktop's size is known once the window library runs: the settings' window is judged by it as
            // the settings reader judges every value.
            displaywidth.pruefer = displayheight.pruefer = FensterSeitePasst;
            PruefeKonfig(displaywidth);
            PruefeKonfig(displayheight);
            if (!gScreen.Init(gFensterTitel, {displaywidth.intWert, displayheight.intWert, 0, 0}, flags))
                QUARN_WIRF("Screen initialisation failed.", "Spiel::Anwendung::Anwendung");
        }
        gGlobaleZeit.SetMaxSchritt(TZeit(int64_t(double(gZeitFrequenz) * 0.1)));

        {
            QUARN_PROFIL("Logik");
            StarteLogik();
        }

        gKonsole.Print("Creating Input");
        {
            QUARN_PROFIL("Eingabe");
            gSteuerung.Init();
        }

        {
            QUARN_PROFIL("Konsole und Menues");
            // From here on every log line also reaches the screen.
            konsole = new Quarn_KonsoleStandardAnzeige(Logik::gDatenVerzeichnis + "font16.fnt");
            // Its drawer holds a reference on the shared sprite objects for as long as the atlas lives.
            SpielAtlas = new Quarn_ZeichenAtlas(0, 0u, 0u);
            modusZustand = new ModusZustand();
            modusZustand->wache.StarteTakt();
            ErzeugeMenuModul();
        }

        QUARN_PROFIL("Erstes Bild");
        Aktualisiere();
        gScreen.kontext->Praesentiere();
    }
    // Where start-up time goes, on request: TELLWICK_PROFIL=1.
    if (const char* profil = std::getenv("TELLWICK_PROFIL"); profil && *profil == '1')
        gKonsole.Print("Start-up profile:\n%s", Quarn_ProfilManager::Bericht().c_str());
    // What a first start built need not be on disk before its first frame.
    Logik::SchreibeCaches();
}

Anwendung::~Anwendung()
{
    gAnwendung = nullptr;
    delete modusZustand;
    modusZustand = nullptr;
    LoescheMenuModul();

    delete SpielAtlas;
    SpielAtlas = nullptr;

    // Deleting the display detaches it from the log.
    delete konsole;
    konsole = nullptr;

    gSteuerung.Schluss();
    BeendeLogik();
    gScreen.Schliessen();
}

void Anwendung::ZeigeMenu(BasisMenu* seite)
{
    ZeigeSeite(seite);
    modusZustand->SetAktiv(false);
    SetMenuModulAktiv(true);
}

void Anwendung::SetzeModus(SpielModus* modus)
{
    if (modus && modus == modusZustand->modus)
    {
        // Deleting the old mode first would leave the caller's new one dangling.
        QUARN_INTERNER_FEHLER("Der laufende Modus wurde noch einmal übergeben.", "Spiel::Anwendung::SetzeModus");
        return;
    }
    if (modus)
        modus->owner = this;
    modusZustand->LoescheModus();
    const bool vorherAktiv = modusZustand->aktiv;
    modusZustand->modus = modus;
    if (!modus)
        return;
    modus->SetAktiv(vorherAktiv);
    // Pages still fading out stay on the surface and keep being drawn.
    SetMenuModulAktiv(false);
    modusZustand->aktiv = true;
    modus->SetAktiv(true);
}

SpielModus* Anwendung::GetModus() { return modusZustand->modus; }
}
