// GeschuetzObjekt.cpp -- the turret's modes, target search, firing, damage and drawing.
#include "Levelobjekte/GeschuetzObjekt.h"

#include <cmath>
#include <vector>

#include "Geschosse/GeschossHilfe.h"
#include "Kern/Geometrie.h"
#include "Kern/Zufall.h"
#include "Levelobjekte/LevelobjektHilfe.h"
#include "Objekte/DefWerte.h"
#include "Objekte/EffektNachName.h"
#include "Objekte/ObjektDef.h"
#include "Spieler/SpielerEingabe.h"
#include "Waffen/SchiesseStrahl.h"
#include "Waffen/StarteLicht.h"
#include "Welt/Welt.h"

namespace Logik
{
namespace
{
// Steps a stationary turret: Bewege picks by mode who aims and triggers, SucheZiel chooses a
// target in automatic mode, and Feuere sends one shot and sets the earliest time for the next.
// They work together through zielId, zielVektor and deadlines held in world time. Radii,
// intervals, damage and animations are read from def, so SetObjektDef has to run before anything
// else, which the constructor sees to. NimmSchaden lowers Gesundheit, and at 0 or below Bewege
// leaves before the mode is looked at.
constexpr float KeinSuchRadius = -1.0f;
}

// The starting value means "not read yet". SucheZiel tests it for exact equality, which is
// reliable because the very same constant is assigned here.
float GeschuetzObjekt::suchRadius = KeinSuchRadius;

GeschuetzObjekt::GeschuetzObjekt(Welt* welt) : MonsterObjekt(welt)
{
    // Has to come first: the radius below is read from the def that this call sets.
    SetObjektDef("geschuetz_lvl2");
    LaufKollRadius = DefZahl(def, "kollRadius");
    form.SetzeKreis(LaufKollRadius);
    team = 0;
}

void GeschuetzObjekt::SetObjektDef(const std::string& name)
{
    // Setting a name refills the health even if it is the current name, while animations already
    // looping the same sequences are not restarted.
    objektDefName = name;
    def = ObjektDefNachName(name);
    SpieleSchleife(anim, def->GetSequenz("ruhig"));
    SpieleSchleife(fussAnim, def->GetSequenz("fuss"));
    Gesundheit = MaxGesundheit = DefZahl(def, "gesundheit", 500.0f);
}

void GeschuetzObjekt::KopiereVon(const BasisObjekt& quelle)
{
    MonsterObjekt::KopiereVon(quelle);
    const auto* g = dynamic_cast<const GeschuetzObjekt*>(&quelle);
    if (!g)
        return;
    // Animation, name and def are copied directly; going through SetObjektDef would refill the
    // health and put the idle loop in place of the copied animation.
    anim = g->anim;
    objektDefName = g->objektDefName;
    def = g->def;
    zielId = g->zielId;
    zielVektor = g->zielVektor;
    naechsteSuche = g->naechsteSuche;
    naechsterSchuss = g->naechsterSchuss;
    naechsteIdleDrehung = g->naechsteIdleDrehung;
}

// In automatic mode this target lasts only until the next SucheZiel, which sets zielId anew
// whether it finds an enemy or not. The id 0xFFFFFFFF turns into -1, no target.
void GeschuetzObjekt::SetAggressiv(unsigned feindId) { zielId = int32_t(feindId); }

void GeschuetzObjekt::SetFriedlich() { zielId = -1; }

bool GeschuetzObjekt::IstAggressiv() const { return zielId != -1; }

bool GeschuetzObjekt::Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht)
{
    if (!MonsterObjekt::Bewege(delta, ansicht))
        return false;
    // The wreck neither turns nor fires, and its destruction holds its last frame.
    if (Gesundheit <= 0.0f || !welt)
        return true;
    const TZeit jetzt = welt->zeit.jetzt;
    switch (modus)
    {
    case AUTOMATISCH: {
        // Turns toward the offset stored by an earlier step or search; a zero vector gives the
        // angle 0.
        const float abweichung = DreheZu(std::atan2(zielVektor.y, zielVektor.x), DefZahl(def, "rotTempo"),
                                         welt->zeit.letzterSchritt.Sekunden());
        if (zielId != -1)
        {
            // Within about half a tile of the line of fire; a target right on the turret is never fired at.
            const float abstand = zielVektor.Laenge();
            // The allowed angle shrinks with distance: 0.1 rad at 5 tiles, 0.05 at 10. The test
            // for abstand > 0 must stand before the division.
            if (jetzt >= naechsterSchuss && abstand > 0.0f && std::fabs(abweichung) < 0.5f / abstand)
                Feuere(jetzt);
            // Refreshed after the shot, for the next step. If the id yields no object, the last
            // offset stays and the turret keeps aiming there until the next search.
            if (const BasisObjekt* ziel = welt->GetObjekt(zielId))
                zielVektor = ziel->GetPosition() - position;
        }
        if (jetzt >= naechsteSuche)
            SucheZiel(jetzt);
        break;
    }
    case SPIELER:
        // A step of no length neither turns nor fires.
        if (delta.ticks != 0)
        {
            const SpielerEingabe& eingabe = gSpielerEingabe[0];
            // A zero aim has no direction; atan2 would yield 0 and swing the turret there, so the
            // angle is kept.
            if (eingabe.ziel.x != 0.0f || eingabe.ziel.y != 0.0f)
                SetWinkel(std::atan2(eingabe.ziel.y, eingabe.ziel.x));
            if (jetzt >= naechsterSchuss && eingabe.IstGehalten(SPIELER_SCHUSS))
                Feuere(jetzt);
        }
        break;
    case SKRIPT:
        // Fires along the present angle: this mode does not turn the body, so the angle must be
        // set elsewhere.
        if (jetzt >= naechsterSchuss && zielId != -1)
            Feuere(jetzt);
        break;
    default: break;
    }
    anim.Bewege(delta);
    return true;
}

