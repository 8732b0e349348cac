// KaeferObjekt.cpp -- the beetle's construction, hostility, damage, death, walls, drawing and record.
#include "Kreaturen/KaeferObjekt.h"

#include <cmath>

#include "Kern/Quarn_Ausnahme.h"
#include "Kern/Zufall.h"
#include "Kreaturen/KreaturHilfe.h"
#include "Objekte/DefWerte.h"
#include "Objekte/ObjektDef.h"
#include "Partikel/Partikeleffekt.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Welt/Welt.h"

namespace Logik
{
using namespace Kreatur;

namespace
{
// Builds a small or large beetle from its definition, copies it, applies hits and death, ends
// fights at walls, and draws, saves and loads it. The update elsewhere in the class acts on
// zustand, feind and the times set here. A beetle enters SPUCKEN through StarteSpucken, which
// prepares laufPunkt and angriffsZeit for that state. After TOT, hits and wall contacts change
// nothing more.
constexpr uint32_t KAEF = SegmentKennung("KAEF");
constexpr const char* Funktion = "Logik::KaeferObjekt::Lade";
}

KaeferObjekt::KaeferObjekt(Welt* welt, bool gross) : MonsterObjekt(welt, 0), abstand(this), rudel(this), blut(this)
{
    def = ObjektDefNachName(gross ? "kaefer_gross" : "kaefer");
    farbe = ZufallsFarbe(def);
    // One roll serves both drawing scale and collision radius, so a beetle drawn 10 percent larger
    // is also 10 percent wider to walk into.
    const float s = 1.0f + ZufallM11() * Wert(def, "skalZufall");
    skalierung = Wert(def, "skalierung") * s;
    MaxGesundheit = Gesundheit = Wert(def, "gesundheit");
    team = 1;
    LaufKollRadius = Wert(def, "kollRadius") * s;
    form.SetzeKreis(LaufKollRadius);
    if (welt)
        naechsteSuche = welt->zeit.jetzt + ZufallsDauer(1.0f, 3.0f);
    anim.SetAnim(Sequenz(def, "stehen"), AnimZustand::SCHLEIFE);
    naechsterIdleSound = ZufallsDauer(1.0f, 10.0f);
}

void KaeferObjekt::KopiereVon(const BasisObjekt& quelle)
{
    MonsterObjekt::KopiereVon(quelle);
    // For a source that is no beetle only the base part is copied, and the own fields keep their
    // values.
    const auto* k = dynamic_cast<const KaeferObjekt*>(&quelle);
    if (!k)
        return;
    zustand = k->zustand;
    feind = k->feind;
    naechsterIdleSound = k->naechsterIdleSound;
    naechsteSuche = k->naechsteSuche;
    naechsteWanderung = k->naechsteWanderung;
    idleZentrum = k->idleZentrum;
    laufPunkt = k->laufPunkt;
    letzterSchaden = k->letzterSchaden;
    angriffsZeit = k->angriffsZeit;
    skalierung = k->skalierung;
    farbe = k->farbe;
}

void KaeferObjekt::StarteSpucken(TZeit jetzt, float faktorMin, float faktorMax)
{
    // Starting with its own position as the spot makes Spucke count it as reached, so an update
    // soon picks a real spot around the enemy.
    laufPunkt = position;
    zustand = SPUCKEN;
    angriffsZeit = jetzt + Mal(Dauer(def, "spuckZeit"), ZufallXY(faktorMin, faktorMax));
}

void KaeferObjekt::SetAggressiv(unsigned feindId)
{
    feind.Setze(welt, feindId);
    // The definition alone decides between spitting and biting. The state changes even when the id
    // names nobody; HoleFeind then brings the beetle back to idle.
    if (Wert(def, "kannSpucken") > 0.0f)
        StarteSpucken(Jetzt(welt), 0.5f, 1.0f);
    else
        zustand = BEISSEN;
}

void KaeferObjekt::SetFriedlich()
{
    feind.Leere();
    zustand = IDLE;
}

bool KaeferObjekt::IstAggressiv() const { return feind.IstGesetzt(); }

void KaeferObjekt::SetZiel(const TVektor& laufZielPos) { idleZentrum = laufZielPos; }

SchadenReaktion KaeferObjekt::NimmSchaden(BasisObjekt* taeter, const TVektor&, float menge, const TVektor& richtung,
                                          unsigned art, bool mitBluten)
{
    if (zustand == TOT || IstTotGemeldet())
        return SchadenReaktion_Stein;
    const TZeit jetzt = Jetzt(welt);
    // letzterSchaden is renewed by every hit, not only by those that sound, so a stream of hits
    // less than 0.2 seconds apart is heard once and then stays silent until it pauses.
    if (jetzt - letzterSchaden > TZeit::AusSekunden(0.2f))
        SpieleSound("kaefer_hit.ogg", 1, 1.0f);
    float f = Trefferfaktor(winkel, richtung);
    // The halving goes into the shared factor and therefore also weakens the push and the amount
    // given to the blood helper. With a hit factor of 1, 20 fire damage costs 10 health.
    if (art == Schaden_Feuer)
        f *= 0.5f;
    Gesundheit -= f * menge;
    letzterSchaden = jetzt;
    Schubse(Tempo, richtung, menge, f * 0.1f);
    blut.NimmSchaden(richtung, art, mitBluten, f * menge);
    if (Gesundheit <= 0.0f)
    {
        // The state changes before Sterbe, so the test at the top would stop any hit arriving
        // during that call.
        zustand = TOT;
        Sterbe(*this, taeter, 40);
        SpieleSound("kaefer_stirbt.ogg", 1, 1.0f);
        if (blut.todesZustand != BlutHelfer::GEPLATZT)
            SkaliereEffekt(StarteEffekt(welt, "schmKaefer", 1, position, winkel, Tempo), skalierung, farbe);
    }
    return SchadenReaktion_Blut;
}

bool KaeferObjekt::StoesstAn(const TVektor& punkt)
{
    // Only walls end a fight: pressing against a creature does not.
    if (zustand == IDLE || zustand == TOT || !IstWand(welt, punkt))
        return true;
    // Once idle, further contact with the same wall returns at the test above and does not give up
    // the fight again.
    zustand = IDLE;
    GibKampfAuf(*this, Jetzt(welt), {naechsteSuche, naechsteWanderung, laufPunkt, idleZentrum}, Wert(def, "idleRadius"));
    return true;
}

void KaeferObjekt::Zeichne(ZeichenDurchgang& d)
{
    if (IstImBild(*this, d))
        anim.Zeichne(d, position, farbe, winkel, skalierung, skalierung);
}

void KaeferObjekt::Speichere(TSpeicher& speicher, bool mitZustand) const
{
    TSegmentSchreiber schreiber(speicher, KAEF, Version);
    MonsterObjekt::Speichere(speicher, mitZustand);
    if (mitZustand)
    {
        // The order here is the file format and must match Lade. Unlike the imp's, this record
        // holds scale and tint, so a loaded beetle keeps its look.
        schreiber << zustand << feind.GetRecordId() << naechsterIdleSound << naechsteSuche << naechsteWanderung
                  << idleZentrum << laufPunkt << letzterSchaden << angriffsZeit << skalierung << farbe;
        blut.Speichere(speicher, true);
    }
    schreiber.Ende();
}

void KaeferObjekt::Lade(TSpeicher& speicher, bool mitZustand)
{
    TSegmentLeser leser(speicher);
    const uint32_t version = leser.Init(KAEF, Version);
    MonsterObjekt::Lade(speicher, mitZustand);
    PruefeKreaturRecord(*this, Funktion);
    if (mitZustand)
    {
        uint32_t neuZustand = 0, feindId = 0;
        leser >> neuZustand >> feindId >> naechsterIdleSound >> naechsteSuche >> naechsteWanderung >> idleZentrum >>
            laufPunkt >> letzterSchaden >> angriffsZeit >> skalierung >> farbe;
        // Records up to 256 have no blood block, and the helper then stays as the constructor left
        // it.
        if (version > 256)
            blut.Lade(speicher, true);
        if (neuZustand > TOT)
            QUARN_MELDE_UND_WIRF("Kreatur - ungültiger Zustand im Record.", Funktion);
        // The scale travels in the x of a vector so that it goes through the same check as the
        // positions.
        PruefeRecordVektoren({idleZentrum, laufPunkt, TVektor(skalierung, 0, 0)}, Funktion);
        // A record with a bad state or vector throws before this point, so zustand never holds a
        // number outside the enum through loading.
        zustand = neuZustand;
        feind.SetzeId(int32_t(feindId));
    }
    leser.Ende();
}
}
