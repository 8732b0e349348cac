// PunkteAnzeige.cpp -- recording score and money, and drawing the score, the combo and the money with its gains.
#include "Hud/PunkteAnzeige.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "Film/Untertitel.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Hud/HudHilfe.h"
#include "Kern/Quarn_Zeit.h"
#include "Konsole/Quarn_KonsolenVariable.h"
#include "Logik.h"
#include "Objekte/ObjektDef.h"
#include "Schrift/Quarn_Font3D.h"
#include "Skript/SkriptHelfer.h"
#include "SpielAtlas.h"
#include "TextFormat.h"

namespace Spiel
{
namespace
{
// Remembers the last score and money seen and draws them with pulses and fades timed from their
// last change. Zeichne records changes first, even while nothing is shown, then queues the
// background in SpielAtlas and the text in the particle font, and draws both queues at the end,
// the atlas first so that the digits lie over it. ZeichneKombo and ZeichneGeld pass their recent
// gains through GewinnReihe. Bereich repeats the layout arithmetic without drawing, so a position
// changed in Zeichne has to change there too.
constexpr float Pi = std::numbers::pi_v<float>;

// A number behind its sign, as "+%d", "$%d" and "x%d" write it.
std::string Zahl(const char* vorne, int64_t wert) { return vorne + std::to_string(wert); }

// Measuring leaves the font at this size and with alignment 0; only its colour survives. Callers
// have to set the font again before they write.
float Breite(Quarn_Font3D& schrift, float groesse, const std::string& text)
{
    StelleSchrift(schrift, groesse, schrift.farbe, 0, 0);
    return schrift.GetTextBreite(text.c_str());
}

// Writes left-aligned at the pen and answers the pen's next place: the text's width and 5 pixels on.
float Schreibe(Quarn_Font3D& schrift, float x, float y, float groesse, const TAlphaFarbe& farbe,
               const std::string& text)
{
    StelleSchrift(schrift, groesse, farbe, 0, 0);
    schrift.SchreibeText(x, y, text.c_str());
    return x + schrift.GetTextBreite(text.c_str()) + 5.0f;
}

// A row of recent gains: with a full row the oldest fades and slides out to the left while the newest comes
// in (q: how far the newest has come in), the newest grows with the pulse. Answers the pen's end.
float GewinnReihe(Quarn_Font3D& schrift, float x, float y, float groesse, const TAlphaFarbe& farbe,
                  const std::vector<std::string>& texte, float q, float wachsen)
{
    const size_t n = texte.size();
    // At q = 1 the row has moved left by exactly the oldest entry and its gap, so the second entry
    // stands where the row began and the oldest is fully faded. The size test also keeps front()
    // away from a row that is not full.
    if (n == Logik::Punktestand::MaxLetzte)
        x -= (Breite(schrift, groesse, texte.front()) + 5.0f) * q;
    for (size_t i = 0; i < n; ++i)
    {
        TAlphaFarbe f = farbe;
        float g = groesse;
        if (n == Logik::Punktestand::MaxLetzte && i == 0)
            f.a *= 1.0f - q;
        if (i + 1 == n)
        {
            // The square root brings the newest in quickly: at q = 0.25 it already has half its
            // opacity.
            f.a *= std::sqrt(q);
            g *= wachsen;
        }
        // The newest entry is the last one, so its pulse shifts none of the other gains, only the
        // returned pen place, where ZeichneKombo puts the multiplier.
        x = Schreibe(schrift, x, y, g, f, texte[i]);
    }
    return x;
}
}

PunkteAnzeige::PunkteAnzeige() : def(HudDefinition()) {}

void PunkteAnzeige::Zeichne(const Logik::Punktestand& stand, bool mitGeld, bool sichtbar)
{
    const TZeit jetzt = gGlobaleZeit.jetzt;
    // Compared as unsigned because Unbekannt marks a score not yet seen; the first frame with an
    // ordinary score thus counts as a change and starts the swelling.
    if (uint32_t(stand.punkte) != punkte)
    {
        punkteZeit = jetzt;
        punkte = uint32_t(stand.punkte);
    }
    const uint32_t m = Logik::SkriptHelfer::GetGeld();
    if (m != geld)
    {
        // The first reading is no gain, and spending adds none: 50 to 80 appends 30, while 80 to
        // 20 only stores the new amount and restarts the pulse.
        if (geld != Unbekannt && m > geld)
        {
            if (geldGewinne.size() >= MaxGewinne)
                geldGewinne.erase(geldGewinne.begin());
            geldGewinne.push_back(m - geld);
        }
        geld = m;
        geldZeit = jetzt;
    }
    // Tested only after the recording above, so a change that happens while the HUD is hidden
    // keeps its true time and does not start its animation late.
    Quarn_Font3D* schrift = Logik::gPartikelSchrift.get();
    if (!zeigeHUD.boolWert || !sichtbar || !schrift)
        return;

    const TVektor a = def->GetVektor("punkteAbstand");
    const float skal = def->GetFloat("punkteAenderSkal", 0.0f);
    if (SpielAtlas)
    {
        // The atlas is shared: centring is switched on for this background and off again once the
        // queue has been drawn.
        SpielAtlas->liste.zentriert = true;
        SpielAtlas->ZeichneGrafik(GrafikHinten, a + def->GetVektor("punkteHintenOffset"), TAlphaFarbe(1, 1, 1, 1), 0.0f,
                                  0.0f, 0.0f);
    }

    const float b = schrift->zeilenhoehe;
    // Half a sine wave: 0 at the change, 1 halfway through the duration and back to about 0 at its
    // end, so the number rests at size b.
    const float schwellen = std::sin(Anteil(jetzt - punkteZeit, def->GetZeit("punkteAenderDauer")) * Pi);
    // The number as the original shows it: a 32-bit count written as a signed decimal.
    char text7[16];
    // Pads with zeros, 1234 becoming 0001234. The longest result, -2147483648 with its terminator,
    // takes 12 of the 16 bytes.
    std::snprintf(text7, sizeof text7, "%07d", int32_t(punkte));
    const std::string text = text7;
    // Measured at the resting size, so that the label and the money, placed from the number's left
    // end, stand still while the number swells.
    const float w = Breite(*schrift, b, text);
    StelleSchrift(*schrift, b * (1.0f + skal * schwellen), TAlphaFarbe(1, 1, 1, 1), Quarn_Font3D::MITTE_H, 0);
    schrift->SchreibeAusgerichtet(a.x, a.y, text.c_str());
    Schreibe(*schrift, a.x - w / 2.0f, a.y - 0.75f * b, b / 2.0f, TAlphaFarbe(1, 1, 1, 1), Text("TXT_HUD_PUNKTE"));

    const float dt = gGlobaleZeit.letzterSchritt.Sekunden();
    // While a combo runs, its state is copied each frame, and a changed value restarts the pulse.
    // Once it ends the copy stays as it was and only the opacity falls.
    if (stand.kombiAnzahl > 0)
    {
        if (stand.kombiWert != kombo.kombiWert)
            komboZeit = jetzt;
        kombo = stand;
        // The rate falls from 2 per second at 0 to 1 per second at full opacity; the fade out
        // likewise slows from 2 to 1. As neither rate drops below 1, both ends are reached within
        // a second.
        komboAlpha = std::min(1.0f, komboAlpha + dt * (2.0f - komboAlpha));
    }
    else
        komboAlpha = std::max(0.0f, komboAlpha - dt * (komboAlpha + 1.0f));
    // The combo begins at the number's right edge as it stands at half its swelling, a fixed place
    // that does not move with the pulse.
    if (komboAlpha > 0.0f)
        ZeichneKombo(a.x + (w / 2.0f) * (1.0f + skal / 2.0f), a.y, b, skal);
    if (mitGeld)
        ZeichneGeld(a.x - w / 2.0f, a.y + 0.9f * b, b, skal);

    if (SpielAtlas)
    {
        SpielAtlas->Zeichne();
        SpielAtlas->liste.zentriert = false;
    }
    schrift->Zeichne();
}

Logik::BildBereich PunkteAnzeige::Bereich()
{
    const Logik::ObjektDef& d = *HudDefinition();
    const TVektor a = d.GetVektor("punkteAbstand");
    // Starts as a rectangle without extent at the score's place; Nimm then widens it to take in
    // each element. Without atlas and font this point is the answer.
    Logik::BildBereich bereich{a.x, a.y, a.x, a.y};
    const auto Nimm = [&](float x0, float y0, float x1, float y1) {
        bereich = {std::min(bereich.links, x0), std::min(bereich.oben, y0), std::max(bereich.rechts, x1),
                   std::max(bereich.unten, y1)};
    };
    if (SpielAtlas)
    {
        const TVektor m = a + d.GetVektor("punkteHintenOffset");
        const float b = 0.5f * float(SpielAtlas->GetGrafikBreite(GrafikHinten));
        const float h = 0.5f * float(SpielAtlas->GetGrafikHoehe(GrafikHinten));
        Nimm(m.x - b, m.y - h, m.x + b, m.y + h);
    }
    Quarn_Font3D* schrift = Logik::gPartikelSchrift.get();
    if (!schrift)
        return bereich;
    // As Zeichne writes them: the number centred on the place at its largest, the label above its left end, the
    // money below.
    const float b = schrift->zeilenhoehe, gross = b * (1.0f + d.GetFloat("punkteAenderSkal", 0.0f));
    const float w = Breite(*schrift, b, "0000000"), wGross = Breite(*schrift, gross, "0000000");
    Nimm(a.x - wGross / 2.0f, a.y, a.x + wGross / 2.0f, a.y + gross);
    // The label begins 0.75 b above the place and is b / 2 high, which puts its lower edge at 0.25
    // b above: with b = 40, from 30 to 10 pixels above.
    Nimm(a.x - w / 2.0f, a.y - 0.75f * b, a.x - w / 2.0f + Breite(*schrift, b / 2.0f, Text("TXT_HUD_PUNKTE")),
         a.y - 0.25f * b);
    // The money rests at 0.65 b and swells by the same factor as the score. "$9999" is the longest
    // text because ZeichneGeld caps the number there.
    const float geld = 0.65f * gross;
    Nimm(a.x - w / 2.0f, a.y + 0.9f * b, a.x - w / 2.0f + Breite(*schrift, geld, "$9999"), a.y + 0.9f * b + geld);
    return bereich;
}

void PunkteAnzeige::ZeichneKombo(float x, float y, float b, float skal)
{
    Quarn_Font3D& schrift = *Logik::gPartikelSchrift;
    const float q = Anteil(gGlobaleZeit.jetzt - komboZeit, def->GetZeit("punkteAenderDauer"));
    const float puls = std::sin(q * Pi);
    std::vector<std::string> texte;
    // The count is limited to MaxLetzte so that the loop cannot read past the stored gains.
    for (uint32_t i = 0; i < std::min(kombo.anzahlLetzte, Logik::Punktestand::MaxLetzte); ++i)
        texte.push_back(Zahl("+", kombo.letztePunkte[i]));
    x = GewinnReihe(schrift, x, y, b / 2.0f, TAlphaFarbe(1, 1, 1, komboAlpha), texte, q, 1.0f + skal * puls);

    const TAlphaFarbe basis = def->GetFarbe("punkteKomboFarbe");
    const TAlphaFarbe bonus = def->GetFarbe("punkteKomboBonus");
    // A multiplier of 1 shows the basic colour, and each further step adds the bonus colour once:
    // at 3 it is added twice.
    const float stufe = float(kombo.multiplikator - 1);
    const TAlphaFarbe farbe(basis.r + stufe * bonus.r, basis.g + stufe * bonus.g, basis.b + stufe * bonus.b,
                            (basis.a + stufe * bonus.a) * komboAlpha);
    // The size grows with the multiplier: at 3 the text rests at 0.8 b, at 5 at the full b.
    Schreibe(schrift, x, y, (0.5f + 0.1f * float(kombo.multiplikator)) * (1.0f + skal * puls) * b, farbe,
             Zahl("x", kombo.multiplikator));
}

void PunkteAnzeige::ZeichneGeld(float x, float y, float b, float skal)
{
    Quarn_Font3D& schrift = *Logik::gPartikelSchrift;
    const TZeit vergangen = gGlobaleZeit.jetzt - geldZeit;
    const float t = vergangen.Sekunden();
    const float r = Anteil(vergangen, def->GetZeit("punkteAenderDauer"));
    const float puls = std::sin(r * Pi);
    const TAlphaFarbe grau(0.9f, 0.9f, 0.9f, 1.0f);
    // Only the text is capped at 9999; geld keeps the full amount, so gains above the cap are
    // still recorded correctly.
    const std::string text = Zahl("$", std::min<uint32_t>(geld, 9999));
    Schreibe(schrift, x, y, 0.65f * b * (1.0f + skal * puls), grau, text);
    // Five seconds after the last change the gains are dropped for good, so the next gain begins a
    // new row. Any change of money, spending too, restarts this time.
    if (t >= 5.0f)
    {
        geldGewinne.clear();
        return;
    }
    std::vector<std::string> texte;
    for (uint32_t gewinn : geldGewinne)
        texte.push_back(Zahl("+$", gewinn));
    // The row's start is measured from the money at its resting size and so ignores the pulse. Its
    // opacity stays full for 4 s and then falls to 0 by 5 s, being 0.5 at 4.5 s.
    GewinnReihe(schrift, x + Breite(schrift, 0.65f * b, text) + 10.0f, y, 0.65f * b,
                TAlphaFarbe(0.9f, 0.9f, 0.9f, std::min(1.0f, 5.0f - t)), texte, r, 1.0f + skal * puls);
}
}
