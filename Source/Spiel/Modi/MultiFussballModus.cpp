// MultiFussballModus.cpp -- football: the side choice, the countdown, the ball, goals, appearances, the end of the
// match and the pause.
#include "Modi/MultiFussballModus.h"

#include <algorithm>

#include "Kern/Zufall.h"
#include "Konsole/Quarn_Konsole.h"
#include "Kreaturen/FussballObjekt.h"
#include "Menus/MenuDienste.h"
#include "Modi/ModusHilfe.h"
#include "Modi/SpielDienste.h"
#include "Objekte/SpielerObjekt.h"
#include "Spieler/SpielerFarbe.h"
#include "Waffen/WaffeWurffackel.h"
#include "Welt/Welt.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Spiel
{
namespace
{
// The rectangle between the markers "<name>_a" and "<name>_b" of the level, corners ordered; false when one is
// missing.
bool MarkenRechteck(const Logik::Welt& welt, const std::string& name, TVektor& unten, TVektor& oben)
{
    const Logik::BasisObjekt* a = welt.FindeObjekt(name + "_a");
    const Logik::BasisObjekt* b = welt.FindeObjekt(name + "_b");
    if (!a || !b)
        return false;
    const TVektor& p = a->GetPosition();
    const TVektor& q = b->GetPosition();
    // Ordering the corners lets a level place the two markers at any opposite corners; the height
    // is dropped, since the areas are compared in x and y alone.
    unten = TVektor(std::min(p.x, q.x), std::min(p.y, q.y), 0.0f);
    oben = TVektor(std::max(p.x, q.x), std::max(p.y, q.y), 0.0f);
    return true;
}
}

MultiFussballModus::MultiFussballModus(const FussballEinstellungen& e) : einstellungen(e)
{
    // Later loops index four-element arrays with this count, so it is held to 1..4 before anything
    // uses it.
    einstellungen.spielerAnzahl = std::clamp<uint32_t>(einstellungen.spielerAnzahl, 1, 4);
    StarteLevel();
}

// Markers and camera let go of the old world before it is deleted, and the old world is gone
// before the new one loads. If loading throws, `welt` is already null. The constructor ignores the
// result, so a refused level shows as GetWelt() returning null, and Bewege then does nothing.
bool MultiFussballModus::StarteLevel()
{
    fortsetzung.Stoppe();
    kamera.welt = nullptr;
    EntferneModusWelt(welt);
    welt = LadeModusWelt(einstellungen.levelDatei);
    // Emptied first, or a restart would add the new level's points to those of the last.
    spawnPunkte = {};
    for (const Logik::BasisObjekt* objekt : welt->GetObjekte())
        if (objekt)
        {
            const std::string& name = objekt->GetEigename();
            if (name.compare(0, 7, "spawn_l") == 0)
                spawnPunkte[0].push_back(objekt->GetPosition());
            else if (name.compare(0, 7, "spawn_r") == 0)
                spawnPunkte[1].push_back(objekt->GetPosition());
        }
    if (spawnPunkte[0].empty() || spawnPunkte[1].empty())
    {
        gKonsole.Print("!Spiel::MultiFussballModus: \"%s\" hat nicht beide Seiten \"spawn_l\" und \"spawn_r\"; das "
                       "Spiel startet nicht.",
                       einstellungen.levelDatei.c_str());
        EntferneModusWelt(welt);
        return false;
    }
    // What the settings leave open (a start page knows only the file) the level marks: the middle strip between
    // "mitte_a" and "mitte_b", the goals between "tor_l_a"/"tor_l_b" and "tor_r_a"/"tor_r_b".
    TVektor unten, oben;
    // An empty or reversed strip counts as left open, which includes the default 0 to 0. Values
    // taken from the markers stay in the settings, so a restart keeps them.
    if (einstellungen.mitteBis <= einstellungen.mitteVon && MarkenRechteck(*welt, "mitte", unten, oben))
    {
        einstellungen.mitteVon = unten.x;
        einstellungen.mitteBis = oben.x;
    }
    for (size_t tor = 0; tor < 2; ++tor)
        if (einstellungen.torUnten[tor] == einstellungen.torOben[tor] &&
            MarkenRechteck(*welt, tor == 0 ? "tor_l" : "tor_r", unten, oben))
        {
            einstellungen.torUnten[tor] = unten;
            einstellungen.torOben[tor] = oben;
        }
    // The level may place four players; those at or above the count are removed. With two players,
    // slots 2 and 3 go, and deleting null for an empty slot does nothing.
    for (uint32_t i = einstellungen.spielerAnzahl; i < 4; ++i)
        delete ModusSpieler(welt, int(i));
    // Connected anew for each match, because the signal belongs to the world just loaded. The
    // handler uses `this`, and the destructor deletes the world before the mode's members go.
    welt->signale.MonsterGestorben.connect(
        [this](Logik::MonsterObjekt* tot, Logik::BasisObjekt* ursache) { BehandleMonsterTod(tot, ursache); });
    kamera.welt = welt;
    // 2 means no side yet; 0 is left and 1 is right.
    seite = {2, 2, 2, 2};
    auftritte.liste.clear();
    phase = Seitenwahl;
    zeitpunkt = welt->zeit.jetzt;
    tore = {};
    spielEnde = false;
    ende = TZeit();
    // The new world runs: a pause of the last match is over with it.
    pausiert = false;
    return true;
}

MultiFussballModus::~MultiFussballModus()
{
    fortsetzung.Stoppe();
    kamera.welt = nullptr;
    EntferneModusWelt(welt);
}

void MultiFussballModus::PlatziereBall()
{
    auto* ball = new Logik::FussballObjekt(welt);
    // Without "sp_ball" the ball is still created, at this fallback place, and the missing marker
    // is logged.
    TVektor wo(-100.0f, -100.0f, 0.0f);
    if (const Logik::BasisObjekt* platz = welt->FindeObjekt("sp_ball"))
        wo = platz->GetPosition();
    else
        gKonsole.Print("?SkriptHelfer::FindeObjektAnhandId( \"%s\"): Objekt nicht gefunden", "sp_ball");
    ball->SetPosition(wo);
    // ZaehleTore and the camera find the ball by this name alone.
    ball->SetEigename("ball");
}

void MultiFussballModus::Ausruesten(Logik::SpielerObjekt& spieler)
{
    GibWaffeMitMuni(spieler, 0, 0);
    if (Logik::WaffeWurffackel* fackel = spieler.GetWurffackel())
    {
        fackel->Vorhanden = true;
        fackel->Muni = std::min<uint32_t>(fackel->Muni + 5, Logik::SpielerObjekt::MaxMuni);
    }
    // Adding 0.5 before the cast rounds to the nearest whole number: a factor of 1.5 gives 7.5 and
    // so 8 rounds, 2.5 gives 13, and 10 gives 50.
    for (unsigned slot = 1; slot <= 6; ++slot)
        GibWaffeMitMuni(spieler, slot, uint32_t(5.0f * StartWaffenFaktor[slot - 1] + 0.5f));
    // Picks among slots 0 to 6, which are the ones filled above.
    spieler.SetAktWaffe(Zufall() % 7);
}

// A player with a side appears at that side's points; one still undecided, or an index beyond 3,
// may appear at the points of either side.
void MultiFussballModus::PlaneAuftritt(uint32_t spieler)
{
    const int32_t s = spieler < 4 ? seite[spieler] : 2;
    if (s == 0 || s == 1)
        auftritte.Plane(*welt, spieler, spawnPunkte[size_t(s)]);
    else
    {
        std::vector<TVektor> alle = spawnPunkte[0];
        alle.insert(alle.end(), spawnPunkte[1].begin(), spawnPunkte[1].end());
        auftritte.Plane(*welt, spieler, alle);
    }
}

void MultiFussballModus::BehandleMonsterTod(Logik::MonsterObjekt* tot, Logik::BasisObjekt*)
{
    auto* spieler = dynamic_cast<Logik::SpielerObjekt*>(tot);
    if (!welt || !spieler)
        return;
    // Copied: releasing the ball changes the carrier's children.
    const std::vector<Logik::BasisObjekt*> kinder = spieler->GetKinder();
    for (Logik::BasisObjekt* kind : kinder)
        if (auto* ball = dynamic_cast<Logik::FussballObjekt*>(kind))
        {
            // The ball takes the dead carrier's speed before it is released, so it flies on
            // instead of stopping.
            ball->SetTempo(spieler->GetTempo());
            ball->LoeseVomTraeger();
        }
    PlaneAuftritt(spieler->GetSpielerIndex());
}

// Runs every frame until no player stands in the middle strip. Its edges count as undecided,
// matching the test in Anpfiff. Empty slots stay at 2 and hold nobody up.
void MultiFussballModus::WaehleSeiten()
{
    bool unentschieden = false;
    for (int i = 0; i < 4; ++i)
    {
        seite[size_t(i)] = 2;
        Logik::SpielerObjekt* spieler = ModusSpieler(welt, i);
        if (!spieler)
            continue;
        const float x = spieler->GetPosition().x;
        if (x < einstellungen.mitteVon)
            seite[size_t(i)] = 0;
        else if (x > einstellungen.mitteBis)
            seite[size_t(i)] = 1;
        else
            unentschieden = true;
        spieler->SetTeam(unsigned(seite[size_t(i)]));
    }
    if (!unentschieden)
    {
        phase = Anstoss;
        zeitpunkt = welt->zeit.jetzt;
    }
}

void MultiFussballModus::Anpfiff()
{
    // Stepping back into the strip during the countdown returns to the side choice, and the three
    // seconds start over once everyone has left it again.
    for (int i = 0; i < 4; ++i)
        if (const Logik::SpielerObjekt* spieler = ModusSpieler(welt, i))
        {
            const float x = spieler->GetPosition().x;
            if (x >= einstellungen.mitteVon && x <= einstellungen.mitteBis)
            {
                phase = Seitenwahl;
                zeitpunkt = welt->zeit.jetzt;
                return;
            }
        }
    if ((welt->zeit.jetzt - zeitpunkt).Sekunden() <= 3.0f)
        return;
    PlatziereBall();
    for (int i = 0; i < 4; ++i)
        if (Logik::SpielerObjekt* spieler = ModusSpieler(welt, i))
            Ausruesten(*spieler);
    phase = Spiel;
    // From here on this is the time after which a missing ball is replaced, no longer the start of
    // a phase.
    zeitpunkt = welt->zeit.jetzt;
    if (einstellungen.spielZeit.ticks > 0)
        ende = zeitpunkt + einstellungen.spielZeit;
}

void MultiFussballModus::ZaehleTore()
{
    auto* ball = dynamic_cast<Logik::FussballObjekt*>(welt->FindeObjekt("ball"));
    if (!ball)
    {
        // After a goal `zeitpunkt` lies four seconds ahead, which delays the next ball; a ball
        // lost in any other way is replaced as soon as the clock is past it.
        if (welt->zeit.jetzt > zeitpunkt)
            PlatziereBall();
        return;
    }
    const TVektor& p = ball->GetPosition();
    for (size_t tor = 0; tor < 2; ++tor)
    {
        const TVektor& u = einstellungen.torUnten[tor];
        const TVektor& o = einstellungen.torOben[tor];
        if (p.x >= u.x && p.x <= o.x && p.y >= u.y && p.y <= o.y)
        {
            ++tore[tor];
            // Off the name map at once: the deletion itself waits for the world's next update.
            ball->SetEigename("");
            welt->VernichteObjektSpaeter(ball);
            zeitpunkt = welt->zeit.jetzt + TZeit::AusSekunden(4.0f);
            if (einstellungen.torLimit != 0 && tore[tor] >= einstellungen.torLimit)
            {
                // Set before pausing, so that SetPausiert hands the page the finished match.
                spielEnde = true;
                SetPausiert(true);
            }
            // One ball scores once, even where the goal areas overlap.
            return;
        }
    }
}

void MultiFussballModus::SetAktiv(bool neuAktiv)
{
    // Stored first, because AktiviereModus returns at once for an inactive mode.
    aktiv = neuAktiv;
    AktiviereModus(*this, welt);
}

// The page is built only when pausing with a world; resuming just starts the markers. Without a
// registered page function null is passed on, which logs the missing page while the match stays
// paused.
void MultiFussballModus::SetPausiert(bool neuPausiert)
{
    pausiert = neuPausiert;
    const MenuDienste& d = Dienste();
    if (WechslePause(welt, fortsetzung, pausiert, false))
        ZeigeModusSeite(owner, d.fussballPause ? d.fussballPause(this, spielEnde) : nullptr, "MultiFussballModus",
                        "FussballPauseMenu");
}

// `tore` counts by the goal hit, not by the scorer: a ball in the left goal raises tore[0], which
// is the right side's score.
uint32_t MultiFussballModus::ToreVon(int32_t s) const { return s == 0 ? tore[1] : s == 1 ? tore[0] : 0; }

TAlphaFarbe MultiFussballModus::SeitenFarbe(int32_t s) const
{
    uint32_t i = 0;
    while (i < einstellungen.spielerAnzahl && seite[i] != s)
        ++i;
    // Out of the table's range: white.
    return Logik::SpielerFarbe(i < einstellungen.spielerAnzahl ? int(i) : -1);
}

TZeit MultiFussballModus::Restzeit() const
{
    if (einstellungen.spielZeit.ticks <= 0)
        return TZeit();
    if (ende.ticks == 0)
        return einstellungen.spielZeit;
    // Clamped at zero, since the clock can pass the end within a frame.
    return welt && welt->zeit.jetzt < ende ? ende - welt->zeit.jetzt : TZeit();
}

void MultiFussballModus::Bewege()
{
    if (!welt)
        return;
    auftritte.RahmeEin(kamera);
    if (const Logik::BasisObjekt* ball = welt->FindeObjekt("ball"))
        kamera.AddPosition(ball->GetPosition());
    // The camera moves before the view is built, so mouse aim and world use the same picture.
    kamera.Bewege();
    const Logik::ZeichenDurchgang ansicht(kamera.zoom, Logik::ZeichenDurchgang::FARBE, kamera.wackelZentrum);
    if (aktiv)
        ZieleMitMaus(*welt, ansicht);
    fortsetzung.Bewege();
    auftritte.Bewege(*welt, [this](Logik::SpielerObjekt& s) {
        Ausruesten(s);
        // The index is capped at 3 to stay inside `seite`.
        s.SetTeam(unsigned(seite[std::min<size_t>(s.GetSpielerIndex(), 3)]));
        s.SetUnverwundbarFuer(TZeit::AusSekunden(4.0f));
    });
    // No click reaches a film in this mode: the click hint would promise what a click does not do.
    Spieldienste().bewegeFilme(false);
    welt->Bewege(ansicht);
    if (phase == Seitenwahl)
        WaehleSeiten();
    else if (phase == Anstoss)
        Anpfiff();
    else
        ZaehleTore();
    // Without a limit, and before the kick-off, `ende` is 0 and would otherwise count as long
    // past.
    PauseOderSpielEnde(*this, spielEnde, ende.ticks != 0 && welt->zeit.jetzt > ende);
}
}
