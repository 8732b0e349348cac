// DeathMatchModus.cpp -- the match: level and spawn points, appearances with their equipment, kills and deaths,
// supply drops, the frame and the pause.
#include "Modi/DeathMatchModus.h"

#include <algorithm>

#include "Kern/Zufall.h"
#include "Konsole/Quarn_Konsole.h"
#include "Levelobjekte/LichtObjekt.h"
#include "Menus/MenuDienste.h"
#include "Modi/ModusHilfe.h"
#include "Modi/SpielDienste.h"
#include "Objekte/SpielerObjekt.h"
#include "Spieler/SpielerFarbe.h"
#include "Ton/SoundUntermalung.h"
#include "Waffen/StarteLicht.h"
#include "Waffen/WaffeWurffackel.h"
#include "Welt/Halloween.h"
#include "Welt/Welt.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Spiel
{
namespace
{
// Runs a match for up to four players on one world. StarteLevel loads a level, collects its spawn
// points and plans the first appearances; Bewege lets them happen, and each one passes through
// Ausruesten. A player's death comes back through the world's signal to BehandleMonsterTod, which
// counts it and either plans the next appearance or ends the match at the kill limit. Supply drops
// run on a timer beside this, and a refused level leaves no world, so Bewege returns at once.
constexpr const char* Name = "DeathMatchModus";

uint32_t Anteil(float menge, float faktor)
{
    return uint32_t(std::clamp(menge * faktor + 0.5f, 0.0f, float(Logik::SpielerObjekt::MaxMuni)));
}
}

DeathMatchModus::DeathMatchModus(const DeathMatchEinstellungen& e) : einstellungen(e)
{
    // kills, tode and anzeigen have four places each, so the player count must stay within 1 to 4.
    einstellungen.spielerAnzahl = std::clamp<uint32_t>(einstellungen.spielerAnzahl, 1, 4);
    level = ListeModusLevel("dm_");
    WaehleBasisDefinitionen();
    // A negative map index becomes 0; a random or too large one is brought into the list by
    // StarteLevel's modulo. The list must be filled before this.
    const uint32_t index = einstellungen.zufallsKarte ? Zufall() : uint32_t(std::max(einstellungen.kartenIndex, 0));
    StarteLevel(index);
}

DeathMatchModus::~DeathMatchModus()
{
    fortsetzung.Stoppe();
    kamera.welt = nullptr;
    EntferneModusWelt(welt);
}

bool DeathMatchModus::StarteLevel(uint32_t index)
{
    fortsetzung.Stoppe();
    kamera.welt = nullptr;
    EntferneModusWelt(welt);
    // Tested before the modulo below, which would otherwise divide by zero.
    if (level.empty())
    {
        gKonsole.Print("!Spiel::DeathMatchModus: keine Level \"dm_\" gefunden; das Spiel startet nicht.");
        return false;
    }
    // With three levels, index 7 gives level 1.
    levelIndex = index % uint32_t(level.size());
    welt = LadeModusWelt(level[levelIndex]);
    spawnPunkte.clear();
    // The name only has to begin with "spawn", so "spawn2" counts too. Positions are copied, so
    // the points do not depend on the objects staying.
    for (const Logik::BasisObjekt* objekt : welt->GetObjekte())
        if (objekt && objekt->GetEigename().compare(0, 5, "spawn") == 0)
            spawnPunkte.push_back(objekt->GetPosition());
    if (spawnPunkte.empty())
    {
        gKonsole.Print("!Spiel::DeathMatchModus: \"%s\" hat keine Objekte \"spawn\"; das Spiel startet nicht.",
                       level[levelIndex].c_str());
        // The level is already loaded when the missing points show, so it has to be taken away
        // again for the mode to stay without a world.
        EntferneModusWelt(welt);
        return false;
    }
    welt->signale.MonsterGestorben.connect(
        [this](Logik::MonsterObjekt* tot, Logik::BasisObjekt* ursache) { BehandleMonsterTod(tot, ursache); });
    kamera.welt = welt;
    welt->StarteFilm("lvlstart", false, 0);
    spielEnde = false;
    // The new world runs: a pause of the last match is over with it.
    pausiert = false;
    kills.fill(0);
    tode.fill(0);
    auftritte.liste.clear();
    for (uint32_t p = 0; p < einstellungen.spielerAnzahl; ++p)
        auftritte.Plane(*welt, p, spawnPunkte);
    // The first drop waits from the first planned appearance, not from the level start. The
    // interval shrinks as nachschub rises: 0.5 gives 50 / 4.5, about 11.1 s, and 1 gives 6.25 s.
    // The test for an empty list protects front().
    if (einstellungen.nachschub > 0.0f && !auftritte.liste.empty())
        naechsterNachschub =
            auftritte.liste.front().erscheint + TZeit::AusSekunden(50.0f / (einstellungen.nachschub * 7.0f + 1.0f));
    Logik::HalloweenStarte(true);
    return true;
}

void DeathMatchModus::Ausruesten(Logik::SpielerObjekt& spieler)
{
    const float menge = einstellungen.startWaffen;
    GibWaffeMitMuni(spieler, 0, 0);
    if (Logik::WaffeWurffackel* fackel = spieler.GetWurffackel())
    {
        fackel->Vorhanden = true;
        // Summed in 64 bits so that it cannot wrap before the cap. With startWaffen 0.5 the player
        // gains 5 + 5 = 10 flares.
        fackel->Muni = uint32_t(
            std::min<uint64_t>(uint64_t(fackel->Muni) + 5 + Anteil(menge, 10.0f), Logik::SpielerObjekt::MaxMuni));
    }
    const TZeit jetzt = welt->zeit.jetzt;
    if (einstellungen.schutzZeit.ticks > 0)
        spieler.geschuetztBis = jetzt + einstellungen.schutzZeit;
    if (einstellungen.spielerLicht)
    {
        auto* licht = new Logik::LichtObjekt(welt);
        licht->SetPosition(spieler.GetPosition());
        const TAlphaFarbe f = Logik::SpielerFarbe(int(spieler.GetSpielerIndex()));
        licht->SetFarbe(TFarbe(f.r, f.g, f.b));
        licht->SetRadius(2.5f);
        licht->hoehe = 0.8f;
        licht->SetVater(&spieler);
    }
    if (menge > 0.0f)
    {
        // Slot 0 was given above without rounds, so the factor table starts at slot 1. At
        // startWaffen 0.5, slot 4 gets 10 x 2.5 = 25 rounds.
        for (unsigned slot = 1; slot <= 6; ++slot)
            GibWaffeMitMuni(spieler, slot, Anteil(menge * 20.0f, StartWaffenFaktor[slot - 1]));
        // Slots 0 to 6 have been handed out by now, so each possible draw names a weapon given
        // here.
        spieler.SetAktWaffe(Zufall() % 7);
    }
}

void DeathMatchModus::BehandleMonsterTod(Logik::MonsterObjekt* tot, Logik::BasisObjekt* ursache)
{
    const auto* spieler = dynamic_cast<Logik::SpielerObjekt*>(tot);
    if (!welt || !spieler)
        return;
    const uint32_t p = spieler->GetSpielerIndex();
    if (p < 4)
        ++tode[p];
    // Stays -1 when the death has no cause, and then nobody is credited.
    int k = -1;
    if (ursache)
    {
        k = ursache->GetPunkteZielSpieler();
        // Killing oneself adds a death but no kill.
        if (k >= 0 && k < 4 && uint32_t(k) != p)
            ++kills[size_t(k)];
    }
    VernichteAngehaengte(*welt, *spieler);
    if (k >= 0 && k < 4 && einstellungen.killLimit != 0 && kills[size_t(k)] >= einstellungen.killLimit)
    {
        // Must be set before SetPausiert, which hands it to the pause page. The return leaves the
        // victim without a new appearance.
        spielEnde = true;
        SetPausiert(true);
        return;
    }
    auftritte.Plane(*welt, p, spawnPunkte);
}

// Signed 64-bit coordinates let callers ask for the neighbour of an edge cell: x - 1 at column 0
// is -1 and fails the bounds test instead of wrapping.
bool DeathMatchModus::IstFrei(int64_t x, int64_t y) const
{
    const Logik::Karte& karte = welt->karte;
    if (x < 0 || y < 0 || x >= int64_t(karte.breite) || y >= int64_t(karte.hoehe))
        return false;
    const Logik::Zelle& zelle = karte.GetZelle(uint32_t(x), uint32_t(y));
    if (zelle.tile[0] == 0)
        return false;
    for (unsigned ebene = 4; ebene < 8; ++ebene)
        if (zelle.tile[ebene] != 0)
            return false;
    const TVektor mitte(float(x) + 0.5f, float(y) + 0.5f, 0.0f);
    for (const Logik::BasisObjekt* spieler : welt->spieler)
        if (spieler)
        {
            const TVektor d = spieler->GetPosition() - mitte;
            // Compares squares, 16 being 4 x 4 tiles. Exactly 4 tiles away is still free; 3 tiles
            // away gives 9 and blocks the cell.
            if (d.x * d.x + d.y * d.y + d.z * d.z < 16.0f)
                return false;
        }
    return true;
}

bool DeathMatchModus::LegeNachschub(uint32_t x, uint32_t y, uint32_t art)
{
    Logik::StarteLicht(welt, 3.0f, TVektor(float(x) + 0.5f, float(y) + 0.5f, 0.8f), TFarbe(1.5f, 1.5f, 1.5f), 1.0f,
                       true);
    Spieldienste().spieleSound("beam.ogg", Logik::SoundUntermalung::Krach, 1.0f);
    Logik::Karte& karte = welt->karte;
    // The main tile goes down without a test, so WirfNachschub has to check the cell with IstFrei
    // first.
    karte.GetZelle(x, y).tile[4] = NachschubTiles[art][0];
    const uint32_t nachbar = NachschubTiles[art][1];
    // The left neighbour is an extra: it does not affect the result.
    if (IstFrei(int64_t(x) - 1, y))
        karte.GetZelle(x - 1, y).tile[4] = nachbar;
    // Right, up, down: the first free one; right or up completes the drop.
    const int64_t dx[3] = {1, 0, 0}, dy[3] = {0, -1, 1};
    for (int i = 0; i < 3; ++i)
        if (IstFrei(int64_t(x) + dx[i], int64_t(y) + dy[i]))
        {
            karte.GetZelle(uint32_t(int64_t(x) + dx[i]), uint32_t(int64_t(y) + dy[i])).tile[4] = nachbar;
            return i < 2;
        }
    // Reached when no side was free; the tiles already laid stay.
    return false;
}

void DeathMatchModus::WirfNachschub()
{
    // The kind is drawn once and kept for all tries of this drop.
    const uint32_t art = Zufall() % NachschubArten;
    const Logik::Karte& karte = welt->karte;
    if (karte.breite == 0 || karte.hoehe == 0)
        return;
    for (int versuch = 0; versuch < 5; ++versuch)
    {
        const uint32_t x = Zufall() % karte.breite;
        const uint32_t y = Zufall() % karte.hoehe;
        // A cell that is not free costs one of the five tries, so on a crowded map a drop may fail
        // to appear.
        if (IstFrei(x, y) && LegeNachschub(x, y, art))
            return;
    }
}

void DeathMatchModus::SetAktiv(bool neuAktiv) { aktiv = neuAktiv; }

void DeathMatchModus::SetPausiert(bool neuPausiert)
{
    pausiert = neuPausiert;
    const MenuDienste& d = Dienste();
    if (WechslePause(welt, fortsetzung, pausiert, true))
        ZeigeModusSeite(owner, d.deathMatchPause ? d.deathMatchPause(this, spielEnde) : nullptr, Name,
                        "DeathMatchPauseMenu");
}

void DeathMatchModus::Bewege()
{
    if (!welt)
        return;
    // The camera is framed and moved before the view is built, so aiming and the world's step use
    // this frame's camera.
    auftritte.RahmeEin(kamera);
    kamera.Bewege();
    const Logik::ZeichenDurchgang ansicht(kamera.zoom, Logik::ZeichenDurchgang::FARBE, kamera.wackelZentrum);
    if (aktiv)
        ZieleMitMaus(*welt, ansicht);
    fortsetzung.Bewege();
    auftritte.Bewege(*welt, [this](Logik::SpielerObjekt& s) { Ausruesten(s); });
    if (einstellungen.nachschub > 0.0f && welt->zeit.jetzt >= naechsterNachschub)
    {
        WirfNachschub();
        // Counted from now rather than from the missed due time, so a long frame does not cause a
        // burst of drops.
        naechsterNachschub = welt->zeit.jetzt + TZeit::AusSekunden(50.0f / (einstellungen.nachschub * 7.0f + 1.0f));
    }
    welt->Bewege(ansicht);
    // The time limit is measured on the world's clock, and a spielZeit of 0 switches it off.
    PauseOderSpielEnde(*this, spielEnde,
                       einstellungen.spielZeit.ticks != 0 && welt->zeit.jetzt > einstellungen.spielZeit);
    Logik::HalloweenBewege(welt->zeit.letzterSchritt);
}
}
