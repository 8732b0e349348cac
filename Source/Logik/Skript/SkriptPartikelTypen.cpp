// SkriptPartikelTypen.cpp -- particle effect definitions and running effects as scripts see them.
#include <deque>
#include <map>
#include <string>
#include <type_traits>

#include "Inhalte/PartikelVerwaltung.h"
#include "Inhalte/Partikeleffektdefinition.h"
#include "Partikel/PartikelWelt.h"
#include "Skript/LevelKontingent.h"
#include "Skript/SkriptHelfer.h"
#include "Skript/SkriptNatives.h"
#include "Welt/Welt.h"

using namespace AngelScript;

namespace Logik
{
namespace SkriptNatives
{
EffektGriff* GriffFuer(uint32_t id, const Partikeleffekt* effekt)
{
    if (!effekt)
        return nullptr;
    // A deque does not move what it holds; the map finds the handle of a run handed out before.
    static std::deque<EffektGriff> griffe;
    static std::map<uint64_t, EffektGriff*> nachLauf;
    EffektGriff*& griff = nachLauf[effekt->laufNummer];
    if (!griff)
        griff = &griffe.emplace_back(EffektGriff{id, effekt->laufNummer});
    return griff;
}

Partikeleffekt* Aufloesen(const EffektGriff* griff)
{
    Welt* welt = AktWelt();
    Partikeleffekt* e = griff && welt ? welt->partikelWelt.GetEffekt(griff->id) : nullptr;
    return e && e->laufNummer == griff->laufNummer ? e : nullptr;
}
}

namespace
{
using SkriptNatives::EffektGriff;

// An ended effect's handle acts as a null handle: the call ends the run with the engine's text.
Partikeleffekt* Effekt(EffektGriff* g)
{
    Partikeleffekt* e = SkriptNatives::Aufloesen(g);
    SkriptNatives::HandleGesetzt(e);
    return e;
}

// The third component of an effect's position is its angle.
void EffektSetPosition(const TVektor& p, EffektGriff* g)
{
    if (Partikeleffekt* e = Effekt(g))
    {
        e->position.x = p.x;
        e->position.y = p.y;
    }
}
void EffektSetWinkel(float winkel, EffektGriff* g)
{
    if (Partikeleffekt* e = Effekt(g))
        e->position.z = winkel;
}
void EffektSetBonusTempo(const TVektor& tempo, EffektGriff* g)
{
    if (Partikeleffekt* e = Effekt(g))
        e->bonusTempo = tempo;
}
void EffektVerzoegereStart(float sekunden, EffektGriff* g)
{
    if (Partikeleffekt* e = Effekt(g))
    {
        e->start += TZeit::AusSekunden(sekunden);
        e->letzteEmission = e->start;
    }
}
void EffektSetFarbSkalierung(const TAlphaFarbe& farbe, EffektGriff* g)
{
    if (Partikeleffekt* e = Effekt(g))
        e->farbSkalierung = farbe;
}
// Each particle covers its area every frame: one grown by a script, on whatever effect (one the level placed among
// them), emits within the level's bound from now on, weighed by its area.
void EffektSetGroesseSkalierung(const TVektor& groesse, EffektGriff* g)
{
    if (Partikeleffekt* e = Effekt(g))
    {
        e->groesseSkalierung = groesse;
        if (LevelKontingent::PartikelGewicht(groesse) > 1.0)
            e->vomSkriptGeaendert = true;
    }
}
// A longer life keeps more particles alive at the same rate: the effect emits within the level's bound from now on.
void EffektSetZeitSkalierung(float skalierung, EffektGriff* g)
{
    if (Partikeleffekt* e = Effekt(g))
    {
        e->zeitSkalierung = skalierung;
        e->vomSkriptGeaendert = true;
    }
}

// A definition handle (from AendereEffekt) is its effect's run handle: it reaches the effect's own copy of its
// definition while that run lasts, wherever the definition store has moved it, and nothing afterwards. The
// properties are accessors, since the store's records move: an ended run reads the neutral value and takes no
// writes.
using D = Partikeleffektdefinition;
D* EigeneDefinition(EffektGriff* g)
{
    const Partikeleffekt* e = SkriptNatives::Aufloesen(g);
    return e && e->unikatId >= 0 ? PartikelVerwaltung::GetDefinition(uint32_t(e->unikatId)) : nullptr;
}

template <auto Feld> using FeldTyp = std::remove_cvref_t<decltype(std::declval<D&>().*Feld)>;
// Scalars travel by value, the value types by reference, as the declarations below say.
template <auto Feld>
using FeldParameter = std::conditional_t<std::is_class_v<FeldTyp<Feld>>, const FeldTyp<Feld>&, FeldTyp<Feld>>;

template <auto Feld> FeldTyp<Feld> LiesFeld(EffektGriff* g)
{
    const D* d = EigeneDefinition(g);
    return d ? d->*Feld : FeldTyp<Feld>{};
}
template <auto Feld> void SchreibeFeld(FeldParameter<Feld> wert, EffektGriff* g)
{
    if (D* d = EigeneDefinition(g))
        d->*Feld = wert;
}

template <auto Feld> void RegistriereFeld(const char* typ, const char* name)
{
    const std::string t(typ), n(name);
    const std::string parameter = std::is_class_v<FeldTyp<Feld>> ? "const " + t + "& in" : t;
    SkriptNatives::Methode<&LiesFeld<Feld>>("Partikeleffektdefinition", (t + " get_" + n + "() property").c_str());
    SkriptNatives::Methode<&SchreibeFeld<Feld>>("Partikeleffektdefinition",
                                                ("void set_" + n + "( " + parameter + ") property").c_str());
}
}

void SkriptHelfer::RegistrierePartikelTypen()
{
    using SkriptNatives::Methode;
    SkriptVerwaltung::RegistriereKlasse("Partikeleffektdefinition", 0, SkriptNatives::RefTypFlags);
    RegistriereFeld<&D::mEffektLaenge>("float", "mEffektLaenge");
    RegistriereFeld<&D::mNeuePartikelProSek>("uint", "mNeuePartikelProSek");
    RegistriereFeld<&D::mLebenszeit>("float", "mLebenszeit");
    RegistriereFeld<&D::mLebenszeitZufall>("float", "mLebenszeitZufall");
    RegistriereFeld<&D::mPartikelText>("string", "mPartikelText");
    RegistriereFeld<&D::mAnimFrameLaenge>("float", "mAnimFrameLaenge");
    RegistriereFeld<&D::mStartPosZufall>("TVektor", "mStartPosZufall");
    RegistriereFeld<&D::mIstStreifen>("bool", "mIstStreifen");
    RegistriereFeld<&D::mStreifenLaenge>("float", "mStreifenLaenge");
    RegistriereFeld<&D::mStartgroesse>("TVektor", "mStartgroesse");
    RegistriereFeld<&D::mEndgroesse>("TVektor", "mEndgroesse");
    RegistriereFeld<&D::mStartgroesseZufall>("TVektor", "mStartgroesseZufall");
    RegistriereFeld<&D::mEndgroesseZufall>("TVektor", "mEndgroesseZufall");
    RegistriereFeld<&D::mStartfarbe>("TAlphaFarbe", "mStartfarbe");
    RegistriereFeld<&D::mEndfarbe>("TAlphaFarbe", "mEndfarbe");
    RegistriereFeld<&D::mStartfarbeZufall>("TAlphaFarbe", "mStartfarbeZufall");
    RegistriereFeld<&D::mEndfarbeZufall>("TAlphaFarbe", "mEndfarbeZufall");
    RegistriereFeld<&D::mGeschwindigkeit>("TVektor", "mGeschwindigkeit");
    RegistriereFeld<&D::mGeschwindigkeitZufall>("TVektor", "mGeschwindigkeitZufall");
    RegistriereFeld<&D::mBeschleunigung>("TVektor", "mBeschleunigung");
    RegistriereFeld<&D::mBeschleunigungZufall>("TVektor", "mBeschleunigungZufall");
    RegistriereFeld<&D::mBremsfaktor>("float", "mBremsfaktor");

    const char* e = "Partikeleffekt";
    SkriptVerwaltung::RegistriereKlasse(e, 0, SkriptNatives::RefTypFlags);
    Methode<&EffektSetPosition>(e, "void SetPosition(const TVektor& in)");
    Methode<&EffektSetWinkel>(e, "void SetWinkel(float)");
    Methode<&EffektSetBonusTempo>(e, "void SetBonusTempo(const TVektor& in)");
    Methode<&EffektVerzoegereStart>(e, "void VerzoegereStart( float)");
    Methode<&EffektSetFarbSkalierung>(e, "void SetFarbSkalierung(const TAlphaFarbe& in)");
    Methode<&EffektSetGroesseSkalierung>(e, "void SetGroesseSkalierung(const TVektor& in)");
    Methode<&EffektSetZeitSkalierung>(e, "void SetZeitSkalierung(float)");
}
}
