// SkriptObjektTypen.cpp -- the object types of the script interface in their order, with their casts and the two shared
// method sets.
#include "Bosse/WurmSegmentObjekt.h"
#include "Objekte/BasisObjekt.h"
#include "Objekte/MonsterObjekt.h"
#include "Skript/SkriptBosse.h"
#include "Skript/SkriptHelfer.h"
#include "Skript/SkriptMonsterWerte.h"
#include "Skript/SkriptNatives.h"

using namespace AngelScript;

namespace Logik
{
namespace
{
using SkriptNatives::Methode;
using SkriptNatives::Mitglied;

// Every object class puts its base first and has no second base, so the address stays what it was: one
// native per class and target, the object handed back unchanged.
template <class Von, class Nach> Nach* ImplizitZu(Von* objekt) { return objekt; }

template <class Von> void RegistriereCastZuBasis(const char* typ)
{
    Methode(typ, "BasisObjekt@ opImplCast()", asFUNCTION((ImplizitZu<Von, BasisObjekt>)));
}
template <class Von> void RegistriereCastZuMonster(const char* typ)
{
    Methode(typ, "MonsterObjekt@ opImplCast()", asFUNCTION((ImplizitZu<Von, MonsterObjekt>)));
}

void SetFlag(uint32_t flag, bool ja, BasisObjekt* o) { o->SetFlags(ja ? o->GetFlags() | flag : o->GetFlags() & ~flag); }

// The 14 methods every object type has.
void RegistriereBasisObjektSatz(const char* typ)
{
    Mitglied(typ, "const TVektor& GetPosition()", asMETHOD(BasisObjekt, GetPosition));
    Mitglied(typ, "const TVektor& GetSubPosition()", asMETHOD(BasisObjekt, GetSubPosition));
    Mitglied(typ, "void SetPosition( const TVektor& in neuePosition)", asMETHOD(BasisObjekt, SetPosition));
    Mitglied(typ, "void SetSubPosition( const TVektor& in neuePosition)", asMETHOD(BasisObjekt, SetSubPosition));
    Mitglied(typ, "float GetWinkel()", asMETHOD(BasisObjekt, GetWinkel));
    Mitglied(typ, "void SetWinkel( float neuerWinkel)", asMETHOD(BasisObjekt, SetWinkel));
    // The id and the score player are ints; scripts read -1 ("none") as 0xFFFFFFFF.
    Mitglied(typ, "uint GetId()", asMETHOD(BasisObjekt, GetId));
    Mitglied(typ, "BasisObjekt@ GetVater()", asMETHOD(BasisObjekt, GetVater));
    Mitglied(typ, "void SpieleSound( const string& in Datei, uint AnzahlVarianten = 1, float RelLautstaerke = 1.0f)",
             asMETHOD(BasisObjekt, SpieleSound));
    Methode(typ, "void SetFlag( uint Flag, bool ja)", asFUNCTION(SetFlag));
    Mitglied(typ, "const string& GetEigename()", asMETHOD(BasisObjekt, GetEigename));
    Mitglied(typ, "void SetEigename( const string& in Eigenname)", asMETHOD(BasisObjekt, SetEigename));
    Mitglied(typ, "uint GetPunkteZielSpieler()", asMETHOD(BasisObjekt, GetPunkteZielSpieler));
    Mitglied(typ, "void SetPunkteZielSpieler( uint SpielerIndex)", asMETHOD(BasisObjekt, SetPunkteZielSpieler));
}

// The methods every creature type has. Those of fields the creature base does not have yet join here with
// their fields: GetTempo, SetTempo, IstAggressiv, SetAggressiv, SetFriedlich, AddFurcht, IstAufFeindsuche,
// SetAufFeindsuche, SetSterbeFilm, SetZiel, GetAktivitaet, MachAktivitaet.
void RegistriereMonsterObjektSatz(const char* typ)
{
    Methode(typ, "float GetGesundheit()", asFUNCTION(SkriptMonsterWerte::GetGesundheit));
    Methode(typ, "void SetGesundheit( float Gesundheit)", asFUNCTION(SkriptMonsterWerte::SetGesundheit));
    Methode(typ, "float GetMaxGesundheit()", asFUNCTION(SkriptMonsterWerte::GetMaxGesundheit));
    Methode(typ, "void SetMaxGesundheit( float Gesundheit)", asFUNCTION(SkriptMonsterWerte::SetMaxGesundheit));
    Methode(typ, "uint GetTeam()", asFUNCTION(SkriptMonsterWerte::GetTeam));
    Methode(typ, "void SetTeam( uint Team)", asFUNCTION(SkriptMonsterWerte::SetTeam));
    Mitglied(typ,
             "SchadenReaktion NimmSchaden( BasisObjekt@ Taeter, const TVektor& in Wo, float Menge, const TVektor& "
             "Richtung, uint SchadenArt, bool MitBluten)",
             asMETHOD(MonsterObjekt, NimmSchaden));
}
}

void SkriptHelfer::RegistriereObjektTypen()
{
    SkriptVerwaltung::RegistriereKlasse("BasisObjekt", 0, SkriptNatives::RefTypFlags);
    RegistriereBasisObjektSatz("BasisObjekt");

    SkriptVerwaltung::RegistriereKlasse("MonsterObjekt", 0, SkriptNatives::RefTypFlags);
    RegistriereCastZuBasis<MonsterObjekt>("MonsterObjekt");
    RegistriereBasisObjektSatz("MonsterObjekt");
    RegistriereMonsterObjektSatz("MonsterObjekt");

    SkriptVerwaltung::RegistriereKlasse("WurmSegmentObjekt", 0, SkriptNatives::RefTypFlags);
    RegistriereCastZuMonster<WurmSegmentObjekt>("WurmSegmentObjekt");
    RegistriereCastZuBasis<WurmSegmentObjekt>("WurmSegmentObjekt");
    RegistriereWurmSegmentSkript();
    RegistriereBasisObjektSatz("WurmSegmentObjekt");
    RegistriereMonsterObjektSatz("WurmSegmentObjekt");

    // Each of the other object types joins here, in this order, once its class exists: the type, its casts
    // (to MonsterObjekt@ for the creature classes, then to BasisObjekt@), its own methods, then the shared
    // sets (the MonsterObjekt set for the creature classes only):
    //   LichtObjekt, SpielerObjekt, MenschObjekt, DekoObjekt, LichtGranateObjekt, GeschuetzObjekt,
    //   FahrzeugObjekt, FlammenwerferSchussObjekt, BrrzlObjekt, FahrbarObjekt, TriggerObjekt,
    //   WurmSegmentObjekt, BlockerObjekt.
}
}
