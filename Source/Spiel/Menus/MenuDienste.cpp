// MenuDienste.cpp -- the real services behind the menu pages.
#include "Menus/MenuDienste.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "Grafik/Quarn_Screen3D.h"
#include "Konsole/Quarn_Konsole.h"
#include "Logik.h"
#include "Menus/ArcadePauseMenu.h"
#include "Menus/ArcadeSurvivalStartMenu.h"
#include "Menus/CoopPauseMenu.h"
#include "Menus/DeathMatchPauseMenu.h"
#include "Menus/FussballPauseMenu.h"
#include "Menus/LadenMenu.h"
#include "Menus/LevelAbschlussDialog.h"
#include "Menus/LevelFehlerMenu.h"
#include "Menus/MehrspielerStartMenu.h"
#include "Menus/MultiSurvivalStartMenu.h"
#include "Menus/SkriptGestopptMenu.h"
#include "Menus/SpassStartMenu.h"
#include "Menus/SpielPauseMenu.h"
#include "Menus/SpielVorbeiMenu.h"
#include "Menus/SpielstandFehlerMenu.h"
#include "Menus/StoryEndeMenu.h"
#include "Menus/StoryStartMenu.h"
#include "Menus/WaffenAusbauDialog.h"
#include "Modi/ArcadeSurvivalModus.h"
#include "Modi/DeathMatchModus.h"
#include "Modi/KampagneModus.h"
#include "Modi/MultiFussballModus.h"
#include "Modi/MultiSurvivalModus.h"
#include "PlattformSystem.h"
#include "Profil/Hiscore.h"
#include "Profil/ProfilVerwaltung.h"

