// FunkyGuiZeichnerWidgets.cpp -- how each widget kind of the toolkit looks in the game's menus.
#include <algorithm>
#include <cmath>

#include "Bild/Quarn_GfxAtlas.h"
#include "GuiAuswahl.h"
#include "GuiBild.h"
#include "GuiButton.h"
#include "GuiCheckbox.h"
#include "GuiEingabeZeile.h"
#include "GuiHinweis.h"
#include "GuiOberflaeche.h"
#include "GuiSchieber.h"
#include "GuiScrollBereich.h"
#include "GuiTabelle.h"
#include "GuiText.h"
#include "Kern/Quarn_Zeit.h"
#include "Menus/FunkyGuiZeichner.h"
#include "Menus/MenuAnimation.h"
#include "Schrift/Quarn_Font3D.h"

namespace Spiel
{
namespace
{
// Draws each widget kind of the menus from the element's current state and the global time. The
// methods share a pattern: take the visibility factor, leave when it is zero, then draw backing,
// content and focus marks in that order, because later pieces lie over earlier ones. Animations
// keep no state here; they are worked out anew in each call from time stamps stored in the
// elements. The shared font's scale, the centring flag of the atlas list and the clip area are
// changed on the way, so measuring needs the scale set first, and the flag and the clip area are
// put back before the method ends.
constexpr float Pi = 3.14159265f;
const TAlphaFarbe Weiss(1.0f, 1.0f, 1.0f, 1.0f);

TZeit Jetzt() { return gGlobaleZeit.jetzt; }

float Faktor(const Gui::Basis& e) { return MenuAnimation::Sichtbarkeit(e, Jetzt()); }

float Hervorhebung(const Gui::Basis& e)
{
    return MenuAnimation::Hervorhebung(Jetzt(), e.fokusGewonnenZeit, e.fokusVerlorenZeit, e.fokus);
}

// A colour stored as one TAlphaFarbe value or as float children r, g, b, a.
bool LiesFarbe(const TEigenschaften& baum, std::string_view pfad, TAlphaFarbe& aus)
{
    const TEigenschaften* k = baum.FindeKnoten(pfad);
    if (!k)
        return false;
    // A node holding a whole colour wins over its children.
    if (const TAlphaFarbe* f = k->GetWert<TAlphaFarbe>())
    {
        aus = *f;
        return true;
    }
    // The red child decides whether the node counts as a colour at all; without it aus stays
    // untouched. Other missing channels become 1, so a node with only r = 0.2 gives (0.2, 1, 1,
    // 1).
    if (!k->FindeKnoten("r"))
        return false;
    aus = TAlphaFarbe(k->Get<float>("r", 1.0f), k->Get<float>("g", 1.0f), k->Get<float>("b", 1.0f),
                      k->Get<float>("a", 1.0f));
    return true;
}

TAlphaFarbe ThemaFarbe(const Gui::Basis& e, std::string_view pfad, const TAlphaFarbe& standard)
{
    TAlphaFarbe f = standard;
    // The element's own theme comes first, then the theme of its surface, and the default only
    // when neither has the colour.
    if (LiesFarbe(e.thema, pfad, f) || (e.oberflaeche && LiesFarbe(e.oberflaeche->thema, pfad, f)))
        return f;
    return standard;
}

TAlphaFarbe Mal(const TAlphaFarbe& a, const TAlphaFarbe& b)
{
    return TAlphaFarbe(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
}

int Ausrichtung(float wert, int anfang, int mitte, int ende)
{
    // Both limits belong to the middle: 0.3, 0.5 and 0.7 all give mitte, 0.2 gives anfang and 0.8
    // gives ende.
    return wert < 0.3f ? anfang : wert > 0.7f ? ende : mitte;
}

// Bytes of the first `zeichen` characters of a UTF-8 text.
size_t Utf8Bytes(const std::string& text, int zeichen)
{
    size_t stelle = 0;
    for (int i = 0; i < zeichen && stelle < text.size(); ++i)
    {
        // The lead byte tells the length of a character: from 0xF0 four bytes, from 0xE0 three,
        // from 0xC0 two, otherwise one. Two characters of "aä€" are therefore 1 + 2 = 3 bytes.
        const unsigned char c = static_cast<unsigned char>(text[stelle]);
        stelle += c >= 0xF0 ? 4 : c > 0xDF ? 3 : c > 0xBF ? 2 : 1;
    }
    // A character cut off at the end of the text would step past it, so the result is held to the
    // text's size. It can then be passed to substr directly.
    return std::min(stelle, text.size());
}
}

float FunkyGuiZeichner::BeginneKastenWidget(const Gui::Basis& e, bool aktiv)
{
    const float f = Faktor(e);
    // The factor only decides whether the box is drawn, not how strongly. Callers use the returned
    // value to stop when nothing shows.
    if (f > 0.0f)
        ZeichneKasten(e, aktiv);
    return f;
}

void FunkyGuiZeichner::ZeichneButton(Gui::Button& e)
{
    const float f = BeginneKastenWidget(e, e.aktiv);
    if (f <= 0.0f)
        return;
    // The factor travels as the alpha of the content colour, so picture and caption fade together.
    // KnopfSchrift supplies the size shared by the buttons of the page.
    ZeichneInhalt(e.GetAbsolutePosition(), e.groesse, &e.bild, e.beschriftung, TAlphaFarbe(1.0f, 1.0f, 1.0f, f),
                  e.aktiv, Quarn_Font3D::MITTE_H, Quarn_Font3D::MITTE_V, KnopfSchrift(e));
    ZeichneFokusEcken(e);
}

void FunkyGuiZeichner::ZeichneText(Gui::Text& e)
{
    const float f = Faktor(e);
    if (f <= 0.0f)
        return;
    const TVektor p = e.GetAbsolutePosition();
    // The backing reaches 10 pixels beyond the text on every side: a 200x50 text at (100, 100)
    // gets a 220x70 frame at (90, 90).
    if (e.GetThemaWert("text.rueck", 0.0f) > 0.0f)
        ZeichneRahmen(p.x - 10.0f, p.y - 10.0f, e.groesse.x + 20.0f, e.groesse.y + 20.0f,
                      TAlphaFarbe(0.0f, 0.0f, 0.0f, 0.627f));
    TAlphaFarbe farbe = ThemaFarbe(e, "text.farbe", Weiss);
    farbe.a *= f;
    const int h = Ausrichtung(e.GetThemaWert("richt_horiz", 0.5f), Quarn_Font3D::LINKS, Quarn_Font3D::MITTE_H,
                              Quarn_Font3D::RECHTS);
    const int v =
        Ausrichtung(e.GetThemaWert("richt_vert", 0.5f), Quarn_Font3D::OBEN, Quarn_Font3D::MITTE_V, Quarn_Font3D::UNTEN);
    // The theme value is a factor on the menu's font size and not a size in pixels.
    float groesse = Schriftgroesse() * e.GetThemaWert("text.fontgr", 1.0f);
    // A value read at a glance (an amount in a fixed cell) is written smaller rather than cut off or wrapped.
    if (e.GetThemaWert("text.einpassen", 0.0f) > 0.0f)
        groesse = EinpassGroesse(e.text, groesse, e.groesse.x);
    SchreibeText(p.x, p.y, e.groesse.x, e.groesse.y, e.text, farbe, groesse, h, v);
}

void FunkyGuiZeichner::ZeichneBild(Gui::Bild& e)
{
    // Only graphic 0 of the picture's atlas is shown. This test has to come before its width and
    // height are read.
    if (!e.atlas || !e.atlas->IstGrafik(0))
        return;
    const float f = Faktor(e);
    const float pb = float(e.atlas->GetGrafikBreite(0)), ph = float(e.atlas->GetGrafikHoehe(0));
    if (f <= 0.0f || pb <= 0.0f || ph <= 0.0f)
        return;
    // The picture is drawn at once, so everything queued before it must go out first or it would
    // end up on top of the picture.
    Leere();
    // The smaller ratio keeps the proportions and the whole picture inside the element. Unlike a
    // picture in ZeichneInhalt it may also grow: 100x50 in 300x100 gives k = 2, so 200x100 with 50
    // pixels free left and right.
    const float k = std::min(e.groesse.x / pb, e.groesse.y / ph);
    const TVektor p = e.GetAbsolutePosition();
    ZeichneFremd(*e.atlas, 0, TVektor(p.x + 0.5f * e.groesse.x, p.y + 0.5f * e.groesse.y, 0.0f), k * pb, k * ph,
                 TAlphaFarbe(1.0f, 1.0f, 1.0f, f));
}

void FunkyGuiZeichner::ZeichneCheckbox(Gui::Checkbox& e)
{
    if (BeginneKastenWidget(e, e.aktiv) <= 0.0f)
        return;
    const TVektor p = e.GetAbsolutePosition();
    const TVektor& g = e.groesse;
    const TAlphaFarbe text = TextFarbe(e.aktiv);
    SchreibeText(p.x + 10.0f, p.y + 10.0f, g.x - 20.0f, g.y - 20.0f, e.beschriftung, text, Schriftgroesse(),
                 Quarn_Font3D::LINKS, Quarn_Font3D::MITTE_V);
    // The tick is blended with the same function as the focus, fed with the times of switching on
    // and off and the checked state instead.
    const float m = MenuAnimation::Hervorhebung(Jetzt(), e.anZeit, e.ausZeit, e.wert);
    // Box and tick share a square at the lower right corner, as large as the shorter side allows:
    // a 300x40 checkbox has it in its last 40 pixels.
    const float q = std::min(g.x, g.y);
    ZeichneGrafik(GRAFIK_KAESTCHEN, p.x + g.x - q, p.y + g.y - q, q, q, text);
    ZeichneGrafik(GRAFIK_HAKEN, p.x + g.x - q, p.y + g.y - q, q, q,
                  e.aktiv ? TAlphaFarbe(0.5f, 1.0f, 0.4f, m) : TAlphaFarbe(0.43f, 0.43f, 0.43f, m));
    ZeichneFokusEcken(e);
}

void FunkyGuiZeichner::ZeichneAuswahl(Gui::Auswahl& e)
{
    if (BeginneKastenWidget(e, e.aktiv) <= 0.0f)
        return;
    const TVektor p = e.GetAbsolutePosition();
    const TVektor& g = e.groesse;
    // The options slide beyond the box during a change, so they are drawn in a clip area of their
    // own. BeendeSeite has to follow on every path, which is why nothing returns in between.
    BeginneSeite(e, p, g);
    const float anteil = std::clamp((Jetzt() - e.aenderungsZeit).Sekunden() / 0.3f, 0.0f, 1.0f);
    const float richtung = e.vorwaerts ? 1.0f : -1.0f;
    // A change takes 0.3 seconds, and the square root makes it start fast and end slowly. After
    // 0.075 seconds anteil is 0.25 and v is 0.5 going forwards or -0.5 going backwards; at rest it
    // is 0.
    const float v = (1.0f - std::sqrt(anteil)) * richtung;
    if (!e.optionen.empty())
    {
        const TVektor innen(g.x - 40.0f, g.y - 20.0f, 0.0f);
        const TAlphaFarbe farbe(1.0f, 1.0f, 1.0f, 1.0f - std::abs(v));
        // An index past the end shows the last option instead of reading outside the list.
        const Gui::Auswahl::Option& jetzt = e.optionen[std::min<size_t>(e.auswahl, e.optionen.size() - 1)];
        // Going forwards the new option rises from below: with a box 40 high and v = 0.5 it stands
        // 20 pixels under its resting place.
        ZeichneInhalt(TVektor(p.x + 20.0f, p.y + g.y * v + 10.0f, 0.0f), innen, &jetzt.bild, jetzt.text, farbe, e.aktiv,
                      Quarn_Font3D::LINKS, Quarn_Font3D::MITTE_V);
        // The previous option is needed only while the slide runs, and its index may no longer fit
        // the list.
        if (v != 0.0f && e.vorherigeAuswahl < e.optionen.size())
        {
            const Gui::Auswahl::Option& vorher = e.optionen[e.vorherigeAuswahl];
            // The sizes of v and w add up to 1, so the two options stay exactly one box height
            // apart, the old one moving out as the new one moves in.
            const float w = std::sqrt(anteil) * richtung;
            ZeichneInhalt(TVektor(p.x + 20.0f, p.y + 10.0f - g.y * w, 0.0f), innen, &vorher.bild, vorher.text, farbe,
                          e.aktiv, Quarn_Font3D::LINKS, Quarn_Font3D::MITTE_V);
        }
    }
    const float q = std::min(g.x, g.y) - 10.0f;
    if (q > 0.0f)
    {
        // The arrow turns about its middle, so its position is given as a centre. The flag must be
        // cleared again, because the other shapes pass their top left corner.
        atlas.liste.zentriert = true;
        // In a 300x40 box q is 30 and the centre lies 20 pixels from the right and bottom edges,
        // which leaves a margin of 5. The arrow starts half a turn away and unwinds to 0 as v
        // does, in opposite directions for forwards and backwards.
        ZeichneGrafik(GRAFIK_PFEIL, p.x + g.x - q - 5.0f + 0.5f * q, p.y + g.y - q - 5.0f + 0.5f * q, q, q,
                      TextFarbe(e.aktiv), -Pi * v);
        atlas.liste.zentriert = false;
    }
    BeendeSeite(e);
    ZeichneFokusEcken(e);
}

void FunkyGuiZeichner::ZeichneEingabeZeile(Gui::EingabeZeile& e)
{
    if (BeginneKastenWidget(e, e.aktiv) <= 0.0f)
        return;
    const float h = Hervorhebung(e);
    const TVektor p = e.GetAbsolutePosition();
    const TVektor& g = e.groesse;
    const float fs = Schriftgroesse();
    SchreibeText(p.x + 10.0f, p.y + 10.0f, g.x - 20.0f, g.y - 20.0f, e.text, TextFarbe(e.aktiv), fs,
                 Quarn_Font3D::LINKS, Quarn_Font3D::MITTE_V);
    if (h > 0.0f)
    {
        float c = 0.0f;
        if (Quarn_Font3D* s = GetSchrift(); s && s->zeilenhoehe > 0.0f)
        {
            // The font is shared, and its scale may still be that of another text. It has to match
            // the size the line was written at, or the caret would drift away from the characters.
            s->groesse = fs;
            s->skalierung = fs / s->zeilenhoehe;
            // The cursor counts characters while substr counts bytes, so the position is converted
            // first; otherwise an umlaut before the cursor would shift the caret.
            c = s->GetTextBreite(e.text.substr(0, Utf8Bytes(e.text, e.cursor)).c_str());
        }
        // The text starts 10 pixels inside the box, and the caret is 4 wide and centred on the
        // gap: with 50 pixels of text before it, it covers 58 to 62. Without a usable font c stays
        // 0 and the caret stands at the start.
        ZeichneGrafik(GRAFIK_FUELLUNG, p.x + c + 10.0f - 2.0f, p.y + 0.5f * g.y - 0.5f * fs, 4.0f, fs,
                      TAlphaFarbe(0.5f, 1.0f, 0.4f, h));
    }
    ZeichneEcken(h, p.x, p.y, g.x, g.y);
}

void FunkyGuiZeichner::ZeichneSchieber(Gui::Schieber& e)
{
    const float f = Faktor(e);
    if (f <= 0.0f)
        return;
    const float h = MenuAnimation::SanfteHervorhebung(Jetzt(), e.fokusGewonnenZeit, e.fokusVerlorenZeit, e.fokus);
    const TVektor p = e.GetAbsolutePosition();
    const bool vertikal = e.ausrichtung == Gui::Schieber::VERTIKAL;
    // From here on everything is reckoned along and across the axis, so both orientations share
    // the same arithmetic and only the helper below tells them apart.
    const float laenge = vertikal ? e.groesse.y : e.groesse.x;
    const float quer = vertikal ? e.groesse.x : e.groesse.y;
    const float bereich = e.maximum - e.minimum;
    // Along the axis from p, across it from p's other coordinate.
    auto leiste = [&](float start, float l, float querStart, float dicke, const TAlphaFarbe& farbe, uint32_t erste) {
        if (vertikal)
            ZeichneLeiste(p.x + querStart, p.y + start, l, dicke, farbe, erste, true);
        else
            ZeichneLeiste(p.x + start, p.y + querStart, l, dicke, farbe, erste, false);
    };
    // The track takes the middle fifth of the thickness: 16 to 24 on a slider 40 thick.
    leiste(0.0f, laenge, 0.4f * quer, 0.2f * quer, TAlphaFarbe(1.0f, 1.0f, 1.0f, 0.3f + 0.2f * h), GRAFIK_LEISTE);
    // Without a range there is nothing to move along, so only the track remains. This also keeps
    // the division for the handle's length away from zero.
    if (bereich <= 0.0f)
        return;
    const std::string text = e.wertText ? e.wertText(e.GetWert()) : std::string();
    // A handle that shows the value is long enough to hold it.
    const float textGroesse = std::min(Schriftgroesse(), 0.8f * quer);
    // The handle covers the same share of the track as griffGroesse does of the range: 10 of 100
    // on a track of 400 gives 40 pixels. It never gets shorter than 32.
    float s = std::max(e.griffGroesse * laenge / bereich, 32.0f);
    if (!text.empty() && !vertikal && schrift && schrift->zeilenhoehe > 0.0f)
    {
        // The scale must be set before measuring, at the size the value is written with below. A
        // value 60 pixels wide then asks for a handle of 76, though never one longer than the
        // track.
        schrift->SetSkalierung(textGroesse / schrift->zeilenhoehe);
        s = std::min(std::max(s, schrift->GetTextBreite(text.c_str()) + 16.0f), laenge);
    }
    // The start depends on the length really drawn, so s has to be final before this call.
    const float start = e.GetGriffAnfang(s);
    leiste(start, s, 0.0f, quer, TAlphaFarbe(0.8667f, 0.8667f, 1.0f, 0.5f + 0.3f * h), GRAFIK_GRIFF);
    if (!text.empty() && !vertikal)
        SchreibeText(p.x + start, p.y, s, quer, text, TAlphaFarbe(1.0f, 1.0f, 1.0f, f), textGroesse,
                     Quarn_Font3D::MITTE_H, Quarn_Font3D::MITTE_V);
}

void FunkyGuiZeichner::ZeichneScrollBereich(Gui::ScrollBereich& e)
{
    if (Faktor(e) <= 0.0f)
        return;
    const TVektor p = e.GetAbsolutePosition();
    // This is only the dark backing, 10 pixels larger on every side. The elements inside the area
    // are not drawn here.
    ZeichneRahmen(p.x - 10.0f, p.y - 10.0f, e.groesse.x + 20.0f, e.groesse.y + 20.0f,
                  TAlphaFarbe(0.0f, 0.0f, 0.0f, 0.8f));
}

void FunkyGuiZeichner::ZeichneHinweis(Gui::Hinweis& e)
{
    if (Faktor(e) <= 0.0f)
        return;
    const TVektor p = e.GetAbsolutePosition();
    // The frame is queued before the text so that the text stands on top of it.
    ZeichneRahmen(p.x - 10.0f, p.y - 10.0f, e.groesse.x + 20.0f, e.groesse.y + 20.0f,
                  TAlphaFarbe(0.0f, 0.0f, 0.0f, 0.753f));
    SchreibeText(p.x, p.y, e.groesse.x, e.groesse.y, e.text, Weiss, Schriftgroesse(), Quarn_Font3D::MITTE_H,
                 Quarn_Font3D::MITTE_V);
}

void FunkyGuiZeichner::ZeichneTabelle(Gui::Tabelle& e)
{
    const float f = Faktor(e);
    if (f <= 0.0f)
        return;
    const TZeit jetzt = Jetzt();
    const float skal = e.GetSkalierung();
    const TVektor p = e.GetAbsolutePosition();
    const int modus = e.auswahlModus;
    const bool zeilenModus = (modus & Gui::Tabelle::MODUS_ZEILEN) != 0;
    const bool spaltenModus = (modus & Gui::Tabelle::MODUS_SPALTEN) != 0;
    auto linienHervorhebung = [jetzt](const Gui::Tabelle::Linie& l, bool an) {
        return an ? MenuAnimation::Hervorhebung(jetzt, l.auswahlZeit, l.abwahlZeit, l.ausgewaehlt, 0.2f) : 0.0f;
    };
    // A line without this value counts as raised at -1000 seconds, long enough ago that its glow
    // is over.
    auto hebzeit = [](const Gui::Tabelle::Linie& l) { return l.werte.Get<float>("hebzeit", -1000.0f); };
    auto farbe = [](const Gui::Tabelle::Linie& l) {
        TAlphaFarbe f = Weiss;
        LiesFarbe(l.werte, "farbe", f);
        return f;
    };
    // The limits are quarters here, unlike in Ausrichtung above: 0.27 is still the middle in a
    // table, but the start for a text.
    auto ausrichtung = [](float wert, int anfang, int mitte, int ende) {
        return wert < 0.25f ? anfang : wert > 0.75f ? ende : mitte;
    };
    const float breite = e.groesse.x;
    for (int r = 0; r < e.zeilenAnzahl && size_t(r) < e.zeilen.size(); ++r)
    {
        const Gui::Tabelle::Linie& zeile = e.zeilen[size_t(r)];
        // Positions and sizes of the lines are stored unscaled, so the table's scale is applied to
        // both before they are used on the screen.
        const float y = p.y + zeile.position * skal, h = zeile.groesse * skal;
        const float hz = linienHervorhebung(zeile, zeilenModus);
        // With rows alone chosen, one strip and one pair of corners span the whole row. They come
        // before the cells so that the contents lie on top. Without a "hebfarbe" the strip is a
        // dark grey of 0.1 at half opacity.
        if (modus == Gui::Tabelle::MODUS_ZEILEN)
        {
            TAlphaFarbe heb(0.0f, 0.0f, 0.0f, 0.0f);
            LiesFarbe(zeile.werte, "hebfarbe", heb);
            ZeichneLeiste(p.x, y, breite, h, TAlphaFarbe(heb.r + 0.1f, heb.g + 0.1f, heb.b + 0.1f, heb.a + 0.5f),
                          GRAFIK_LEISTE, false);
            ZeichneEcken(hz, p.x, y, breite, h);
        }
        for (int c = 0; c < e.spaltenAnzahl && size_t(c) < e.spalten.size(); ++c)
        {
            const Gui::Tabelle::Linie& spalte = e.spalten[size_t(c)];
            const float x = p.x + spalte.position * skal, w = spalte.groesse * skal;
            const float hs = spaltenModus ? linienHervorhebung(spalte, true) : 0.0f;
            // The later of the two times counts, so raising either the row or the column lights up
            // the cell.
            const float seit = float(jetzt.Sekunden()) - std::max(hebzeit(zeile), hebzeit(spalte));
            // The grey falls from 0.3 to 0.1 within half a second, quickly at first: after 0.125
            // seconds the root is 0.5 and g is 0.2.
            const float g = (1.0f - std::sqrt(std::clamp(2.0f * seit, 0.0f, 1.0f))) * 0.2f + 0.1f;
            const TAlphaFarbe grau(g, g, g, 0.5f);
            // A whole column is marked only where columns alone are chosen; where rows and columns are, the chosen
            // cell is, and the column's corners would stand at the table's ends, below a scrolled view.
            if (modus == Gui::Tabelle::MODUS_SPALTEN && r == 0)
            {
                ZeichneLeiste(x, p.y, e.groesse.y, w, grau, GRAFIK_LEISTE, true);
                ZeichneEcken(hs, x, p.y, w, e.groesse.y);
            }
            else if (modus == 0 || modus == (Gui::Tabelle::MODUS_ZEILEN | Gui::Tabelle::MODUS_SPALTEN))
            {
                ZeichneLeiste(x, y, w, h, grau, GRAFIK_LEISTE, false);
                // The product leaves corners only where a chosen row meets a chosen column. In
                // mode 0 both factors are 0, so no cell is marked.
                ZeichneEcken(hz * hs, x, y, w, h);
            }
            // A place without a cell keeps its background but gets no content. An existing one is
            // inset by 4 pixels, tinted by its column and row together, and looks enabled only
            // when both can be chosen.
            if (const Gui::Tabelle::Zelle* zelle = e.GetZelle(c, r))
                ZeichneInhalt(TVektor(x + 4.0f, y + 4.0f, 0.0f), TVektor(w - 8.0f, h - 8.0f, 0.0f), &zelle->bild,
                              zelle->text, Mal(farbe(spalte), farbe(zeile)), zeile.auswaehlbar && spalte.auswaehlbar,
                              ausrichtung(spalte.ausrichtung, Quarn_Font3D::LINKS, Quarn_Font3D::MITTE_H,
                                          Quarn_Font3D::RECHTS),
                              ausrichtung(zeile.ausrichtung, Quarn_Font3D::OBEN, Quarn_Font3D::MITTE_V,
                                          Quarn_Font3D::UNTEN));
            const auto puls = [jetzt](const Gui::Tabelle::Linie& l) {
                // One half wave of the sine within 0.2 seconds of being chosen: 0 at the start, 1
                // after 0.1 seconds and back to 0, where the clamp holds it.
                return std::sin(Pi * std::clamp(5.0f * (jetzt - l.auswahlZeit).Sekunden(), 0.0f, 1.0f));
            };
            const float pr = zeilenModus ? puls(zeile) : 0.0f;
            // With rows alone this factor is 1, so the flash runs over every cell of the row; with
            // rows and columns the product confines it to the cell where both were just chosen.
            const float pc = spaltenModus ? puls(spalte) : 1.0f;
            const float a = 0.4f * pr * pc * f;
            // The flash peaks at 0.4 times the visibility. The threshold skips the rest of the
            // time, when rounding can leave the sine slightly off zero.
            if (a > 0.001f)
                ZeichneGrafik(GRAFIK_FUELLUNG, x, y, w, h, TAlphaFarbe(1.0f, 1.0f, 1.0f, a));
        }
    }
}
}
