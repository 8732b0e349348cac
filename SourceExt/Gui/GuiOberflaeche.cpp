// GuiOberflaeche.cpp -- the surface's theme, key and mouse input, event delivery and layout timer.
#include "GuiOberflaeche.h"

#include <algorithm>
#include <filesystem>

#include "Grafik/Quarn_Screen3D.h"
#include "GuiFokusEreignis.h"
#include "GuiHinweis.h"
#include "GuiMausBewegungEreignis.h"
#include "GuiRenderer.h"
#include "GuiTasteEreignis.h"
#include "GuiUnicodeEreignis.h"
#include "Kern/Quarn_Zeit.h"
#include "Speicher/TEigenschaften_Serialisierung.h"

namespace Gui
{
namespace
{
// Turns mouse, key and character input into events for one focused element, and looks after hover,
// tooltip and layout timing. Mouse movement picks the hovered element and lets the focus follow
// it, unless a mouse button is held or fokusSperre is set. A key goes to the focused element and
// its ancestors, then to the newest usable binding in tastenListen, and finally, for directions,
// to focus navigation. The surface keeps raw pointers to elements, so VergissElement has to clear
// them when an element goes.
bool IstMausTaste(int taste) { return taste == TASTE_MAUS1 || taste == TASTE_MAUS2 || taste == TASTE_MAUS3; }

bool IstRichtung(int taste) { return taste >= TASTE_HOCH && taste <= TASTE_LINKS; }

// Delivers to the element, then its ancestors, until one handles the event.
void Zustelle(Basis* start, BasisEreignis& ereignis)
{
    for (Basis* b = start; b && !ereignis.behandelt;)
    {
        // The parent is read first because a handler may delete b. If the handler has marked the
        // event, the loop ends without touching the stored pointer.
        Basis* naechster = b->vater;
        // The casts rely on typ alone, so an event's typ has to match its class.
        switch (ereignis.typ)
        {
        case BasisEreignis::TYP_TASTE: b->Taste(static_cast<TasteEreignis&>(ereignis)); break;
        case BasisEreignis::TYP_UNICODE: b->Unicode(static_cast<UnicodeEreignis&>(ereignis)); break;
        case BasisEreignis::TYP_FOKUS: b->OnFokus(static_cast<FokusEreignis&>(ereignis)); break;
        case BasisEreignis::TYP_MAUSBEWEGUNG: b->MausBewegung(static_cast<MausBewegungEreignis&>(ereignis)); break;
        default: return;
        }
        b = naechster;
    }
}
}

Oberflaeche::Oberflaeche(const std::wstring& themaDatei)
{
    oberflaeche = this;
    if (!themaDatei.empty())
        TEigenschaften_Serialisierung::LadeEigenschaftenAusXml(thema, std::filesystem::path(themaDatei));
    letzteEingabe = gGlobaleZeit.jetzt;
    SetPosition(TVektor(), false);
    SetGroesse(TVektor(float(gScreen.modus.breite), float(gScreen.modus.hoehe), 0.0f), false);
}

Oberflaeche::~Oberflaeche()
{
    // The pages go while the surface's own state still exists: each detaches itself through it.
    zerstoerung = true;
    LoescheKinder();
    // The timer callbacks capture this, so none may stay pending after the surface is gone.
    if (layoutTimer != -1)
        gGlobaleZeit.StoppeTimer(layoutTimer);
    if (hinweisTimer != -1)
        gGlobaleZeit.StoppeTimer(hinweisTimer);
    layoutTimer = hinweisTimer = -1;
}

void Oberflaeche::Zeichne(Renderer& renderer) { renderer.ZeichneElement(*this); }

void Oberflaeche::ZeichneFrame(Renderer& renderer)
{
    if (kinder.empty())
        return;
    renderer.BeginneFrame();
    Zeichne(renderer);
    for (size_t i = 0; i < kinder.size(); ++i)
    {
        Basis* kind = kinder[i];
        renderer.BeginneSeite(*kind, position, groesse);
        kind->Zeichne(renderer);
        renderer.BeendeSeite(*kind);
    }
    renderer.BeendeFrame();
}

// Also called with the unchanged position to repeat the hit test, for instance after the focus
// lock ends. Such a call does not count as input and leaves letzteEingabe alone.
void Oberflaeche::VerarbeiteMausBewegung(const TVektor& neuePosition)
{
    const TVektor bewegung = neuePosition - mausPosition;
    mausBewegung = bewegung;
    mausPosition = neuePosition;
    const bool bewegt = bewegung.LaengeQuad() > 0.0f;
    if (bewegt)
        letzteEingabe = gGlobaleZeit.jetzt;

    Basis* treffer = FindeElement(neuePosition - position, this);
    bool wechsel = false;
    if (treffer != hoverElement && !MausGehalten() && !fokusSperre)
    {
        // Coming from empty space onto an element that refuses the focus keeps the present focus.
        // Moving there directly from another element clears it, because SetFokus gets an element
        // it does not accept.
        if (treffer && !hoverElement)
        {
            hoverElement = treffer;
            if (treffer->NimmtFokus())
            {
                SetFokus(treffer);
                wechsel = true;
            }
        }
        else if (treffer)
        {
            hoverElement = treffer;
            SetFokus(treffer);
            wechsel = true;
        }
        else if (hoverElement->NimmtFokus())
        {
            hoverElement = nullptr;
            SetFokus(nullptr);
            wechsel = true;
        }
        else
            hoverElement = nullptr;
    }

    if (fokusElement && (bewegt || wechsel))
    {
        MausBewegungEreignis ereignis(neuePosition, bewegung);
        SendeAnFokus(ereignis);
    }

    // A repeated hit test without movement or focus change must not restart the tooltip delay.
    if (!bewegt && !wechsel)
        return;
    // Movement during the wait stops the timer, and the wait begins anew below if the hovered
    // element has a tooltip text. A tooltip already shown stays as long as its target is hovered.
    if (hinweisZustand == HINWEIS_WARTET)
    {
        gGlobaleZeit.StoppeTimer(hinweisTimer);
        SetzeHinweisZurueck();
    }
    else if (hinweisZustand == HINWEIS_GEZEIGT && hoverElement != hinweisZiel)
    {
        BlendeHinweisAus();
        SetzeHinweisZurueck();
    }
    if (hinweisZustand == HINWEIS_RUHT && hoverElement && !hoverElement->hinweisText.empty())
    {
        hinweisZustand = HINWEIS_WARTET;
        hinweisZiel = hoverElement;
        hinweisTimer = gGlobaleZeit.StarteTimer(TZeit::AusSekunden(HinweisVerzoegerung), [this] { ZeigeHinweis(); });
    }
}

void Oberflaeche::VerarbeiteTaste(int taste, int zustand, std::optional<bool> modifikator)
{
    // The state array and key lists hold 0..269; anything else (270 = unbound) is never delivered.
    if (taste < 0 || taste >= ANZAHL_TASTEN)
        return;
    const TZeit jetzt = gGlobaleZeit.jetzt;
    letzteEingabe = jetzt;
    // This runs before the press enters tastenZustand; otherwise MausGehalten would keep the focus
    // from moving. A click on an input line then sets the lock again through its Taste.
    if (IstMausTaste(taste) && zustand == TasteEreignis::GEDRUECKT && fokusSperre)
    {
        // The focus jumps to what is under the mouse before the click is delivered.
        fokusSperre = false;
        VerarbeiteMausBewegung(mausPosition);
    }
    if (IstMausTaste(taste) && zustand == TasteEreignis::GEDRUECKT && klickAmZeiger)
    {
        Basis* ziel = FindeElement(mausPosition - position, this);
        // Climbs to the nearest ancestor that takes the focus. Reaching the surface or nothing
        // clears the focus.
        while (ziel && ziel != this && !ziel->NimmtFokus())
            ziel = ziel->vater;
        SetFokus(ziel == this ? nullptr : ziel);
    }
    if (fokusElement && (!fokusElement->NimmtFokus() || IstVerdeckt(fokusElement) || !fokusElement->IstSichtbar()))
        SetFokus(nullptr);

    bool doppelklick = false;
    if (zustand == TasteEreignis::GEDRUECKT)
    {
        // Needs the same key, a short interval and a nearly unmoved mouse. Each press becomes the
        // reference for the next, so of three quick presses the second and third both count as
        // double clicks.
        doppelklick = taste == letzterDruckTaste && jetzt < letzterDruckZeit + TZeit::AusSekunden(DoppelklickZeit) &&
                      (mausPosition - letzterDruckPosition).LaengeQuad() < DoppelklickAbstandQuad;
        letzterDruckPosition = mausPosition;
        letzterDruckTaste = taste;
        letzterDruckZeit = jetzt;
    }
    // Stored before the event is built, so that the modifier key's own event already sees its new
    // state.
    tastenZustand[size_t(taste)] = zustand == TasteEreignis::GEDRUECKT ? 3 : zustand;

    TasteEreignis ereignis(taste, zustand, doppelklick,
                           modifikator.value_or((tastenZustand[TASTE_MODIFIKATOR] & TASTE_ZUSTAND_GEHALTEN) != 0));
    SendeAnFokus(ereignis);
    if (ereignis.behandelt)
        return;
    // A direction key the input line did not use, such as left at the start of the text, ends
    // typing mode.
    if (fokusSperre && IstRichtung(taste))
    {
        fokusSperre = false;
        VerarbeiteMausBewegung(mausPosition);
    }
    // The newest eligible binding gets the key, and only it.
    const std::vector<Basis*>& liste = tastenListen[size_t(taste)];
    // Walks from the back, where AddTaste appends. The handler may change this list or delete the
    // element, so the loop ends right after the call without touching either again.
    for (size_t i = liste.size(); i-- > 0;)
    {
        Basis* element = liste[i];
        if (element->IstSichtbar() && !IstVerdeckt(element))
        {
            element->Taste(ereignis);
            break;
        }
    }
    if (ereignis.behandelt)
        return;
    if ((zustand & 1) && IstRichtung(taste))
        NavigiereFokus(taste);
}

void Oberflaeche::SendeAnFokus(BasisEreignis& ereignis)
{
    // Key and mouse input set this time in their own methods; characters get it here.
    if (ereignis.typ == BasisEreignis::TYP_UNICODE)
        letzteEingabe = gGlobaleZeit.jetzt;
    Zustelle(fokusElement, ereignis);
}

// The old element hears of the loss while fokusElement still names it, the new one once it is
// already set. Passing null or an element that refuses the focus just clears it.
void Oberflaeche::SetFokus(Basis* element)
{
    if (element == fokusElement)
        return;
    if (fokusElement)
    {
        FokusEreignis verloren(fokusElement, false);
        Zustelle(fokusElement, verloren);
    }
    fokusElement = nullptr;
    // Only an element of this surface: a detached one would leave a pointer nothing clears.
    if (element && element->oberflaeche == this && element->NimmtFokus())
    {
        fokusElement = element;
        FokusEreignis gewonnen(element, true);
        Zustelle(element, gewonnen);
    }
}

void Oberflaeche::EntferneTaste(int taste, Basis* element)
{
    if (taste < 0 || taste >= ANZAHL_TASTEN)
        return;
    std::vector<Basis*>& liste = tastenListen[size_t(taste)];
    liste.erase(std::remove(liste.begin(), liste.end(), element), liste.end());
}

void Oberflaeche::AddTaste(int taste, Basis* element)
{
    if (taste < 0 || taste >= ANZAHL_TASTEN)
        return;
    std::vector<Basis*>& liste = tastenListen[size_t(taste)];
    // Only a repeat at the end is dropped; an element further down is appended again and becomes
    // the newest. With A, B in the list, adding A gives A, B, A, and EntferneTaste for A leaves
    // just B.
    if (liste.empty() || liste.back() != element)
        liste.push_back(element);
}

void Oberflaeche::PlaneLayout()
{
    // One pending timer serves all requests made until it fires, and none may start during
    // destruction.
    if (zerstoerung || layoutTimer != -1)
        return;
    layoutTimer = gGlobaleZeit.StarteTimer(TZeit(), [this] { FuehreLayoutAus(); });
}

void Oberflaeche::FuehreLayoutAus()
{
    // Cleared before arranging, so a request made by OrdneAn itself can start a new timer.
    layoutTimer = -1;
    OrdneAn();
}

void Oberflaeche::VergissElement(Basis* element)
{
    // The pointers are dropped without a focus event, so nothing is delivered to an element that
    // is leaving.
    if (fokusElement == element)
        fokusElement = nullptr;
    if (hoverElement == element)
        hoverElement = nullptr;
    for (std::vector<Basis*>& liste : tastenListen)
        if (!liste.empty())
            liste.erase(std::remove(liste.begin(), liste.end(), element), liste.end());
    if (element == hinweisZiel)
    {
        if (hinweisZustand == HINWEIS_GEZEIGT && hinweisElement)
        {
            // Reset first: deleting the tooltip detaches it, which comes back here.
            Hinweis* hinweis = hinweisElement;
            SetzeHinweisZurueck();
            delete hinweis;
        }
        else
        {
            // The target goes before its tooltip appeared, so the pending timer must not fire for
            // it.
            if (hinweisTimer != -1)
                gGlobaleZeit.StoppeTimer(hinweisTimer);
            SetzeHinweisZurueck();
        }
    }
    else if (element == hinweisElement)
        SetzeHinweisZurueck();
}

bool Oberflaeche::MausGehalten() const
{
    // While one of the three buttons is held, hover and focus stay where they are, so a drag keeps
    // reaching the element it began on.
    return ((tastenZustand[TASTE_MAUS1] | tastenZustand[TASTE_MAUS2] | tastenZustand[TASTE_MAUS3]) &
            TASTE_ZUSTAND_GEHALTEN) != 0;
}

void Oberflaeche::LoeseFokusSperre()
{
    if (!fokusSperre)
        return;
    // The lock has to go first, since the hit test changes neither hover nor focus while it is
    // set. If the mouse still rests on the hovered element, the focus stays.
    fokusSperre = false;
    VerarbeiteMausBewegung(mausPosition);
}
}
