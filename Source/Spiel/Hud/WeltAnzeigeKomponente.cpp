// WeltAnzeigeKomponente.cpp -- stepping and drawing the preview world of a GUI element.
#include "Hud/WeltAnzeigeKomponente.h"

#include <algorithm>
#include <string>

#include "Grafik/Quarn_ZeichenKontext.h"
#include "Grafik/ZeichenKontextZugang.h"
#include "GuiRenderer.h"
#include "Hud/HudHilfe.h"
#include "Kern/Quarn_Zeit.h"
#include "Logik.h"
#include "Objekte/BasisObjekt.h"
#include "Schrift/Quarn_Font3D.h"
#include "Spieler/SpielerEingabe.h"
#include "Spieler/SpielerFarbe.h"
#include "TextFormat.h"
#include "Welt/Welt.h"
#include "Zeichnen/Renderer.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Spiel
{
namespace
{
constexpr float Pixel = Logik::ZeichenDurchgang::PixelProTile;
const TZeit Takt = TZeit::AusSekunden(0.001f);
}

WeltAnzeigeKomponente::WeltAnzeigeKomponente(const std::string& pfad) : welt(new Logik::Welt())
{
    try
    {
        welt->Lade(pfad);
    }
    catch (...)
    {
        delete welt;
        welt = nullptr;
        throw;
    }
    timerId = gGlobaleZeit.StarteTimer(Takt, [this] { Bewege(); });
}

WeltAnzeigeKomponente::~WeltAnzeigeKomponente()
{
    if (timerId != -1)
        gGlobaleZeit.StoppeTimer(timerId);
    delete welt;
    // Its draws made what a level's view needs; without a level the menus do not keep it.
    if (Logik::gRenderer && !Logik::aktuelleWelt)
        Logik::gRenderer->GibLevelZustandFrei();
}

TVektor WeltAnzeigeKomponente::GetGroesse() { return groesseAutomatisch ? TVektor(300.0f, 300.0f, 0.0f) : groesse; }

void WeltAnzeigeKomponente::Bewege()
{
    timerId = -1;
    const TVektor e = GetAbsolutePosition();
    for (int i = 0; i < Logik::SpielerAnzahlMax; ++i)
    {
        Logik::BasisObjekt* spieler = welt->spieler[size_t(i)];
        Logik::SpielerEingabe& eingabe = Logik::gSpielerEingabe[i];
        // A mouse player's cursor becomes an aim relative to the character, in tiles; sticks keep theirs.
        if (spieler && !eingabe.zielPerStick)
            eingabe.ziel = (eingabe.ziel - e) * (1.0f / Pixel) - spieler->GetPosition();
    }
    const Logik::ZeichenDurchgang ansicht(1.0f, Logik::ZeichenDurchgang::UEBERLAGE, groesse * (1.0f / 128.0f));
    welt->Bewege(ansicht);
    if (groesse.x > 100.0f && groesse.y > 100.0f)
        for (Logik::BasisObjekt* spieler : welt->spieler)
            if (spieler)
            {
                const TVektor& p = spieler->GetPosition();
                spieler->SetPosition(TVektor(std::clamp(p.x, 0.5f, std::max(groesse.x / Pixel - 0.5f, 0.5f)),
                                             std::clamp(p.y, 0.5f, std::max(groesse.y / Pixel - 0.5f, 0.5f)), p.z));
            }
    timerId = gGlobaleZeit.StarteTimer(Takt, [this] { Bewege(); });
}

void WeltAnzeigeKomponente::Zeichne(Gui::Renderer& renderer)
{
    const TVektor e = GetAbsolutePosition();
    const float breite = std::min(float(welt->karte.breite) * Pixel, groesse.x);
    const float hoehe = std::min(float(welt->karte.hoehe) * Pixel, groesse.y);
    if (!(breite > 100.0f || hoehe > 100.0f))
        return;
    renderer.BeginneSeite(*this, e, TVektor(breite, hoehe, 0.0f));
    // Into the target the GUI draws into (its composition picture while one is used), not the back buffer: the
    // elements drawn after the preview go on there.
    Quarn_ZeichenKontext* kontext = GetZeichenKontext();
    if (Logik::gRenderer && kontext)
        Logik::gRenderer->Zeichne(welt, TVektor(breite / 128.0f, hoehe / 128.0f, 0.0f), 1.0f, "", {},
                                  Logik::Sichtfenster{kontext->GetRenderZiel(), int32_t(e.x), int32_t(e.y),
                                                      int32_t(breite), int32_t(hoehe)});
    if (Quarn_Font3D* schrift = Logik::gSchriftKlein.get())
    {
        StelleSchrift(*schrift, 12.0f, TAlphaFarbe(0.6f, 0.7f, 1.0f, 1.0f), schrift->ausrichtungH,
                      schrift->ausrichtungV);
        for (size_t n = 0; n < welt->spieler.size(); ++n)
            if (const Logik::BasisObjekt* spieler = welt->spieler[n])
            {
                // In the colour the player's display and the rankings give him; the light colours need their
                // dark rim on a light floor.
                schrift->farbe = Logik::SpielerFarbe(int(n));
                const std::string text = Text("TXT_MEHRSPIELER_SPIELER") + std::to_string(n + 1);
                const TVektor& p = spieler->GetPosition();
                SchreibeMitRand(*schrift, p.x * Pixel, p.y * Pixel - 30.0f, text.c_str(), 1.0f);
            }
        schrift->Zeichne();
        StelleSchrift(*schrift, schrift->zeilenhoehe, schrift->farbe, schrift->ausrichtungH, schrift->ausrichtungV);
    }
    renderer.BeendeSeite(*this);
}
}
