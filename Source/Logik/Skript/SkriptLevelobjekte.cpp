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
#include "Skript/SkriptNatives.h"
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
template <class T, class F, F T::*feld> void Setze(F wert, T* objekt) { objekt->*feld = wert; }

const TFarbe& LichtFarbe(const LichtObjekt* licht) { return licht->basisFarbe; }
TVektor LichtStrecke(const LichtObjekt* licht) { return TVektor(licht->streckeX, licht->streckeY, 0.0f); }
void SetzeLichtStrecke(const TVektor& v, LichtObjekt* licht)
{
    licht->streckeX = v.x;
    licht->streckeY = v.y;
}
uint32_t LichtAnimTyp(const LichtObjekt* licht) { return uint32_t(licht->animTyp); }
}

void LichtMethoden(const char* t)
{
    using L = LichtObjekt;
    Methode(t, "const TFarbe& GetFarbe()", asFUNCTION(LichtFarbe));
    Mitglied(t, "void SetFarbe( const TFarbe& Farbe)", asMETHOD(L, SetFarbe));
    Methode(t, "float GetRadius()", asFUNCTION((Lies<L, float, &L::basisRadius>)));
    Mitglied(t, "void SetRadius( float Reichweite)", asMETHOD(L, SetRadius));
    Methode(t, "float GetLichtHoehe()", asFUNCTION((Lies<L, float, &L::hoehe>)));
    Methode(t, "void SetLichtHoehe( float Hoehe)", asFUNCTION((Setze<L, float, &L::hoehe>)));
    Methode(t, "uint GetAnimTyp()", asFUNCTION(LichtAnimTyp));
    Mitglied(t, "void SetAnimTyp( uint Typ)", asMETHOD(L, SetAnimTyp));
    Methode(t, "bool WirftSchatten()", asFUNCTION((Lies<L, bool, &L::wirftSchatten>)));
    Methode(t, "void SetWirftSchatten( bool ja)", asFUNCTION((Setze<L, bool, &L::wirftSchatten>)));
    Methode(t, "float GetLichtRadiusAusdehnung()", asFUNCTION((Lies<L, float, &L::radialGroesse>)));
    Methode(t, "void SetLichtRadiusAusdehnung( float KreisGroesse)", asFUNCTION((Setze<L, float, &L::radialGroesse>)));
    Methode(t, "TVektor GetLichtStreckeAusdehnung()", asFUNCTION(LichtStrecke));
    Methode(t, "void SetLichtStreckeAusdehnung( const TVektor& in RichtGroesse)", asFUNCTION(SetzeLichtStrecke));
    Methode(t, "float GetKegelRadiusAussen()", asFUNCTION((Lies<L, float, &L::kegelAussen>)));
    Methode(t, "float GetKegelRadiusInnen()", asFUNCTION((Lies<L, float, &L::kegelInnen>)));
    Methode(t, "float GetKegelBodenWinkel()", asFUNCTION((Lies<L, float, &L::kegelBodenWinkel>)));
    Methode(t, "void SetKegelRadiusAussen( float Radian)", asFUNCTION((Setze<L, float, &L::kegelAussen>)));
    Methode(t, "void SetKegelRadiusInnen( float Radian)", asFUNCTION((Setze<L, float, &L::kegelInnen>)));
    Methode(t, "void SetKegelBodenWinkel( float Radian)", asFUNCTION((Setze<L, float, &L::kegelBodenWinkel>)));
    Methode(t, "float GetAngst()", asFUNCTION((Lies<L, float, &L::angst>)));
    Methode(t, "void SetAngst( float AngstMenge)", asFUNCTION((Setze<L, float, &L::angst>)));
}

void DekoMethoden(const char* t)
{
    using D = DekoObjekt;
    Mitglied(t, "void SpieleAnim( const string& in)", asMETHOD(D, SpieleAnim));
    Mitglied(t, "void SetObjektDef( const string& in)", asMETHOD(D, SetObjektDef));
    Mitglied(t, "const TAlphaFarbe& GetFarbe() const", asMETHOD(D, GetFarbe));
    Mitglied(t, "void SetFarbe( const TAlphaFarbe& Farbe)", asMETHOD(D, SetFarbe));
    Mitglied(t, "float GetSkalierung() const", asMETHOD(D, GetSkalierung));
    Mitglied(t, "void SetSkalierung( float Skalierung)", asMETHOD(D, SetSkalierung));
    Mitglied(t, "float GetSchattenSkalierung() const", asMETHOD(D, GetSchattenSkalierung));
    Mitglied(t, "void SetSchattenSkalierung( float SchattenSkal)", asMETHOD(D, SetSchattenSkalierung));
}

void GeschuetzMethoden(const char* t)
{
    Mitglied(t, "void SetObjektDef( const string& Def)", asMETHOD(GeschuetzObjekt, SetObjektDef));
    Mitglied(t, "void SetModus( uint)", asMETHOD(GeschuetzObjekt, SetModus));
}

