// SpielerAnzeige.cpp -- the player display's fades, warning, flash, layout, selected weapon and weapon bar.
#include "Hud/SpielerAnzeige.h"

#include <algorithm>
#include <numbers>
#include <string>

#include "Film/Untertitel.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Hud/HudHilfe.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Kern/Quarn_Zeit.h"
#include "Konsole/Quarn_KonsolenVariable.h"
#include "Logik.h"
#include "Modi/SpielDienste.h"
#include "Objekte/ObjektDef.h"
#include "Objekte/SpielerObjekt.h"
#include "Schrift/Quarn_Font3D.h"
#include "Skript/SkriptHelfer.h"
#include "SpielAtlas.h"
#include "Spieler/SpielerFarbe.h"
#include "Waffen/BasisWaffe.h"
#include "Waffen/WaffeWurffackel.h"
#include "Welt/Welt.h"
#include "Zeichnen/WurmRenderer.h"

namespace Spiel
{
namespace
{
// Draws one player's display in a screen corner: health arcs, selected weapon and ammunition, plus
// the weapon bar in the full form. Zeichne advances the fades and the shown health by the last
// frame's time, even with the HUD off, so it is meant to run once per frame for each display.
// Graphics and text collect in shared queues, which ZeichneWarteschlangen empties on both ways
// out. Slot numbers index the visibility, selection and ammunition arrays alike. Bereiche repeats
// the layout of the full first player's display without drawing, so changes to the layout belong
// in both.
constexpr float Grad = std::numbers::pi_v<float> / 180.0f;

// The weapon of a slot: 0 the flare throw, 1 to 7 the weapons in their order.
const Logik::BasisWaffe* SlotWaffe(const Logik::SpielerObjekt& spieler, int slot)
{
    if (slot == 0)
        return spieler.GetWurffackel();
    // Slot 1 is weapon 0; BewegeBlenden relies on the same shift when it compares the current
    // weapon plus 1 with the slot.
    return spieler.GetWaffe(unsigned(slot - 1));
}

uint32_t SlotGrafik(int slot)
{
    if (slot == 1 && Logik::SkriptHelfer::IstPistoleGolden())
        return SpielerAnzeige::GrafikGoldpistole;
    return SpielerAnzeige::GrafikWaffe0 + uint32_t(slot);
}

// Without the atlas the sizes are 0, so layout code can go on calculating without a test of its
// own.
float GrafikBreite(uint32_t grafik) { return SpielAtlas ? float(SpielAtlas->GetGrafikBreite(grafik)) : 0.0f; }
float GrafikHoehe(uint32_t grafik) { return SpielAtlas ? float(SpielAtlas->GetGrafikHoehe(grafik)) : 0.0f; }

void Grafik(uint32_t grafik, const TVektor& wo, const TAlphaFarbe& farbe, float breite, float hoehe)
{
    if (SpielAtlas)
        SpielAtlas->ZeichneGrafik(grafik, wo, farbe, breite, hoehe, 0.0f);
}

// A number of at most four digits.
std::string Muni(int32_t menge) { return std::to_string(std::clamp<int32_t>(menge, 0, 9999)); }

TAlphaFarbe Mal(const TAlphaFarbe& f, float rgb, float a)
{
    return TAlphaFarbe(f.r * rgb, f.g * rgb, f.b * rgb, f.a * a);
}
}

SpielerAnzeige::SpielerAnzeige() : def(HudDefinition()) {}

void SpielerAnzeige::BewegeBlenden(const Logik::SpielerObjekt* spieler, bool sichtbar, float k)
{
    // Towards 1, or towards -0.5 so that a fade out ends in finite time; the halving term makes it ease.
    auto Blende = [k](float& wert, bool an) { wert = Klemme01(wert + ((an ? 1.0f : -0.5f) - wert / 2.0f) * k); };
    // With k = 0.1 a value of 0 rises to 0.1, and one of 1 falls to 0.9. For values from 0 to 1
    // the factor before k is never 0, so an infinite k from a duration of 0 jumps to the end
    // instead of producing NaN.
    Blende(sichtbarkeit, spieler && sichtbar);
    // Without a player all slots fade out through the same path, as no weapon is found and none is
    // selected.
    const uint32_t akt = spieler ? spieler->GetAktWaffe() : Logik::SpielerObjekt::KeineWaffe;
    for (int s = 0; s < AnzahlSlots; ++s)
    {
        const Logik::BasisWaffe* waffe = spieler ? SlotWaffe(*spieler, s) : nullptr;
        const bool verfuegbar = waffe && waffe->Vorhanden && sichtbar;
        Blende(slotSichtbarkeit[size_t(s)], verfuegbar);
        // The flare is never the selected one; no weapon (KeineWaffe) selects no slot.
        const bool gewaehlt = s != 0 && akt != Logik::SpielerObjekt::KeineWaffe && akt + 1 == uint32_t(s);
        // The selection fades linearly, unlike the visibility, so the old and the new weapon cross
        // over at the same rate and their shares add up to 1 during a simple switch.
        slotAktiv[size_t(s)] = Klemme01(slotAktiv[size_t(s)] + (gewaehlt ? k : -k));
        // Stored only while the weapon is available, so a slot that is fading out keeps showing
        // its last number.
        if (verfuegbar)
            munition[size_t(s)] = int32_t(waffe->Muni);
    }
}

void SpielerAnzeige::Warne(const Logik::SpielerObjekt& spieler)
{
    const TZeit jetzt = gGlobaleZeit.jetzt;
    const float maximum = spieler.GetMaxGesundheit();
    // The sound comes at most every half second. The maximum is tested before the division, so a
    // player without one gives no warning.
    if (jetzt - letzteWarnung >= TZeit::AusSekunden(0.5f) && maximum > 0.0f &&
        spieler.GetGesundheit() / maximum < 0.33f)
    {
        letzteWarnung = jetzt;
        Spieldienste().spieleSlot(WarnSound, 1.0f);
    }
    // The flash weighs the damage: a full hit starts it at 0.4 and it fades in 0.4 s, a trickle of damage from
    // the ground barely tints, so that standing in it does not wash the scene red. Its graphic reddens the
    // screen's rim only: hits that come one after another keep it up, and the fight in the middle stays in sight.
    const float wucht = spieler.GetTrefferWucht();
    if (wucht > 0.0f)
        Grafik(GrafikBlitz, TVektor(BildschirmBreite() / 2.0f, BildschirmHoehe() / 2.0f, 0.0f),
               TAlphaFarbe(1.0f, 0.0f, 0.0f, 0.4f * wucht), BildschirmBreite(), BildschirmHoehe());
}

void SpielerAnzeige::Zeichne(int spielerIndex, const Logik::SpielerObjekt* spieler, bool voll, bool spielerFarbe,
                             bool sichtbar)
{
    const float dt = gGlobaleZeit.letzterSchritt.Sekunden();
    // An infinite step is possible here and is caught by the clamping in BewegeBlenden.
    BewegeBlenden(spieler, sichtbar, BlendSchritt(dt, def->GetZeit("waffeSchaltDauer")));
    if (SpielAtlas)
        SpielAtlas->liste.zentriert = true;
    // Comes after centring is switched on, because the flash is placed by its centre, and before
    // the panel is queued. As it precedes the test of zeigeHUD, sound and flash remain when the
    // HUD is off.
    if (voll && spielerIndex == 0 && spieler)
        Warne(*spieler);
    // The shown health follows the real one by at most 100 points per second: a drop from 80 to 50
    // takes 0.3 s. Without a player it runs down to 0.
    gesundheitAnzeige = [&] {
        const float ziel = spieler ? spieler->GetGesundheit() : 0.0f;
        const float schritt = 100.0f * dt;
        return std::clamp(ziel, gesundheitAnzeige - schritt, gesundheitAnzeige + schritt);
    }();
    // The queues still have to be emptied, as the flash may already be waiting in them and the
    // centring has to be reset.
    if (!zeigeHUD.boolWert)
    {
        ZeichneWarteschlangen();
        return;
    }

    // The corner: players 1 and 4 on the right, 1 and 2 at the bottom; offsets grow away from it.
    const int i = std::clamp(spielerIndex, 0, 3);
    // Index 0 is bottom right, 1 bottom left, 2 top left and 3 top right; other indices are
    // clamped into this range.
    const bool rechts = i == 0 || i == 3, unten = i == 0 || i == 1;
    const float eckeX = rechts ? BildschirmBreite() : 0.0f, eckeY = unten ? BildschirmHoehe() : 0.0f;
    // Shrinks below a width of 1600 pixels but does not grow above it: at 800 pixels the full
    // display has scale 0.5 and the small one 0.375.
    const float v = std::min(BildschirmBreite() / 1600.0f, 1.0f) * (voll ? 1.0f : 0.75f);
    // The signs turn offsets inwards from the corner. At bottom right with v = 0.5, an offset of
    // (100, 50) lands 50 pixels left of and 25 above the corner.
    const float x = rechts ? -v : v, y = unten ? -v : v;
    auto Punkt = [&](const TVektor& o) { return TVektor(eckeX + o.x * x, eckeY + o.y * y, 0.0f); };

    const TVektor abstand = def->GetVektor("gesundAbstand");
    const TAlphaFarbe weiss(1.0f, 1.0f, 1.0f, sichtbarkeit);
    // Negative sizes mirror the panel with its corner.
    Grafik(GrafikHinten, Punkt(def->GetVektor("gesundHintenOffset") + abstand), weiss,
           -(GrafikBreite(GrafikHinten) * x), GrafikHoehe(GrafikHinten) * y);

    Quarn_Font3D* schrift = Logik::gSchriftMittel.get();
    for (int s = 1; s < AnzahlSlots; ++s)
    {
        const float a = slotAktiv[size_t(s)];
        // The clamping yields exactly 0 at the end of a fade, so the equality test is enough.
        // During a switch more than one slot passes, and the weapons are drawn over one another
        // with their shares.
        if (a == 0.0f)
            continue;
        const TAlphaFarbe farbe(1.0f, 1.0f, 1.0f, a * sichtbarkeit);
        const uint32_t grafik = SlotGrafik(s);
        Grafik(grafik, Punkt(abstand), farbe, GrafikBreite(grafik) * v, GrafikHoehe(grafik) * v);
        const TVektor muniPunkt = Punkt(def->GetVektor("muniRandAbstand"));
        if (s == 1)
            // The pistol never runs out.
            Grafik(GrafikPistolenMuni, muniPunkt, farbe, GrafikBreite(GrafikPistolenMuni) * v,
                   GrafikHoehe(GrafikPistolenMuni) * v);
        else if (schrift)
        {
            // Set again for each text, because the bar uses the same font with another size and
            // alignment.
            StelleSchrift(*schrift, v * schrift->zeilenhoehe, farbe, Quarn_Font3D::MITTE_H, Quarn_Font3D::MITTE_V);
            schrift->SchreibeAusgerichtet(muniPunkt.x, muniPunkt.y, Muni(munition[size_t(s)]).c_str());
        }
    }

    ZeichneGesundheit(Punkt(abstand), x, y, i, spielerFarbe);
    if (voll)
        ZeichneWaffenleiste(eckeX, eckeY, x, y, v);
    ZeichneWarteschlangen();
}

void SpielerAnzeige::ZeichneGesundheit(const TVektor& mitte, float x, float y, int spielerIndex, bool spielerFarbe)
{
    const TAlphaFarbe spieler = Logik::SpielerFarbe(spielerIndex);
    // Tinting takes 0.6 of the player's colour, which leaves room for the extra segments to be
    // brightened by 1.5 to 0.9.
    const TAlphaFarbe c = spielerFarbe ? TAlphaFarbe(spieler.r * 0.6f, spieler.g * 0.6f, spieler.b * 0.6f, 1.0f)
                                       : TAlphaFarbe(1, 1, 1, 1);
    const float radius = def->GetFloat("gesundRadius", 0.0f), dicke = def->GetFloat("gesundDicke", 0.0f);
    const float start = def->GetFloat("gesundWinkelStart", 0.0f) * Grad;
    const float breite = def->GetFloat("gesundWinkelBreite", 0.0f) * Grad;
    const float luecke = def->GetFloat("gesundExtraLuecke", 2.0f) * Grad;
    const float extra = def->GetFloat("gesundExtraSegment", 10.0f) * Grad;
    // Carries the corner's signs, so the arcs are mirrored together with the panel.
    const TVektor skalierung(x, y, 0.0f);
    // Each segment empty in half strength, then filled as far as the shown health reaches into it.
    auto Segment = [&](uint32_t grafik, const TAlphaFarbe& farbe, float winkel, float winkelBreite, float ab,
                       float spanne) {
        ZeichneBogen(mitte, skalierung, grafik, Mal(farbe, 0.5f, 0.5f * sichtbarkeit), radius, dicke, winkel,
                     winkelBreite, 1.0f);
        // The filled share of the segment's own span. With 125 health shown, the main arc and the
        // first two extras are full, and the third, which starts at 120, is half full.
        ZeichneBogen(mitte, skalierung, grafik, Mal(farbe, 1.0f, sichtbarkeit), radius, dicke, winkel, winkelBreite,
                     Klemme01((gesundheitAnzeige - ab) / spanne));
    };
    Segment(spielerFarbe ? GrafikBogenGetoent : GrafikBogenWeiss, c, start, breite, 0.0f, 100.0f);
    // Only the number of armour pieces counts, not which ones they are; each adds a segment worth
    // 10 points above 100.
    const uint32_t teile = Logik::SkriptHelfer::ZaehleBits(Logik::SkriptHelfer::GetRuestungPraesenz());
    const TAlphaFarbe extraFarbe = Mal(c, 1.5f, 1.0f);
    // With a gap of 2 and a segment of 10 degrees, the extras begin 2, 14 and 26 degrees after the
    // end of the main arc, and so on.
    for (uint32_t j = 1; j <= teile; ++j)
        Segment(spielerFarbe ? GrafikExtraGetoent : GrafikExtraWeiss, extraFarbe,
                start + breite + luecke + (extra + luecke) * float(j - 1), extra, 100.0f + 10.0f * float(j - 1), 10.0f);
}

void SpielerAnzeige::ZeichneWaffenleiste(float eckeX, float eckeY, float x, float y, float v)
{
    // The visible slots counted with their fades: two full slots and one half faded in make 2.5.
    // The bar's length therefore slides as weapons come and go.
    float summe = 0.0f;
    for (float s : slotSichtbarkeit)
        summe += s;
    if (summe <= 0.0f)
        return;
    const TVektor abstand = def->GetVektor("waffeAbstand"), fackel = def->GetVektor("waffeFackelAbstand");
    // Laid out from the far end, so that the last slot ends at the start position.
    TVektor o = def->GetVektor("waffeStartPos") + abstand * (summe - 1.0f);
    // The flare stands apart by an extra distance, added here and taken off again after slot 0, so
    // the other slots do not feel it. With slots 0, 1 and 2 fully visible, they stand at start + 2
    // steps + flare distance, start + 1 step, and start.
    if (slotSichtbarkeit[0] > 0.0f)
        o += fackel;
    const float skal = def->GetFloat("waffeSkalierung", 0.0f), skalAktiv = def->GetFloat("waffeSkalAktiv", 0.0f);
    const TAlphaFarbe normal = def->GetFarbe("waffeFarbeNormal", TAlphaFarbe(0, 0, 0, 0));
    const TAlphaFarbe aktiv = def->GetFarbe("waffeFarbeAktiv", TAlphaFarbe(0, 0, 0, 0));
    Quarn_Font3D* schrift = Logik::gSchriftMittel.get();
    for (int s = 0; s < AnzahlSlots; ++s)
    {
        const float sicht = slotSichtbarkeit[size_t(s)];
        if (sicht == 0.0f)
            continue;
        const float a = slotAktiv[size_t(s)];
        const TVektor p(eckeX + o.x * x, eckeY + o.y * y, 0.0f);
        const uint32_t grafik = SlotGrafik(s);
        // Blends the size from normal to selected with the same share as the colour below, so both
        // change together during a switch.
        const float faktor = (skal + (skalAktiv - skal) * a) * v;
        TAlphaFarbe farbe(normal.r + (aktiv.r - normal.r) * a, normal.g + (aktiv.g - normal.g) * a,
                          normal.b + (aktiv.b - normal.b) * a, normal.a + (aktiv.a - normal.a) * a);
        farbe.a *= sicht;
        Grafik(grafik, p, farbe, GrafikBreite(grafik) * faktor, GrafikHoehe(grafik) * faktor);
        // The frame keeps its own size and fades with the selection alone.
        if (a > 0.0f)
            Grafik(GrafikRahmen, p, TAlphaFarbe(1, 1, 1, a), GrafikBreite(GrafikRahmen) * v,
                   GrafikHoehe(GrafikRahmen) * v);
        // The pistol has no number, since its ammunition is unlimited.
        if (s != 1 && schrift)
        {
            StelleSchrift(*schrift, 16.0f * v, TAlphaFarbe(1, 1, 1, sicht), Quarn_Font3D::RECHTS, Quarn_Font3D::UNTEN);
            schrift->SchreibeAusgerichtet(p.x - 0.5f * abstand.x * x,
                                          p.y - 0.5f * abstand.y * y + 0.3f * skal * v * GrafikHoehe(grafik),
                                          Muni(munition[size_t(s)]).c_str());
        }
        // A half faded slot takes half a step, in keeping with the sum that set the starting
        // point; the last slot therefore still ends at the start position.
        o -= abstand * sicht;
        if (s == 0)
            o -= fackel;
    }
}

std::vector<Logik::BildBereich> SpielerAnzeige::Bereiche(float breite, float hoehe)
{
    const Logik::ObjektDef& d = *HudDefinition();
    // The same scale as in Zeichne for the full display.
    const float v = std::min(breite / 1600.0f, 1.0f);
    // From the bottom right corner, offsets growing up and to the left, as Zeichne lays out player 1.
    const auto Bereich = [&](const TVektor& mitte, float halbB, float halbH) {
        const float x = breite - mitte.x * v, y = hoehe - mitte.y * v;
        return Logik::BildBereich{x - halbB, y - halbH, x + halbB, y + halbH};
    };
    const TVektor abstand = d.GetVektor("gesundAbstand");
    // Takes the thickness in full on top of the radius, so the extent reaches the ring's outer
    // edge at the least.
    const float ring = (d.GetFloat("gesundRadius", 0.0f) + d.GetFloat("gesundDicke", 0.0f)) * v;
    std::vector<Logik::BildBereich> bereiche{Bereich(abstand, ring, ring),
                                             Bereich(abstand + d.GetVektor("gesundHintenOffset"),
                                                     0.5f * GrafikBreite(GrafikHinten) * v,
                                                     0.5f * GrafikHoehe(GrafikHinten) * v)};
    // The bar from its start to the far end of every slot, each as large as a slot gets or the frame around the
    // selected one.
    float halbB = 0.5f * GrafikBreite(GrafikRahmen) * v, halbH = 0.5f * GrafikHoehe(GrafikRahmen) * v;
    const float skal = std::max(d.GetFloat("waffeSkalierung", 0.0f), d.GetFloat("waffeSkalAktiv", 0.0f)) * v;
    // The largest slot picture sets the size for the whole bar. SlotGrafik is asked afresh, so the
    // golden pistol's picture counts as soon as it is held.
    for (int s = 0; s < AnzahlSlots; ++s)
    {
        halbB = std::max(halbB, 0.5f * GrafikBreite(SlotGrafik(s)) * skal);
        halbH = std::max(halbH, 0.5f * GrafikHoehe(SlotGrafik(s)) * skal);
    }
    const TVektor start = d.GetVektor("waffeStartPos"), schritt = d.GetVektor("waffeAbstand");
    // The bar is taken at its greatest length, all slots visible and the flare set apart, so the
    // area does not change as weapons are found.
    const TVektor ende = start + schritt * float(AnzahlSlots - 1) + d.GetVektor("waffeFackelAbstand");
    Logik::BildBereich leiste = Bereich(start, halbB, halbH);
    const Logik::BildBereich fern = Bereich(ende, halbB, halbH);
    // A slot's number ends half a step beside it.
    const float zahlX = 0.5f * std::abs(schritt.x) * v, zahlY = 0.5f * std::abs(schritt.y) * v;
    // Minimum and maximum are taken on each side because the layout data may let the bar run in
    // either direction; the two ends are not in a fixed order.
    leiste = {std::min(leiste.links, fern.links) - zahlX, std::min(leiste.oben, fern.oben) - zahlY,
              std::max(leiste.rechts, fern.rechts) + zahlX, std::max(leiste.unten, fern.unten) + zahlY};
    bereiche.push_back(leiste);
    return bereiche;
}

void SpielerAnzeige::ZeichneWarteschlangen()
{
    if (SpielAtlas)
    {
        // The order gives the layers: atlas graphics first, then the worm renderer, then the text
        // on top. Centring is reset for the next user of the shared atlas.
        SpielAtlas->Zeichne();
        SpielAtlas->liste.zentriert = false;
    }
    if (Logik::gGrafikVerwaltung && Logik::gGrafikVerwaltung->wurmRenderer)
        Logik::gGrafikVerwaltung->wurmRenderer->Zeichne();
    if (Logik::gSchriftMittel)
        Logik::gSchriftMittel->Zeichne();
}
}
