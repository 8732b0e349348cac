// SkriptAblauf.cpp -- scripts steer the level's flow, the camera, the objective markers and the screen shake.
#include <cmath>

#include "Objekte/BasisObjekt.h"
#include "Objekte/MonsterObjekt.h"
#include "Profil/Bosskampf.h"
#include "Skript/LevelKontingent.h"
#include "Skript/SkriptHelfer.h"
#include "Skript/SkriptKontingent.h"
#include "Skript/SkriptNatives.h"
#include "Skript/SkriptVerwaltung.h"
#include "Sprache/Quarn_Lokalisierung.h"
#include "Welt/Welt.h"

using namespace AngelScript;

namespace Logik
{
namespace
{
using namespace SkriptNatives;

void WechsleWelt(uint32_t weltNr, bool ohneAbschlussDialog)
{
    if (Welt* welt = AktWelt())
        welt->signale.WechsleWelt(weltNr, ohneAbschlussDialog);
}

// Every save replaces the oldest automatic one: a script asking each frame would leave no older save behind.
void MachSpielstand()
{
    Welt* welt = AktWelt();
    if (welt && SkriptKontingent::Erlaube(SkriptKontingent::Art::Spielstand, welt->zeit.jetzt))
    {
        const SkriptVerwaltung::FuerDasSpiel spiel;
        welt->signale.MachSpielstand();
    }
}

// A dialog pauses the world; one opened again as soon as the player closes it would keep him out of the level.
void OeffneDialog(const std::string& name)
{
    Welt* welt = AktWelt();
    if (welt && SkriptKontingent::Erlaube(SkriptKontingent::Art::Dialog, welt->zeit.jetzt))
    {
        const SkriptVerwaltung::FuerDasSpiel spiel;
        welt->signale.OeffneDialog(name);
    }
}

void BosskampfModus(bool an)
{
    if (Welt* welt = AktWelt())
        Logik::SetBosskampfModus(*welt, an);
}

std::string UebersetzeText(const std::string& text) { return Quarn_Lokalisierung::Uebersetze(text.c_str()); }

// The camera keeps the id as the world's registry does; a script's -1 names no object.
void FokusKamera(int32_t monsterId, const TVektor& position, float zoom)
{
    if (Welt* welt = AktWelt())
        welt->signale.FokusKamera(unsigned(monsterId), position, zoom);
}

TVektor GetKameraFokus()
{
    Welt* welt = AktWelt();
    return welt ? welt->signale.GetKameraFokus() : TVektor(0.0f, 0.0f, 0.0f);
}

void ZeigeGesundheit(const MonsterObjekt* monster, const std::string& text, bool alsWeisser, float grossSkal)
{
    if (Welt* welt = AktWelt())
        welt->signale.ZeigeGesundheit(monster, text, alsWeisser, grossSkal);
}

// Every marker on screen is drawn every frame, and the markers have no bound of their own.
bool ZielErlaubt(Welt& welt) { return LevelKontingent::Einlass(welt, {LevelKontingent::Art::Ziel}) > 0.0; }

void AddZiel(const TVektor& position, const TVektor& groesse, const TAlphaFarbe& farbe, float startPause,
             const std::string& text)
{
    if (Welt* welt = AktWelt(); welt && ZielErlaubt(*welt))
        welt->zielAnzeige.AddZiel(position, groesse, farbe, text, TZeit::AusSekunden(startPause));
}

void AddZielObjekt(const BasisObjekt* objekt, const TVektor& groesse, const TAlphaFarbe& farbe, float startPause,
                   const std::string& text)
{
    if (Welt* welt = AktWelt(); welt && objekt && ZielErlaubt(*welt))
        welt->zielAnzeige.AddZiel(objekt, groesse, farbe, text, TZeit::AusSekunden(startPause));
}

// An arrow: the size vector carries the scale, the angle and 1 as the arrow mark.
void AddZielPfeil(const TVektor& position, float groesse, float winkel, const TAlphaFarbe& farbe, float startPause)
{
    AddZiel(position, TVektor(groesse, winkel, 1.0f), farbe, startPause, "");
}

void EntferneZiel(uint32_t id)
{
    if (Welt* welt = AktWelt())
        welt->zielAnzeige.EntferneZiel(id);
}

void EntferneAlleZiele()
{
    if (Welt* welt = AktWelt())
        welt->zielAnzeige.EntferneAlleZiele();
}

// A shake that is no finite number would never decay and would throw the view off for good.
void AddBildGewackel(float menge)
{
    Welt* welt = AktWelt();
    if (welt && std::isfinite(menge))
        welt->AddBildGewackel(menge);
}
}

void SkriptHelfer::RegistriereAblauf()
{
    // Joins with the films: SendeSignal and both forms of StarteFilm.
    Global<&WechsleWelt>("void WechsleWelt( uint WeltNr, bool OhneAbschlussDialog = false)");
    Global<&MachSpielstand>("void MachSpielstand()");
    Global<&OeffneDialog>("void OeffneDialog( const string& in Name)");
    Global<&BosskampfModus>("void SetBosskampfModus( bool An)");
    Global<&UebersetzeText>("string UebersetzeText( const string& Text)");
    Global<&FokusKamera>("void FokusKamera( int MonsterId, const TVektor& in Position, float ZoomStufe)");
    Global<&GetKameraFokus>("TVektor GetKameraFokus()");
    Global<&ZeigeGesundheit>(
        "void ZeigeGesundheit( MonsterObjekt@ Monster, const string& in AnzeigeText, bool AlsWeisser = false, "
        "float GrossSkal = 0.5f)");
    Global<&AddZiel>(
        "void AddZiel( const TVektor& in Position, const TVektor& in Groesse, const TAlphaFarbe& in Farbe, float "
        "pStartPause = 0.0f, const string& in AnzeigeText = \"\")");
    Global<&AddZielObjekt>(
        "void AddZiel( const BasisObjekt@ ZielMonster, const TVektor& in Groesse, const TAlphaFarbe& in Farbe, "
        "float pStartPause = 0.0f, const string& in AnzeigeText = \"\")");
    Global<&AddZielPfeil>(
        "void AddZielPfeil( const TVektor& in Position, float Groesse, float Winkel, const TAlphaFarbe& in Farbe, "
        "float pStartPause = 0.0f)");
    Global<&EntferneZiel>("void EntferneZiel( uint)");
    Global<&EntferneAlleZiele>("void EntferneAlleZiele()");
    Global<&AddBildGewackel>("void AddBildGewackel( float Menge)");
}
}