void GeschuetzObjekt::SucheZiel(TZeit jetzt)
{
    if (suchRadius == KeinSuchRadius)
        suchRadius = DefZahl(def, "suchRadius");
    std::vector<MonsterObjekt*> kandidaten;
    welt->SammleMonsterImKreis(suchRadius, kandidaten, position, team, Objekt_IstLebendig);
    MonsterObjekt* bester = nullptr;
    float besteWertung = 1000000.0f;
    TVektor besterVektor;
    for (MonsterObjekt* m : kandidaten)
    {
        if (!welt->IstVerfeindet(team, m->team))
            continue;
        const TVektor d = m->GetPosition() - position;
        // Lower is better: squared distance, made worse by the turn needed. An enemy straight
        // ahead at 4 tiles scores 16, one at 3 tiles that needs a turn of 2 rad scores 2 x 9 = 18
        // and loses.
        const float wertung =
            std::fmin(1.0f + 0.5f * std::fabs(WinkelDiff(winkel, std::atan2(d.y, d.x))), 3.0f) * d.LaengeQuad();
        // Written negated so that a NaN rating is skipped too; on a tie the earlier candidate
        // stays. The line of sight is traced only for candidates that would win.
        if (!(wertung < besteWertung))
            continue;
        Treffer sicht;
        welt->TesteStrecke(sicht, position, d, Sicht, 0xFFFFFFFFu, id, m->GetId());
        if (sicht.anteil >= 1.0f)
        {
            bester = m;
            besteWertung = wertung;
            besterVektor = d;
        }
    }
    const TZeit abstand = def->GetZeit("suchAbstand");
    if (bester)
    {
        zielId = bester->GetId();
        zielVektor = besterVektor;
        // Spreads the searches of several turrets over time: a draw of 0 gives 0.7 of the
        // interval, a draw of 32767 gives 1.4. Without a target the same draws give 1.3 to 2.1.
        naechsteSuche = jetzt + Skaliere(abstand, 0.7 + double(Zufall()) * 2.1363e-5);
        return;
    }
    zielId = -1;
    // The idle direction has its own deadline, so a search that finds nothing before it is due
    // leaves zielVektor as it was.
    if (jetzt >= naechsteIdleDrehung)
    {
        const float phi = float(Zufall()) * 0.000191748f;
        zielVektor = TVektor(std::cos(phi), std::sin(phi), 0.0f);
        naechsteIdleDrehung = jetzt + TZeit::AusSekunden(1.0f + float(Zufall()) * 9.15555e-5f);
    }
    naechsteSuche = jetzt + Skaliere(abstand, 1.3 + double(Zufall()) * 2.4414807e-5);
}

