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
// SkriptSound.cpp: the level's name passes the door of names like every sound a script names.
void SpieleObjektSound(const std::string& datei, uint32_t anzahlVarianten, float relLautstaerke, BasisObjekt* objekt);

namespace
{
// The flag is a mask of bits, and bits outside it keep their state: with flags 5, SetFlag(4,
// false) leaves 1 and SetFlag(2, true) makes 7. The object comes last, after the script's own
// arguments, as in the other free functions bound with Methode below.
void SetFlag(uint32_t flag, bool ja, BasisObjekt* o) { o->SetFlags(ja ? o->GetFlags() | flag : o->GetFlags() & ~flag); }

// A place or angle that is not finite files the object nowhere in the world's grid and stays in its saves.
void SetPosition(const TVektor& p, BasisObjekt* o)
{
    // On a refused value ZahlErlaubt has already stopped the script's run, so the object simply
    // keeps its old position. The string is the name the script's author reads in that line; keep
    // it equal to the declared method name.
    if (SkriptNatives::ZahlErlaubt("SetPosition", p))
        o->SetPosition(p);
}
void SetSubPosition(const TVektor& p, BasisObjekt* o)
{
    if (SkriptNatives::ZahlErlaubt("SetSubPosition", p))
        o->SetSubPosition(p);
}
void SetWinkel(float winkel, BasisObjekt* o)
{
    if (SkriptNatives::ZahlErlaubt("SetWinkel", winkel))
        o->SetWinkel(winkel);
}
}

// The 14 methods every object type has.
void SkriptObjektSaetze::RegistriereBasisObjektSatz(const char* typ)
{
    using SkriptNatives::Methode;
    using SkriptNatives::Mitglied;
    // Mitglied binds a member function of the class, Methode a free function that takes the object
    // as its last parameter. The declaration text is what scripts compile against, so it has to
    // change together with the C++ signature.
    Mitglied<&BasisObjekt::GetPosition>(typ, "const TVektor& GetPosition()");
    Mitglied<&BasisObjekt::GetSubPosition>(typ, "const TVektor& GetSubPosition()");
    // Bound to the checking function above; binding BasisObjekt::SetPosition directly would let
    // NaN and endless values through.
    Methode<&SetPosition>(typ, "void SetPosition( const TVektor& in neuePosition)");
    Methode<&SetSubPosition>(typ, "void SetSubPosition( const TVektor& in neuePosition)");
    Mitglied<&BasisObjekt::GetWinkel>(typ, "float GetWinkel()");
    Methode<&SetWinkel>(typ, "void SetWinkel( float neuerWinkel)");
    // The id and the score player are ints; scripts read -1 ("none") as 0xFFFFFFFF.
    Mitglied<&BasisObjekt::GetId>(typ, "uint GetId()");
    Mitglied<&BasisObjekt::GetVater>(typ, "BasisObjekt@ GetVater()");
    // The default values exist only in this declaration: the engine fills them in, so
    // SpieleSound("x") arrives as one variant at volume 1.0.
    Methode<&SpieleObjektSound>(
        typ, "void SpieleSound( const string& in Datei, uint AnzahlVarianten = 1, float RelLautstaerke = 1.0f)");
    Methode<&SetFlag>(typ, "void SetFlag( uint Flag, bool ja)");
    Mitglied<&BasisObjekt::GetEigename>(typ, "const string& GetEigename()");
    Mitglied<&BasisObjekt::SetEigename>(typ, "void SetEigename( const string& in Eigenname)");
    Mitglied<&BasisObjekt::GetPunkteZielSpieler>(typ, "uint GetPunkteZielSpieler()");
    // As with the getter, "none" is 0xFFFFFFFF on the script's side. AddZerstoertesObjekt relies
    // on the unsigned reading too: -1 fails its test for the indices 0 to 3.
    Mitglied<&BasisObjekt::SetPunkteZielSpieler>(typ, "void SetPunkteZielSpieler( uint SpielerIndex)");
}

