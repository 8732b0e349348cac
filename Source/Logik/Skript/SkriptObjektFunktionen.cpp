// SkriptObjektFunktionen.cpp -- scripts create, destroy and attach objects and count the objects players destroyed.
#include "Kern/Quarn_Ausnahme.h"
#include "Konsole/Quarn_Konsole.h"
#include "Objekte/BasisObjekt.h"
#include "Objekte/MonsterObjekt.h"
#include "Objekte/ObjekteHelfer.h"
#include "Profil/Errungenschaft.h"
#include "Profil/ProfilVerwaltung.h"
#include "Skript/LevelKontingent.h"
#include "Skript/SkriptHelfer.h"
#include "Skript/SkriptKontingent.h"
#include "Skript/SkriptLevelobjekte.h"
#include "Skript/SkriptNatives.h"
#include "Skript/SkriptSpeicher.h"
#include "Skript/SkriptVerwaltung.h"
#include "Welt/Welt.h"

using namespace AngelScript;

namespace Logik
{
namespace
{
using namespace SkriptNatives;

// A class name the factory does not know ends the run with the factory's message.
BasisObjekt* Erstelle(const std::string& klasse, const std::string* eigenname, const TVektor& position, float winkel)
{
    // The world counts the object as it enters; asked first, a creature the level may not have is never built.
    Welt* welt = AktWelt();
    if (!ZahlErlaubt("ErstelleObjekt", position) || !ZahlErlaubt("ErstelleObjekt", winkel))
        return nullptr;
    if (!welt || !LevelKontingent::Einlass(*welt, {LevelKontingent::Art::Objekt}))
        return nullptr;
    BasisObjekt* objekt = nullptr;
    try
    {
        // The object is the world's: the script is charged for what it holds, not for the creatures it makes.
        const FuerDieWelt fuerDieWelt;
        objekt = ObjekteHelfer::ErstelleObjekt(klasse + "Objekt", welt);
    }
    catch (const Quarn_Ausnahme& a)
    {
        WirfImSkript(a.meldung);
        return nullptr;
    }
    if (eigenname)
        objekt->SetEigename(*eigenname);
    objekt->SetPosition(position);
    objekt->SetWinkel(winkel);
    objekt->SetFlags(objekt->GetFlags() | Objekt_IstAllzeitAktiv);
    return objekt;
}

BasisObjekt* ErstelleObjekt(const std::string& klasse, const TVektor& position, float winkel)
{
    return Erstelle(klasse, nullptr, position, winkel);
}

BasisObjekt* ErstelleObjektMitName(const std::string& klasse, const std::string& eigenname, const TVektor& position,
                                   float winkel)
{
    return Erstelle(klasse, &eigenname, position, winkel);
}

void VernichteObjekt(BasisObjekt* objekt)
{
    if (objekt)
        Vernichte(objekt);
}

void VernichteObjektMitName(const std::string& eigenname)
{
    if (BasisObjekt* objekt = FindeObjektAnhandId(eigenname))
        Vernichte(objekt);
}

void VernichteObjektSpaeter(BasisObjekt* objekt)
{
    if (!objekt)
        return;
    Welt* welt = objekt->GetWelt() ? objekt->GetWelt() : AktWelt();
    if (welt)
        welt->VernichteObjektSpaeter(objekt);
}

// A parent that is the object itself or one of its descendants would close a loop that every later pose update would
// walk forever, and a chain or tree past the bounds would cost every frame it moves: refused with a line that names the
// script and its level.
void Haenge(BasisObjekt* sub, BasisObjekt* papa)
{
    const BasisObjekt::Anhang anhang = sub->PruefeVater(papa);
    if (anhang != BasisObjekt::Anhang::Erlaubt)
    {
        AngelScript::asIScriptContext* kontext = AngelScript::asGetActiveContext();
        const Welt* welt = sub->GetWelt();
        SkriptKontingent::Melde(
            "?SkriptHelfer::HaengeAn(): Objekt %d kann nicht an Objekt %d hängen, %s (Skript in %s, "
            "Level \"%s\")",
            sub->GetId(), papa->GetId(), BasisObjekt::Grund(anhang).c_str(),
            kontext ? SkriptVerwaltung::OrtDesLaufs(kontext).c_str() : "keinem Lauf", welt ? welt->name.c_str() : "");
        return;
    }
    sub->SetVater(papa);
}

void HaengeAn(BasisObjekt* sub, BasisObjekt* papa)
{
    if (HandleGesetzt(sub))
        Haenge(sub, papa);
}

void HaengeAnMitNamen(const std::string& subName, const std::string& papaName)
{
    BasisObjekt* sub = FindeObjektAnhandId(subName);
    BasisObjekt* papa = FindeObjektAnhandId(papaName);
    if (sub)
        Haenge(sub, papa);
}

void KoppleAb(BasisObjekt* anhaengsel)
{
    if (HandleGesetzt(anhaengsel))
        anhaengsel->SetVater(nullptr);
}

void KoppleAbMitName(const std::string& name)
{
    if (BasisObjekt* objekt = FindeObjektAnhandId(name))
        objekt->SetVater(nullptr);
}

void AddZerstoertesObjekt(const MonsterObjekt* taeter)
{
    Profil* profil = AktuellesProfil();
    if (!taeter || unsigned(taeter->GetPunkteZielSpieler()) >= 4 || !profil)
        return;
    float n = profil->GetFloat("stats.anzKaputt", 0.0f) + 1.0f;
    if (n >= 2000.0f)
    {
        GibErrungenschaft("skill04");
        // Far below the threshold for good: the achievement is granted once.
        n = -1.0e12f;
    }
    profil->GetWerte().Set<float>("stats.anzKaputt", n);
}
}

void SkriptHelfer::RegistriereObjektFunktionen()
{
    Global<&ErstelleObjekt>(
        "BasisObjekt@ ErstelleObjekt( const string& in Klasse, const TVektor& in Position, float Winkel)");
    Global<&ErstelleObjektMitName>(
        "BasisObjekt@ ErstelleObjekt( const string& in Klasse, const string& in Eigenname, const TVektor& in "
        "Position, float Winkel)");
    Global<&VernichteObjekt>("void VernichteObjekt( BasisObjekt@)");
    Global<&VernichteObjektMitName>("void VernichteObjekt( const string& in Eigenname)");
    Global<&VernichteObjektSpaeter>("void VernichteObjektSpaeter( BasisObjekt@)");
    Global<&HaengeAn>("void HaengeAn( BasisObjekt@ SubObjekt, BasisObjekt@ PapaObjekt)");
    Global<&HaengeAnMitNamen>("void HaengeAn( const string& in SubEigenname, const string& in PapaName)");
    Global<&KoppleAb>("void KoppleAb( BasisObjekt@ Anhaengsel)");
    Global<&KoppleAbMitName>("void KoppleAb( const string& in Anhaengsel)");
    SkriptLevelobjekte::RegistriereBlitzUndBlocker();
    Global<&AddZerstoertesObjekt>("void AddZerstoertesObjekt( const MonsterObjekt@ Taeter)");
}
}
