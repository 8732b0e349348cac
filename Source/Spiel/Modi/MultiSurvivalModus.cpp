// MultiSurvivalModus.cpp -- co-op survival: level start with the players' equipment, deaths, the shared bonus,
// the start page after the game over, and the pause.
#include "Modi/MultiSurvivalModus.h"

#include <algorithm>

#include "Kern/Zufall.h"
#include "Konsole/Quarn_Konsole.h"
#include "Menus/MenuDienste.h"
#include "Modi/ModusHilfe.h"
#include "Modi/SpielDienste.h"
#include "Modi/SpielerAuftritte.h"
#include "Objekte/SpielerObjekt.h"
#include "Spieler/SpielerEingabe.h"
#include "TextFormat.h"
#include "Waffen/Munition.h"
#include "Waffen/WaffeWurffackel.h"
#include "Welt/Halloween.h"
#include "Welt/Welt.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Spiel
{
namespace
{
// Runs one co-op survival round. The constructor chooses and loads a level and equips the players,
// Bewege advances the round frame by frame, and the world's death signal keeps jemandLebt current.
// That flag steers everything else: while it is true the shared bonus is paid and the cancel key
// pauses, and once it turns false spielVorbeiZeit starts the wait for the start page. Without a
// level welt stays null, which the frame and score methods check first.
constexpr const char* Name = "MultiSurvivalModus";
constexpr uint32_t Fackeln = 0xFFFFFFFFu;
}

MultiSurvivalModus::MultiSurvivalModus(const MultiSurvivalEinstellungen& e) : einstellungen(e)
{
    // Done before any use, since mitSpieler and anzeigen have four entries and the loops run up to
    // this count: 0 becomes 1, 7 becomes 4.
    einstellungen.spielerAnzahl = std::clamp<uint32_t>(einstellungen.spielerAnzahl, 1, 4);
    level = ListeModusLevel("surv_");
    WaehleBasisDefinitionen();
    StarteLevel();
}

MultiSurvivalModus::~MultiSurvivalModus()
{
    fortsetzung.Stoppe();
    // The camera lets go of the world before it is removed, so its pointer never dangles.
    kamera.welt = nullptr;
    EntferneModusWelt(welt);
}

void MultiSurvivalModus::StarteLevel()
{
    EntferneModusWelt(welt);
    if (level.empty())
    {
        gKonsole.Print("!Spiel::MultiSurvivalModus: keine Level \"surv_\" gefunden; das Spiel startet nicht.");
        return;
    }
    // A negative index counts as 0, and the modulo below wraps a random or too large one: with 5
    // levels, index 7 loads entry 2. The empty list has already returned, so nothing is divided by
    // zero.
    const uint32_t index =
        einstellungen.zufallsKarte ? Zufall() : uint32_t(std::max(einstellungen.kartenIndex, int32_t(0)));
    welt = LadeModusWelt(level[index % uint32_t(level.size())]);
    // The handler captures this, so the connection may not be used after the mode is gone.
    welt->signale.MonsterGestorben.connect(
        [this](Logik::MonsterObjekt* tot, Logik::BasisObjekt* ursache) { BehandleMonsterTod(tot, ursache); });
    kamera.welt = welt;
    // Players the level placed for slots nobody plays are removed: with two players, slots 2 and
    // 3. Deleting null does nothing, so an unfilled slot is fine.
    for (uint32_t i = einstellungen.spielerAnzahl; i < 4; ++i)
        delete ModusSpieler(welt, int(i));
    mitSpieler.fill(false);
    for (uint32_t i = 0; i < einstellungen.spielerAnzahl; ++i)
    {
        Logik::SpielerObjekt* spieler = ModusSpieler(welt, int(i));
        if (!spieler)
        {
            gKonsole.Print("?Spiel::MultiSurvivalModus: der Level hat keinen Spieler %u.", i + 1);
            continue;
        }
        mitSpieler[i] = true;
        spieler->GibTaschenlampe(true);
        // With 0 rounds the call adds none; it is there to make the weapon of slot 0 present.
        GibWaffeMitMuni(*spieler, 0, 0);
        if (Logik::WaffeWurffackel* fackel = spieler->GetWurffackel())
            fackel->Vorhanden = true;
        Logik::GibMuni(spieler, Fackeln, 20);
        spieler->MitSpielerFarbe = true;
        spieler->SetSpielerIndex(i);
        spieler->SetPunkteZielSpieler(int(i));
    }
    Logik::HalloweenStarte(true);
    welt->StarteFilm("intro", true, 0);
    // Judged by the slots that really got a player, not by the count asked for. If the level
    // placed none, the round counts as over at once and the wait for the start page begins here.
    jemandLebt = std::find(mitSpieler.begin(), mitSpieler.end(), true) != mitSpieler.end();
    // Zero makes the first bonus due as soon as the world's clock has passed 0.
    naechsterBonus = TZeit(0);
    if (!jemandLebt)
        spielVorbeiZeit = welt->zeit.jetzt;
}

// A negative counter reads as 0; cast directly to unsigned, -5 would become 4294967291.
uint32_t MultiSurvivalModus::GetPunkte(int spieler) const
{
    return welt ? uint32_t(std::max(welt->GetPunkteZaehler(spieler).punkte, 0)) : 0;
}

// Receives every monster death of the world but acts on players only. The living are counted
// afresh from their health, so a repeated report does no harm; the dying player's health must
// already be 0 or less by then, or he still counts as alive.
void MultiSurvivalModus::BehandleMonsterTod(Logik::MonsterObjekt* tot, Logik::BasisObjekt*)
{
    if (!welt || !dynamic_cast<Logik::SpielerObjekt*>(tot))
        return;
    VernichteAngehaengte(*welt, *tot);
    const bool vorher = jemandLebt;
    jemandLebt = false;
    for (uint32_t i = 0; i < einstellungen.spielerAnzahl; ++i)
        if (const Logik::SpielerObjekt* s = ModusSpieler(welt, int(i)); s && s->GetGesundheit() > 0.0f)
            jemandLebt = true;
    // Only the step from somebody alive to nobody sets the time, so a later report cannot restart
    // the wait.
    if (vorher && !jemandLebt)
        spielVorbeiZeit = welt->zeit.jetzt;
}

void MultiSurvivalModus::ZeigeStart()
{
    // Set even when there is no page to show, so that Bewege does not ask for it again every
    // frame.
    startGezeigt = true;
    const MenuDienste& d = Dienste();
    ZeigeModusSeite(owner, d.coopStart ? d.coopStart(einstellungen) : nullptr, Name, "MultiSurvivalStartMenu");
}

void MultiSurvivalModus::SetAktiv(bool neuAktiv)
{
    aktiv = neuAktiv;
    AktiviereModus(*this, welt);
}

void MultiSurvivalModus::SetPausiert(bool neuPausiert)
{
    pausiert = neuPausiert;
    const MenuDienste& d = Dienste();
    if (WechslePause(welt, fortsetzung, pausiert, false))
        ZeigeModusSeite(owner, d.coopPause ? d.coopPause(this) : nullptr, Name, "CoopPauseMenu");
}

void MultiSurvivalModus::Bewege()
{
    if (!welt)
        return;
    // Built from the camera as the last frame left it; aiming and the world's step share this one
    // view.
    const Logik::ZeichenDurchgang ansicht(kamera.zoom, Logik::ZeichenDurchgang::FARBE, kamera.wackelZentrum);
    if (aktiv)
        ZieleMitMaus(*welt, ansicht);
    kamera.Bewege();
    fortsetzung.Bewege();
    // No click reaches a film in this mode: the click hint would promise what a click does not do.
    Spieldienste().bewegeFilme(false);
    welt->Bewege(ansicht);

    const TZeit jetzt = welt->zeit.jetzt;
    // Pays at most once a frame. The due time grows by a second from its old value, not from now,
    // so a long frame is made up for: due at 10 s and reached at 12.3 s, it pays in this frame and
    // in the next two.
    if (jemandLebt && jetzt > naechsterBonus)
    {
        for (uint32_t i = 0; i < einstellungen.spielerAnzahl; ++i)
            if (mitSpieler[i])
                welt->punkteZaehler[i].AddPunkte(BonusPunkte, false);
        naechsterBonus += TZeit::AusSekunden(1.0f);
    }
    if (aktiv && Logik::gSpielerEingabe[0].IstRunter(Logik::SPIELER_ABBRUCH))
    {
        // A pause without its page (none there) ends with the same key.
        if (jemandLebt)
            SetPausiert(!pausiert);
        else if (!startGezeigt)
            ZeigeStart();
    }
    if (!jemandLebt && !startGezeigt && (jetzt - spielVorbeiZeit).Sekunden() > 15.0f)
        ZeigeStart();
    Logik::HalloweenBewege(welt->zeit.letzterSchritt);
}

std::vector<int> MultiSurvivalModus::Rangfolge() const
{
    std::vector<int> rang;
    for (uint32_t i = 0; i < einstellungen.spielerAnzahl; ++i)
        rang.push_back(int(i));
    // Points of 50, 80 and 80 give the order 1, 2, 0; a plain sort could swap the tied players.
    std::stable_sort(rang.begin(), rang.end(), [this](int a, int b) { return GetPunkte(a) > GetPunkte(b); });
    return rang;
}

std::vector<std::string> MultiSurvivalModus::ErgebnisZeilen() const
{
    std::vector<std::string> zeilen;
    const std::vector<int> rang = Rangfolge();
    // Place and player are shown counting from 1: index 2 in the lead gives place 1, player 3.
    for (size_t r = 0; r < rang.size(); ++r)
        zeilen.push_back(FormatiereUebersetzt("TXT_MULTI_SURVIVAL_ERGEBNIS", r + 1, rang[r] + 1, GetPunkte(rang[r])));
    return zeilen;
}
}
