// FahrzeugAnhangObjekt.cpp -- the trailer: hitching, being dragged, damage, drawing, record and editor entries.
#include "Levelobjekte/FahrzeugAnhangObjekt.h"

#include <cmath>

#include "Geschosse/GeschossHilfe.h"
#include "Kern/Geometrie.h"
#include "Levelobjekte/LevelobjektHilfe.h"
#include "Objekte/DefWerte.h"
#include "Objekte/ObjektDef.h"
#include "Objekte/ObjektEigenschaften.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Welt/Welt.h"

namespace Logik
{
namespace
{
// Drags a trailer behind another object by keeping one point, the joint, in place in two frames:
// gelenk in the trailer's own and haken in the predecessor's. SetVorgaenger derives haken from the
// poses at the moment of hitching, and Bewege then turns and moves the trailer each frame so that
// both points meet again. Whoever changes gelenk must hitch anew, as SetEigenschaft does. The
// record stores both points and the predecessor's id, so loading restores the hitch without
// deriving it again.
constexpr uint32_t FHZG = SegmentKennung("FHZG");

// x and y turned by the angle; z stays.
TVektor Gedreht(const TVektor& v, float w)
{
    // Turns counterclockwise for positive angles: (1, 0, 5) by 90 degrees becomes (0, 1, 5).
    const float c = std::cos(w), s = std::sin(w);
    return TVektor(v.x * c - v.y * s, v.x * s + v.y * c, v.z);
}
}

FahrzeugAnhangObjekt::FahrzeugAnhangObjekt(Welt* welt) : MonsterObjekt(welt, Objekt_IstAllzeitAktiv)
{
    // Has to come first, as it sets the def from which the health is read. The circle below then
    // replaces a box the definition may have given, until SetObjektDef is called again.
    SetObjektDef("auto_lvl2");
    Gesundheit = MaxGesundheit = DefZahl(def, "gesundheit");
    LaufKollRadius = 0.8f;
    form.SetzeKreis(0.8f);
    team = 0;
}

void FahrzeugAnhangObjekt::SetObjektDef(const std::string& name)
{
    objektDefName = name;
    def = ObjektDefNachName(name);
    SpieleSchleife(anim, def->GetSequenz("anim"));
    const float rechteckRadius = SetzeRechteckAusDef(form, def);
    // A negative result means no box was taken from the definition; the previous radius then stays
    // in force.
    if (rechteckRadius >= 0.0f)
        LaufKollRadius = rechteckRadius;
}

void FahrzeugAnhangObjekt::SetVorgaenger(BasisObjekt* neu)
{
    if (neu == this)
        neu = nullptr;
    vorgaenger.Setze(neu);
    if (!neu)
        return;
    // Joint in world coordinates, then turned back into the predecessor's frame. With the trailer
    // at (8, 0), gelenk (2, 0) and the predecessor at (12, 0), all at angle 0, the joint lies at
    // (10, 0) and haken becomes (-2, 0).
    const TVektor j = position + Gedreht(gelenk, winkel);
    const TVektor& p = neu->GetPosition();
    haken = Gedreht(j - p, -neu->GetWinkel());
    haken.z = position.z + gelenk.z - p.z;
}

void FahrzeugAnhangObjekt::KopiereVon(const BasisObjekt& quelle)
{
    MonsterObjekt::KopiereVon(quelle);
    const auto* a = dynamic_cast<const FahrzeugAnhangObjekt*>(&quelle);
    if (!a)
        return;
    objektDefName = a->objektDefName;
    def = a->def;
    anim = a->anim;
}

bool FahrzeugAnhangObjekt::Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht)
{
    if (!MonsterObjekt::Bewege(delta, ansicht))
        return false;
    // A trailer without health is no longer dragged or animated, but stays in the world because
    // true is returned.
    if (Gesundheit <= 0.0f)
        return true;
    if (const BasisObjekt* p = vorgaenger.Hole(welt))
    {
        // The hitch moves and turns with the predecessor, so its world position is worked out
        // afresh from this frame's pose.
        const TVektor a = p->GetPosition() + Gedreht(haken, p->GetWinkel());
        const TVektor j = Gedreht(gelenk, winkel);
        // Turns by the difference between the joint's present direction and the direction to the
        // hitch, so gelenk need not lie on the x axis. With the trailer at (0, 0), angle 0, gelenk
        // (2, 0) and the hitch at (3, 3), the new angle is 45 degrees.
        const float neuerWinkel =
            winkel + WinkelDiff(std::atan2(j.y, j.x), std::atan2(a.y - position.y, a.x - position.x));
        SetWinkel(neuerWinkel);
        // Uses the new angle, otherwise the joint would miss the hitch. In the example above the
        // trailer lands at about (1.59, 1.59), exactly 2 from the hitch.
        const TVektor neu = a - Gedreht(gelenk, neuerWinkel);
        // In a step of no time the velocity is not defined: the last one stays.
        const float dt = delta.Sekunden();
        if (dt > 0.0f)
            Tempo = (neu - position) * (1.0f / dt);
        SetPosition(neu);
    }
    MachAktivitaet(2.0f * Tempo.Laenge());
    anim.Bewege(delta);
    return true;
}

