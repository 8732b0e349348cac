// KampagneModusLauf.cpp -- the campaign's frame: pending level changes and saves, films, the world and camera,
// mouse aim, player 1's death, pause, developer keys, quick save and load, play time.
#include <algorithm>

#include "Grafik/Quarn_Screen3D.h"
#include "InputSystem.h"
#include "Kern/Quarn_Zeit.h"
#include "Keyboard.h"
#include "Konsole/Quarn_Konsole.h"
#include "Konsole/Quarn_KonsolenVariable.h"
#include "Menus/MenuDienste.h"
#include "Modi/KampagneModus.h"
#include "Modi/KampagneStatistik.h"
#include "Modi/SpielDienste.h"
#include "Objekte/SpielerObjekt.h"
#include "Profil/Errungenschaft.h"
#include "Profil/ProfilVerwaltung.h"
#include "Skript/SkriptHelfer.h"
#include "Spieler/SpielerEingabe.h"
#include "Waffen/BasisWaffe.h"
#include "Waffen/WaffeWurffackel.h"
#include "Welt/Halloween.h"
#include "Welt/Welt.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Spiel
{
namespace
{
// Scan codes of the developer keys.
constexpr int TasteF2 = 0x3C, TasteF3 = 0x3D, TasteF4 = 0x3E, TasteF8 = 0x42;

bool TasteGedrueckt(int taste)
{
    const Orvix::InputSystem* system = Orvix::InputSystem::GetInstance();
    const Orvix::Keyboard* tastatur = system ? system->GetFirstKeyboard() : nullptr;
    return tastatur && tastatur->WasKeyPressed(taste);
}

// The larger in magnitude; the first on a tie.
float Groesserer(float a, float b) { return std::abs(b) > std::abs(a) ? b : a; }

void FuelleAuf(Logik::BasisWaffe& waffe)
{
    waffe.Vorhanden = true;
    waffe.Muni = std::min<uint32_t>(waffe.Muni + Logik::SpielerObjekt::MaxMuni, Logik::SpielerObjekt::MaxMuni);
}
}

void KampagneModus::SetAktiv(bool neuAktiv)
{
    aktiv = neuAktiv;
    if (!aktiv)
        return;
    vorbeiSeite = false;
    if (pausiert)
    {
        SetPausiert(false);
        return;
    }
    // Pages and dialogs paused the world; an exclusive film keeps it paused.
    if (welt)
        welt->SetPausiert(false);
}

void KampagneModus::SetPausiert(bool neuPausiert)
{
    pausiert = neuPausiert;
    if (pausiert)
    {
        // Markers that run, or a world that ran, come back on resume; a pause over a dialog or a film does not.
        markerBeimFortsetzen = fortsetzung.aktiv || (welt && !welt->IstPausiert());
        fortsetzung.Stoppe();
        if (welt)
            welt->SetPausiert(true);
        gSpielZeit.pausiert = true;
        pauseOhneSeite = false;
        if (aktiv && !spielVorbei)
            pauseOhneSeite =
                !ZeigeSeite(Dienste().spielPause ? Dienste().spielPause(this) : nullptr, "SpielPause") && owner;
        return;
    }
    pauseOhneSeite = false;
    gSpielZeit.pausiert = false;
    // The markers give the world its run back once their standstill is over.
    if (markerBeimFortsetzen && welt)
        fortsetzung.Starte(welt, false);
}

void KampagneModus::Bewege()
{
    if (levelWechsel)
    {
        // The level ends by its exit: what it owes is made before what it leaves the next is taken.
        if (welt && !welt->skriptTor.FuehreAusgang())
            gKonsole.Print("!Die Ereignisse des Levels \"%s\" lösen an seinem Ausgang nach %zu Läufen noch weitere "
                           "aus; sie gehen mit dem Level.",
                           LevelDatei(levelNr).c_str(), Logik::SkriptTor::MaxFlushLaeufe);
        StarteLevel(naechsterLevel, true);
        levelWechsel = false;
        naechsterLevel = KeinLevel;
    }
    if (!welt)
        return;
    // Loading the level, or a script text new to it, may have built scripts unguarded.
    PruefeUngepruefteSkripte();

    if (spielstandAngefordert)
    {
        const Logik::SpielerObjekt* spieler = Spieler1();
        Logik::Profil* profil = Logik::AktuellesProfil();
        // A request while player 1 is dead or gone is dropped, not kept for later.
        if (!spielVorbei && spieler && spieler->GetGesundheit() > 0.0f && profil)
        {
            TSpeicher puffer(PufferGroesse);
            if (SpeichereSpielstand(puffer))
                profil->SpeichereAutoSpielstand(std::move(puffer));
        }
        spielstandAngefordert = false;
    }

    fortsetzung.Bewege();
    if (rodezizavi.verlangsamung != 0.0f || verlangsamt)
    {
        // The celebration's end gives the world the speed it would have without it.
        const float marker = fortsetzung.aktiv ? fortsetzung.GetZeitFaktor() : 1.0f;
        welt->SetZeitSkalierung((1.0f - rodezizavi.verlangsamung) * marker);
        verlangsamt = rodezizavi.verlangsamung != 0.0f;
    }

    const Logik::ZeichenDurchgang ansicht(kamera.zoom * kamera.bildSkalierung, Logik::ZeichenDurchgang::FARBE,
                                          kamera.wackelZentrum);
    bool klicksErlaubt = false;
    uint32_t filmKlicks = 0;
    if (aktiv)
    {
        filmKlicks = SteuereFilme(klicksErlaubt);
        ZieleMitMaus(ansicht);
    }
    Spieldienste().bewegeFilme(klicksErlaubt);
    // A click that skipped a film is not a shot as well: the film that ends on it gives the world back in this
    // very frame. Taken only now, so that the film's choice still flashes on it.
    for (const int aktion : {Logik::SPIELER_SCHUSS, Logik::SPIELER_WURF})
        if (filmKlicks & (1u << aktion))
            Logik::VerschluckeDruck(Logik::gSpielerEingabe[0].aktionen[aktion]);
    welt->Bewege(ansicht);
    kamera.Bewege();

    PruefeSpielerTod();
    const Logik::SpielerEingabe& eingabe = Logik::gSpielerEingabe[0];
    if (aktiv && eingabe.IstRunter(Logik::SPIELER_ABBRUCH) && !spielVorbei)
    {
        if (pausiert && pauseOhneSeite)
            SetPausiert(false);
        else
            SetPausiert(true);
    }
    // A page opened meanwhile (F9's page over a damaged save) stays alone: the game-over page waits until it has
    // gone, and does not come if it loaded a save.
    if (spielVorbei && aktiv && gGlobaleZeit.jetzt > spielVorbeiZeit)
    {
        spielVorbei = false;
        welt->SetPausiert(true);
        // Without the game-over page the level starts again, so that the story goes on.
        if (ZeigeSeite(Dienste().spielVorbei ? Dienste().spielVorbei(this) : nullptr, "SpielVorbei"))
            vorbeiSeite = true;
        else
            WiederholeLevel();
    }
    if (!welt)
        return;
    if (heldVorlanModus.boolWert && aktiv)
        Entwicklertasten();
    if (!welt)
        return;
    if (aktiv)
        SchnellSpeichernUndLaden();
    if (!welt)
        return;
    ZaehleSpielzeit();

    const Logik::Profil* profil = Logik::AktuellesProfil();
    if (const Logik::SpielerObjekt* spieler = Spieler1();
        spieler && profil && profil->GetFloat("achie.skill06_1", 0.0f) <= 0.0f)
    {
        const auto& waffen = spieler->GetWaffen();
        if (waffen.size() == AnzahlWaffen &&
            std::all_of(waffen.begin(), waffen.end(), [](const Logik::BasisWaffe* w) { return w && w->Vorhanden; }))
            Logik::GibErrungenschaft("skill06_1");
    }
    Logik::HalloweenBewege(welt->zeit.letzterSchritt);
}

uint32_t KampagneModus::SteuereFilme(bool& klicksErlaubt)
{
    SpielDienste& d = Spieldienste();
    if (!d.filmWartetAufKlick() && !welt->IstPausiert())
        return 0;
    const Logik::SpielerEingabe& e = Logik::gSpielerEingabe[0];
    const float zeiger = e.zielPerStick ? e.ziel.x * (1.0f / 15.0f)
                                        : e.ziel.x * 2.0f / std::max(float(gScreen.modus.breite), 1.0f) - 1.0f;
    const float x = Groesserer(zeiger, e.bewegung.x);
    const float y = Groesserer(x, e.bewegung.y);
    d.filmZeiger(x, y);
    // A pause without a film (a dialog, the resume markers) takes no click away.
    const bool filmNimmt = d.filmLaeuft();
    uint32_t genommen = 0;
    if (e.IstRunter(Logik::SPIELER_SCHUSS))
    {
        d.filmKlick(0);
        genommen |= filmNimmt ? 1u << Logik::SPIELER_SCHUSS : 0u;
    }
    if (e.IstRunter(Logik::SPIELER_WURF))
    {
        d.filmKlick(1);
        genommen |= filmNimmt ? 1u << Logik::SPIELER_WURF : 0u;
    }
    klicksErlaubt = true;
    return genommen;
}

void KampagneModus::ZieleMitMaus(const Logik::ZeichenDurchgang& ansicht)
{
    const Logik::SpielerObjekt* spieler = Spieler1();
    Logik::SpielerEingabe& e = Logik::gSpielerEingabe[0];
    if (!spieler || e.zielPerStick)
        return;
    const float pixel = Logik::ZeichenDurchgang::PixelProTile * ansicht.zoom;
    const TVektor& p = spieler->GetPosition();
    e.ziel = TVektor(ansicht.linksOben.x + e.ziel.x / pixel - p.x, ansicht.linksOben.y + e.ziel.y / pixel - p.y,
                     ansicht.linksOben.z + e.ziel.z / pixel - p.z);
}

void KampagneModus::PruefeSpielerTod()
{
    if (!aktiv || spielVorbei)
        return;
    const Logik::SpielerObjekt* spieler = Spieler1();
    if (spieler && spieler->GetGesundheit() > 0.0f)
        return;
    spielVorbeiZeit = gGlobaleZeit.jetzt + TZeit::AusSekunden(2.0f);
    spielVorbei = true;
    ErhoeheStatistik("stats.tode", 1);
}

void KampagneModus::Entwicklertasten()
{
    if (TasteGedrueckt(TasteF8))
        if (Logik::SpielerObjekt* spieler = Spieler1())
        {
            for (Logik::BasisWaffe* waffe : spieler->GetWaffen())
                FuelleAuf(*waffe);
            FuelleAuf(*spieler->GetWurffackel());
            spieler->SetGesundheit(spieler->GetMaxGesundheit());
            Logik::SkriptHelfer::GibGeld(10000);
        }
    if (TasteGedrueckt(TasteF4))
        StarteLevel(levelNr + 1, false);
    else if (TasteGedrueckt(TasteF3))
        StarteLevel(levelNr, false);
    else if (TasteGedrueckt(TasteF2))
        StarteLevel(levelNr - 1, false);
}

void KampagneModus::SchnellSpeichernUndLaden()
{
    const Logik::SpielerEingabe& e = Logik::gSpielerEingabe[0];
    Logik::Profil* profil = Logik::AktuellesProfil();
    if (!profil)
        return;
    const Logik::SpielerObjekt* spieler = Spieler1();
    if (e.IstRunter(Logik::SPIELER_SPEICHERN) && !spielVorbei && spieler && spieler->GetGesundheit() > 0.0f)
    {
        TSpeicher puffer(PufferGroesse);
        if (SpeichereSpielstand(puffer))
            profil->SpeichereSchnellSpielstand(std::move(puffer));
    }
    if (e.IstRunter(Logik::SPIELER_LADEN))
    {
        std::vector<Logik::SpielstandEintrag> liste = profil->ListeSpielstaende();
        Logik::SortiereNeuesteZuerst(liste);
        // A newest save that cannot be read (the refusal is logged with its name) is named on the page "Continue
        // story" shows for it, over the paused level: it offers the newest save that loads, or the way back.
        if (liste.empty() || LadeSpielstand(liste.front().name))
            return;
        const auto& seite = Dienste().spielstandFehler;
        BasisMenu* neu = seite ? seite(this) : nullptr;
        if (neu && owner)
            welt->SetPausiert(true);
        ZeigeSeite(neu, "SpielstandFehler");
    }
}

void KampagneModus::ZaehleSpielzeit()
{
    spielzeitRest += gSpielZeit.letzterSchritt.ticks;
    while (spielzeitRest >= gZeitFrequenz)
    {
        spielzeitRest -= gZeitFrequenz;
        ErhoeheStatistik("stats.zeit", 1);
        ErhoeheStatistik(LevelZeitSchluessel(levelNr), 1);
        const float schwierigkeit = float(Logik::SkriptHelfer::GetSchwierigkeit());
        SetzeStatistikFloat("stats.schwer", std::min(schwierigkeit, LiesStatistikFloat("stats.schwer", 3.0f)));
    }
}
}
