// MenuDienste.cpp -- the real services behind the menu pages.
#include "Menus/MenuDienste.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "Grafik/Quarn_Screen3D.h"
#include "Konsole/Quarn_Konsole.h"
#include "Logik.h"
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
    return d;
}
}

MenuDienste& Dienste()
{
    static MenuDienste dienste = Standard();
    return dienste;
}
}
