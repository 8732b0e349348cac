// SkriptSpielerFunktionen.cpp -- the players' weapons, ammunition, flashlight and values, as scripts reach them.
#include "Objekte/SpielerObjekt.h"
#include "Skript/LevelKontingent.h"
#include "Skript/SkriptHelfer.h"
#include "Skript/SkriptNatives.h"
#include "Spieler/SpielerEingabe.h"
#include "Waffen/BasisWaffe.h"
#include "Waffen/Munition.h"
#include "Waffen/WaffeWurffackel.h"
#include "Welt/Welt.h"

using namespace AngelScript;

namespace Logik
{
namespace
{
using SkriptNatives::Spieler;

// The flare throw in the weapon indices of scripts.
constexpr uint32_t Fackel = 0xFFFFFFFFu;

// Weapons 0-6 and the flare throw; null for a null player and every other index.
BasisWaffe* Waffe(const SpielerObjekt* spieler, uint32_t waffe)
{
    // Checked before either branch, so the callers below pass on whatever handle a script gives
    // and test only the result.
    if (!spieler)
        return nullptr;
    // The flare is picked out first, so its index, the largest uint, never reaches GetWaffe.
    return waffe == Fackel ? spieler->GetWurffackel() : spieler->GetWaffe(waffe);
}

// A new weapon is taken in hand at once, unless the player is firing: the shot in progress keeps its weapon.
void GibWaffe(SpielerObjekt* spieler, uint32_t waffe, bool ja)
{
    BasisWaffe* w = Waffe(spieler, waffe);
    // A weapon the player already has ends here too: giving it again does not bring it into the
    // hand.
    if (!w || w->Vorhanden == ja)
        return;
    w->Vorhanden = ja;
    // The mask keeps the index within 0 to 3, so a player index of 5 would read the input of entry
    // 1.
    const bool feuert = gSpielerEingabe[spieler->GetSpielerIndex() & 3].IstGehalten(SPIELER_SCHUSS);
    // The flare throw is only marked as present and never becomes the current weapon; taking a
    // weapon away does not change the current one here.
    if (ja && waffe != Fackel && !feuert)
        spieler->SetAktWaffe(waffe);
}
// The forms ending in 1 serve scripts that name no player and act on player index 0.
void GibWaffe1(uint32_t waffe, bool ja) { GibWaffe(Spieler(0), waffe, ja); }

void GibMuni1(uint32_t waffe, uint32_t menge) { GibMuni(Spieler(0), waffe, menge); }

bool HatWaffe(SpielerObjekt* spieler, uint32_t waffe)
{
    const BasisWaffe* w = Waffe(spieler, waffe);
    return w && w->Vorhanden;
}
bool HatWaffe1(uint32_t waffe) { return HatWaffe(Spieler(0), waffe); }

uint32_t HatMuni(SpielerObjekt* spieler, uint32_t waffe)
{
    const BasisWaffe* w = Waffe(spieler, waffe);
    // The count is read whether or not the weapon is present; 0 can also mean a null player or an
    // unknown index.
    return w ? w->Muni : 0u;
}
uint32_t HatMuni1(uint32_t waffe) { return HatMuni(Spieler(0), waffe); }

bool HatTaschenlampe(SpielerObjekt* spieler) { return spieler && spieler->HatTaschenlampe(); }
bool HatTaschenlampe1() { return HatTaschenlampe(Spieler(0)); }

void GibTaschenlampe(SpielerObjekt* spieler, bool ja)
{
    if (spieler)
        spieler->GibTaschenlampe(ja);
}
void GibTaschenlampe1(bool ja) { GibTaschenlampe(Spieler(0), ja); }

float GetSpielerFloat(uint32_t index, const std::string& pfad)
{
    const SpielerObjekt* spieler = Spieler(index);
    // A missing player and a path without a value both read as 0, so a script cannot tell them
    // apart from a stored 0.
    return spieler ? spieler->SpielerWerte.Get<float>(pfad, 0.0f) : 0.0f;
}
float GetSpielerFloat1(const std::string& pfad) { return GetSpielerFloat(0, pfad); }

// The values go with the player into every later level and save: they pass the level's door of them.
void SetSpielerFloat(uint32_t index, const std::string& pfad, float wert)
{
    SpielerObjekt* spieler = Spieler(index);
    Welt* welt = SkriptNatives::AktWelt();
    // The number is checked last, only once there is a player and a world to write for; if one of
    // the three fails, the old value stays.
    if (spieler && welt && SkriptNatives::ZahlErlaubt("SetSpielerFloat", wert))
        LevelKontingent::SpielerWert(*welt, spieler->SpielerWerte, pfad, wert);
}
void SetSpielerFloat1(const std::string& pfad, float wert) { SetSpielerFloat(0, pfad, wert); }
}

// Each pair shares one script name, and AngelScript picks the overload by its arguments. The
// declaration text must match the parameters and result of the C++ function beside it, so a change
// to one needs the same change to the other.
void SkriptHelfer::RegistriereSpielerFunktionen()
{
    using SkriptNatives::Global;
    Global<&GibWaffe1>("void GibWaffe( uint Waffe, bool ja)");
    Global<&GibWaffe>("void GibWaffe( SpielerObjekt@ Spieler, uint Waffe, bool ja)");
    Global<&GibMuni1>("void GibMuni( uint Waffe, uint Muni)");
    Global<&GibMuni>("void GibMuni( SpielerObjekt@ Spieler, uint Waffe, uint Muni)");
    Global<&HatWaffe1>("bool HatWaffe( uint Waffe)");
    Global<&HatWaffe>("bool HatWaffe( SpielerObjekt@ Spieler, uint Waffe)");
    Global<&HatMuni1>("uint HatMuni( uint Waffe)");
    Global<&HatMuni>("uint HatMuni( SpielerObjekt@ Spieler, uint Waffe)");
    Global<&HatTaschenlampe1>("bool HatTaschenlampe()");
    Global<&HatTaschenlampe>("bool HatTaschenlampe( SpielerObjekt@)");
    Global<&GibTaschenlampe1>("void GibTaschenlampe( bool)");
    Global<&GibTaschenlampe>("void GibTaschenlampe( SpielerObjekt@, bool)");
    Global<&GetSpielerFloat1>("float GetSpielerFloat( const string& in)");
    // The player values take a player's index, where the functions above take a handle.
    Global<&GetSpielerFloat>("float GetSpielerFloat( uint, const string& in)");
    Global<&SetSpielerFloat1>("void SetSpielerFloat( const string& in, float)");
    Global<&SetSpielerFloat>("void SetSpielerFloat( uint, const string& in, float)");
}
}
