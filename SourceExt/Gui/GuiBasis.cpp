// GuiBasis.cpp -- element defaults, visibility times, the attach protocol and theme lookups.
#include "GuiBasis.h"

#include "GuiFokusEreignis.h"
#include "GuiOberflaeche.h"
#include "Kern/Quarn_Zeit.h"

namespace Gui
{
namespace
{
// 1000 seconds back: far enough that no renderer fades from it.
constexpr TZeit LangeHer(gZeitFrequenz * 1000);

// The value of a scalar node converted to float; the other value types do not count as present.
bool LiesZahl(const TEigenschaften& baum, std::string_view pfad, float& aus)
{
    // On a false result aus keeps its old value, so GetThemaWert can go on to the next theme with
    // the same variable.
    const TEigenschaften* knoten = baum.FindeKnoten(pfad);
    if (!knoten)
        return false;
    if (const float* f = knoten->GetWert<float>())
        aus = *f;
    else if (const int* i = knoten->GetWert<int>())
        aus = float(*i);
    else if (const unsigned* u = knoten->GetWert<unsigned>())
        aus = float(*u);
    else
        return false;
    return true;
}
}

Basis::Basis() : zeigZeit(gGlobaleZeit.jetzt) {}

Basis::~Basis()
{
    // A timer left running would later delete this element a second time. When the timer itself is
    // the one deleting, it has already set loeschTimer to -1.
    if (loeschTimer != -1)
        gGlobaleZeit.StoppeTimer(loeschTimer);
    if (vater)
        vater->EntferneKind(this);
}

void Basis::SetSichtbar(bool wert)
{
    if (wert == sichtbar)
        return;
    sichtbar = wert;
    const TZeit jetzt = gGlobaleZeit.jetzt;
    // A show and a hide within one tick push both times far back, so no fade is drawn for either.
    if (wert)
    {
        TZeit t = jetzt;
        if (versteckZeit == jetzt)
            t = versteckZeit = jetzt - LangeHer;
        zeigZeit = t;
    }
    else
    {
        TZeit t = jetzt;
        // The constructor sets zeigZeit to the current tick, so an element created and hidden
        // within the same tick also takes this path.
        if (zeigZeit == jetzt)
            t = zeigZeit = jetzt - LangeHer;
        versteckZeit = t;
    }
    FordereLayoutAn();
}

void Basis::SetPosition(const TVektor& wert, bool automatisch)
{
    position = wert;
    positionAutomatisch = automatisch;
}

void Basis::SetGroesse(const TVektor& wert, bool automatisch)
{
    // The squared limit corresponds to a distance of about 0.03 pixels. Passing the default 100 by
    // 50 to a new element therefore leaves it automatic, even with automatisch false.
    if ((wert - groesse).LaengeQuad() < 0.001f)
        return;
    groesse = wert;
    groesseAutomatisch = automatisch;
    if (!automatisch)
    {
        dehnung = TVektor();
        FordereLayoutAn();
    }
}

TVektor Basis::GetGroesse()
{
    if (!groesseAutomatisch)
        return groesse;
    // The type name is the theme prefix: "auswahl" reads "auswahl.groesse.x" and
    // "auswahl.groesse.y". Without theme entries, scale 2 gives 200 by 80.
    const std::string schluessel = GetTypName() + ".groesse.";
    const float s = GetSkalierung();
    return TVektor(s * GetThemaWert(schluessel + "x", 100.0f), s * GetThemaWert(schluessel + "y", 40.0f), 0.0f);
}

std::string Basis::GetTypName() const { return ""; }

void Basis::SetVater(VaterBasis* neuerVater, Oberflaeche* neueOberflaeche)
{
    // The old surface must be told while oberflaeche still points to it. Moving to another parent
    // on the same surface skips this, and so does a surface that is its own oberflaeche.
    if (oberflaeche && neueOberflaeche != oberflaeche && oberflaeche != this)
        oberflaeche->VergissElement(this);
    vater = neuerVater;
    oberflaeche = neueOberflaeche;
    // Honours a Fokussiere call made while detached; it runs last so that SetFokus finds the new
    // parent and surface already stored.
    if (oberflaeche && fokusAusstehend)
        oberflaeche->SetFokus(this);
}

bool Basis::NimmtFokus() { return false; }

bool Basis::WillText() { return false; }

void Basis::OnFokus(FokusEreignis& ereignis)
{
    fokus = ereignis.gewonnen;
    (ereignis.gewonnen ? fokusGewonnenZeit : fokusVerlorenZeit) = gGlobaleZeit.jetzt;
    ereignis.SetBehandelt();
    // Emitted last, so handlers see the new fokus flag and its time.
    fokusSignal(ereignis.gewonnen);
}

void Basis::Taste(TasteEreignis&) {}
void Basis::Unicode(UnicodeEreignis&) {}
void Basis::MausBewegung(MausBewegungEreignis&) {}

bool Basis::IstSichtbar() const { return sichtbar && (!vater || vater->IstSichtbar()); }

void Basis::Fokussiere()
{
    if (oberflaeche)
        oberflaeche->SetFokus(this);
    else
        fokusAusstehend = true;
}

float Basis::GetThemaWert(std::string_view pfad, float standard) const
{
    float wert = standard;
    if (LiesZahl(thema, pfad, wert))
        return wert;
    // When this element is the surface itself, its theme was already searched above. A value that
    // is not a number counts as absent and also falls through to here.
    if (oberflaeche && static_cast<const Basis*>(oberflaeche) != this && LiesZahl(oberflaeche->thema, pfad, wert))
        return wert;
    return standard;
}

TVektor Basis::GetAbsolutePosition() const
{
    TVektor summe = position;
    for (const Basis* b = vater; b; b = b->vater)
        summe += b->position;
    return summe;
}

float Basis::GetSkalierung() const { return oberflaeche ? oberflaeche->skalierung : 1.0f; }

void Basis::FordereLayoutAn()
{
    if (oberflaeche)
        oberflaeche->PlaneLayout();
}

void LoescheVerzoegert(Basis* element, TZeit verzoegerung)
{
    if (!element)
        return;
    // Without this the earlier timer would still fire and delete the element at the old time.
    if (element->loeschTimer != -1)
        gGlobaleZeit.StoppeTimer(element->loeschTimer);
    element->loeschTimer = gGlobaleZeit.StarteTimer(verzoegerung, [element] {
        // Cleared before the delete so that the destructor does not try to stop the timer whose
        // callback is running.
        element->loeschTimer = -1;
        delete element;
    });
}
}
