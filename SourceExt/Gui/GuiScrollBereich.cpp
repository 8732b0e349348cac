// GuiScrollBereich.cpp -- the viewport, its automatic sliders, wheel and middle-button dragging.
#include "GuiScrollBereich.h"

#include <algorithm>

#include "GuiHSchieber.h"
#include "GuiMausBewegungEreignis.h"
#include "GuiOberflaeche.h"
#include "GuiRenderer.h"
#include "GuiTasteEreignis.h"
#include "GuiVSchieber.h"

namespace Gui
{
// A viewport shows the first child and adds sliders behind it in the child list when it is too
// large. Einrichten rebuilds the sliders when the size, the children or the chosen sides change.
// Scrolling by slider, wheel or middle button ends in SetzeScroll, which limits the offset,
// updates the sliders and moves the content. The flag richtetEin keeps the sliders added during a
// rebuild from starting another one.
ScrollBereich::ScrollBereich() { dehnung = TVektor(1.0f, 1.0f, 0.0f); }

void ScrollBereich::Zeichne(Renderer& renderer)
{
    renderer.ZeichneScrollBereich(*this);
    Basis* inhalt = GetInhalt();
    if (!inhalt)
        return;
    // Only the content goes inside the bracket, where a renderer may clip it; the sliders lie
    // outside the viewport and are drawn after it.
    renderer.BeginneSeite(*this, GetAbsolutePosition() + sichtVersatz, sichtGroesse);
    inhalt->Zeichne(renderer);
    renderer.BeendeSeite(*this);
    for (size_t i = 1; i < kinder.size(); ++i)
        kinder[i]->Zeichne(renderer);
}

void ScrollBereich::SetGroesse(const TVektor& wert, bool automatisch)
{
    // Changes below about 0.03 pixels are dropped, since each accepted one deletes and recreates
    // the sliders.
    if ((wert - groesse).LaengeQuad() < 0.001f)
        return;
    Basis::SetGroesse(wert, automatisch);
    Einrichten(schieberSeiten);
}

void ScrollBereich::AddKind(Basis* kind)
{
    VaterBasis::AddKind(kind);
    // The sliders the set-up adds come through here too; only outside children rebuild them.
    if (!richtetEin)
        Einrichten(schieberSeiten);
}

void ScrollBereich::EntferneKind(Basis* kind)
{
    // Asked before the removal, because afterwards GetInhalt returns the next child.
    const bool warInhalt = kind == GetInhalt();
    // A slider taken away from outside must not stay referenced.
    if (kind == schieberLinks)
        schieberLinks = nullptr;
    if (kind == schieberRechts)
        schieberRechts = nullptr;
    if (kind == schieberOben)
        schieberOben = nullptr;
    if (kind == schieberUnten)
        schieberUnten = nullptr;
    VaterBasis::EntferneKind(kind);
    // The sliders belong to the content: left behind, the first of them would pass for the content of the next
    // set-up, and a new content would come after them.
    if (warInhalt)
        EntferneSchieber();
}

void ScrollBereich::EntferneSchieber()
{
    // The pointers are copied so that the members are already null while the sliders are being
    // deleted. Deleting a null entry does nothing.
    Basis* alle[] = {schieberLinks, schieberRechts, schieberOben, schieberUnten};
    schieberLinks = schieberRechts = nullptr;
    schieberOben = schieberUnten = nullptr;
    for (Basis* s : alle)
        delete s;
}

void ScrollBereich::Einrichten(int seiten)
{
    Basis* inhalt = GetInhalt();
    if (!inhalt || richtetEin)
        return;
    richtetEin = true;
    sichtGroesse = groesse;
    // A content that sizes itself is measured by what it needs, not by a size it was given before (it only
    // grows, and may have been laid out before it knew the surface's scale).
    const bool selbst = inhalt->groesseAutomatisch && oberflaeche;
    const TVektor bedarf = selbst ? inhalt->GetGroesse() : inhalt->groesse;
    const bool brauchtH = bedarf.x > sichtGroesse.x;
    const bool brauchtV = bedarf.y > sichtGroesse.y;
    // The old sliders go first, so that the new ones are the only sliders in the child list.
    EntferneSchieber();
    schieberSeiten = seiten;
    const float b = groesse.x, h = groesse.y;

    // Each slider gives way where sliders of the other kind run (the corners).
    const float vAnfang = brauchtH && (seiten & OBEN) ? Dicke : 0.0f;
    // With the default sides, both sliders needed and a height of 300, the vertical slider is 270
    // long and leaves the lower right corner free.
    const float vLaenge = h - vAnfang - (brauchtH && (seiten & UNTEN) ? Dicke : 0.0f);
    const float hAnfang = brauchtV && (seiten & LINKS) ? Dicke : 0.0f;
    const float hLaenge = b - hAnfang - (brauchtV && (seiten & RECHTS) ? Dicke : 0.0f);
    auto verbinde = [this](Schieber* s, int seite) {
        s->wertSignal.connect([this, seite](float v) { SchieberPos(seite, v); });
        AddKind(s);
    };
    auto vertikal = [&](int seite, float x) {
        auto* s = new VSchieber(inhalt->groesse.y, sichtGroesse.y);
        s->SetGroesse(TVektor(Dicke, vLaenge, 0.0f), false);
        s->SetPosition(TVektor(x, vAnfang, 0.0f), false);
        // Set before verbinde connects the signal, so the starting value does not call back into
        // SetzeScroll while the sliders are half built.
        s->SetWert(scrollVersatz.y);
        verbinde(s, seite);
        return s;
    };
    auto horizontal = [&](int seite, float y) {
        auto* s = new HSchieber(inhalt->groesse.x, sichtGroesse.x);
        s->SetGroesse(TVektor(hLaenge, Dicke, 0.0f), false);
        s->SetPosition(TVektor(hAnfang, y, 0.0f), false);
        s->SetWert(scrollVersatz.x);
        verbinde(s, seite);
        return s;
    };
    if (brauchtV)
    {
        if (seiten & LINKS)
            schieberLinks = vertikal(LINKS, 0.0f);
        if (seiten & RECHTS)
            schieberRechts = vertikal(RECHTS, b - Dicke);
    }
    if (brauchtH)
    {
        if (seiten & OBEN)
            schieberOben = horizontal(OBEN, 0.0f);
        if (seiten & UNTEN)
            schieberUnten = horizontal(UNTEN, h - Dicke);
    }
    richtetEin = false;
    // Applies the old offset again: it subtracts the new sliders from the viewport and pulls the
    // offset back if the content now ends earlier.
    SetzeScroll(scrollVersatz);

    if (selbst)
    {
        // A stretching content fills at least the viewport. This comes after SetzeScroll because
        // only then is sichtGroesse without the sliders: 370 of a width of 400 beside one vertical
        // slider.
        TVektor n = bedarf;
        if (inhalt->dehnung.x > 0.0f)
            n.x = std::max(n.x, sichtGroesse.x);
        if (inhalt->dehnung.y > 0.0f)
            n.y = std::max(n.y, sichtGroesse.y);
        inhalt->SetGroesse(n, true);
    }
}

void ScrollBereich::SetzeScroll(const TVektor& versatz)
{
    Basis* inhalt = GetInhalt();
    if (!inhalt)
        return;
    sichtGroesse = groesse;
    sichtVersatz = TVektor();
    inhaltGroesse = inhalt->groesse;
    if (schieberLinks)
    {
        // A slider on the left or top both shrinks the viewport and shifts its origin; one on the
        // right or bottom only shrinks it.
        sichtGroesse.x -= schieberLinks->groesse.x;
        sichtVersatz.x += schieberLinks->groesse.x;
    }
    if (schieberRechts)
        sichtGroesse.x -= schieberRechts->groesse.x;
    if (schieberOben)
    {
        sichtGroesse.y -= schieberOben->groesse.y;
        sichtVersatz.y += schieberOben->groesse.y;
    }
    if (schieberUnten)
        sichtGroesse.y -= schieberUnten->groesse.y;

    // Content 1000 wide in a viewport of 370 scrolls to 630 at most. Content smaller than the
    // viewport gives a negative limit, which the outer maximum turns into 0.
    scrollVersatz.x = std::max(0.0f, std::min(versatz.x, inhaltGroesse.x - sichtGroesse.x));
    scrollVersatz.y = std::max(0.0f, std::min(versatz.y, inhaltGroesse.y - sichtGroesse.y));
    scrollVersatz.z = versatz.z;

    for (Schieber* s : {static_cast<Schieber*>(schieberLinks), static_cast<Schieber*>(schieberRechts)})
        if (s)
        {
            // The limits are written before SetWert, which clamps against them. A changed value
            // signals back through SchieberPos into this method, but scrollVersatz already holds
            // it, so the nested call finds the slider unchanged and stops.
            s->minimum = 0.0f;
            s->maximum = inhaltGroesse.y;
            s->griffGroesse = sichtGroesse.y;
            s->SetWert(scrollVersatz.y);
        }
    for (Schieber* s : {static_cast<Schieber*>(schieberOben), static_cast<Schieber*>(schieberUnten)})
        if (s)
        {
            s->minimum = 0.0f;
            s->maximum = inhaltGroesse.x;
            s->griffGroesse = sichtGroesse.x;
            s->SetWert(scrollVersatz.x);
        }
    // The content moves against the offset: scrolled down by 200 beside a left slider, it sits at
    // (30, -200).
    inhalt->SetPosition(sichtVersatz - scrollVersatz, false);
}

void ScrollBereich::SchieberPos(int seite, float v)
{
    // Starts from the current offset so that the other axis keeps its place.
    TVektor neu = scrollVersatz;
    if (seite == OBEN || seite == UNTEN)
        neu.x = v;
    else
        neu.y = v;
    SetzeScroll(neu);
}

void ScrollBereich::Taste(TasteEreignis& ereignis)
{
    if (ereignis.taste != TASTE_SCROLL_HOCH && ereignis.taste != TASTE_SCROLL_RUNTER)
        return;
    // The release is consumed as well, though only the press scrolls, so neither half of a wheel
    // step is left unhandled.
    ereignis.SetBehandelt();
    if (!ereignis.IstGedrueckt())
        return;
    const float schritt = ereignis.taste == TASTE_SCROLL_HOCH ? -RadSchritt : RadSchritt;
    SetzeScroll(scrollVersatz + TVektor(0.0f, schritt, 0.0f));
}

void ScrollBereich::MausBewegung(MausBewegungEreignis& ereignis)
{
    if (!oberflaeche || !(oberflaeche->tastenZustand[TASTE_MAUS3] & TASTE_ZUSTAND_GEHALTEN))
        return;
    // Subtracting makes the content follow the pointer: moving the mouse down by 10 lowers the
    // offset by 10, and the content moves down until the limit is reached.
    SetzeScroll(scrollVersatz - ereignis.bewegung);
    ereignis.SetBehandelt();
}
}
