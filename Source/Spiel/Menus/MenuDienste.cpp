// MenuDienste.cpp -- the real services behind the menu pages.
#include "Menus/MenuDienste.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "Grafik/Quarn_Screen3D.h"
#include "Konsole/Quarn_Konsole.h"
#include "Logik.h"
#include "Menus/LadenMenu.h"
#include "Menus/LevelAbschlussDialog.h"
#include "Menus/SpielPauseMenu.h"
#include "Menus/SpielVorbeiMenu.h"
#include "Menus/StoryEndeMenu.h"
#include "Menus/StoryStartMenu.h"
#include "Menus/WaffenAusbauDialog.h"
#include "Modi/KampagneModus.h"
#include "PlattformSystem.h"
#include "Profil/ProfilVerwaltung.h"

namespace Spiel
{
namespace
{
void OeffneMitShell(const std::string& adresse)
{
    const int fehler = PlattformSystem::OeffneMitShell(adresse);
    if (fehler == ENOENT)
        gKonsole.Print("?OeffneMitShell(\"%s\"): xdg-open nicht gefunden.", adresse.c_str());
    else if (fehler != 0)
        gKonsole.Print("?OeffneMitShell(\"%s\"): xdg-open nicht startbar: %s", adresse.c_str(), std::strerror(fehler));
}

MenuDienste Standard()
{
    MenuDienste d;
    d.bildschirmModi = [] { return gScreen.GetBildschirmModi(0, 1000); };
    d.aendereDarstellung = [](const Quarn_Darstellungsmodus& m, bool vollbild, bool mitVsync) {
        gScreen.AendereDarstellung(m, vollbild, mitVsync);
    };
    // Joins when the world renderer and the picture-effect manager exist: Renderer::Schluss, Renderer::Init,
    // BildEffektVerwaltung::LadeAlleNeu.
    d.grafikNeuLaden = [] {};
    d.erstelleFonts = [] { Logik::ErstelleFonts(); };
    d.oeffneMitShell = OeffneMitShell;
    // Joins the script interface's difficulty functions when they exist: changing it then also switches the
    // definition variant of the running world.
    d.schwierigkeit = [] {
        const Logik::Profil* profil = Logik::AktuellesProfil();
        return profil ? std::min(profil->GetUInt("schwierigkeit", 0), 3u) : 0u;
    };
    d.setzeSchwierigkeit = [](unsigned stufe) {
        if (Logik::Profil* profil = Logik::AktuellesProfil())
            profil->GetWerte().Set<float>("schwierigkeit", float(std::min(stufe, 3u)));
    };
    d.storyWeiter = []() -> SpielModus* { return KampagneModus::AusNeuestemSpielstand(); };
    d.storyStart = []() -> BasisMenu* { return new StoryStartMenu(); };
    d.ladenAusHauptmenu = []() -> BasisMenu* { return new LadenMenu(nullptr, LadenMenu::AusHauptmenu); };
    d.spielPause = [](SpielModus* modus) -> BasisMenu* {
        auto* kampagne = dynamic_cast<KampagneModus*>(modus);
        return kampagne ? new SpielPauseMenu(kampagne) : nullptr;
    };
    d.levelAbschluss = [](SpielModus* modus, Logik::Welt* welt) -> BasisMenu* {
        auto* kampagne = dynamic_cast<KampagneModus*>(modus);
        return kampagne && welt ? new LevelAbschlussDialog(kampagne, welt) : nullptr;
    };
    d.waffenAusbau = [](Logik::SpielerObjekt* spieler) -> BasisMenu* { return new WaffenAusbauDialog(spieler); };
    d.storyEnde = []() -> BasisMenu* { return new StoryEndeMenu(); };
    d.spielVorbei = [](SpielModus* modus) -> BasisMenu* {
        auto* kampagne = dynamic_cast<KampagneModus*>(modus);
        return kampagne ? new SpielVorbeiMenu(kampagne) : nullptr;
    };
    return d;
}
}

MenuDienste& Dienste()
{
    static MenuDienste dienste = Standard();
    return dienste;
}
}
