// SpielerObjektBewegung.cpp -- the player character's update: aim, walking, weapon choice, firing, collecting,
// the blood trail and healing.
#include <algorithm>
#include <cmath>

#include "Inhalte/TileVerwaltung.h"
#include "Konsole/Quarn_Konsole.h"
#include "Objekte/DefWerte.h"
#include "Objekte/EffektNachName.h"
#include "Objekte/ObjektDef.h"
#include "Objekte/SpielerObjekt.h"
#include "Profil/ProfilVerwaltung.h"
#include "Spieler/SpielerEingabe.h"
#include "Ton/SoundUntermalung.h"
#include "Waffen/BasisWaffe.h"
#include "Waffen/WaffeWurffackel.h"
#include "Welt/VektorDrehung.h"
#include "Welt/Welt.h"

namespace Logik
{
namespace
{
// Turns one player's input into aim, velocity, weapon choice and shots, then moves the figure,
// collects tiles and heals it. Bewege runs the whole frame: input first changes winkel and Tempo,
// WaehleWaffe settles the slot in hand before Schiesse uses it, and Laufe then turns Tempo into a
// new position. SammleTiles follows, so it looks at the cells just reached. Tempo, aktWaffe and
// Gesundheit carry over from one frame to the next.
constexpr float HalbPi = 1.5707964f;
// Sound-table slot of the click of an empty weapon ("keinemuni.ogg").
constexpr int KlickSlot = 18;

// One round of the n slots from start in steps of schritt (+1 or -1); start itself is tried last. The first
// slot that qualifies, or KeineWaffe when none does.
template <class Passt> uint32_t SucheRunde(uint32_t start, uint32_t n, int schritt, Passt passt)
{
    // A start outside the slots, such as KeineWaffe, is allowed: going forward the round then
    // begins at 0, going back at n - 1. With n = 3 and start 1 the order is 2, 0, 1 forward and 0,
    // 2, 1 back.
    uint32_t i = start;
    for (uint32_t versuch = 0; versuch < n; ++versuch)
    {
        if (schritt > 0)
            i = i + 1 >= n ? 0 : i + 1;
        else
            i = (i == 0 || i >= n ? n : i) - 1;
        if (passt(i))
            return i;
    }
    return SpielerObjekt::KeineWaffe;
}
}

bool SpielerObjekt::Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht)
{
    if (!MonsterObjekt::Bewege(delta, ansicht))
        return false;
    const float s = delta.Sekunden();
    if (Gesundheit <= 0.0f)
        return false;
    // In a paused world the player stays alive (true) but takes no input, does not move and is not
    // animated.
    if (!welt || welt->zeit.pausiert)
        return true;
    // Whoever took the definition away, the weapon in hand names it again.
    if (!def)
        SetAktWaffe(aktWaffe);

    const float laufTempo = def->GetFloat("laufTempo");
    const SpielerEingabe& eingabe = gSpielerEingabe[spielerIndex];
    if (welt->zeit.tempo > 0.0)
    {
        const TVektor& ziel = eingabe.ziel;
        if ((ziel.x != 0.0f || ziel.y != 0.0f) && (Modus & Aktion_Drehen))
        {
            SetWinkel(std::atan2(ziel.y, ziel.x));
            // The aim is relative to the player, so the lamp's height is taken off z to let the
            // beam start at the lamp. The length test keeps a zero vector from being divided by.
            const TVektor lampe(ziel.x, ziel.y, ziel.z - def->GetFloat("lampeHoehe", 0.6f));
            if (lampe.LaengeQuad() > 0.0f)
                lampenRichtung = lampe * (1.0f / lampe.Laenge());
        }
        // With nachBlick the input is turned by the view angle, which the aim above may have
        // changed in this same frame.
        TVektor m(eingabe.bewegung.x, eingabe.bewegung.y, 0.0f);
        if (eingabe.nachBlick)
            m = DreheVektor(m, winkel + HalbPi);
        if (m.LaengeQuad() > 0.0f && (Modus & Aktion_Laufen))
        {
            // Only inputs longer than 1 are shortened: a diagonal (1, 1) becomes about (0.71,
            // 0.71) and is no faster than a straight walk, while a half-pushed stick (0.5, 0)
            // stays slow.
            if (m.LaengeQuad() > 1.0f)
                m *= 1.0f / m.Laenge();
            // laufTempo acts as an acceleration, not as the walking speed. Together with the
            // damping below, steady walking levels out at about laufTempo / 12 for short frames,
            // since 10 * ln(1 / 0.3) is about 12.04.
            Tempo += m * (s * laufTempo);
        }
        WaehleWaffe(eingabe);
        Schiesse(eingabe);
        if (wurffackel->Vorhanden && (Modus & Aktion_Wurffackel))
            wurffackel->Bewege(this, &eingabe.ziel, uint32_t(eingabe.aktionen[SPIELER_WURF]));
    }

    // The exponent holds the frame time, so the damping does not depend on the frame rate: 0.1 s
    // leaves 30 % of the velocity, whether in one step or in two of 0.05 s.
    Tempo *= std::pow(0.3f, 10.0f * s);
    if (Modus & Aktion_Laufen)
        Laufe(delta);
    else
        anim.SpieleDanach(def->GetSequenz("stehen"));

    SammleTiles();
    if (Gesundheit < 25.0f)
    {
        blutSpurZeit += s;
        if (blutSpurZeit > 0.1f)
        {
            blutSpurZeit = 0.0f;
            StarteEffektNachName(welt->partikelWelt, "schmBlutKlein1", 2, position.x, position.y, 0.0f,
                                 TVektor(0, 0, 0));
        }
    }
    Heile(s);
    anim.Bewege(delta);
    return true;
}

