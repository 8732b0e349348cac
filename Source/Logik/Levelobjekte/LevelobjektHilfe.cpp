// LevelobjektHilfe.cpp -- editor entries, record checks, overlay graphics and machine contacts of the level objects.
#include "Levelobjekte/LevelobjektHilfe.h"

#include <cmath>

#include "Geschosse/GeschossHilfe.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Objekte/AnimZustand.h"
#include "Objekte/DefWerte.h"
#include "Objekte/GeraeuschKomponente.h"
#include "Objekte/KollisionsForm.h"
#include "Objekte/MonsterObjekt.h"
#include "Objekte/ObjektDef.h"
#include "Objekte/ObjektEigenschaften.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSpeicher.h"
#include "Welt/Welt.h"

namespace Logik
{
namespace
{
// Helpers without state of their own that the level object classes call. For the editor, the entry
// functions attach a Bereich to each number they list, and the matching read functions clamp a
// changed value by the Bereich they are given. The others check saved point lists, turn definition
// values into shapes, graphics and engine pitch, and find what a machine touches or breaks. Where
// a graphics manager, world or sound component is absent they return null, -1 or false, or do
// nothing.
constexpr uint32_t VCTR = SegmentKennung("VCTR");

// Returns the entry in its own type so that the calls can be nested. Limits are converted to the
// entry's number type; a side without a limit keeps the entry's own default.
template <class T> T* MitGrenzen(T* eintrag, const Bereich& bereich)
{
    eintrag->hatMin = bereich.hatMin;
    eintrag->hatMax = bereich.hatMax;
    if (bereich.hatMin)
        eintrag->min = decltype(eintrag->min)(bereich.min);
    if (bereich.hatMax)
        eintrag->max = decltype(eintrag->max)(bereich.max);
    return eintrag;
}
}

double Bereich::Klemme(double wert) const
{
    // Tested first because comparisons with NaN are false, so it would otherwise pass both limits
    // unchanged. With Zwischen(0, 2), 3 gives 2, and -1 and NaN give 0.
    if (std::isnan(wert))
        return hatMin ? min : 0.0;
    if (hatMin && wert < min)
        return min;
    if (hatMax && wert > max)
        return max;
    return wert;
}

void FloatEintrag(EigenschaftsListe& liste, const BasisObjekt* besitzer, const char* name, float wert,
                  const Bereich& bereich, const char* hilfe)
{
    liste.FuegeEigenschaftAn(
        MitBeschreibung(MitGrenzen(new ObjektFloatEigenschaft(name, besitzer, wert), bereich), hilfe));
}

void IntEintrag(EigenschaftsListe& liste, const BasisObjekt* besitzer, const char* name, int32_t wert,
                const Bereich& bereich, const char* hilfe, bool nurLesen)
{
    liste.FuegeEigenschaftAn(
        MitBeschreibung(MitGrenzen(new ObjektIntEigenschaft(name, besitzer, wert, nurLesen), bereich), hilfe));
}

void BoolEintrag(EigenschaftsListe& liste, const BasisObjekt* besitzer, const char* name, bool wert, const char* hilfe)
{
    liste.FuegeEigenschaftAn(MitBeschreibung(new ObjektBoolEigenschaft(name, besitzer, wert), hilfe));
}

void StringEintrag(EigenschaftsListe& liste, const BasisObjekt* besitzer, const char* name, const std::string& wert,
                   const char* hilfe)
{
    liste.FuegeEigenschaftAn(MitBeschreibung(new ObjektStringEigenschaft(name, besitzer, wert, false), hilfe));
}

bool LiesFloat(const ObjektBasisEigenschaft& e, const char* name, const Bereich& bereich, float& ziel)
{
    const auto* f = dynamic_cast<const ObjektFloatEigenschaft*>(&e);
    // Kind and name must both match. On false ziel is untouched, so callers can chain these reads
    // with else-if.
    if (!f || e.name != name)
        return false;
    ziel = float(bereich.Klemme(double(f->wert)));
    return true;
}

bool LiesInt(const ObjektBasisEigenschaft& e, const char* name, const Bereich& bereich, int32_t& ziel)
{
    const auto* i = dynamic_cast<const ObjektIntEigenschaft*>(&e);
    if (!i || e.name != name)
        return false;
    // The detour through double loses nothing, since a double holds every int32_t exactly.
    ziel = int32_t(bereich.Klemme(double(i->wert)));
    return true;
}

bool LiesBool(const ObjektBasisEigenschaft& e, const char* name, bool& ziel)
{
    const auto* b = dynamic_cast<const ObjektBoolEigenschaft*>(&e);
    if (!b || e.name != name)
        return false;
    ziel = b->wert;
    return true;
}

bool LiesString(const ObjektBasisEigenschaft& e, const char* name, std::string& ziel)
{
    const auto* s = dynamic_cast<const ObjektStringEigenschaft*>(&e);
    if (!s || e.name != name)
        return false;
    ziel = s->wert;
    return true;
}

void LiesTVektorListe(TSpeicher& speicher, std::vector<TVektor>& liste, uint32_t hoechstens, const char* funktion)
{
    speicher.LiesMarkierung(VCTR);
    const uint64_t anzahl = speicher.LiesUInt64();
    // The count is limited before it is multiplied: at most 4294967295 x 12 bytes, three floats
    // per point, which fits 64 bits. The list is cleared only after the size checks, but a bad
    // number further down can leave it partly filled.
    if (anzahl > hoechstens)
        QUARN_MELDE_UND_WIRF("Levelobjekt - zu viele Punkte im Record.", funktion);
    speicher.PruefeRest(anzahl * 12);
    liste.clear();
    for (uint64_t i = 0; i < anzahl; ++i)
    {
        TVektor p;
        p.x = speicher.LiesFloat();
        p.y = speicher.LiesFloat();
        p.z = speicher.LiesFloat();
        PruefeRecordZahlen({p.x, p.y, p.z}, funktion);
        liste.push_back(p);
    }
}

Quarn_ZeichenAtlas* OverlayAtlas() { return gGrafikVerwaltung ? gGrafikVerwaltung->farbAtlas.get() : nullptr; }

int32_t ErsteGrafik(const ObjektDef* def, const std::string& sequenz)
{
    if (!gGrafikVerwaltung)
        return -1;
    const AnimSequenz* s = def ? def->GetSequenz(sequenz) : &gGrafikVerwaltung->GetSequenz(sequenz);
    // A missing sequence and one without frames both give -1.
    return s && !s->frames.empty() ? s->frames.front().grafik : -1;
}

TZeit Skaliere(TZeit dauer, double faktor)
{
    const double t = double(dauer.ticks) * faktor;
    if (std::isnan(t))
        return TZeit();
    // Converting a double outside the int64_t range is undefined, so the product is cut off just
    // inside the limits of about 9.223e18. Within them the cast truncates toward zero: 1001 ticks
    // x 0.5 gives 500.
    if (t >= 9.2e18)
        return TZeit(INT64_MAX);
    if (t <= -9.2e18)
        return TZeit(INT64_MIN);
    return TZeit(int64_t(t));
}

void SpieleSchleife(AnimZustand& anim, const AnimSequenz* sequenz)
{
    // The mode counts as well: the same sequence set to EINMAL is started over as a loop. This
    // makes repeated calls harmless to a running loop.
    if (anim.sequenz != sequenz || anim.modus != AnimZustand::SCHLEIFE)
        anim.SetAnim(sequenz, AnimZustand::SCHLEIFE);
}

float SetzeRechteckAusDef(KollisionsForm& form, const ObjektDef* def)
{
    const float b = DefZahl(def, "kollBreite"), h = DefZahl(def, "kollHoehe");
    // Emptied before the size test, so an old shape does not survive a definition without a
    // rectangle.
    form = KollisionsForm();
    if (b <= 0.0f || h <= 0.0f)
        return -1.0f;
    // A 4 x 2 rectangle runs from (-2, -1) to (2, 1) and returns the radius 1.5.
    form.AddRechteck(-b / 2.0f, -h / 2.0f, b / 2.0f, h / 2.0f);
    return (b + h) * 0.25f;
}

void FuerJedenKontakt(MonsterObjekt& maschine, unsigned ohneTeam,
                      const std::function<void(MonsterObjekt& opfer, const TVektor& d)>& beruehrt)
{
    Welt* welt = maschine.GetWelt();
    if (!welt)
        return;
    std::vector<MonsterObjekt*> kandidaten;
    // A coarse search by radius; the exact test against the shape follows for each candidate. The
    // list is gathered before the first beruehrt call, so the loop has to ask again what has been
    // destroyed since.
    welt->SammleMonsterImKreis(maschine.GetKollisionsRadius(), kandidaten, maschine.GetPosition(), ohneTeam,
                               Objekt_IstLebendig);
    for (MonsterObjekt* m : kandidaten)
    {
        // A victim's damage script or death film may have destroyed this candidate (or the machine).
        const BasisObjekt* vater = m->GetVater();
        // Looks up two levels of parents only; what hangs deeper on the machine counts as a
        // victim.
        if (m->IstVernichtet() || maschine.IstVernichtet() || m == &maschine || vater == &maschine ||
            (vater && vater->GetVater() == &maschine))
            continue;
        const TVektor d = m->GetPosition() - maschine.GetPosition();
        // The limit is a squared distance, about 0.003 tiles. Closer than that, d gives no usable
        // direction.
        if (d.LaengeQuad() < 0.00001f)
            continue;
        if (maschine.TesteKreis(m->GetPosition(), m->GetKollisionsRadius()).IstKontakt())
            beruehrt(*m, d);
    }
}

bool BrichtDurch(MonsterObjekt& maschine, const TVektor& punkt, float objektSchaden)
{
    Welt* welt = maschine.GetWelt();
    if (!welt)
        return false;
    const TVektor& p = maschine.GetPosition();
    // The direction runs from the machine's centre through the probe point: a point straight above
    // in y gives pi/2.
    return welt->zerstoerung.BeschaedigeTile(std::atan2(punkt.y - p.y, punkt.x - p.x), &maschine, punkt, objektSchaden,
                                             4.0f, 1);
}

void StelleMotorklang(BasisObjekt& maschine, float tempo)
{
    auto* motor = dynamic_cast<GeraeuschKomponente*>(maschine.GetKomponente(0));
    // An empty slot or a component of another kind gives null here, and the pitch is left alone.
    if (!motor)
        return;
    const ObjektDef* def = maschine.GetDef();
    const float referenz = DefZahl(def, "fahrRefTempo", 4.0f);
    // With the default values a speed of 2 gives 10000 + 0.5 x 34100 = 27050, and from 4 upward it
    // stays at 44100. A reference of 0 or less counts as full speed and avoids the division. Only
    // the upper end is capped, so a negative tempo would drop below the base pitch.
    const float anteil = referenz > 0.0f ? std::fmin(tempo / referenz, 1.0f) : 1.0f;
    motor->SetFrequenz(DefZahl(def, "fahrGrundFrequenz", 10000.0f) +
                       anteil * DefZahl(def, "fahrDiffFrequenz", 34100.0f));
}

void MeldeTodBeiNull(MonsterObjekt& objekt, BasisObjekt* taeter)
{
    // Call it after the damage has been taken off; a health of exactly 0 already counts as dead.
    if (objekt.Gesundheit <= 0.0f)
        objekt.MeldeTod(taeter);
}
}
