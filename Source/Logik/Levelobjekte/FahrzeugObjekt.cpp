// FahrzeugObjekt.cpp -- the car's definition, its orders, its movement, ramming, damage and drawing.
#include "Levelobjekte/FahrzeugObjekt.h"

#include <cmath>

#include "Geschosse/GeschossHilfe.h"
#include "Kern/Geometrie.h"
#include "Levelobjekte/LevelobjektHilfe.h"
#include "Objekte/DefWerte.h"
#include "Objekte/ObjektDef.h"
#include "Welt/Welt.h"

namespace Logik
{
// Drives a car along a queue of timed orders and lets it hurt what it touches. Fahre appends
// orders to auftraege; each frame Bewege has FahreAuftraege turn the front order into angle and
// Tempo, runs the collision, moves the position, and then rams creatures and sets the engine
// sound. Orders carry absolute world times, so progress depends on the clock and not on the number
// of frames. SetObjektDef supplies the def from which the damage values are read.
std::function<void(const std::string& signal)> FahrzeugObjekt::sendeSignal;

FahrzeugObjekt::FahrzeugObjekt(Welt* welt)
    : MonsterObjekt(welt,
                    Objekt_IstLebendig | Objekt_KollidiertMitSchuss | Objekt_BlockiertSicht | Objekt_IstAllzeitAktiv)
{
    SetObjektDef("auto_lvl2");
    Gesundheit = MaxGesundheit = DefZahl(def, "gesundheit");
    // A circle until the definition is applied again (by a record or a script).
    LaufKollRadius = 0.8f;
    form.SetzeKreis(0.8f);
    team = 0;
}

void FahrzeugObjekt::SetObjektDef(const std::string& name)
{
    objektDefName = name;
    def = ObjektDefNachName(name);
    SpieleSchleife(anim, def->GetSequenz("anim"));
    const float rechteckRadius = SetzeRechteckAusDef(form, def);
    if (rechteckRadius >= 0.0f)
        LaufKollRadius = def->floats.count("laufKollRadius") ? DefZahl(def, "laufKollRadius") : rechteckRadius;
}

void FahrzeugObjekt::Fahre(float zielWinkel, float zielTempo, float dauer, const std::string& signalBeiEnde)
{
    FahrAuftrag a;
    if (auftraege.empty())
    {
        a.start = welt ? welt->zeit.jetzt : TZeit();
        a.startWinkel = winkel;
        a.startTempo = Tempo.Laenge();
    }
    else
    {
        // Continues from the planned end of the last order, not from the car's present state, so
        // several calls in one frame form a gapless chain. At time 10, orders of 2 and 3 seconds
        // end at 12 and 15.
        a.start = auftraege.back().ende;
        a.startWinkel = auftraege.back().zielWinkel;
        a.startTempo = auftraege.back().zielTempo;
    }
    a.ende = a.start + TZeit::AusSekunden(dauer);
    a.zielWinkel = zielWinkel;
    a.zielTempo = zielTempo;
    a.signal = signalBeiEnde;
    auftraege.push_back(std::move(a));
}

TZeit FahrzeugObjekt::GetAuftragsEnde() const
{
    if (!auftraege.empty())
        return auftraege.back().ende;
    return welt ? welt->zeit.jetzt : TZeit();
}

void FahrzeugObjekt::KopiereVon(const BasisObjekt& quelle)
{
    MonsterObjekt::KopiereVon(quelle);
    const auto* f = dynamic_cast<const FahrzeugObjekt*>(&quelle);
    if (!f)
        return;
    objektDefName = f->objektDefName;
    def = f->def;
    anim = f->anim;
    // The times are copied unchanged, so the copy drives its orders in the same span of world time
    // as the source.
    auftraege = f->auftraege;
}

bool FahrzeugObjekt::Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht)
{
    if (!MonsterObjekt::Bewege(delta, ansicht))
        return false;
    // Without health or a world the queue is not touched: no order is driven or removed, and no
    // end signal is sent.
    if (Gesundheit <= 0.0f || !welt)
        return true;
    const float dt = delta.Sekunden();
    // Sets Tempo for this frame, so it must run before the collision step and before the position
    // is advanced by Tempo.
    FahreAuftraege(welt->zeit.jetzt, dt);
    BewegeMitKollision(delta, true, true);
    SetPosition(position + Tempo * dt);
    const float tempo = Tempo.Laenge();
    MachAktivitaet(2.0f * tempo);
    anim.Bewege(delta);
    if (Tempo.LaengeQuad() > 0.0001f && (DefZahl(def, "tempoSchaden") > 0.0f || DefZahl(def, "basisSchaden") > 0.0f))
        RammeKreaturen(dt);
    StelleMotorklang(*this, tempo);
    return true;
}

