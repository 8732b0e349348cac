// FroschObjekt.cpp -- the frog's construction, update, damage, walls, drawing and record.
#include "Kreaturen/FroschObjekt.h"

#include <algorithm>
#include <cmath>

#include "Kern/Geometrie.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Kern/Zufall.h"
#include "Kreaturen/KreaturHilfe.h"
#include "Objekte/DefWerte.h"
#include "Objekte/ObjektDef.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Welt/Welt.h"

namespace Logik
{
using namespace Kreatur;

namespace
{
// Runs the frog through its states and handles its hits, drawing and record. Idle picks an enemy
// and hands over to WARTEN, Drehe aims, and Springe moves the frog and hurts what it touches, then
// returns to WARTEN, so the leaps repeat until Drehe finds the enemy gone. The states share uhr:
// in WARTEN it is the time to wait for, in SPRUNG the moment the leap began. NimmSchaden can set
// TOT between or during updates, and Bewege does nothing more for a dead frog.
constexpr uint32_t FRSH = SegmentKennung("FRSH");
constexpr const char* Funktion = "Logik::FroschObjekt::Lade";
}

FroschObjekt::FroschObjekt(Welt* welt) : MonsterObjekt(welt, 0), rudel(this), blut(this)
{
    def = ObjektDefNachName("frosch");
    MaxGesundheit = Gesundheit = Wert(def, "gesundheit");
    LaufKollRadius = Wert(def, "kollRadius");
    form.SetzeKreis(LaufKollRadius);
    team = 1;
    // Spreads the first search over 1 to 3 s after creation, so frogs made together do not all
    // look at once.
    if (welt)
        uhr = naechsteSuche = welt->zeit.jetzt + ZufallsDauer(1.0f, 3.0f);
    anim.SetAnim(Sequenz(def, "stehen"), AnimZustand::SCHLEIFE);
    naechsterIdleSound = ZufallsDauer(1.0f, 10.0f);
}

void FroschObjekt::KopiereVon(const BasisObjekt& quelle)
{
    MonsterObjekt::KopiereVon(quelle);
    const auto* f = dynamic_cast<const FroschObjekt*>(&quelle);
    // A source of another kind still hands over its base part; only the frog's own fields are left
    // alone.
    if (!f)
        return;
    zustand = f->zustand;
    feindId = f->feindId;
    naechsterIdleSound = f->naechsterIdleSound;
    uhr = f->uhr;
    naechsteSuche = f->naechsteSuche;
    letzterSchmerz = f->letzterSchmerz;
    anim = f->anim;
}

bool FroschObjekt::Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht)
{
    if (!MonsterObjekt::Bewege(delta, ansicht))
        return false;
    if (zustand == TOT)
        return false;
    const float s = delta.Sekunden();
    const TZeit jetzt = Jetzt(welt);
    // Only a frog that sits, waits or turns can freeze; one in mid-leap finishes the leap first.
    if ((zustand == IDLE || zustand == WARTEN || zustand == DREHEN) && Furcht.z > 1.0f)
    {
        zustand = STARR;
        SpieleSound("frosch_angst.wav", 1, 1.0f);
        anim.SetAnim(Sequenz(def, "schmerz"), AnimZustand::EINMAL);
        anim.SpieleDanach(Sequenz(def, "starr"));
    }
    // A leaping frog is off the ground, so tiles do not act on it.
    if (zustand != SPRUNG)
        WirkeTileEffekte(false);
    switch (zustand)
    {
    case IDLE: Idle(jetzt); break;
    case STARR:
        // Freezing starts above 1.0 and ends below 0.5, so fear hovering around one limit cannot
        // make it flicker. From 1.2, with the decay below and no new fear, that takes about 0.73
        // s.
        if (Furcht.z < 0.5f)
        {
            zustand = IDLE;
            anim.SpieleDanach(Sequenz(def, "stehen"));
        }
        break;
    case WARTEN:
        if (jetzt > uhr)
        {
            zustand = DREHEN;
            anim.SetAnim(Sequenz(def, "drehen"), AnimZustand::SCHLEIFE);
        }
        break;
    case DREHEN: Drehe(s, jetzt); break;
    case SPRUNG: Springe(jetzt); break;
    default: break;
    }
    // Tile effects or the leap may have led to damage that killed the frog since the first check;
    // it must not move on after that.
    if (zustand == TOT)
        return false;
    // Keeps 60 percent of the speed per tenth of a second. A push or the rest of a leap fades this
    // way, while Springe sets the speed afresh in each update of the leap.
    Tempo *= std::pow(0.6f, 10.0f * s);
    Furcht *= std::pow(0.3f, s);
    BewegeMitKollision(delta, true, false);
    SetPosition(position + Tempo * s);
    Aktivitaet = std::max(Aktivitaet, Laenge(Tempo));
    anim.Bewege(delta);
    PruefeEndlich(*this);
    return true;
}