void SpielerObjekt::WaehleWaffe(const SpielerEingabe& eingabe)
{
    const uint32_t n = uint32_t(waffen.size());
    // While fire is held with a weapon that is present, neither the number keys nor next/previous
    // change it.
    if (const BasisWaffe* aktuell = GetWaffe(aktWaffe);
        aktuell && aktuell->Vorhanden && eingabe.IstGehalten(SPIELER_SCHUSS))
        return;
    if (!(Modus & Aktion_WaffenWechsel))
        return;
    // A number key needs only a weapon that is present, loaded or not. If several are pressed in
    // one frame, the highest slot wins.
    for (uint32_t i = 0; i < n; ++i)
        if (eingabe.IstRunter(SPIELER_WAFFE1 + int(i)) && waffen[i]->Vorhanden)
            SetAktWaffe(i);

    const bool keine = std::none_of(waffen.begin(), waffen.end(), [](const BasisWaffe* w) { return w->Vorhanden; });
    uint32_t ziel = keine ? KeineWaffe : aktWaffe;
    if (!keine)
    {
        // KannSchiessen can also depend on the shot timer, so next/previous may pass over a loaded
        // weapon that is still waiting for its next shot.
        const auto passt = [this](uint32_t i) { return waffen[i]->Vorhanden && waffen[i]->KannSchiessen(this); };
        // A search that finds nothing keeps the weapon it started from.
        if (eingabe.IstRunter(SPIELER_WAFFEWEITER))
            if (const uint32_t i = SucheRunde(ziel, n, +1, passt); i != KeineWaffe)
                ziel = i;
        // Starts from the slot the forward search found, so pressing both keys in one frame goes
        // forward and then back.
        if (eingabe.IstRunter(SPIELER_WAFFEZURUECK))
            if (const uint32_t i = SucheRunde(ziel, n, -1, passt); i != KeineWaffe)
                ziel = i;
    }
    if (ziel != aktWaffe)
        SetAktWaffe(ziel);
}

// Steps down from an absent or empty weapon until a usable slot or slot 0 is reached, then updates
// that weapon. With slot 3 empty, slot 2 absent and slot 1 loaded, slot 1 ends up in hand and gets
// this frame's trigger.
void SpielerObjekt::Schiesse(const SpielerEingabe& eingabe)
{
    const uint32_t n = uint32_t(waffen.size());
    // Only a real slot above the pistol gives way; the pistol itself is never tested.
    while (aktWaffe > 0 && aktWaffe < n && (!waffen[aktWaffe]->Vorhanden || waffen[aktWaffe]->Muni == 0))
        SetAktWaffe(aktWaffe - 1);
    if (aktWaffe >= n)
        return;
    BasisWaffe* waffe = waffen[aktWaffe];
    const uint32_t aktion =
        waffe->Vorhanden && (Modus & Aktion_Schiessen) ? uint32_t(eingabe.aktionen[SPIELER_SCHUSS]) : 0u;
    // The weapon is updated every frame, even with action 0 when it is absent or firing is not
    // allowed.
    waffe->Bewege(this, &eingabe.ziel, aktion);
    if ((aktion & AKTION_RUNTER) && waffe->Muni == 0 && aktWaffe > 0)
        gSoundUntermalung.SpieleAb(KlickSlot, 1.0f, false);
}

