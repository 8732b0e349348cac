// MenschObjekt.cpp -- the human's definition and weapon, orders, damage and death, editor properties and drawing.
#include "Kreaturen/MenschObjekt.h"

#include <algorithm>
#include <cmath>

#include "Kern/Zufall.h"
#include "Kreaturen/FilmAnbindung.h"
#include "Kreaturen/KreaturHilfe.h"
#include "Objekte/DefWerte.h"
#include "Objekte/ObjektDef.h"
#include "Objekte/ObjektEigenschaften.h"
#include "Partikel/Partikeleffekt.h"
#include "Waffen/WaffePistole.h"
#include "Waffen/WaffeSMG.h"
#include "Waffen/WaffeSchrotflinte.h"
#include "Welt/Welt.h"

namespace Logik
{
using namespace Kreatur;

// Holds a human that follows orders, fights with one weapon and can be set up in the editor.
// SetObjektDef is the centre: the constructor and the editor property both go through it, and it
// derives health, radius, shape, standing animation and weapon from the definition. SpieleAnim,
// GeheZu and SchiesseAuf each store an action with its data and a signal, which BeendeBefehl sends
// when the order is done. Damage runs through NimmSchaden, which hurts, pushes and bleeds, and
// calls Stirb when the health is used up.
MenschObjekt::MenschObjekt(Welt* welt) : MonsterObjekt(welt, 0)
{
    team = 0;
    SetObjektDef("mann_blau");
    // Long ago, so that the first hit bleeds.
    letzterTreffer = letztesBlut = TZeit::AusSekunden(-100.0f);
}

void MenschObjekt::ErstelleWaffe()
{
    // Reads the kind from def, so the definition must be set before. Any number other than 1 or 2
    // gives the pistol.
    switch (DefAnzahl(Wert(def, "waffe")))
    {
    case 1: waffe = std::make_unique<WaffeSchrotflinte>("schrotflinte_0"); break;
    case 2: waffe = std::make_unique<WaffeSMG>("smg_0"); break;
    default: waffe = std::make_unique<WaffePistole>("pistole_0"); break;
    }
    waffe->Vorhanden = true;
    // Every rebuilt weapon starts with this amount again, whatever the previous one had left.
    waffe->Muni = 9999;
}

// More than a change of looks: health returns to the new maximum and the weapon is replaced, even
// for a wounded human. Colour and relative size stay. The definition must be set first and the
// radius before the shape, since later lines read them.
void MenschObjekt::SetObjektDef(const std::string& objektDef)
{
    defName = objektDef;
    def = ObjektDefNachName(objektDef);
    MaxGesundheit = Gesundheit = Wert(def, "gesundheit");
    LaufKollRadius = Wert(def, "kollRadius");
    form.SetzeKreis(LaufKollRadius);
    anim.SetAnim(Sequenz(def, "stehen"), AnimZustand::SCHLEIFE);
    ErstelleWaffe();
}

// The id of the leader is stored whatever the mode is.
void MenschObjekt::SetModus(uint32_t neuerModus, uint32_t chefMonsterId)
{
    modus = neuerModus;
    chefId = chefMonsterId;
}

bool MenschObjekt::IstAggressiv() const { return modus == MITKAEMPFEND; }

void MenschObjekt::SpieleAnim(const std::string& name, uint32_t anzWiederholung, const std::string& signalBeiEnde)
{
    // A new order replaces the running one. The earlier signal is overwritten without being sent,
    // as in GeheZu and SchiesseAuf.
    aktion = ANIMATION;
    skriptAnim = Sequenz(def, name.c_str());
    anim.SetAnim(skriptAnim, AnimZustand::EINMAL);
    wiederholungen = anzWiederholung;
    signal = signalBeiEnde;
}

void MenschObjekt::GeheZu(const TVektor& wohin, const std::string& signalBeiAnkunft)
{
    aktion = GEHEN;
    // Without a world there is no way net to ask, so the path stays empty.
    weg = welt ? welt->wegenetz.FindeWeg(position, wohin, LaufKollRadius, false) : Weg();
    signal = signalBeiAnkunft;
}

void MenschObjekt::SchiesseAuf(const TVektor& ziel, const TVektor& laufStrecke, const std::string& signalBeiEnde)
{
    aktion = ZIELEN;
    zielPunkt = ziel;
    // The target is a point in the world, but laufStrecke is an offset from the current position:
    // a human at (3, 4) with laufStrecke (2, 0) walks to (5, 4).
    weg = welt ? welt->wegenetz.FindeWeg(position, position + laufStrecke, LaufKollRadius, false) : Weg();
    signal = signalBeiEnde;
}

void MenschObjekt::BeendeBefehl()
{
    // The human is idle before the signal goes out. If the signal leads to a new order at once,
    // that order is not overwritten here.
    aktion = IDLE;
    skriptAnim = nullptr;
    SendeFilmSignal(signal);
}

// The base part is taken from any source, the rest only from another human. The weapon is built
// new with full ammunition and is not a copy of the source's.
void MenschObjekt::KopiereVon(const BasisObjekt& quelle)
{
    MonsterObjekt::KopiereVon(quelle);
    const auto* m = dynamic_cast<const MenschObjekt*>(&quelle);
    if (!m)
        return;
    modus = m->modus;
    aktion = m->aktion;
    weg = m->weg;
    zielPunkt = m->zielPunkt;
    wiederholungen = m->wiederholungen;
    signal = m->signal;
    befehlsZeit = m->befehlsZeit;
    chefId = m->chefId;
    letzterTreffer = m->letzterTreffer;
    letztesBlut = m->letztesBlut;
    anim = m->anim;
    defName = m->defName;
    farbe = m->farbe;
    relGroesse = m->relGroesse;
    // The copy owns a weapon of its own, of the kind its definition chooses.
    ErstelleWaffe();
}

SchadenReaktion MenschObjekt::NimmSchaden(BasisObjekt* taeter, const TVektor&, float menge, const TVektor& richtung,
                                          unsigned, bool mitBluten)
{
    if (IstTotGemeldet())
        return SchadenReaktion_Stein;
    const TZeit jetzt = Jetzt(welt);
    // The factor runs from 1 to 2 and scales damage, push and blood alike: a hit of 10 from behind
    // costs 20 health.
    const float faktor = Trefferfaktor(winkel, richtung);
    Gesundheit -= menge * faktor;
    letzterTreffer = jetzt;
    // At least one pain animation, whatever the definition says.
    const uint32_t anzahl = std::max(1u, DefAnzahl(Wert(def, "anzSchmerzAnims", 2.0f)));
    // The sequences are numbered from 1, so with 2 of them the name is schmerz1 or schmerz2.
    const std::string schmerz = "schmerz" + std::to_string(Zufall() % anzahl + 1);
    SpieleEinmal(anim, Sequenz(def, schmerz.c_str()));
    // The same hit of 10 from behind adds 2 times the direction to the velocity. This has to
    // happen before Stirb, which takes the direction and speed of the death effect from Tempo.
    Tempo += richtung * (menge * faktor * 0.1f);
    Begrenze(Tempo, 10.0f);
    // The method goes on after death, so the deadly hit can still bleed.
    if (Gesundheit <= 0.0f)
        Stirb(taeter);
    // 4 drops for a plain hit, up to 8 for one from behind.
    const uint32_t tropfen = DefAnzahl(faktor * 4.0f);
    // Hits within 0.2 seconds of the last bleeding hurt but do not bleed again, which limits the
    // effects under rapid fire. Hits without mitBluten leave that time untouched.
    if (letzterTreffer - letztesBlut > TZeit::AusSekunden(0.2f) && mitBluten)
    {
        letztesBlut = letzterTreffer;
        for (uint32_t i = 0; i < tropfen; ++i)
        {
            const float rx = 4.0f * ZufallXY(0.0f, 1.0f) - 1.0f;
            const float ry = 4.0f * ZufallXY(0.0f, 1.0f) - 1.0f;
            StarteEffekt(welt, "schmBlut1", 5, position, 0.0f,
                         TVektor(20.0f * richtung.x * rx, 20.0f * richtung.y * ry, 20.0f * richtung.z));
        }
    }
    return SchadenReaktion_Blut;
}

void MenschObjekt::Stirb(BasisObjekt* taeter)
{
    // Turns the human along its movement so that the death effect points that way. Below a speed
    // of 0.001 the direction means little, and the old facing stays.
    if (Tempo.LaengeQuad() > 0.000001f)
        SetWinkel(std::atan2(Tempo.y, Tempo.x));
    const std::string todAnim = DefString(def, "todAnim", "");
    if (!todAnim.empty())
        if (Partikeleffekt* e =
                StarteEffekt(welt, todAnim, DefAnzahl(Wert(def, "anzTodAnims")), position, winkel, Tempo))
        {
            e->SetGroesseSkalierung(TVektor(relGroesse, relGroesse, 1.0f));
            e->SetFarbSkalierung(farbe);
        }
    // Reports the death directly and not through Sterbe, so no kill points are given here.
    MeldeTod(taeter);
    // In the first second of the world's time, and without a world, where the time is 0, the death
    // is silent.
    if (Jetzt(welt) > TZeit::AusSekunden(1.0f))
        SpieleSound("mensch_tod1.ogg", 3, 1.0f);
}

void MenschObjekt::Zeichne(ZeichenDurchgang& d)
{
    if (IstImBild(*this, d))
        anim.Zeichne(d, position, farbe, winkel, relGroesse, relGroesse);
}

void MenschObjekt::GetEigenschaften(EigenschaftsListe& liste) const
{
    MonsterObjekt::GetEigenschaften(liste);
    // The names given to the properties are the keys that SetEigenschaft compares, so both methods
    // must be changed together, umlauts included.
    liste.FuegeEigenschaftAn(MitBeschreibung(new ObjektStringEigenschaft("ObjektDef", this, defName, false),
                                             "Name der Objektdef, die Animationen und Parameter bestimmt."));
    auto* m = MitBeschreibung(new ObjektIntEigenschaft("Modus", this, int32_t(modus), false),
                              "Arbeitsmodus des Menschen. 0 für ferngesteuert, 1 für nachlaufend, 2 für mitkämpfend");
    m->hatMin = m->hatMax = true;
    m->min = 0;
    m->max = 2;
    liste.FuegeEigenschaftAn(m);
    liste.FuegeEigenschaftAn(MitBeschreibung(new ObjektIntEigenschaft("Chef-ID", this, int32_t(chefId), false),
                                             "ID des Objekts, dem der Mensch hinterherläuft."));
    // Within this method Wert now means this struct and hides the helper function that reads
    // definitions.
    struct Wert
    {
        const char* name;
        float wert;
        const char* hilfe;
    };
    for (const Wert& w : {Wert{"Farbe Rot", farbe.r, "Rotanteil der Farbmodulation"},
                          Wert{"Farbe Grün", farbe.g, "Grünanteil der Farbmodulation"},
                          Wert{"Farbe Blau", farbe.b, "Blauanteil der Farbmodulation"},
                          Wert{"rel. Größe", relGroesse, "Relative Darstellungsgröße"}})
    {
        auto* f = MitBeschreibung(new ObjektFloatEigenschaft(w.name, this, w.wert), w.hilfe);
        f->hatMin = f->hatMax = true;
        f->min = 0.0f;
        f->max = 2.0f;
        liste.FuegeEigenschaftAn(f);
    }
}

void MenschObjekt::SetEigenschaft(const ObjektBasisEigenschaft& e)
{
    // The base class sees every property first, including those handled below.
    MonsterObjekt::SetEigenschaft(e);
    // Type and name must both match, otherwise the property is ignored here. The pointers declared
    // in the conditions stay visible in the later branches, which is why the test for Chef-ID can
    // use i again. Setting ObjektDef goes through SetObjektDef and so also restores health and
    // weapon.
    if (const auto* s = dynamic_cast<const ObjektStringEigenschaft*>(&e); s && e.name == "ObjektDef")
        SetObjektDef(s->wert);
    else if (const auto* i = dynamic_cast<const ObjektIntEigenschaft*>(&e); i && e.name == "Modus")
        modus = uint32_t(i->wert);
    else if (i && e.name == "Chef-ID")
        chefId = uint32_t(i->wert);
    else if (const auto* f = dynamic_cast<const ObjektFloatEigenschaft*>(&e))
    {
        if (e.name == "Farbe Rot")
            farbe.r = f->wert;
        else if (e.name == "Farbe Grün")
            farbe.g = f->wert;
        else if (e.name == "Farbe Blau")
            farbe.b = f->wert;
        else if (e.name == "rel. Größe")
            relGroesse = f->wert;
    }
}
}
