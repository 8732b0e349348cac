// SkriptObjektTypen.cpp -- the object types of the script interface in their order, with their casts and the two shared
// method sets.
#include "Bosse/WurmSegmentObjekt.h"
#include "Geschosse/FlammenwerferSchussObjekt.h"
#include "Geschosse/LichtGranateObjekt.h"
#include "Kreaturen/MenschObjekt.h"
#include "Levelobjekte/BlockerObjekt.h"
#include "Levelobjekte/BrrzlObjekt.h"
#include "Levelobjekte/DekoObjekt.h"
#include "Levelobjekte/FahrbarObjekt.h"
#include "Levelobjekte/FahrzeugObjekt.h"
#include "Levelobjekte/GeschuetzObjekt.h"
#include "Levelobjekte/LichtObjekt.h"
#include "Levelobjekte/TriggerObjekt.h"
#include "Objekte/BasisObjekt.h"
#include "Objekte/MonsterObjekt.h"
#include "Objekte/SpielerObjekt.h"
#include "Skript/SkriptBosse.h"
#include "Skript/SkriptGeschosse.h"
#include "Skript/SkriptHelfer.h"
#include "Skript/SkriptKreaturen.h"
#include "Skript/SkriptLevelobjekte.h"
#include "Skript/SkriptMonsterWerte.h"
#include "Skript/SkriptNatives.h"
#include "Skript/SkriptObjektSaetze.h"

using namespace AngelScript;

namespace Logik
{
namespace
{
void SetFlag(uint32_t flag, bool ja, BasisObjekt* o) { o->SetFlags(ja ? o->GetFlags() | flag : o->GetFlags() & ~flag); }
}

// The 14 methods every object type has.
void SkriptObjektSaetze::RegistriereBasisObjektSatz(const char* typ)
{
    using SkriptNatives::Methode;
    using SkriptNatives::Mitglied;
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

// The 19 methods every creature type has; the aggression, the walking target and damage go to the creature's own
// class.
void SkriptObjektSaetze::RegistriereMonsterObjektSatz(const char* typ)
{
    using SkriptNatives::Methode;
    using SkriptNatives::Mitglied;
    Mitglied(typ, "const TVektor& GetTempo()", asMETHOD(MonsterObjekt, GetTempo));
    Mitglied(typ, "void SetTempo( const TVektor& in Tempo)", asMETHOD(MonsterObjekt, SetTempo));
    Methode(typ, "float GetGesundheit()", asFUNCTION(SkriptMonsterWerte::GetGesundheit));
    Methode(typ, "void SetGesundheit( float Gesundheit)", asFUNCTION(SkriptMonsterWerte::SetGesundheit));
    Methode(typ, "float GetMaxGesundheit()", asFUNCTION(SkriptMonsterWerte::GetMaxGesundheit));
    Methode(typ, "void SetMaxGesundheit( float Gesundheit)", asFUNCTION(SkriptMonsterWerte::SetMaxGesundheit));
    Methode(typ, "uint GetTeam()", asFUNCTION(SkriptMonsterWerte::GetTeam));
    Methode(typ, "void SetTeam( uint Team)", asFUNCTION(SkriptMonsterWerte::SetTeam));
    Mitglied(typ, "bool IstAggressiv()", asMETHOD(MonsterObjekt, IstAggressiv));
    Mitglied(typ, "void SetAggressiv( uint FeindId)", asMETHOD(MonsterObjekt, SetAggressiv));
    Mitglied(typ, "void SetFriedlich()", asMETHOD(MonsterObjekt, SetFriedlich));
    Mitglied(typ, "void AddFurcht( const TVektor& in MengeUndRichtung)", asMETHOD(MonsterObjekt, AddFurcht));
    Mitglied(typ,
             "SchadenReaktion NimmSchaden( BasisObjekt@ Taeter, const TVektor& in Wo, float Menge, const TVektor& "
             "Richtung, uint SchadenArt, bool MitBluten)",
             asMETHOD(MonsterObjekt, NimmSchaden));
    Mitglied(typ, "bool IstAufFeindsuche()", asMETHOD(MonsterObjekt, IstAufFeindsuche));
    Mitglied(typ, "void SetAufFeindsuche( bool ja)", asMETHOD(MonsterObjekt, SetAufFeindsuche));
    Mitglied(typ, "void SetSterbeFilm( const string& in FilmName)", asMETHOD(MonsterObjekt, SetSterbeFilm));
    Mitglied(typ, "void SetZiel( const TVektor& in LaufZielPos)", asMETHOD(MonsterObjekt, SetZiel));
    Mitglied(typ, "float GetAktivitaet() const", asMETHOD(MonsterObjekt, GetAktivitaet));
    Mitglied(typ, "void MachAktivitaet( float Menge)", asMETHOD(MonsterObjekt, MachAktivitaet));
}

void SkriptHelfer::RegistriereObjektTypen()
{
    using SkriptObjektSaetze::Typ;
    SkriptVerwaltung::RegistriereKlasse("BasisObjekt", 0, SkriptNatives::RefTypFlags);
    SkriptObjektSaetze::RegistriereBasisObjektSatz("BasisObjekt");

    SkriptVerwaltung::RegistriereKlasse("MonsterObjekt", 0, SkriptNatives::RefTypFlags);
    SkriptObjektSaetze::RegistriereCastZuBasis<MonsterObjekt>("MonsterObjekt");
    SkriptObjektSaetze::RegistriereBasisObjektSatz("MonsterObjekt");
    SkriptObjektSaetze::RegistriereMonsterObjektSatz("MonsterObjekt");

    // Scripts and the interface's own listing see the types in this order.
    Typ<LichtObjekt>("LichtObjekt", SkriptLevelobjekte::LichtMethoden);
    Typ<SpielerObjekt>("SpielerObjekt", SkriptKreaturen::SpielerMethoden);
    Typ<MenschObjekt>("MenschObjekt", SkriptKreaturen::MenschMethoden);
    Typ<DekoObjekt>("DekoObjekt", SkriptLevelobjekte::DekoMethoden);
    Typ<LichtGranateObjekt>("LichtGranateObjekt", SkriptGeschosse::LichtGranateMethoden);
    Typ<GeschuetzObjekt>("GeschuetzObjekt", SkriptLevelobjekte::GeschuetzMethoden);
    Typ<FahrzeugObjekt>("FahrzeugObjekt", SkriptLevelobjekte::FahrzeugMethoden);
    Typ<FlammenwerferSchussObjekt>("FlammenwerferSchussObjekt", SkriptGeschosse::FlammenwerferSchussMethoden);
    Typ<BrrzlObjekt>("BrrzlObjekt", SkriptLevelobjekte::BrrzlMethoden);
    Typ<FahrbarObjekt>("FahrbarObjekt", SkriptLevelobjekte::FahrbarMethoden);
    Typ<TriggerObjekt>("TriggerObjekt", SkriptLevelobjekte::TriggerMethoden);
    Typ<WurmSegmentObjekt>("WurmSegmentObjekt", RegistriereWurmSegmentSkript);
    Typ<BlockerObjekt>("BlockerObjekt", SkriptLevelobjekte::BlockerMethoden);
}
}