// The 19 methods every creature type has; the aggression, the walking target and damage go to the creature's own
// class.
void SkriptObjektSaetze::RegistriereMonsterObjektSatz(const char* typ)
{
    using SkriptNatives::Methode;
    using SkriptNatives::Mitglied;
    Mitglied<&MonsterObjekt::GetTempo>(typ, "const TVektor& GetTempo()");
    Methode<&SkriptMonsterWerte::SetTempo>(typ, "void SetTempo( const TVektor& in Tempo)");
    Methode<&SkriptMonsterWerte::GetGesundheit>(typ, "float GetGesundheit()");
    Methode<&SkriptMonsterWerte::SetGesundheit>(typ, "void SetGesundheit( float Gesundheit)");
    Methode<&SkriptMonsterWerte::GetMaxGesundheit>(typ, "float GetMaxGesundheit()");
    Methode<&SkriptMonsterWerte::SetMaxGesundheit>(typ, "void SetMaxGesundheit( float Gesundheit)");
    Methode<&SkriptMonsterWerte::GetTeam>(typ, "uint GetTeam()");
    Methode<&SkriptMonsterWerte::SetTeam>(typ, "void SetTeam( uint Team)");
    Mitglied<&MonsterObjekt::IstAggressiv>(typ, "bool IstAggressiv()");
    Mitglied<&MonsterObjekt::SetAggressiv>(typ, "void SetAggressiv( uint FeindId)");
    Mitglied<&MonsterObjekt::SetFriedlich>(typ, "void SetFriedlich()");
    Methode<&SkriptMonsterWerte::AddFurcht>(typ, "void AddFurcht( const TVektor& in MengeUndRichtung)");
    // SchadenReaktion has to be registered before this line runs, or the engine refuses the
    // declaration. Richtung is declared without "in", which the engine reads as an inout
    // reference, unlike Wo.
    Methode<&SkriptMonsterWerte::NimmSchaden>(
        typ, "SchadenReaktion NimmSchaden( BasisObjekt@ Taeter, const TVektor& in Wo, float Menge, const TVektor& "
             "Richtung, uint SchadenArt, bool MitBluten)");
    Mitglied<&MonsterObjekt::IstAufFeindsuche>(typ, "bool IstAufFeindsuche()");
    Mitglied<&MonsterObjekt::SetAufFeindsuche>(typ, "void SetAufFeindsuche( bool ja)");
    Mitglied<&MonsterObjekt::SetSterbeFilm>(typ, "void SetSterbeFilm( const string& in FilmName)");
    Methode<&SkriptMonsterWerte::SetZiel>(typ, "void SetZiel( const TVektor& in LaufZielPos)");
    // The one method of the two shared sets marked const, so the only one of them a script can
    // call through a const handle.
    Mitglied<&MonsterObjekt::GetAktivitaet>(typ, "float GetAktivitaet() const");
    Methode<&SkriptMonsterWerte::MachAktivitaet>(typ, "void MachAktivitaet( float Menge)");
}

void SkriptHelfer::RegistriereObjektTypen()
{
    using SkriptObjektSaetze::Typ;
    // BasisObjekt comes first because the casts and methods of the other types name it, and the
    // engine refuses a declaration with a type it does not know yet. The same holds for
    // MonsterObjekt ahead of the creature classes.
    SkriptNatives::RegistriereGriffKlasse("BasisObjekt");
    SkriptObjektSaetze::RegistriereBasisObjektSatz("BasisObjekt");

    // Written out instead of using Typ: is_base_of counts a class as its own base, so
    // Typ<MonsterObjekt> would also register a cast from MonsterObjekt to itself.
    SkriptNatives::RegistriereGriffKlasse("MonsterObjekt");
    SkriptObjektSaetze::RegistriereCastZuBasis<MonsterObjekt>("MonsterObjekt");
    SkriptObjektSaetze::RegistriereBasisObjektSatz("MonsterObjekt");
    SkriptObjektSaetze::RegistriereMonsterObjektSatz("MonsterObjekt");

    // Scripts and the interface's own listing see the types in this order.
    Typ<LichtObjekt>("LichtObjekt", SkriptLevelobjekte::LichtMethoden);
    // Typ decides at compile time from the C++ base class: a class on MonsterObjekt gets both
    // casts and 14 + 19 shared methods, another one the cast to BasisObjekt and the 14. That test
    // needs the complete class, hence the include of each class's own header.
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
    // The second argument can be any function that takes the type's script name; Typ calls it
    // after the casts and before the shared sets.
    Typ<WurmSegmentObjekt>("WurmSegmentObjekt", RegistriereWurmSegmentSkript);
    Typ<BlockerObjekt>("BlockerObjekt", SkriptLevelobjekte::BlockerMethoden);
}
}
