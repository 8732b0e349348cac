// ModusHilfe.cpp -- the arcade and multiplayer modes' shared steps.
#include "Modi/ModusHilfe.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "Grafik/Quarn_Screen3D.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Hud/SpielerAnzeige.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Kern/Quarn_Zeit.h"
#include "Konsole/Quarn_Konsole.h"
#include "LevelDateien.h"
#include "Logik.h"
#include "Menus/BasisMenu.h"
#include "Modi/FortsetzungsMarker.h"
#include "Modi/SpielDienste.h"
#include "ModulSteuerung.h"
#include "Objekte/SpielerObjekt.h"
#include "Schrift/Quarn_Font3D.h"
#include "SpielAtlas.h"
#include "SpielModus.h"
#include "Spieler/SpielerEingabe.h"
#include "Welt/Welt.h"
#include "Zeichnen/Renderer.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Spiel
{
// A failed search gives an empty list, so a caller cannot tell an unreadable folder from one
// without matching files.
std::vector<std::string> ListeModusLevel(const std::string& praefix)
{
    try
    {
        return SucheLevelDateien(praefix);
    }
    catch (const std::exception&)
    {
        return {};
    }
}

void WaehleBasisDefinitionen()
{
    if (Logik::gGrafikVerwaltung)
        Logik::gGrafikVerwaltung->SetObjektDefKontext("basis");
}

// The previous world is only dropped as the current one, not deleted: its owner removes it with
// EntferneModusWelt. While Lade runs, the unique_ptr holds the new world, so an exception frees it
// and leaves no current world. After release the caller owns it.
Logik::Welt* LadeModusWelt(const std::string& datei)
{
    Logik::aktuelleWelt = nullptr;
    auto welt = std::make_unique<Logik::Welt>();
    welt->Lade(Logik::gDatenVerzeichnis + datei);
    // Must come before the assignment below, because the reset clears the current-world pointer as
    // well.
    SetzeLevelZustandZurueck();
    Logik::aktuelleWelt = welt.get();
    return welt.release();
}

void SetzeLevelZustandZurueck()
{
    Logik::aktuelleWelt = nullptr;
    Spieldienste().setzeFilmeZurueck();
    SetzeSpielzeitZurueck();
}

// The caller's own pointer becomes null too, so a second call, or one without a world, does
// nothing.
void EntferneModusWelt(Logik::Welt*& welt)
{
    if (Logik::aktuelleWelt == welt)
        Logik::aktuelleWelt = nullptr;
    delete welt;
    welt = nullptr;
}

Logik::SpielerObjekt* ModusSpieler(const Logik::Welt* welt, int i)
{
    return welt && i >= 0 && i < 4 ? dynamic_cast<Logik::SpielerObjekt*>(welt->spieler[size_t(i)]) : nullptr;
}

// Converts each mouse aim in place, so it may run only once per reading: a second pass would take
// the offset for pixels. With 50 pixels per tile, a left edge at x = 10 and a player at x = 12, an
// aim of 200 pixels becomes 10 + 4 - 12 = 2.
void ZieleMitMaus(const Logik::Welt& welt, const Logik::ZeichenDurchgang& ansicht)
{
    const float pixel = Logik::ZeichenDurchgang::PixelProTile * ansicht.zoom;
    for (int i = 0; i < 4; ++i)
    {
        const Logik::SpielerObjekt* spieler = ModusSpieler(&welt, i);
        Logik::SpielerEingabe& e = Logik::gSpielerEingabe[i];
        if (!spieler || e.zielPerStick)
            continue;
        const TVektor& p = spieler->GetPosition();
        e.ziel = TVektor(ansicht.linksOben.x + e.ziel.x / pixel - p.x, ansicht.linksOben.y + e.ziel.y / pixel - p.y,
                         ansicht.linksOben.z + e.ziel.z / pixel - p.z);
    }
}

void VernichteAngehaengte(Logik::Welt& welt, const Logik::BasisObjekt& tot)
{
    for (Logik::BasisObjekt* kind : tot.GetKinder())
        welt.VernichteObjektSpaeter(kind);
}

// Takes over the page in every case: the owner receives it, or it is deleted here when there is no
// owner.
bool ZeigeModusSeite(ModulSteuerung* owner, BasisMenu* seite, const char* modus, const char* welche)
{
    if (!seite)
    {
        gKonsole.Print("?Spiel::%s: die Seite \"%s\" gibt es noch nicht.", modus, welche);
        return false;
    }
    if (!owner)
    {
        delete seite;
        return false;
    }
    owner->ZeigeMenu(seite);
    return true;
}

void AktiviereModus(SpielModus& modus, Logik::Welt* welt)
{
    if (!modus.aktiv)
        return;
    if (modus.pausiert)
        modus.SetPausiert(false);
    else if (welt && welt->IstPausiert() && !welt->globalerFilm)
        welt->SetPausiert(false);
}

bool WechslePause(Logik::Welt* welt, FortsetzungsMarker& marker, bool pausiert, bool spielerFarben)
{
    if (!welt)
        return false;
    if (!pausiert)
    {
        marker.Starte(welt, spielerFarben);
        return false;
    }
    marker.Stoppe();
    welt->SetPausiert(true);
    return true;
}

void PauseOderSpielEnde(SpielModus& modus, bool& spielEnde, bool zeitUm)
{
    if (!modus.aktiv || spielEnde)
        return;
    // The cancel key goes before the clock: if both fall in one frame, the pause toggles and the
    // match does not end in this call.
    if (Logik::gSpielerEingabe[0].IstRunter(Logik::SPIELER_ABBRUCH))
        modus.SetPausiert(!modus.pausiert);
    else if (zeitUm)
    {
        // Set before pausing, since the mode's SetPausiert may choose its page by this flag, as
        // football does.
        spielEnde = true;
        modus.SetPausiert(true);
    }
}

void ZeichneModusWelt(Logik::Welt& welt, FortsetzungsMarker& marker, Logik::BildEffektParameter& parameter,
                      const TVektor& zentrum, float zoom, const char* effekt, bool mitFilmen)
{
    // The first value is 0 without markers. After resuming it stays 1 for two seconds and falls to
    // 0 by the fourth.
    parameter["gParam"] = {1.0f - MarkerAbblenden(marker), 1.0f, 0.0f, 1.0f};
    if (Logik::gRenderer)
        Logik::gRenderer->Zeichne(&welt, zentrum, zoom, effekt, parameter, Logik::Sichtfenster{});
    if (mitFilmen)
        Spieldienste().zeichneWeltFilme(welt);
    Logik::ZeichenDurchgang durchgang(zoom, Logik::ZeichenDurchgang::FARBE, zentrum);
    marker.Zeichne(durchgang);
}

void ZeichneSpielerAnzeigen(std::array<SpielerAnzeige, 4>& anzeigen, const Logik::Welt& welt, uint32_t anzahl,
                            bool sichtbar)
{
    for (uint32_t i = 0; i < anzahl && i < 4; ++i)
        anzeigen[i].Zeichne(int(i), ModusSpieler(&welt, int(i)), false, true, sichtbar);
}

void ZeichneHudWarteschlangen()
{
    if (SpielAtlas)
        SpielAtlas->Zeichne();
    for (Quarn_Font3D* schrift : {Logik::gSchriftKlein.get(), Logik::gSchriftMittel.get(), Logik::gSchriftGross.get()})
        if (schrift)
            schrift->Zeichne();
}

float MarkerAbblenden(const FortsetzungsMarker& marker)
{
    if (!marker.aktiv)
        return 1.0f;
    // Runs on the global clock: 0 up to two seconds after the start, 0.5 at three, 1 from four on.
    // That end value equals the one without markers, so nothing jumps when they stop.
    const float seit = (gGlobaleZeit.jetzt - marker.startZeit).Sekunden();
    return std::clamp((seit - 2.0f) / 2.0f, 0.0f, 1.0f);
}

void ZeichneSpielVorbeiDunkel(float t)
{
    Logik::GrafikVerwaltung* g = Logik::gGrafikVerwaltung;
    if (!g || !g->farbAtlas)
        return;
    // Clear for the first four seconds, half dark at 4.75 and full from 5.5.
    const float alpha = std::clamp((t - 4.0f) * 2.0f / 3.0f, 0.0f, 1.0f);
    const float b = float(gScreen.modus.breite), h = float(gScreen.modus.hoehe);
    Quarn_ZeichenAtlas& atlas = *g->farbAtlas;
    // A negative index would wrap to a huge unsigned number, so graphic 0 stands in.
    const uint32_t grafik = uint32_t(std::max(g->GetGrafik("grenzdunkel"), 0));
    const TAlphaFarbe schwarz(0.0f, 0.0f, 0.0f, alpha);
    atlas.liste.AddGrafik(grafik, TVektor(b, h / 2, 0.5f), schwarz, b, 0.501f * h, std::numbers::pi_v<float>);
    atlas.liste.AddGrafik(grafik, TVektor(0.0f, h / 2, 0.5f), schwarz, b, 0.501f * h, 0.0f);
    atlas.Zeichne();
}

float WachsKurve(float t, float ab)
{
    const float s = std::clamp((t - ab) * 5.0f / 3.0f, 0.0f, 1.0f);
    return std::sin(3.0f * std::numbers::pi_v<float> / 2.0f * s - std::numbers::pi_v<float> / 2.0f);
}
}