void FahrzeugObjekt::FahreAuftraege(TZeit jetzt, float dt)
{
    // A loop, because several short orders can run out within one frame and each still has to send
    // its signal.
    while (!auftraege.empty() && auftraege.front().ende <= jetzt)
    {
        // Copied, and the order removed, before the call: a listener may append or clear orders,
        // which would leave a reference into the queue dangling.
        const std::string signal = auftraege.front().signal;
        auftraege.pop_front();
        if (!signal.empty() && sendeSignal)
            sendeSignal(signal);
    }
    if (auftraege.empty())
    {
        // Loses a tenth of the speed per second whatever the frame rate: 10 becomes 9 after one
        // second and 8.1 after two. Below a speed of 0.1 the car stops outright, since the decay
        // alone would never reach zero.
        Tempo *= std::pow(0.9f, dt);
        if (Tempo.LaengeQuad() < 0.01f)
            Tempo = TVektor(0.0f, 0.0f, 0.0f);
        return;
    }
    const FahrAuftrag& a = auftraege.front();
    const TZeit dauer = a.ende - a.start;
    // Share of the order already elapsed; an order without duration counts as complete, which
    // avoids dividing by zero. At t = 0.25 a turn from 0 to 90 degrees with speed 2 to 6 gives
    // 22.5 degrees and speed 3.
    const float t = dauer.ticks > 0 ? std::clamp((jetzt - a.start).Sekunden() / dauer.Sekunden(), 0.0f, 1.0f) : 1.0f;
    const float w = a.startWinkel + WinkelDiff(a.startWinkel, a.zielWinkel) * t;
    SetWinkel(w);
    const float tempo = a.startTempo + (a.zielTempo - a.startTempo) * t;
    Tempo = TVektor(std::cos(w) * tempo, std::sin(w) * tempo, 0.0f);
}

void FahrzeugObjekt::RammeKreaturen(float dt)
{
    const bool freundeAuch = DefZahl(def, "schadenDurchFreund") > 0.0f;
    FuerJedenKontakt(*this, freundeAuch ? 0xFFFFFFFFu : team, [&](MonsterObjekt& opfer, const TVektor& d) {
        const float faktor = welt->IstVerfeindet(opfer.team, team) ? DefZahl(def, "schadenDurchFeind", 1.0f)
                                                                   : DefZahl(def, "schadenDurchFreund");
        // Damage per second scaled to the frame. A relative speed of 10 with tempoSchaden 2,
        // basisSchaden 5, a factor of 1 and dt 0.1 gives (20 + 5) * 0.1 = 2.5.
        const float menge =
            ((opfer.Tempo - Tempo).Laenge() * DefZahl(def, "tempoSchaden") + DefZahl(def, "basisSchaden")) * dt *
            faktor;
        if (menge > 0.0f)
            opfer.NimmSchaden(this, position, menge, d * (1.0f / d.Laenge()), Schaden_Explosion, true);
    });
}

SchadenReaktion FahrzeugObjekt::NimmSchaden(BasisObjekt* taeter, const TVektor&, float menge, const TVektor&, unsigned,
                                            bool)
{
    Gesundheit -= menge;
    MeldeTodBeiNull(*this, taeter);
    return SchadenReaktion_Metall;
}

bool FahrzeugObjekt::StoesstAn(const TVektor& punkt) { return !BrichtDurch(*this, punkt, 50.0f); }

void FahrzeugObjekt::Zeichne(ZeichenDurchgang& d)
{
    if (ImSichtfeld(d, position, 2.0f * form.GetRadius()))
        anim.Zeichne(d, position, TAlphaFarbe(1.0f, 1.0f, 1.0f, 1.0f), winkel, 1.0f, 1.0f);
}
}