void FroschObjekt::Idle(TZeit jetzt)
{
    if (jetzt > naechsterIdleSound)
    {
        naechsterIdleSound = jetzt + TZeit::AusSekunden(7.0f + 6.0f * ZufallXY(0.0f, 1.0f));
        SpieleSound("frosch_idle.wav", 1, 1.0f);
    }
    if (!(jetzt > naechsteSuche) || !AufFeindsuche)
        return;
    naechsteSuche = jetzt + TZeit::AusSekunden(0.7f + 0.6f * ZufallXY(0.0f, 1.0f));
    Suche suche;
    suche.radius = Wert(def, "suchRadius");
    // Only what lies in front of it.
    suche.gewicht = [this](const MonsterObjekt&, const TVektor& d) {
        // More than 90 degrees off the facing gets the limit itself as its weight, which rules the
        // candidate out.
        if (std::fabs(WinkelDiff(winkel, std::atan2(d.y, d.x))) > Pi / 2.0f)
            return SuchGrenze;
        return Drehgewicht(winkel, d, 0.5f);
    };
    if (MonsterObjekt* gefunden = SucheFeind(*this, suche))
    {
        feindId = gefunden->GetId();
        zustand = WARTEN;
        // The frog waits out its reaction time before it starts to turn.
        uhr = jetzt + Dauer(def, "zeitBisReaktion");
        SpieleSound("frosch_wach.wav", 1, 1.0f);
    }
}

void FroschObjekt::Drehe(float s, TZeit jetzt)
{
    // The enemy is kept as an id and looked up in each update, because it may have vanished since.
    BasisObjekt* o = welt ? welt->GetObjekt(feindId) : nullptr;
    MonsterObjekt* f = o ? o->AlsMonster() : nullptr;
    if (!f)
    {
        zustand = IDLE;
        anim.SpieleDanach(Sequenz(def, "stehen"));
        // The next search comes within half a second, sooner than the usual 0.7 to 1.3 s.
        naechsteSuche = jetzt + ZufallsDauer(0.0f, 0.5f);
        return;
    }
    rudel.Bewege(unsigned(feindId));
    const TVektor d = f->GetPosition() - position;
    const float r = DreheZu(std::atan2(d.y, d.x), Wert(def, "rotTempo"), s);
    // A far enemy needs a finer aim; a near one never more than five times the reference tolerance.
    const float l = Teile(Laenge(d), Wert(def, "sprungRefEntf"));
    // With minSprungWinkel 0.1 and a reference distance of 4, an enemy 8 away needs an aim within
    // 0.05 rad. One 0.4 away would give 1.0, but the lower bound of 0.2 holds it at 0.5.
    const float toleranz = Wert(def, "minSprungWinkel") / std::max(l, 0.2f);
    if (std::fabs(r) < toleranz)
    {
        zustand = SPRUNG;
        uhr = jetzt;
        // Emptied at each take-off, so a victim of the last leap can be hurt again by this one.
        getroffen.clear();
        anim.SetAnim(Sequenz(def, "sprung"), AnimZustand::HALTEN);
        SpieleSound("frosch_sprung.wav", 1, 1.0f);
        MachAktivitaet(20.0f);
    }
}

void FroschObjekt::Springe(TZeit jetzt)
{
    const float t = (jetzt - uhr).Sekunden();
    const float dauer = Dauer(def, "sprungDauer").Sekunden();
    // Speed follows half a sine wave, slow at both ends and fastest in the middle, with its peak
    // cut off: sprungTempo 10 and maxSprungTempo 8 give 8 at half time. A duration of zero would
    // divide by zero, so it gives no speed.
    const float tempo =
        dauer > 0.0f ? std::min(Wert(def, "sprungTempo") * std::sin(Pi * t / dauer), Wert(def, "maxSprungTempo")) : 0.0f;
    // Springe does not turn the frog, so the leap keeps the direction it had at take-off.
    Tempo = TVektor(std::cos(winkel), std::sin(winkel), 0.0f) * tempo;
    rudel.Bewege(unsigned(feindId));
    std::vector<MonsterObjekt*> opfer;
    welt->SammleMonsterImKreis(form.GetRadius(), opfer, position, team, Objekt_IstLebendig);
    for (MonsterObjekt* m : opfer)
    {
        const uint32_t mid = uint32_t(m->GetId());
        // The circle is tested in each update, so without this list a victim would be hurt again
        // for as long as they overlap.
        if (std::find(getroffen.begin(), getroffen.end(), mid) != getroffen.end())
            continue;
        const float min = Wert(def, "schadenMin");
        const float menge = min + (Wert(def, "schadenMax") - min) * ZufallXY(0.0f, 1.0f);
        // The hit point lies midway between the two, and the leap's speed serves as the hit
        // direction.
        m->NimmSchaden(this, (position + m->GetPosition()) * 0.5f, menge, Tempo, Schaden_Schuss, true);
        getroffen.push_back(mid);
    }
    // feindId stays set, so after the pause the frog turns toward the same enemy and leaps again.
    if (t > dauer)
    {
        zustand = WARTEN;
        uhr = jetzt + Dauer(def, "pauseNachSprung");
        anim.SetAnim(Sequenz(def, "stehen"), AnimZustand::SCHLEIFE);
    }
}