SchadenReaktion FahrzeugAnhangObjekt::NimmSchaden(BasisObjekt* taeter, const TVektor&, float menge, const TVektor&,
                                                  unsigned, bool)
{
    // Health is not clamped and may fall below zero, so tests for death must use <= 0 as Bewege
    // does.
    Gesundheit -= menge;
    MeldeTodBeiNull(*this, taeter);
    return SchadenReaktion_Metall;
}

void FahrzeugAnhangObjekt::Zeichne(ZeichenDurchgang& d)
{
    if (ImSichtfeld(d, position, 2.0f * form.GetRadius()))
        anim.Zeichne(d, position, TAlphaFarbe(1.0f, 1.0f, 1.0f, 1.0f), winkel, 1.0f, 1.0f);
}

void FahrzeugAnhangObjekt::Speichere(TSpeicher& speicher, bool mitZustand) const
{
    TSegmentSchreiber s(speicher, FHZG, Version);
    MonsterObjekt::Speichere(speicher, mitZustand);
    s << objektDefName << vorgaenger.GetId() << haken << gelenk;
    if (mitZustand)
        anim.Speichere(speicher);
    s.Ende();
}

void FahrzeugAnhangObjekt::Lade(TSpeicher& speicher, bool mitZustand)
{
    TSegmentLeser leser(speicher);
    leser.Init(FHZG, Version);
    MonsterObjekt::Lade(speicher, mitZustand);
    PruefeRecordPose(*this, "Logik::FahrzeugAnhangObjekt::Lade");
    std::string name;
    int32_t vorgaengerId = -1;
    leser >> name >> vorgaengerId >> haken >> gelenk;
    PruefeRecordZahlen({haken.x, haken.y, haken.z, gelenk.x, gelenk.y, gelenk.z}, "Logik::FahrzeugAnhangObjekt::Lade");
    SetObjektDef(name);
    // The hitch comes from the record; a predecessor the world has not read yet is none.
    vorgaenger.SetzeId(vorgaengerId);
    BasisObjekt* p = vorgaenger.Hole(welt);
    // Clearing the id keeps an object that later appears under it from suddenly pulling the
    // trailer.
    if (!p || p == this)
        vorgaenger.Leere();
    if (mitZustand)
        anim.Lade(speicher);
    leser.Ende();
}

void FahrzeugAnhangObjekt::GetEigenschaften(EigenschaftsListe& liste) const
{
    MonsterObjekt::GetEigenschaften(liste);
    StringEintrag(liste, this, "ObjektDef", objektDefName,
                  "Name der Objektdef, die die Eigenschaften des Fahrzeugs beschreibt.");
    IntEintrag(liste, this, "Vorgänger", vorgaenger.GetId(), Frei,
               "ID des Vorgänger-Objekts, an dem das Objekt angehängt sein soll.");
    FloatEintrag(liste, this, "HängePos X", gelenk.x, Frei,
                 "X-Koordinate der Gelenkposition, mit der das Objekt am Vorgänger hängt.");
    FloatEintrag(liste, this, "HängePos Y", gelenk.y, Frei,
                 "Y-Koordinate der Gelenkposition, mit der das Objekt am Vorgänger hängt.");
}

void FahrzeugAnhangObjekt::SetEigenschaft(const ObjektBasisEigenschaft& e)
{
    MonsterObjekt::SetEigenschaft(e);
    std::string name;
    int32_t id = -1;
    if (LiesString(e, "ObjektDef", name))
        SetObjektDef(name);
    else if (LiesInt(e, "Vorgänger", Frei, id))
        SetVorgaenger(welt ? welt->GetObjekt(id) : nullptr);
    else if (LiesFloat(e, "HängePos X", Frei, gelenk.x) || LiesFloat(e, "HängePos Y", Frei, gelenk.y))
        SetVorgaenger(vorgaenger.Hole(welt));
}
}