namespace Spiel
{
namespace
{
// Opening runs through the platform layer, which returns 0 or an errno value. A failure is only
// logged; the caller learns nothing of it.
void OeffneMitShell(const std::string& adresse)
{
    const int fehler = PlattformSystem::OeffneMitShell(adresse);
    if (fehler == ENOENT)
        gKonsole.Print("?OeffneMitShell(\"%s\"): xdg-open nicht gefunden.", adresse.c_str());
    else if (fehler != 0)
        gKonsole.Print("?OeffneMitShell(\"%s\"): xdg-open nicht startbar: %s", adresse.c_str(), std::strerror(fehler));
}

// Turns the entries of the online list into the menus' own type, keeping their order. A negative
// rank becomes 0 before the cast; without that, -1 would turn into 4294967295.
std::vector<BestenlistenEintrag> HoleBestenliste(const std::string& brett, unsigned anzahl)
{
    std::vector<BestenlistenEintrag> eintraege;
    for (const Hiscore::Entry& e : Hiscore::HoleBestenliste(brett, anzahl))
        eintraege.push_back({uint32_t(std::max(e.rank, 0)), e.name, e.score});
    return eintraege;
}

// Fills the table of functions through which pages and modes reach the screen, the profile and
// each other. The lambdas look up globals such as gScreen or the current profile when called, not
// when the table is built, so a later change of profile is seen.
MenuDienste Standard()
{
    MenuDienste d;
    d.bildschirmModi = [] { return gScreen.GetBildschirmModi(0, 0); };
    d.desktopModus = [] { return gScreen.GetDesktopModus(); };
    d.aendereDarstellung = [](const Quarn_Darstellungsmodus& m, bool vollbild, bool mitVsync) {
        gScreen.AendereDarstellung(m, vollbild, mitVsync);
    };
    d.einstellungenSchreiben = [] { gKonsole.SpeichereKonfig(); };
    d.grafikNeuLaden = [] { Logik::LadeGrafikNeu(); };
    d.erstelleFonts = [] { Logik::ErstelleFonts(); };
    d.oeffneMitShell = OeffneMitShell;
    // Joins the script interface's difficulty functions when they exist: changing it then also switches the
    // definition variant of the running world.
    d.schwierigkeit = [] {
        // Without a profile the difficulty counts as 0, and a stored value above 3 is read as 3,
        // so callers can rely on 0 to 3.
        const Logik::Profil* profil = Logik::AktuellesProfil();
        return profil ? std::min(profil->GetUInt("schwierigkeit", 0), 3u) : 0u;
    };
    // Limits the level before storing it, so 7 is saved as 3. It is written as a float and read
    // back above as an unsigned number. Without a profile the call does nothing.
    d.setzeSchwierigkeit = [](unsigned stufe) {
        if (Logik::Profil* profil = Logik::AktuellesProfil())
            profil->GetWerte().Set<float>("schwierigkeit", float(std::min(stufe, 3u)));
    };
    d.storyWeiter = []() -> SpielModus* { return KampagneModus::AusNeuestemSpielstand(); };
    d.storyStart = []() -> BasisMenu* { return new StoryStartMenu(); };
    d.ladenAusHauptmenu = []() -> BasisMenu* { return new LadenMenu(nullptr, LadenMenu::AusHauptmenu); };
    // The services for a mode take the base type, and the cast finds out whether the mode fits. A
    // null or different mode gives null instead of a page, so callers must be ready for that.
    d.spielPause = [](SpielModus* modus) -> BasisMenu* {
        auto* kampagne = dynamic_cast<KampagneModus*>(modus);
        return kampagne ? new SpielPauseMenu(kampagne) : nullptr;
    };
    // Needs the world as well as the campaign. The dialog itself could be built without a world,
    // but it would have no statistics to show, so no page is made then.
    d.levelAbschluss = [](SpielModus* modus, Logik::Welt* welt) -> BasisMenu* {
        auto* kampagne = dynamic_cast<KampagneModus*>(modus);
        return kampagne && welt ? new LevelAbschlussDialog(kampagne, welt) : nullptr;
    };
    d.waffenAusbau = [](Logik::SpielerObjekt* spieler) -> BasisMenu* { return new WaffenAusbauDialog(spieler); };
    d.storyEnde = []() -> BasisMenu* { return new StoryEndeMenu(); };
    d.levelFehler = [](const std::string& datei) -> BasisMenu* { return new LevelFehlerMenu(datei); };
    // The same page as levelFehler with another message: the level was ended, not unreadable.
    d.levelBeendet = [](const std::string& level) -> BasisMenu* {
        return new LevelFehlerMenu(level, "TXT_LEVELBEENDET_TEXT");
    };
    d.skriptGestoppt = [](const std::string& datei) -> BasisMenu* { return new SkriptGestopptMenu(datei); };
    d.spielstandFehler = [](SpielModus* modus) -> BasisMenu* {
        auto* kampagne = dynamic_cast<KampagneModus*>(modus);
        return kampagne ? SpielstandFehlerMenu::FuerNeuesten(kampagne) : nullptr;
    };
    // Shares its page with skriptGestoppt; only the text key differs.
    d.skriptUngeprueft = [](const std::string& datei) -> BasisMenu* {
        return new SkriptGestopptMenu(datei, "TXT_SKRIPTUNGEPRUEFT_TEXT");
    };
    d.spielVorbei = [](SpielModus* modus) -> BasisMenu* {
        auto* kampagne = dynamic_cast<KampagneModus*>(modus);
        return kampagne ? new SpielVorbeiMenu(kampagne) : nullptr;
    };
    d.spassStart = []() -> BasisMenu* { return new SpassStartMenu(); };
    d.mehrspielerStart = []() -> BasisMenu* { return new MehrspielerStartMenu(); };
    d.arcadeSurvivalStart = []() -> BasisMenu* { return new ArcadeSurvivalStartMenu(); };
    // The page remembers the last map in the profile itself.
    d.arcadeStart = [](const std::string&) -> BasisMenu* { return new ArcadeSurvivalStartMenu(); };
    d.arcadePause = [](SpielModus* modus) -> BasisMenu* {
        auto* arcade = dynamic_cast<ArcadeSurvivalModus*>(modus);
        return arcade ? new ArcadePauseMenu(arcade) : nullptr;
    };
    // spielEnde is passed on to the page, so one service covers both a pause and the end of a
    // match. fussballPause works the same way.
    d.deathMatchPause = [](SpielModus* modus, bool spielEnde) -> BasisMenu* {
        auto* deathMatch = dynamic_cast<DeathMatchModus*>(modus);
        return deathMatch ? new DeathMatchPauseMenu(deathMatch, spielEnde) : nullptr;
    };
    d.coopStart = [](const MultiSurvivalEinstellungen& e) -> BasisMenu* { return new MultiSurvivalStartMenu(e); };
    d.coopPause = [](SpielModus* modus) -> BasisMenu* {
        auto* coop = dynamic_cast<MultiSurvivalModus*>(modus);
        return coop ? new CoopPauseMenu(coop) : nullptr;
    };
    d.fussballPause = [](SpielModus* modus, bool spielEnde) -> BasisMenu* {
        auto* fussball = dynamic_cast<MultiFussballModus*>(modus);
        return fussball ? new FussballPauseMenu(fussball, spielEnde) : nullptr;
    };
    // The level-end dialog runs this on a background thread, so it must not touch pages or other
    // GUI state. The upload comes first and the fetch follows on the same thread, so that the
    // fetched list can already contain the new points.
    d.levelBestenliste = [](const std::string& brett, int64_t punkte, unsigned anzahl) {
        Hiscore::LadePunkteHoch(brett, punkte);
        return HoleBestenliste(brett, anzahl);
    };
    // The fetch alone, for showing a list without uploading points.
    d.holeBestenliste = HoleBestenliste;
    return d;
}
}

// The table is built on the first call and lives until the program ends. The reference is
// writable, so a single service can be replaced, which affects later calls only: a function
// already copied out, as the level-end dialog does for its task, stays as it was.
MenuDienste& Dienste()
{
    static MenuDienste dienste = Standard();
    return dienste;
}
}