void FahrzeugMethoden(const char* t)
{
    Mitglied(t, "void SetObjektDef( const string& in ObjektDef)", asMETHOD(FahrzeugObjekt, SetObjektDef));
    Mitglied(t, "void Fahre( float ZielWinkel, float ZielTempo, float Dauer, const string& in SignalBeiEnde)",
             asMETHOD(FahrzeugObjekt, Fahre));
    Mitglied(t, "void LoescheAuftraege()", asMETHOD(FahrzeugObjekt, LoescheAuftraege));
}

void BrrzlMethoden(const char* t)
{
    Mitglied(t, "void SetAktivNiveau( float RelNiveau)", asMETHOD(BrrzlObjekt, SetAktivNiveau));
    Mitglied(t, "float GetAktivNiveau()", asMETHOD(BrrzlObjekt, GetAktivNiveau));
    Mitglied(t, "void SetAusdehnung( float Breite, float Hoehe)", asMETHOD(BrrzlObjekt, SetAusdehnung));
    Mitglied(t, "float GetBreite()", asMETHOD(BrrzlObjekt, GetBreite));
    Mitglied(t, "float GetHoehe()", asMETHOD(BrrzlObjekt, GetHoehe));
}

void FahrbarMethoden(const char* t)
{
    Mitglied(t, "void SetObjektDef( const string&)", asMETHOD(FahrbarObjekt, SetObjektDef));
    Mitglied(t, "void SetAktiv( uint Modus)", asMETHOD(FahrbarObjekt, SetAktiv));
}

void TriggerMethoden(const char* t)
{
    Mitglied(t, "void SetSichtbar( bool)", asMETHOD(TriggerObjekt, SetSichtbar));
    Mitglied(t, "bool IstSichtbar()", asMETHOD(TriggerObjekt, IstSichtbar));
    Mitglied(t, "bool IstSpielerDrin()", asMETHOD(TriggerObjekt, IstSpielerDrin));
}

void BlockerMethoden(const char* t)
{
    Mitglied(t, "void SetBlockerAktiv( bool Ja, float BlendDauer = 1.0f)", asMETHOD(BlockerObjekt, SetBlockerAktiv));
    Mitglied(t, "bool IstBlockerAktiv()", asMETHOD(BlockerObjekt, IstBlockerAktiv));
}

namespace
{
BasisObjekt* BlitzZumPunkt(const TVektor& start, const TVektor& ziel, float dauer, float schaden)
{
    Welt* welt = AktWelt();
    if (!welt)
        return nullptr;
    auto* blitz = new BlitzObjekt(welt, ziel, TZeit::AusSekunden(dauer), schaden);
    blitz->SetPosition(start);
    return blitz;
}

BasisObjekt* BlitzZumObjekt(const TVektor& start, BasisObjekt* ziel, float dauer, float schaden)
{
    // A bolt without a target would have no point to aim at.
    if (!HandleGesetzt(ziel) || !AktWelt())
        return nullptr;
    auto* blitz = new BlitzObjekt(AktWelt(), ziel, 0.0f, TZeit::AusSekunden(dauer), schaden);
    blitz->SetPosition(start);
    return blitz;
}

void SetBlockerAktiv(const std::string& name, bool ja, float blendDauer)
{
    if (auto* blocker = dynamic_cast<BlockerObjekt*>(FindeObjektAnhandId(name)))
        blocker->SetBlockerAktiv(ja, blendDauer);
}

void StarteLichtSkript(const TVektor& position, const TFarbe& farbe, float radius, float dauer, bool schatten)
{
    StarteLicht(AktWelt(), radius, position, farbe, dauer, schatten);
}

void StarteLichtParallel(float richtWinkel, float bodenWinkel, const TFarbe& farbe, float dauer, bool schatten)
{
    LichtObjekt::StarteParallelZeitlicht(AktWelt(), richtWinkel, bodenWinkel, farbe, dauer, schatten);
}

void SetLichtFarbe(const std::string& name, const TFarbe& farbe)
{
    if (auto* licht = dynamic_cast<LichtObjekt*>(FindeObjektAnhandId(name)))
        licht->SetFarbe(farbe);
}
}

void RegistriereBlitzUndBlocker()
{
    Global("BasisObjekt@ ErstelleBlitz( const TVektor& Startpos, const TVektor& Zielpos, float Dauer, float Schaden)",
           asFUNCTION(BlitzZumPunkt));
    Global("BasisObjekt@ ErstelleBlitz( const TVektor& Startpos, BasisObjekt@ Ziel, float Dauer, float Schaden)",
           asFUNCTION(BlitzZumObjekt));
    Global("void SetBlockerAktiv( const string& Name, bool Ja, float BlendDauer = 1.0f)", asFUNCTION(SetBlockerAktiv));
}

void RegistriereLichtFunktionen()
{
    Global("void StarteLicht( const TVektor& in PositionMitHoehe, const TFarbe& in Farbe, float Radius, float Dauer, "
           "bool MitSchatten)",
           asFUNCTION(StarteLichtSkript));
    Global("void StarteLichtParallel( float RichtWinkel, float BodenWinkel, const TFarbe& in Farbe, float Dauer, bool "
           "MitSchatten)",
           asFUNCTION(StarteLichtParallel));
    Global("void SetLichtFarbe( const string& in Eigenname, const TFarbe& in Farbe)", asFUNCTION(SetLichtFarbe));
}
}