void GeschuetzObjekt::Feuere(TZeit jetzt)
{
    const TVektor o = def->GetVektor("schussOffset") * (1.0f / 64.0f);
    const float c = std::cos(winkel), s = std::sin(winkel);
    // Turns the offset with the body, height excepted: a scaled offset of (1, 0) at the angle pi/2
    // puts the muzzle at y + 1.
    const TVektor muendung(position.x + o.x * c - o.y * s, position.y + o.x * s + o.y * c, position.z + o.z);
    // Only the shot strays, not the body: a draw of 0 gives -"streuung", one of 32767 +"streuung".
    const float a = winkel + DefZahl(def, "streuung") * (float(Zufall()) * 6.1037e-5f - 1.0f);
    const float reichweite = DefZahl(def, "reichweite");
    const float schadenMin = DefZahl(def, "schadenMin");
    const float schaden = schadenMin + float(Zufall()) * 3.05185e-5f * (DefZahl(def, "schadenMax") - schadenMin);
    BasisObjekt* schuetze = modus == SPIELER && welt->spieler[0] ? welt->spieler[0] : this;
    SchiesseStrahl(schuetze, muendung, TVektor(std::cos(a) * reichweite, std::sin(a) * reichweite, 0.0f), schaden,
                   DefZahl(def, "schubsStaerke"), -1, SchusswegStil{});
    SpieleSoundEffekt(7);
    StarteLicht(welt, 3.0f, TVektor(muendung.x, muendung.y, 0.5f), TFarbe(1.4f, 1.1f, 0.6f), 0.1f, true);
    StarteEffektNachName(welt->partikelWelt, "muendungsfeuer2", 1, muendung.x, muendung.y, a, TVektor(0, 0, 0));
    anim.SetAnim(def->GetSequenz("schuss"), AnimZustand::EINMAL);
    anim.SpieleZurueck();
    // Counted from this shot and not from the old deadline, so time spent without firing is not
    // made up by a burst.
    naechsterSchuss = jetzt + def->GetZeit("schussAbstand");
}

SchadenReaktion GeschuetzObjekt::NimmSchaden(BasisObjekt* taeter, const TVektor&, float menge, const TVektor&, unsigned,
                                             bool)
{
    // Not clamped: hits on the wreck push the health further below 0, and IstTotGemeldet keeps the
    // destruction from starting again.
    Gesundheit -= menge;
    if (Gesundheit <= 0.0f && !IstTotGemeldet())
    {
        anim.SetAnim(def->GetSequenz("sterben"), AnimZustand::HALTEN);
        MeldeTod(taeter);
    }
    return SchadenReaktion_Metall;
}

void GeschuetzObjekt::Zeichne(ZeichenDurchgang& d)
{
    if (!ImSichtfeld(d, position, 2.0f * form.GetRadius()))
        return;
    const TAlphaFarbe weiss(1.0f, 1.0f, 1.0f, 1.0f);
    // The foot is drawn before the body and at the fixed angle 0; only the body follows winkel.
    fussAnim.Zeichne(d, position, weiss, 0.0f, 1.0f, 1.0f);
    anim.Zeichne(d, position, weiss, winkel, 1.0f, 1.0f);
}
}
