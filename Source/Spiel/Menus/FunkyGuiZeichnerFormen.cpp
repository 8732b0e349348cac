// FunkyGuiZeichnerFormen.cpp -- the shapes the widgets are made of: boxes, corner marks, strips, frames, content.
#include <algorithm>
#include <cmath>
#include <vector>

#include "GuiBasis.h"
#include "GuiBildQuelle.h"
#include "GuiButton.h"
#include "GuiOberflaeche.h"
#include "GuiVaterBasis.h"
#include "Kern/Quarn_Zeit.h"
#include "Menus/FunkyGuiZeichner.h"
#include "Menus/MenuAnimation.h"

namespace Spiel
{
namespace
{
// Builds the shapes of the menu widgets from sprites and captions, with positions in absolute
// screen pixels. Boxes, corner marks, strips and frames all end in ZeichneGrafik: a frame is a
// stack of strips, and a strip is a run of scaled pieces. Content takes another path:
// ZeichneInhalt flushes the queue, lets ZeichneFremd draw a picture from a foreign atlas at once,
// then hands the caption to SchreibeText. KnopfSchrift measures with the same BildPlatz that
// ZeichneInhalt lays out with, so both must keep reserving the same room.
constexpr float HalbeDrehung = 1.5707963f;

float Hervorhebung(const Gui::Basis& e)
{
    return MenuAnimation::Hervorhebung(gGlobaleZeit.jetzt, e.fokusGewonnenZeit, e.fokusVerlorenZeit, e.fokus);
}

// The width a picture takes at the start of a box's content: shrunk to the height, never grown, at least square.
float BildPlatz(const TVektor& groesse, const Gui::BildQuelle& bild)
{
    const float pb = float(bild.GetBreite()), ph = float(bild.GetHoehe());
    // Divides by the picture's height, so callers rule out zero first. In a box 40 high, a 100x50
    // picture gets k = 0.8 and 80 pixels of room; a 20x50 one is only 16 wide but still gets 40,
    // which lines up captions beside narrow pictures.
    const float k = std::min(groesse.y / ph, 1.0f);
    return std::max(k * pb, groesse.y);
}
}

void FunkyGuiZeichner::ZeichneKasten(const Gui::Basis& element, bool aktiv)
{
    const float h = Hervorhebung(element);
    const TVektor p = element.GetAbsolutePosition();
    const TVektor& g = element.groesse;
    // The highlight brightens the resting grey: an enabled box goes from 0.1255 to 0.2510, a
    // disabled one from 0.0627 to 0.1882. Only the fill turns translucent when disabled; the
    // border stays opaque.
    const float f = (aktiv ? 0.1255f : 0.0627f) + 0.1255f * h;
    ZeichneGrafik(GRAFIK_KASTEN, p.x, p.y, g.x, g.y, TAlphaFarbe(f, f, f, aktiv ? 1.0f : 0.6275f));
    const float b = (aktiv ? 0.2510f : 0.1882f) + 0.1725f * h;
    const TAlphaFarbe randFarbe(b, b, b, 1.0f);
    ZeichneGrafik(GRAFIK_FUELLUNG, p.x, p.y, g.x, 3.0f, randFarbe);
    ZeichneGrafik(GRAFIK_FUELLUNG, p.x, p.y + g.y - 3.0f, g.x, 3.0f, randFarbe);
    // The side bars leave out the 3 pixels that the top and bottom bars cover, so a box 40 high
    // gets sides of 34.
    ZeichneGrafik(GRAFIK_FUELLUNG, p.x, p.y + 3.0f, 3.0f, g.y - 6.0f, randFarbe);
    ZeichneGrafik(GRAFIK_FUELLUNG, p.x + g.x - 3.0f, p.y + 3.0f, 3.0f, g.y - 6.0f, randFarbe);
}

void FunkyGuiZeichner::ZeichneEcken(float staerke, float x, float y, float breite, float hoehe)
{
    if (staerke <= 0.0f)
        return;
    const TAlphaFarbe farbe(1.0f, 1.0f, 1.0f, staerke);
    // The arms are 25 pixels long but never longer than the element, so a box 18 high gets
    // vertical arms of 18.
    const float lx = std::min(breite, 25.0f), ly = std::min(hoehe, 25.0f);
    ZeichneGrafik(GRAFIK_FUELLUNG, x, y, lx, 5.0f, farbe);
    ZeichneGrafik(GRAFIK_FUELLUNG, x, y, 5.0f, ly, farbe);
    // Negative sizes let the second mark grow left and up from the bottom right corner. The other
    // two corners stay unmarked.
    ZeichneGrafik(GRAFIK_FUELLUNG, x + breite, y + hoehe, -lx, -5.0f, farbe);
    ZeichneGrafik(GRAFIK_FUELLUNG, x + breite, y + hoehe, -5.0f, -ly, farbe);
}

void FunkyGuiZeichner::ZeichneFokusEcken(const Gui::Basis& element)
{
    const TVektor p = element.GetAbsolutePosition();
    ZeichneEcken(Hervorhebung(element), p.x, p.y, element.groesse.x, element.groesse.y);
}

void FunkyGuiZeichner::ZeichneLeiste(float x, float y, float laenge, float dicke, const TAlphaFarbe& farbe,
                                     uint32_t erste, bool vertikal)
{
    const float a = float(atlas.GetGrafikBreite(erste));
    const float m = float(atlas.GetGrafikBreite(erste + 1));
    const float e = float(atlas.GetGrafikBreite(erste + 2));
    // The pieces drawn below add up to faktor * (a + mitte * m + e). All of them share one factor,
    // so the caps are scaled along with the middle pieces.
    const MenuAnimation::Teilung t = MenuAnimation::TeileLeiste(laenge, a, m, e);
    float stelle = 0.0f;
    auto stueck = [&](uint32_t id, float natuerlich) {
        const float l = t.faktor * natuerlich;
        if (vertikal)
            // Turned a quarter about its top-left corner, a piece's thickness lies to the left of it.
            ZeichneGrafik(id, x + dicke, y + stelle, l, dicke, farbe, HalbeDrehung);
        else
            ZeichneGrafik(id, x + stelle, y, l, dicke, farbe);
        stelle += l;
    };
    stueck(erste, a);
    for (int i = 0; i < t.mitte; ++i)
        stueck(erste + 1, m);
    stueck(erste + 2, e);
}

void FunkyGuiZeichner::ZeichneRahmen(float x, float y, float breite, float hoehe, const TAlphaFarbe& farbe)
{
    // Row heights come from the middle graphic of each row: 5, 8 and 11 with GRAFIK_RAHMEN at 4.
    // Each row is then a strip of its own that starts at graphic 4, 7 or 10.
    const float a = float(atlas.GetGrafikHoehe(GRAFIK_RAHMEN + 1));
    const float m = float(atlas.GetGrafikHoehe(GRAFIK_RAHMEN + 4));
    const float e = float(atlas.GetGrafikHoehe(GRAFIK_RAHMEN + 7));
    const MenuAnimation::Teilung t = MenuAnimation::TeileLeiste(hoehe, a, m, e);
    const float k = t.faktor;
    ZeichneLeiste(x, y, breite, k * a, farbe, GRAFIK_RAHMEN, false);
    // With two middle rows they start at k * a and k * (a + m), and the bottom row follows at k *
    // (a + 2m), so the rows meet without a gap.
    for (int i = 0; i < t.mitte; ++i)
        ZeichneLeiste(x, y + k * (a + float(i) * m), breite, k * m, farbe, GRAFIK_RAHMEN + 3, false);
    ZeichneLeiste(x, y + k * (a + float(t.mitte) * m), breite, k * e, farbe, GRAFIK_RAHMEN + 6, false);
}

float FunkyGuiZeichner::KnopfSchrift(const Gui::Button& knopf)
{
    const Gui::Basis* seite = &knopf;
    // Climbs to the topmost ancestor below the surface. That element is the page, and the key
    // under which all its buttons find the same size.
    while (seite->vater && seite->vater != seite->oberflaeche)
        seite = seite->vater;
    // While an entry exists, captions or sizes changed on the page have no effect on the result.
    if (const auto gefunden = knopfSchriften.find(seite); gefunden != knopfSchriften.end())
        return gefunden->second;
    float kleinste = Schriftgroesse();
    // Walks the page's tree with a stack instead of recursion. The order of visits does not
    // matter, because only the minimum is kept; a hidden element is dropped together with its
    // children.
    std::vector<const Gui::Basis*> offen{seite};
    while (!offen.empty())
    {
        const Gui::Basis* e = offen.back();
        offen.pop_back();
        if (!e->IstSichtbar())
            continue;
        // Captions with a line break are left out, since ZeichneInhalt does not fit them to the
        // width either and they would shrink the other buttons for nothing.
        if (const auto* b = dynamic_cast<const Gui::Button*>(e);
            b && !b->beschriftung.empty() && b->beschriftung.find('\n') == std::string::npos)
        {
            const float versatz = !b->bild.IstLeer() && b->bild.GetHoehe() > 0 ? BildPlatz(b->groesse, b->bild) + 10.0f
                                                                                 : 0.0f;
            kleinste = std::min(kleinste, EinpassGroesse(b->beschriftung, Schriftgroesse(), b->groesse.x - versatz));
        }
        if (const Gui::VaterBasis* v = const_cast<Gui::Basis*>(e)->AlsVater())
            offen.insert(offen.end(), v->GetKinder().begin(), v->GetKinder().end());
    }
    knopfSchriften[seite] = kleinste;
    return kleinste;
}

void FunkyGuiZeichner::ZeichneInhalt(const TVektor& position, const TVektor& groesse, const Gui::BildQuelle* bild,
                                     const std::string& text, const TAlphaFarbe& farbe, bool aktiv, int ausrichtungH,
                                     int ausrichtungV, float schriftGroesse)
{
    float versatz = 0.0f;
    if (bild && !bild->IstLeer() && bild->GetHoehe() > 0)
    {
        // ZeichneFremd draws at once, while the box behind the picture may still be queued.
        // Without this flush the box would be drawn later and cover the picture.
        Leere();
        const float pb = float(bild->GetBreite()), ph = float(bild->GetHoehe());
        const float k = std::min(groesse.y / ph, 1.0f);
        const float platz = BildPlatz(groesse, *bild);
        TAlphaFarbe f = farbe;
        if (!aktiv)
        {
            f.r *= 0.5f;
            f.g *= 0.5f;
            f.b *= 0.5f;
        }
        // The picture is centred in its reserved room, so a 16x16 icon in a box 40 high keeps its
        // size with 12 pixels free on each side.
        ZeichneFremd(*bild->atlas, bild->index, TVektor(position.x + 0.5f * platz, position.y + 0.5f * groesse.y, 0.0f),
                     k * pb, k * ph, f);
        versatz = platz + 10.0f;
    }
    if (text.empty())
        return;
    const TAlphaFarbe t = TextFarbe(aktiv);
    // A caption too wide for its box is written smaller on one line rather than wrapped: a button, a choice or a
    // table cell has room for one line, and wrapped lines stood over its edges (a translation longer than the
    // design's). Lines broken on purpose stay as they are.
    float schrift = schriftGroesse > 0.0f ? std::min(schriftGroesse, Schriftgroesse()) : Schriftgroesse();
    // A button passes the common size of its page, which already fits here and so stays as it is.
    // Other callers pass 0 and are fitted one by one.
    if (text.find('\n') == std::string::npos)
        schrift = EinpassGroesse(text, schrift, groesse.x - versatz);
    // The caption's box begins after the picture, so centred text is centred in the remaining
    // width and not in the whole box.
    SchreibeText(position.x + versatz, position.y, groesse.x - versatz, groesse.y, text,
                 TAlphaFarbe(t.r * farbe.r, t.g * farbe.g, t.b * farbe.b, t.a * farbe.a), schrift, ausrichtungH,
                 ausrichtungV);
}

void FunkyGuiZeichner::ZeichneFremd(Quarn_TexturAtlas& fremd, int index, const TVektor& mitte, float breite,
                                    float hoehe, const TAlphaFarbe& farbe)
{
    Quarn_GrafikListe liste(&fremd, 1);
    liste.zentriert = true;
    // This list does not pass through ZeichneGrafik, so the clip area's origin is subtracted here:
    // a centre at 300 with the origin at 100 is drawn at 200.
    liste.AddGrafik(uint32_t(index), TVektor(mitte.x - ursprung.x, mitte.y - ursprung.y, 0.5f), farbe, breite, hoehe,
                    0.0f);
    fremdZeichner.Vorbereiten(liste);
    fremdZeichner.ZeichneListe(liste);
}
}
