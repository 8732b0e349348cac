// ModusZustand.cpp -- the mode state's operations: each one forwards to the current mode, if there is one; the still
// picture of a paused mode and the end of a level that grew past its memory bound.
#include "ModusZustand.h"

#include <string>

#include "Konsole/Quarn_Konsole.h"
#include "Menus/BasisMenu.h"
#include "Menus/LevelAbschlussDialog.h"
#include "Menus/MenuDienste.h"
#include "ModulSteuerung.h"
#include "SpielModus.h"
#include "Welt/Welt.h"
#include "Zeichnen/Renderer.h"

namespace Spiel
{
ModusZustand::~ModusZustand()
{
    LoescheModus();
    // What the renderer made for the levels goes with the last of them, whenever it ends.
    GibLevelFrei(nullptr);
}

void ModusZustand::BereiteRenderer()
{
    if (!Logik::gRenderer || !wache.Folgt())
        return;
    Logik::gRenderer->BereiteLevel({"Linse.effekt", "BildStandard.effekt"});
    ZaehleRenderer();
}

void ModusZustand::ZaehleRenderer() { wache.SetzeGeteilt(Logik::gRenderer ? Logik::gRenderer->LevelZustandGroesse() : 0); }

void ModusZustand::LoescheModus()
{
    // Cleared before the delete, so a mode's destructor that asks for the current mode never sees itself.
    SpielModus* alt = modus;
    modus = nullptr;
    standbild.Vergiss();
    delete alt;
}

void ModusZustand::SetAktiv(bool neuAktiv)
{
    aktiv = neuAktiv;
    if (modus)
        modus->SetAktiv(neuAktiv);
}

void ModusZustand::FolgeWelt()
{
    const Logik::Welt* jetzt = modus ? Logik::aktuelleWelt : nullptr;
    const bool neu = jetzt && (!wache.Folgt() || wache.Beendet(jetzt));
    GibLevelFrei(jetzt);
    if (neu && Logik::gRenderer)
        Logik::gRenderer->BereiteLevel({"Linse.effekt", "BildStandard.effekt"});
    // Also when a draw made again what settings applied in the level let go.
    if (jetzt)
        ZaehleRenderer();
    wache.Folge(jetzt);
}

void ModusZustand::GibLevelFrei(const Logik::Welt* jetzt)
{
    if (!wache.Beendet(jetzt) || !Logik::gRenderer)
        return;
    Logik::gRenderer->VergissLevel();
    if (jetzt)
        return;
    Logik::gRenderer->GibLevelZustandFrei();
    ZaehleRenderer();
}

void ModusZustand::Bewege()
{
    FolgeWelt();
    if (!modus)
        return;
    // Read before the mode's frame (a level found past its bound by the watching thread gets none) and after it.
    if (!wache.Pruefe())
        modus->Bewege();
    // A level loaded within the frame (the next one, a saved game) is judged as itself, not by what was found
    // against the one it replaced or by what that one freed.
    FolgeWelt();
    if (modus && wache.Pruefe())
        BeendeLevel();
}

void ModusZustand::BeendeLevel()
{
    const Logik::Welt* laufend = Logik::aktuelleWelt;
    const std::string name = laufend ? laufend->name : std::string();
    const uint64_t mb = 1 << 20;
    gKonsole.Print("!Level \"%s\" beendet: der Prozess hält %llu MB, ohne Level %llu MB; mehr als %llu MB gibt das "
                   "Spiel keinem Level.",
                   name.c_str(), static_cast<unsigned long long>(wache.Gefunden() / mb),
                   static_cast<unsigned long long>(wache.Basis() / mb),
                   static_cast<unsigned long long>(wache.Grenze() / mb));
    ModulSteuerung* owner = modus->owner;
    const auto& seite = Dienste().levelBeendet;
    BasisMenu* neu = seite && owner ? seite(LevelAbschlussDialog::AnzeigeName(name)) : nullptr;
    // The pages over the level may hold its objects and much of what it grew by: they go before the mode takes its
    // world along, at once, not after their fade, or a level started right after would be measured with them.
    if (owner)
    {
        owner->LoescheMenus();
        owner->SetzeModus(nullptr);
    }
    else
        LoescheModus();
    // Not followed by the watch: what it found stays to be read.
    GibLevelFrei(nullptr);
    wache.Vergiss();
    if (neu)
        owner->ZeigeMenu(neu);
}

void ModusZustand::Zeichne()
{
    // A page may have loaded a level or a save since the mode's update (the game-over page's load, the load page):
    // the renderer is made ready for that world before its first picture, which would otherwise come out black and,
    // under a page still fading, stay as the still picture until the page has gone.
    FolgeWelt();
    if (!modus)
        return;
    if (!modus->StehtStill())
    {
        standbild.Vergiss();
        modus->Zeichne();
        return;
    }
    // A world loaded while the mode stands still gets a picture of its own.
    const uint64_t welt = Logik::aktuelleWelt ? Logik::aktuelleWelt->laufNummer : 0;
    if (standbild.Zeige(welt))
        return;
    modus->Zeichne();
    standbild.Nimm(welt);
}

void ModusZustand::Pausiere()
{
    if (modus)
        modus->SetPausiert(true);
}

void ModusZustand::SetModus(SpielModus* neu)
{
    LoescheModus();
    modus = neu;
    if (modus)
        modus->SetAktiv(aktiv);
}
}
