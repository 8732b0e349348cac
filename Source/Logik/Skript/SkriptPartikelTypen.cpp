// SkriptPartikelTypen.cpp -- particle effect definitions and running effects as scripts see them.
#include <deque>
#include <map>

#include "Inhalte/Partikeleffektdefinition.h"
#include "Partikel/PartikelWelt.h"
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
void EffektSetGroesseSkalierung(const TVektor& groesse, EffektGriff* g)
{
    if (Partikeleffekt* e = Effekt(g))
        e->groesseSkalierung = groesse;
}
void EffektSetZeitSkalierung(float skalierung, EffektGriff* g)
{
    if (Partikeleffekt* e = Effekt(g))
        e->zeitSkalierung = skalierung;
}
}

void SkriptHelfer::RegistrierePartikelTypen()
{
    using SkriptNatives::Methode;
    const char* def = "Partikeleffektdefinition";
    SkriptVerwaltung::RegistriereKlasse(def, 0, SkriptNatives::RefTypFlags);
    auto Feld = [def](const char* deklaration, int versatz) {
        SkriptVerwaltung::RegistriereKlassenvariable(def, deklaration, versatz);
    };
    using D = Partikeleffektdefinition;
    Feld("float mEffektLaenge", asOFFSET(D, mEffektLaenge));
    Feld("uint mNeuePartikelProSek", asOFFSET(D, mNeuePartikelProSek));
    Feld("float mLebenszeit", asOFFSET(D, mLebenszeit));
    Feld("float mLebenszeitZufall", asOFFSET(D, mLebenszeitZufall));
    Feld("string mPartikelText", asOFFSET(D, mPartikelText));
    Feld("float mAnimFrameLaenge", asOFFSET(D, mAnimFrameLaenge));
    Feld("TVektor mStartPosZufall", asOFFSET(D, mStartPosZufall));
    Feld("bool mIstStreifen", asOFFSET(D, mIstStreifen));
    Feld("float mStreifenLaenge", asOFFSET(D, mStreifenLaenge));
    Feld("TVektor mStartgroesse", asOFFSET(D, mStartgroesse));
    Feld("TVektor mEndgroesse", asOFFSET(D, mEndgroesse));
    Feld("TVektor mStartgroesseZufall", asOFFSET(D, mStartgroesseZufall));
    Feld("TVektor mEndgroesseZufall", asOFFSET(D, mEndgroesseZufall));
    Feld("TAlphaFarbe mStartfarbe", asOFFSET(D, mStartfarbe));
    Feld("TAlphaFarbe mEndfarbe", asOFFSET(D, mEndfarbe));
    Feld("TAlphaFarbe mStartfarbeZufall", asOFFSET(D, mStartfarbeZufall));
    Feld("TAlphaFarbe mEndfarbeZufall", asOFFSET(D, mEndfarbeZufall));
    Feld("TVektor mGeschwindigkeit", asOFFSET(D, mGeschwindigkeit));
    Feld("TVektor mGeschwindigkeitZufall", asOFFSET(D, mGeschwindigkeitZufall));
    Feld("TVektor mBeschleunigung", asOFFSET(D, mBeschleunigung));
    Feld("TVektor mBeschleunigungZufall", asOFFSET(D, mBeschleunigungZufall));
    Feld("float mBremsfaktor", asOFFSET(D, mBremsfaktor));

    const char* e = "Partikeleffekt";
    SkriptVerwaltung::RegistriereKlasse(e, 0, SkriptNatives::RefTypFlags);
    Methode(e, "void SetPosition(const TVektor& in)", asFUNCTION(EffektSetPosition));
    Methode(e, "void SetWinkel(float)", asFUNCTION(EffektSetWinkel));
    Methode(e, "void SetBonusTempo(const TVektor& in)", asFUNCTION(EffektSetBonusTempo));
    Methode(e, "void VerzoegereStart( float)", asFUNCTION(EffektVerzoegereStart));
    Methode(e, "void SetFarbSkalierung(const TAlphaFarbe& in)", asFUNCTION(EffektSetFarbSkalierung));
    Methode(e, "void SetGroesseSkalierung(const TVektor& in)", asFUNCTION(EffektSetGroesseSkalierung));
    Methode(e, "void SetZeitSkalierung(float)", asFUNCTION(EffektSetZeitSkalierung));
}
}
