// SpielerObjekt.cpp -- the player character's construction, weapons, player slots and weapon choice.
#include "Objekte/SpielerObjekt.h"

#include <algorithm>
#include <bit>

#include "Inhalte/AnimSequenz.h"
#include "Objekte/DefWerte.h"
#include "Objekte/ObjektDef.h"
#include "Profil/ProfilVerwaltung.h"
#include "Waffen/WaffeFlammenwerfer.h"
#include "Waffen/WaffeGranatwerfer.h"
#include "Waffen/WaffePistole.h"
#include "Waffen/WaffePlasmawumme.h"
#include "Waffen/WaffeRakete.h"
#include "Waffen/WaffeSMG.h"
#include "Waffen/WaffeSchrotflinte.h"
#include "Waffen/WaffeWurffackel.h"
#include "Welt/Welt.h"

namespace Logik
{
namespace
{
// Builds the player with its weapons and keeps the world's table of players in step with it. A
// player enters the slot of its index only if that is free and clears it only if it is the holder,
// so a second player with the same index displaces nobody. Whatever changes the index or the world
// leaves the old slot first and enters the new one afterwards. Choosing a weapon also swaps the
// definition the player is drawn with.
unsigned Begrenze(unsigned index) { return std::min(index, 3u); }
}

unsigned RuestungsTeile()
{
    const Profil* profil = AktuellesProfil();
    // Counts the set bits: a value of 11 is binary 1011, so three parts, and StartGesundheit gives
    // 130.
    return profil ? unsigned(std::popcount(profil->GetUInt("waffe.ruestung", 0))) : 0u;
}

float StartGesundheit() { return 100.0f + 10.0f * float(RuestungsTeile()); }

SpielerObjekt::SpielerObjekt(Welt* welt, unsigned index) : MonsterObjekt(welt, 0)
{
    flags |= Objekt_IstAllzeitAktiv;
    def = ObjektDefNachName("spieler_x");
    spielerIndex = Begrenze(index);
    punkteZielSpieler = int(spielerIndex);
    team = 0;
    LaufKollRadius = 0.35f;
    form.SetzeKreis(0.35f);
    MaxGesundheit = Gesundheit = StartGesundheit();
    // The position is the weapon's slot number, used by GetWaffe, the "spieler_<slot>" definitions
    // and the saved equipment; reordering would mix them up.
    waffen = {new WaffePistole(""), new WaffeSchrotflinte(""), new WaffeSMG(""),          new WaffeGranatwerfer(""),
              new WaffeRakete(""),  new WaffePlasmawumme(""),  new WaffeFlammenwerfer("")};
    wurffackel = new WaffeWurffackel;
    // Needs spielerIndex, which is set above.
    BelegeSlot();
    // Lies well before time 0, so even at the start of a world no damage or blood seems recent.
    letzterSchaden = letztesBlut = TZeit::AusSekunden(-100.0f);
    anim.SetAnim(def->GetSequenz("laufen"), AnimZustand::SCHLEIFE);
}

SpielerObjekt::~SpielerObjekt()
{
    // Otherwise the world would keep a pointer to a deleted player.
    VerlasseSlot();
    for (BasisWaffe* w : waffen)
        delete w;
    delete wurffackel;
}

void SpielerObjekt::VerlasseSlot()
{
    if (welt && welt->spieler[spielerIndex] == this)
        welt->spieler[spielerIndex] = nullptr;
}

void SpielerObjekt::BelegeSlot()
{
    if (welt && !welt->spieler[spielerIndex])
        welt->spieler[spielerIndex] = this;
}

void SpielerObjekt::SetSpielerIndex(unsigned index)
{
    // Must run with the old index, as VerlasseSlot looks only at the slot of the current one.
    VerlasseSlot();
    spielerIndex = Begrenze(index);
    punkteZielSpieler = int(spielerIndex);
    BelegeSlot();
}

void SpielerObjekt::SetWelt(Welt* neu, int neueId)
{
    // welt still means the old world here; after the base call it means the new one, which
    // BelegeSlot needs.
    VerlasseSlot();
    MonsterObjekt::SetWelt(neu, neueId);
    BelegeSlot();
}

void SpielerObjekt::SetUnverwundbarFuer(TZeit dauer) { geschuetztBis = (welt ? welt->zeit.jetzt : TZeit()) + dauer; }

void SpielerObjekt::SetAktWaffe(unsigned waffenIndex)
{
    // Stored even when the slot is empty or out of range, as with KeineWaffe; then only the
    // picture falls back to "spieler_x".
    aktWaffe = waffenIndex;
    // Sequences are compared by pointer with those of the old definition, so the gait must be
    // found before def is replaced. A player walking with weapon 2 goes on with "laufen" from
    // "spieler_2".
    const AnimSequenz* laeuft = def ? anim.sequenz : nullptr;
    const char* gang = laeuft && laeuft == def->GetSequenz("laufen")     ? "laufen"
                       : laeuft && laeuft == def->GetSequenz("seitlauf") ? "seitlauf"
                                                                         : "stehen";
    std::string name = "spieler_x";
    if (const BasisWaffe* w = GetWaffe(waffenIndex); w && w->Vorhanden)
        name = "spieler_" + std::to_string(waffenIndex);
    def = ObjektDefNachName(name);
    anim.WechsleSequenz(def->GetSequenz(gang));
}
}