SchadenReaktion FroschObjekt::NimmSchaden(BasisObjekt* taeter, const TVektor&, float menge, const TVektor& richtung,
                                          unsigned art, bool mitBluten)
{
    if (zustand == TOT || IstTotGemeldet())
        return SchadenReaktion_Stein;
    const TZeit jetzt = Jetzt(welt);
    // letzterSchmerz is renewed by each hit, sound or not, so hits less than 0.2 s apart sound
    // only once, at the first.
    if (jetzt - letzterSchmerz > TZeit::AusSekunden(0.2f))
        SpieleSound("frosch_schmerz.wav", 1, 1.0f);
    const float k = Trefferfaktor(winkel, richtung, 0.6f);
    Gesundheit -= k * menge;
    letzterSchmerz = jetzt;
    // The pain animation would break off the leap's, so it is left out in the air.
    if (zustand != SPRUNG)
        SpieleEinmal(anim, Sequenz(def, "schmerz"));
    Schubse(Tempo, richtung, menge, k * 0.1f);
    // Runs before the death check because todesZustand, read further down, decides whether a body
    // effect is shown.
    blut.NimmSchaden(richtung, art, mitBluten, menge);
    if (Gesundheit > 0.0f)
        return SchadenReaktion_Blut;
    // Tells whether the frog was moving forward, within 90 degrees of its facing, with the push
    // from this hit included. Close to standstill the angle means nothing, so that counts as not
    // forward.
    const bool vorwaerts = Tempo.LaengeQuad() > 0.000001f &&
                           std::fabs(WinkelDiff(winkel, std::atan2(Tempo.y, Tempo.x))) < Pi / 2.0f;
    // Set before Sterbe, so a further hit coming back during the death is answered with stone.
    zustand = TOT;
    Sterbe(*this, taeter, 50);
    // A burst frog leaves no body effect.
    if (blut.todesZustand != BlutHelfer::GEPLATZT)
        StarteEffekt(welt, vorwaerts ? "schmFrosch2" : "schmFrosch1", 1, position, winkel, Tempo);
    return SchadenReaktion_Blut;
}

bool FroschObjekt::StoesstAn(const TVektor& punkt)
{
    // Only a leaping frog damages the wall it meets; a walking or pushed one just touches it.
    if (zustand == SPRUNG && welt)
        welt->zerstoerung.BeschaedigeTile(std::atan2(punkt.y - position.y, punkt.x - position.x), this, punkt, 30.0f,
                                          4.0f, 1);
    return true;
}

void FroschObjekt::Zeichne(ZeichenDurchgang& d)
{
    if (IstImBild(*this, d))
        anim.Zeichne(d, position, TAlphaFarbe(1, 1, 1, 1), winkel, 1.0f, 1.0f);
}

void FroschObjekt::Speichere(TSpeicher& speicher, bool mitZustand) const
{
    TSegmentSchreiber schreiber(speicher, FRSH, Version);
    MonsterObjekt::Speichere(speicher, mitZustand);
    if (mitZustand)
    {
        // The victims are stored with their count, so a leap loaded halfway does not hurt them a
        // second time.
        schreiber << zustand << feindId << naechsterIdleSound << uhr << naechsteSuche << letzterSchmerz
                  << uint32_t(getroffen.size());
        for (uint32_t g : getroffen)
            schreiber << g;
        anim.Speichere(speicher);
        blut.Speichere(speicher, true);
    }
    schreiber.Ende();
}

void FroschObjekt::Lade(TSpeicher& speicher, bool mitZustand)
{
    TSegmentLeser leser(speicher);
    const uint32_t version = leser.Init(FRSH, Version);
    MonsterObjekt::Lade(speicher, mitZustand);
    PruefeKreaturRecord(*this, Funktion);
    if (mitZustand)
    {
        uint32_t neuZustand = 0, anzahl = 0;
        int32_t neuFeind = -1;
        leser >> neuZustand >> neuFeind >> naechsterIdleSound >> uhr >> naechsteSuche >> letzterSchmerz;
        // Older records hold one more time here. It is read and dropped so that the count after it
        // is read from the right place.
        if (version < 257)
        {
            TZeit frueher;
            leser >> frueher;
        }
        leser >> anzahl;
        // The count is checked against the record, at 4 bytes an entry, before memory is taken for
        // it; a damaged count could otherwise ask for gigabytes.
        PruefeAnzahl(speicher, anzahl, 4);
        std::vector<uint32_t> liste(anzahl);
        for (uint32_t& g : liste)
            leser >> g;
        anim.Lade(speicher);
        // Version 256 and older hold no blood part, so blut keeps the state it had.
        if (version > 256)
            blut.Lade(speicher, true);
        // TOT is the last state accepted. State, enemy and victims are taken over only after this
        // check.
        if (neuZustand > TOT)
            QUARN_MELDE_UND_WIRF("Kreatur - ungültiger Zustand im Record.", Funktion);
        zustand = neuZustand;
        feindId = neuFeind;
        getroffen.insert(getroffen.end(), liste.begin(), liste.end());
    }
    leser.Ende();
}
}