void SpielerObjekt::Laufe(const TZeit& delta)
{
    const float s = delta.Sekunden();
    BewegeMitKollision(delta, false, false);
    WirkeTileEffekte(true);
    // The step uses Tempo as the collision and tile calls above leave it, so it must come after
    // them.
    SetPosition(position + Tempo * s);
    const float tempo = Tempo.Laenge();
    Aktivitaet = std::max(Aktivitaet, tempo);
    ZaehleStoryWeg(tempo * s);

    // The limit is on the squared length: below a speed of 0.1 the figure counts as standing.
    if (Tempo.LaengeQuad() < 0.01f)
    {
        anim.SetAnim(def->GetSequenz("stehen"), AnimZustand::SCHLEIFE);
        return;
    }
    // vor and seite are the velocity's shares along the view and across it. With winkel 0 and
    // Tempo (3, 1) they are 3 and 1, so the walking cycle plays; at a reference speed of 2 it runs
    // at 1.5. Walking backwards makes vor, and with it the rate, negative. Equal shares choose the
    // side step.
    const float vor = Tempo.x * std::cos(winkel) + Tempo.y * std::sin(winkel);
    const float seite = Tempo.x * std::cos(winkel + HalbPi) + Tempo.y * std::sin(winkel + HalbPi);
    // A missing reference speed skips the division instead of running the cycle infinitely fast.
    const auto Rate = [](float v, float referenz) { return referenz > 0.0f ? v / referenz : v; };
    if (std::fabs(vor) > std::fabs(seite))
    {
        anim.WechsleSequenz(def->GetSequenz("laufen"));
        anim.geschwindigkeit = Rate(vor, def->GetFloat("vorRefTempo"));
    }
    else
    {
        anim.WechsleSequenz(def->GetSequenz("seitlauf"));
        anim.geschwindigkeit = Rate(seite, def->GetFloat("seitRefTempo"));
    }
}

// Adds whole units of distance to the profile's "stats.lauf" for player 0 in worlds with STORY in
// their name. The fraction waits in storyWeg: 0.7 plus a step of 0.5 counts one unit and keeps
// 0.2.
void SpielerObjekt::ZaehleStoryWeg(float weg)
{
    if (spielerIndex != 0 || welt->name.find("STORY") == std::string::npos)
        return;
    Profil* profil = AktuellesProfil();
    if (!profil)
        return;
    storyWeg += weg;
    // Bounded: a step from a broken velocity must not count for ever.
    for (int i = 0; storyWeg >= 1.0f && i < 1000; ++i)
    {
        profil->GetWerte().Set<unsigned int>("stats.lauf", profil->GetUInt("stats.lauf", 0) + 1);
        storyWeg -= 1.0f;
    }
    // Written as a negation so that NaN is reset too, as is whatever the bounded loop left over.
    if (!(storyWeg < 1.0f))
        storyWeg = 0.0f;
}

void SpielerObjekt::SammleTiles()
{
    if (!gTileVerwaltung)
        return;
    Karte& karte = welt->karte;
    if (karte.breite == 0 || karte.hoehe == 0)
        return;
    // Keeps the clamped edge inside the last cell: a width of 64 gives 63.99, which truncates to
    // 63.
    const float maxX = float(karte.breite) - 0.01f, maxY = float(karte.hoehe) - 0.01f;
    // A NaN position lies on no cell.
    if (std::isnan(position.x) || std::isnan(position.y))
        return;
    // Clamping comes before the cast because converting a negative float to an unsigned type is
    // undefined.
    const auto Zelle = [](float v, float obergrenze) { return uint32_t(std::clamp(v, 0.0f, obergrenze)); };
    // The reach is 0.7 wide, less than a cell, so it touches at most two cells per axis: x = 3.8
    // covers 3.45 to 4.15, cells 3 and 4.
    const uint32_t x0 = Zelle(position.x - 0.35f, maxX), x1 = Zelle(position.x + 0.35f, maxX);
    const uint32_t y0 = Zelle(position.y - 0.35f, maxY), y1 = Zelle(position.y + 0.35f, maxY);
    for (uint32_t y = y0; y <= y1; ++y)
        for (uint32_t x = x0; x <= x1; ++x)
            for (uint32_t ebene = 7; ebene >= 4; --ebene)
                gTileVerwaltung->SammleEin(karte, x, y, ebene, this);
}

void SpielerObjekt::Heile(float sekunden)
{
    // Every hit sets letzterSchaden and so restarts the wait before healing begins.
    if (!(welt->zeit.jetzt - letzterSchaden > def->GetZeit("heilPause")))
        return;
    // Healing stops exactly at the lower of the two limits. At limit 50 and rate 10, a 0.1 s step
    // from 49.5 adds 0.5 instead of 1. Health already above the limit is left as it is.
    const float grenze = std::min(def->GetFloat("heilGrenze"), MaxGesundheit);
    // One step per update: healing at rate 0 or in a frame without time must not loop.
    if (Gesundheit < grenze)
        Gesundheit += std::min(sekunden * def->GetFloat("heilTempo"), grenze - Gesundheit);
}
}
