// ArcadeSurvivalModus.cpp -- the arcade run: level start, death with record and upload, the frame and the pause.
#include "Modi/ArcadeSurvivalModus.h"

#include "Konsole/Quarn_KonsolenVariable.h"
#include "Menus/MenuDienste.h"
#include "Modi/ModusHilfe.h"
#include "Modi/SpielDienste.h"
#include "Objekte/SpielerObjekt.h"
#include "Profil/Errungenschaft.h"
#include "Profil/Hiscore.h"
#include "Profil/ProfilVerwaltung.h"
#include "Spieler/SpielerEingabe.h"
#include "TextFormat.h"
#include "Welt/Halloween.h"
#include "Welt/Welt.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Spiel
{
namespace
{
// Runs one arcade round at a time: StarteLevel builds a fresh world and hooks its death signal,
// Bewege advances it frame by frame, and the death of a player ends the round. The flag laufend
// splits the two phases; while it is set, bonus points accrue and the cancel key pauses, and
// afterwards only the way back to the start page is left. BehandleMonsterTod freezes the time of
// death and the old record, which the game-over display reads later. Timing of bonus and return
// follows the world's clock.
constexpr const char* Name = "ArcadeSurvivalModus";

struct Stufe
{
    // Lowest score that earns the achievement id; reaching it exactly counts.
    uint32_t punkte;
    const char* id;
};
constexpr Stufe Stufen[] = {{50000, "skill05_1"}, {100000, "skill05_2"}, {250000, "skill05_3"}};
}

ArcadeSurvivalModus::ArcadeSurvivalModus(std::string k) : karte(std::move(k))
{
    WaehleBasisDefinitionen();
    StarteLevel();
}

ArcadeSurvivalModus::~ArcadeSurvivalModus()
{
    fortsetzung.Stoppe();
    EntferneModusWelt(welt);
    Hiscore::WartePumpend(upload);
}

Logik::SpielerObjekt* ArcadeSurvivalModus::Spieler1() const { return ModusSpieler(welt, 0); }

// Without a world the score reads 0, so callers need no check of their own.
int32_t ArcadeSurvivalModus::Punkte() const { return welt ? welt->GetPunkteZaehler(0).punkte : 0; }

void ArcadeSurvivalModus::StarteLevel()
{
    fortsetzung.Stoppe();
    // The camera lets go of the old world before that is removed; if loading throws, it is left
    // with no world rather than a stale one.
    kamera.welt = nullptr;
    kamera.folgeObjekt = nullptr;
    EntferneModusWelt(welt);
    welt = LadeModusWelt(karte + ".lvl");
    // The signal belongs to the world, so each new world has to be connected again.
    welt->signale.MonsterGestorben.connect(
        [this](Logik::MonsterObjekt* tot, Logik::BasisObjekt* ursache) { BehandleMonsterTod(tot, ursache); });
    // Only player 1 plays.
    for (int i = 1; i < 4; ++i)
        delete ModusSpieler(welt, i);
    kamera.welt = welt;
    if (const Logik::SpielerObjekt* spieler = Spieler1())
        kamera.SetFokus(1.0f, spieler->GetId(), TVektor(0.0f, 0.0f, 0.0f));
    Logik::HalloweenStarte(true);
    welt->StarteFilm("intro", true, 0);
    // todesZeit and alterRekord keep the last run's values here; laufend and rueckkehrBereit keep
    // them from taking effect until the next death sets them.
    laufend = true;
    rueckkehrBereit = false;
    rueckkehrGezeigt = false;
    naechsterBonus = TZeit(0);
    letztePunkte = 0;
}

void ArcadeSurvivalModus::BehandleMonsterTod(Logik::MonsterObjekt* tot, Logik::BasisObjekt*)
{
    // Clearing laufend below makes this test ignore a second death signal in the same run.
    if (!welt || !dynamic_cast<Logik::SpielerObjekt*>(tot) || !laufend)
        return;
    VernichteAngehaengte(*welt, *tot);
    laufend = false;
    todesZeit = welt->zeit.jetzt;
    // A negative score is raised to 0 first; cast directly, -5 would become 4294967291.
    const uint32_t punkte = uint32_t(std::max(Punkte(), 0));
    Logik::Profil* profil = Logik::AktuellesProfil();
    // The old record is read before the new one is stored, because RekordText compares against it
    // afterwards.
    alterRekord = profil ? profil->GetUInt(RekordSchluessel(), 0) : 0;
    if (profil && punkte > alterRekord)
    {
        // Stored as float, which holds whole numbers exactly up to 16777216.
        profil->GetWerte().Set<float>(RekordSchluessel(), float(punkte));
        profil->Speichere();
    }
    if (online.boolWert)
    {
        // The task keeps its own copy of the board's name; an earlier upload ends first.
        Hiscore::WartePumpend(upload);
        upload = std::async(std::launch::async,
                            [brett = "arcade_" + karte, punkte] { Hiscore::LadePunkteHoch(brett, int64_t(punkte)); });
    }
}

void ArcadeSurvivalModus::ZeigeStart()
{
    // Set before the page opens, so neither the cancel key nor the timed return in Bewege opens it
    // again.
    rueckkehrGezeigt = true;
    const MenuDienste& d = Dienste();
    ZeigeModusSeite(owner, d.arcadeStart ? d.arcadeStart(karte) : nullptr, Name, "ArcadeSurvivalStartMenu");
}

void ArcadeSurvivalModus::SetAktiv(bool neuAktiv)
{
    aktiv = neuAktiv;
    AktiviereModus(*this, welt);
}

void ArcadeSurvivalModus::SetPausiert(bool neuPausiert)
{
    pausiert = neuPausiert;
    const MenuDienste& d = Dienste();
    if (WechslePause(welt, fortsetzung, pausiert, false))
        ZeigeModusSeite(owner, d.arcadePause ? d.arcadePause(this) : nullptr, Name, "ArcadePauseMenu");
}

void ArcadeSurvivalModus::Bewege()
{
    if (!welt)
        return;
    const Logik::ZeichenDurchgang ansicht(kamera.zoom * kamera.bildSkalierung, Logik::ZeichenDurchgang::FARBE,
                                          kamera.wackelZentrum);
    if (aktiv)
        ZieleMitMaus(*welt, ansicht);
    fortsetzung.Bewege();
    // No click reaches a film in this mode: the click hint would promise what a click does not do.
    Spieldienste().bewegeFilme(false);
    welt->Bewege(ansicht);
    kamera.Bewege();

    // Read after the world's step, so bonus and death times use this frame's clock.
    const TZeit jetzt = welt->zeit.jetzt;
    if (laufend && jetzt > naechsterBonus)
    {
        const Logik::SpielerObjekt* spieler = Spieler1();
        const int ziel = spieler ? spieler->GetPunkteZielSpieler() : 0;
        if (ziel >= 0 && ziel < 4)
            welt->punkteZaehler[size_t(ziel)].AddPunkte(BonusPunkte, false);
        // Adding to the due time instead of to the present keeps the rhythm: bonuses fall due just
        // after 0, 1 and 2 s, three by 2.5 s. After a long frame, one is paid per frame until
        // caught up.
        naechsterBonus += TZeit::AusSekunden(1.0f);
    }

    // An award needs a crossing between two frames: from 49990 to 50010 gives skill05_1, and the
    // next frame starts at 50010 and gives nothing.
    const uint32_t punkte = uint32_t(std::max(Punkte(), 0));
    for (const Stufe& stufe : Stufen)
        if (punkte >= stufe.punkte && letztePunkte < stufe.punkte)
        {
            Logik::GibErrungenschaft(stufe.id);
            break;
        }
    letztePunkte = punkte;

    if (aktiv && Logik::gSpielerEingabe[0].IstRunter(Logik::SPIELER_ABBRUCH))
    {
        // A pause without its page (none there) ends with the same key.
        if (laufend)
            SetPausiert(!pausiert);
        else if (!rueckkehrGezeigt)
            ZeigeStart();
    }
    const float seitTod = (jetzt - todesZeit).Sekunden();
    if (!laufend && seitTod > 15.0f)
        rueckkehrBereit = true;
    if (rueckkehrBereit && seitTod > 1.0f && upload.valid() && !rueckkehrGezeigt)
        ZeigeStart();
    Logik::HalloweenBewege(welt->zeit.letzterSchritt);
}

std::string ArcadeSurvivalModus::RekordText() const
{
    if (uint32_t(std::max(Punkte(), 0)) > alterRekord)
        return Text("TXT_ARCADESURVIVAL_NEUER_REKORD");
    return FormatiereUebersetzt("TXT_ARCADESURVIVAL_BISHER_REKORD", alterRekord);
}
}
