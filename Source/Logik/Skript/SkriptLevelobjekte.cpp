// SkriptLevelobjekte.cpp -- the level objects in the script interface: their own methods, lightning, blockers and
// lights.
#include "Skript/SkriptLevelobjekte.h"

#include "Levelobjekte/BlitzObjekt.h"
#include "Levelobjekte/BlockerObjekt.h"
#include "Levelobjekte/BrrzlObjekt.h"
#include "Levelobjekte/DekoObjekt.h"
#include "Levelobjekte/FahrbarObjekt.h"
#include "Levelobjekte/FahrzeugObjekt.h"
#include "Levelobjekte/GeschuetzObjekt.h"
#include "Levelobjekte/LichtObjekt.h"
#include "Levelobjekte/TriggerObjekt.h"
#include "Skript/LevelKontingent.h"
#include "Skript/SkriptNatives.h"
#include "Skript/SkriptSpeicher.h"
#include "Waffen/StarteLicht.h"
#include "Welt/Welt.h"

using namespace AngelScript;

namespace Logik::SkriptLevelobjekte
{
using namespace SkriptNatives;

namespace
{

// Field accessors for the methods that read or write one field and nothing else.
template <class T, class F, F T::*feld> F Lies(T* objekt) { return objekt->*feld; }
// The value comes first and the object last, the same order as in SetzeLichtStrecke below. The
// value is stored as given, with no range check and no further call on the object; a setter that
// has more to do is bound to the class's own method instead.
template <class T, class F, F T::*feld> void Setze(F wert, T* objekt) { objekt->*feld = wert; }

// Hands out a reference to the light's own field, not a copy, so it is good only as long as the
// light exists.
const TFarbe& LichtFarbe(const LichtObjekt* licht) { return licht->basisFarbe; }
// The light keeps its stretch as two floats; scripts get them as a vector whose z is 0.
TVektor LichtStrecke(const LichtObjekt* licht) { return TVektor(licht->streckeX, licht->streckeY, 0.0f); }
// The z of the vector is dropped: after setting (3, 4, 5) a script reads back (3, 4, 0).
void SetzeLichtStrecke(const TVektor& v, LichtObjekt* licht)
{
    licht->streckeX = v.x;
    licht->streckeY = v.y;
}
// The explicit conversion gives scripts a plain uint, matching the uint that SetAnimTyp takes.
uint32_t LichtAnimTyp(const LichtObjekt* licht) { return uint32_t(licht->animTyp); }
}

// Mitglied binds a method of the class itself, Methode a free function that is handed the light.
// Colour, radius and animation type are set through the class's methods, while the other setters
// write their field directly. The strings are what the script engine parses, so a changed C++
// signature needs its string changed with it.
void LichtMethoden(const char* t)
{
    using L = LichtObjekt;
    Methode<&LichtFarbe>(t, "const TFarbe& GetFarbe()");
    Mitglied<&L::SetFarbe>(t, "void SetFarbe( const TFarbe& Farbe)");
    // The field is a template argument, so each use of Lies or Setze becomes a function of its own
    // whose address can be bound. The value type named here must be the field's exact type, or the
    // member pointer does not fit.
    Methode<&Lies<L, float, &L::basisRadius>>(t, "float GetRadius()");
    Mitglied<&L::SetRadius>(t, "void SetRadius( float Reichweite)");
    Methode<&Lies<L, float, &L::hoehe>>(t, "float GetLichtHoehe()");
    Methode<&Setze<L, float, &L::hoehe>>(t, "void SetLichtHoehe( float Hoehe)");
    Methode<&LichtAnimTyp>(t, "uint GetAnimTyp()");
    Mitglied<&L::SetAnimTyp>(t, "void SetAnimTyp( uint Typ)");
    Methode<&Lies<L, bool, &L::wirftSchatten>>(t, "bool WirftSchatten()");
    Methode<&Setze<L, bool, &L::wirftSchatten>>(t, "void SetWirftSchatten( bool ja)");
    Methode<&Lies<L, float, &L::radialGroesse>>(t, "float GetLichtRadiusAusdehnung()");
    Methode<&Setze<L, float, &L::radialGroesse>>(t, "void SetLichtRadiusAusdehnung( float KreisGroesse)");
    // This pair goes through the two helpers above because one script vector stands for two
    // separate fields.
    Methode<&LichtStrecke>(t, "TVektor GetLichtStreckeAusdehnung()");
    Methode<&SetzeLichtStrecke>(t, "void SetLichtStreckeAusdehnung( const TVektor& in RichtGroesse)");
    Methode<&Lies<L, float, &L::kegelAussen>>(t, "float GetKegelRadiusAussen()");
    Methode<&Lies<L, float, &L::kegelInnen>>(t, "float GetKegelRadiusInnen()");
    Methode<&Lies<L, float, &L::kegelBodenWinkel>>(t, "float GetKegelBodenWinkel()");
    // The three cone values are stored independently of one another, so setting one leaves the
    // other two as they were.
    Methode<&Setze<L, float, &L::kegelAussen>>(t, "void SetKegelRadiusAussen( float Radian)");
    Methode<&Setze<L, float, &L::kegelInnen>>(t, "void SetKegelRadiusInnen( float Radian)");
    Methode<&Setze<L, float, &L::kegelBodenWinkel>>(t, "void SetKegelBodenWinkel( float Radian)");
    Methode<&Lies<L, float, &L::angst>>(t, "float GetAngst()");
    Methode<&Setze<L, float, &L::angst>>(t, "void SetAngst( float AngstMenge)");
}

// Every entry is bound to the class's own method. The colour here is a TAlphaFarbe, unlike the
// TFarbe of a light, so a script cannot use the two signatures interchangeably.
void DekoMethoden(const char* t)
{
    using D = DekoObjekt;
    Mitglied<&D::SpieleAnim>(t, "void SpieleAnim( const string& in)");
    Mitglied<&D::SetObjektDef>(t, "void SetObjektDef( const string& in)");
    Mitglied<&D::GetFarbe>(t, "const TAlphaFarbe& GetFarbe() const");
    Mitglied<&D::SetFarbe>(t, "void SetFarbe( const TAlphaFarbe& Farbe)");
    Mitglied<&D::GetSkalierung>(t, "float GetSkalierung() const");
    Mitglied<&D::SetSkalierung>(t, "void SetSkalierung( float Skalierung)");
    Mitglied<&D::GetSchattenSkalierung>(t, "float GetSchattenSkalierung() const");
    Mitglied<&D::SetSchattenSkalierung>(t, "void SetSchattenSkalierung( float SchattenSkal)");
}

// Parameter names are optional in a script declaration; the types alone decide which calls match,
// as with the bare uint of SetModus.
void GeschuetzMethoden(const char* t)
{
    Mitglied<&GeschuetzObjekt::SetObjektDef>(t, "void SetObjektDef( const string& Def)");
    Mitglied<&GeschuetzObjekt::SetModus>(t, "void SetModus( uint)");
}

void FahrzeugMethoden(const char* t)
{
    Mitglied<&FahrzeugObjekt::SetObjektDef>(t, "void SetObjektDef( const string& in ObjektDef)");
    // The four values go straight to the vehicle's own method, so their order in the string must
    // stay that of the C++ parameters: two neighbouring floats swapped would still compile in
    // every script.
    Mitglied<&FahrzeugObjekt::Fahre>(
        t, "void Fahre( float ZielWinkel, float ZielTempo, float Dauer, const string& in SignalBeiEnde)");
    Mitglied<&FahrzeugObjekt::LoescheAuftraege>(t, "void LoescheAuftraege()");
}

// Width and height are set together in one call but read one at a time.
void BrrzlMethoden(const char* t)
{
    Mitglied<&BrrzlObjekt::SetAktivNiveau>(t, "void SetAktivNiveau( float RelNiveau)");
    Mitglied<&BrrzlObjekt::GetAktivNiveau>(t, "float GetAktivNiveau()");
    Mitglied<&BrrzlObjekt::SetAusdehnung>(t, "void SetAusdehnung( float Breite, float Hoehe)");
    Mitglied<&BrrzlObjekt::GetBreite>(t, "float GetBreite()");
    Mitglied<&BrrzlObjekt::GetHoehe>(t, "float GetHoehe()");
}

void FahrbarMethoden(const char* t)
{
    Mitglied<&FahrbarObjekt::SetObjektDef>(t, "void SetObjektDef( const string&)");
    Mitglied<&FahrbarObjekt::SetAktiv>(t, "void SetAktiv( uint Modus)");
}

// Whether the player is inside can only be read by scripts; visibility can be both read and set.
void TriggerMethoden(const char* t)
{
    Mitglied<&TriggerObjekt::SetSichtbar>(t, "void SetSichtbar( bool)");
    Mitglied<&TriggerObjekt::IstSichtbar>(t, "bool IstSichtbar()");
    Mitglied<&TriggerObjekt::IstSpielerDrin>(t, "bool IstSpielerDrin()");
}

void BlockerMethoden(const char* t)
{
    // The default for BlendDauer stands in the script declaration, because the script engine fills
    // in missing arguments from there; a default in the C++ signature would not reach scripts.
    Mitglied<&BlockerObjekt::SetBlockerAktiv>(t, "void SetBlockerAktiv( bool Ja, float BlendDauer = 1.0f)");
    Mitglied<&BlockerObjekt::IstBlockerAktiv>(t, "bool IstBlockerAktiv()");
}

namespace
{
// A bolt is an object the level's scripts made, the world's, and may last as long as the script asks.
template <class Mach> BasisObjekt* Blitz(Welt& welt, const TVektor& start, Mach mach)
{
    // Admission is asked before anything is built, so a refused bolt costs no allocation and the
    // script receives a null handle.
    if (!LevelKontingent::Einlass(welt, {LevelKontingent::Art::Objekt}))
        return nullptr;
    // Declared outside the block so that the pointer outlives the guard.
    BlitzObjekt* blitz;
    {
        // The guard spans just the call of mach: allocation and constructor run under it, and it
        // has ended before the position is set.
        const FuerDieWelt fuerDieWelt;
        blitz = mach();
    }
    // The start point is not among the constructor's arguments, so the bolt gets it here, before
    // the script sees the object.
    blitz->SetPosition(start);
    return blitz;
}

// Aims at a fixed point. Scripts give the duration in seconds, which is converted to the game's
// TZeit for the constructor.
BasisObjekt* BlitzZumPunkt(const TVektor& start, const TVektor& ziel, float dauer, float schaden)
{
    Welt* welt = AktWelt();
    if (!welt)
        return nullptr;
    // Capturing by reference works because Blitz calls the lambda before it returns, while the
    // arguments still exist.
    return Blitz(*welt, start, [&] { return new BlitzObjekt(welt, ziel, TZeit::AusSekunden(dauer), schaden); });
}

BasisObjekt* BlitzZumObjekt(const TVektor& start, BasisObjekt* ziel, float dauer, float schaden)
{
    // A bolt without a target would have no point to aim at.
    Welt* welt = AktWelt();
    // With no target or no current world the call ends here with a null handle, before the level's
    // admission is asked.
    if (!HandleGesetzt(ziel) || !welt)
        return nullptr;
    return Blitz(*welt, start, [&] { return new BlitzObjekt(welt, ziel, 0.0f, TZeit::AusSekunden(dauer), schaden); });
}

// Reaches a blocker by name instead of by handle and ends in the same class method as the script
// type's own SetBlockerAktiv.
void SetBlockerAktiv(const std::string& name, bool ja, float blendDauer)
{
    // A dynamic_cast of null yields null, so a name without an object and a name of some other
    // kind of object both end the same way: no blocker is changed.
    if (auto* blocker = dynamic_cast<BlockerObjekt*>(FindeObjektAnhandId(name)))
        blocker->SetBlockerAktiv(ja, blendDauer);
}

// The world's light maker, as explosions and muzzles use it. A script's light may shine for any time: it is an object
// the level's scripts brought in, and the light pass draws only so many of theirs.
void StarteLichtSkript(const TVektor& position, const TFarbe& farbe, float radius, float dauer, bool schatten)
{
    Welt* welt = AktWelt();
    // The order of the conditions matters: admission is asked last, so a call that fails for want
    // of a world or of its light maker never reaches it.
    if (welt && welt->zerstoerung.folgen.starteLicht && LevelKontingent::Einlass(*welt, {LevelKontingent::Art::Objekt}))
        LichtObjekt::StarteZeitlicht(welt, radius, position, farbe, dauer, schatten);
}

// A light given by two angles, without position or radius. It needs a world and the level's
// admission, but does not depend on the world's light maker being set.
void StarteLichtParallel(float richtWinkel, float bodenWinkel, const TFarbe& farbe, float dauer, bool schatten)
{
    Welt* welt = AktWelt();
    if (welt && LevelKontingent::Einlass(*welt, {LevelKontingent::Art::Objekt}))
        LichtObjekt::StarteParallelZeitlicht(welt, richtWinkel, bodenWinkel, farbe, dauer, schatten);
}

void SetLichtFarbe(const std::string& name, const TFarbe& farbe)
{
    // A name that belongs to no light is passed over. The colour goes through SetFarbe, as it does
    // for the light type's own script method.
    if (auto* licht = dynamic_cast<LichtObjekt*>(FindeObjektAnhandId(name)))
        licht->SetFarbe(farbe);
}
}

// Both bolt functions carry the same script name; the engine tells them apart by the second
// argument, a point or an object handle. Either may return null, which a script has to expect
// before using the bolt.
void RegistriereBlitzUndBlocker()
{
    Global<&BlitzZumPunkt>(
        "BasisObjekt@ ErstelleBlitz( const TVektor& Startpos, const TVektor& Zielpos, float Dauer, float Schaden)");
    Global<&BlitzZumObjekt>(
        "BasisObjekt@ ErstelleBlitz( const TVektor& Startpos, BasisObjekt@ Ziel, float Dauer, float Schaden)");
    // The default of 1.0 is written a second time in BlockerMethoden; change both together, or the
    // global and the method will blend differently when the argument is left out.
    Global<&SetBlockerAktiv>("void SetBlockerAktiv( const string& Name, bool Ja, float BlendDauer = 1.0f)");
}

void RegistriereLichtFunktionen()
{
    // The string gives the script's parameter order; StarteLichtSkript rearranges the values for
    // the light class, which takes the radius before the position.
    Global<&StarteLichtSkript>(
        "void StarteLicht( const TVektor& in PositionMitHoehe, const TFarbe& in Farbe, float Radius, float Dauer, "
        "bool MitSchatten)");
    Global<&StarteLichtParallel>(
        "void StarteLichtParallel( float RichtWinkel, float BodenWinkel, const TFarbe& in Farbe, float Dauer, bool "
        "MitSchatten)");
    Global<&SetLichtFarbe>("void SetLichtFarbe( const string& in Eigenname, const TFarbe& in Farbe)");
}
}
