// WurmSegmentObjekt.cpp -- a chain segment's links, update, damage and record.
#include "Bosse/WurmSegmentObjekt.h"

#include <algorithm>
#include <cmath>

#include "Inhalte/AnimSequenz.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Kreaturen/KreaturHilfe.h"
#include "Objekte/DefWerte.h"
#include "Objekte/ObjektDef.h"
#include "Skript/LevelKontingent.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Welt/Welt.h"

namespace Logik
{
using namespace Kreatur;

namespace
{
// Keeps the links between segments and what depends on them: the joint, damage passed up the
// chain, and the record that restores it all. Both ends of a link change together, as VerbindeMit
// and LoeseVerbindung set the segment's own vorgaenger and tell the other side through
// AddNachfolger and EntferneNachfolger, which a head overrides to keep its chain records. The
// update here damps Tempo and drall and leaves posing the chain to the head.
constexpr uint32_t WSGM = SegmentKennung("WSGM");
constexpr const char* Funktion = "Logik::WurmSegmentObjekt::Lade";
// Written in place of an id where there is no link; SegmentMitId turns it back into null.
constexpr uint32_t KeinSegment = 0xFFFFFFFFu;

const AnimSequenz* Normal(const ObjektDef* def)
{
    const AnimSequenz* s = def ? def->FindeSequenz("normal") : nullptr;
    if (!s && gGrafikVerwaltung)
        s = &gGrafikVerwaltung->GetStandardSequenz();
    return s;
}

// An id above 0x7FFFFFFF would become negative in the cast to int, so it is refused first. An
// object that is no segment gives null as well, which lets the loader skip the link.
WurmSegmentObjekt* SegmentMitId(const Welt* welt, uint32_t id)
{
    if (!welt || id == KeinSegment || id > 0x7FFFFFFFu)
        return nullptr;
    return dynamic_cast<WurmSegmentObjekt*>(welt->GetObjekt(int(id)));
}
}

WurmSegmentObjekt::WurmSegmentObjekt(Welt* welt) : MonsterObjekt(welt, StandardFlags)
{
    def = ObjektDefNachName("tentakel_1");
    MaxGesundheit = Gesundheit = Wert(def, "gesundheit", 50.0f);
    team = 1;
    // The default size alone gives no hit box; SetGroesse adds the matching rectangle.
    SetGroesse(groesse);
    anim.SetAnim(Normal(def), AnimZustand::SCHLEIFE);
}

WurmSegmentObjekt::~WurmSegmentObjekt()
{
    if (vorgaenger)
    {
        vorgaenger->EntferneNachfolger(this);
        vorgaenger = nullptr;
    }
    // Looks at the back afresh in every round, because LoeseVerbindung shrinks this list while the
    // loop runs and would invalidate an iterator.
    while (!nachfolger.empty())
    {
        WurmSegmentObjekt* f = nachfolger.back();
        if (f && f->vorgaenger == this)
            f->LoeseVerbindung();
        // LoeseVerbindung took it out through EntferneNachfolger; an entry hanging elsewhere is only dropped.
        if (!nachfolger.empty() && nachfolger.back() == f)
            nachfolger.pop_back();
    }
}

// Links and joint are not copied: a copied pointer would name a predecessor that does not list
// this segment as its follower. drall and breit are not taken over here either.
void WurmSegmentObjekt::KopiereVon(const BasisObjekt& quelle)
{
    MonsterObjekt::KopiereVon(quelle);
    const auto* s = dynamic_cast<const WurmSegmentObjekt*>(&quelle);
    if (!s)
        return;
    groesse = s->groesse;
    farbe = s->farbe;
    anim = s->anim;
    relief = s->relief;
    weiterleiten = s->weiterleiten;
}

TVektor WurmSegmentObjekt::VorderEnde() const
{
    return position + TVektor(std::cos(winkel), std::sin(winkel), 0.0f) * (groesse.x * 0.5f);
}

TVektor WurmSegmentObjekt::HinterEnde() const
{
    return position - TVektor(std::cos(winkel), std::sin(winkel), 0.0f) * (groesse.x * 0.5f);
}

TVektor WurmSegmentObjekt::GelenkBei(const TVektor& p, float a) const
{
    // Turns the joint by the predecessor's angle and adds its position: gelenk (1, 0) on a
    // predecessor at (3, 3) facing 90 degrees lies at (3, 4).
    const float c = std::cos(a), s = std::sin(a);
    return TVektor(p.x + gelenk.x * c - gelenk.y * s, p.y + gelenk.x * s + gelenk.y * c, p.z + gelenk.z);
}

bool WurmSegmentObjekt::VerbindeMit(WurmSegmentObjekt* neu)
{
    if (!neu)
        return false;
    // Walking up from the new predecessor must not meet this segment: the link would close a loop.
    for (const WurmSegmentObjekt* s = neu; s; s = s->vorgaenger)
        if (s == this)
            return false;
    // Comes after the loop test, so a refused link leaves the old one in place.
    if (vorgaenger)
        LoeseVerbindung();
    vorgaenger = neu;
    // The reverse of GelenkBei: the offset from the predecessor's centre to this front end, turned
    // back by the predecessor's angle. A front end at (3, 4) and a predecessor at (3, 3) facing 90
    // degrees give (1, 0) again.
    const TVektor d = VorderEnde() - neu->position;
    const float a = -neu->winkel;
    gelenk = TVektor(d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a),
                     position.z - neu->position.z);
    neu->AddNachfolger(this);
    return true;
}

void WurmSegmentObjekt::LoeseVerbindung()
{
    if (!vorgaenger)
        return;
    WurmSegmentObjekt* alt = vorgaenger;
    // Cleared before the other side is told, so the segment already counts as free while
    // EntferneNachfolger runs.
    vorgaenger = nullptr;
    alt->EntferneNachfolger(this);
}

void WurmSegmentObjekt::AddNachfolger(WurmSegmentObjekt* segment)
{
    // Each follower is listed once, in order of linking. The order matters, since the front entry
    // is the one GetNachfolger takes as the chain's continuation.
    if (std::find(nachfolger.begin(), nachfolger.end(), segment) == nachfolger.end())
        nachfolger.push_back(segment);
}

void WurmSegmentObjekt::EntferneNachfolger(WurmSegmentObjekt* segment)
{
    const auto it = std::find(nachfolger.begin(), nachfolger.end(), segment);
    if (it != nachfolger.end())
        nachfolger.erase(it);
}

void WurmSegmentObjekt::SetObjektDef(const std::string& name)
{
    def = ObjektDefNachName(name);
    // Saved before the next line overwrites it, as the share of health is measured against the old
    // maximum: 25 of 50 becomes 40 under a definition with 80.
    const float altMax = MaxGesundheit;
    MaxGesundheit = Wert(def, "gesundheit", 50.0f);
    Gesundheit = MaxGesundheit * Teile(Gesundheit, altMax);
    anim.SetAnim(Normal(def), AnimZustand::SCHLEIFE);
}

namespace
{
// The box a segment is made with.
constexpr float EigeneFlaeche = 1.0f * 0.5f;
// In units of the default box, which weighs 1; a segment of 0.4 by 0.4 weighs 0.32. The absolute
// value keeps a negative side from lowering the weight.
float FlaecheVon(const TVektor& groesse) { return std::fabs(groesse.x * groesse.y) / EigeneFlaeche; }
}

float WurmSegmentObjekt::Flaeche() const { return FlaecheVon(groesse); }

void WurmSegmentObjekt::SetGroesse(const TVektor& neu)
{
    // A refusal returns before anything is changed, so size and hit box stay in step.
    if (!LevelKontingent::ErlaubeFlaeche(*this, FlaecheVon(neu)))
        return;
    groesse = neu;
    // Starts from an empty form, because AddRechteck adds to what is there and the old box would
    // remain.
    form = KollisionsForm();
    form.AddRechteck(-0.5f * neu.x, -0.5f * neu.y, 0.5f * neu.x, 0.5f * neu.y);
}

WurmSegmentObjekt* WurmSegmentObjekt::ErstesSegment()
{
    WurmSegmentObjekt* s = this;
    while (s->vorgaenger)
        s = s->vorgaenger;
    return s;
}

bool WurmSegmentObjekt::Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht)
{
    if (!BasisObjekt::Bewege(delta, ansicht))
        return false;
    const float s = delta.Sekunden();
    // Powers of the elapsed time make the decay independent of the update rate: after one second
    // 20 % of Aktivitaet and 30 % of Furcht are left, while Tempo and drall take ten seconds to
    // halve.
    Aktivitaet *= std::pow(0.2f, s);
    const float bremse = std::pow(0.5f, 0.1f * s);
    Tempo *= bremse;
    drall *= bremse;
    Furcht *= std::pow(0.3f, s);
    // Taken after the damping: Aktivitaet never falls below the segment's present motion, however
    // long ago it was raised.
    Aktivitaet = std::max(Aktivitaet, Kreatur::Laenge(Tempo) + std::fabs(drall));
    anim.Bewege(delta);
    return true;
}

SchadenReaktion WurmSegmentObjekt::NimmSchaden(BasisObjekt* taeter, const TVektor& wo, float menge,
                                               const TVektor& richtung, unsigned art, bool mitBluten)
{
    // A dead segment takes no more damage, so further hits do not report its death again.
    if (Gesundheit <= 0.0f)
        return SchadenReaktion_Stein;
    if (weiterleiten && vorgaenger)
    {
        // The whole hit moves to the chain's first segment and this one loses no health. The call
        // is virtual, so a boss at the front applies its own rules; having no predecessor, the
        // first segment does not forward again.
        WurmSegmentObjekt* erstes = ErstesSegment();
        if (erstes != this)
            return erstes->NimmSchaden(taeter, wo, menge, richtung, art, mitBluten);
    }
    Gesundheit -= menge;
    if (art == Schaden_Schuss || art == Schaden_Explosion)
    {
        breit = false;
        const TVektor i = richtung * menge;
        // The push grows with the square root of the damage: with a direction of length 1 and 40
        // damage, m is 4 and the push 0.4 long. The test on m also avoids dividing by zero for a
        // hit without direction or damage.
        const float m = 0.1f * Kreatur::Laenge(i);
        if (m > 0.0f)
        {
            const TVektor p = i * (0.2f * std::sqrt(m) / Kreatur::Laenge(i));
            Tempo += p;
            // Only the part of the push across the segment twists it. At angle 0 a push of (0,
            // 0.4) adds -0.4, and one along the segment adds nothing. The hit point wo plays no
            // part.
            drall += std::sin(winkel) * p.x - std::cos(winkel) * p.y;
        }
    }
    if (Gesundheit <= 0.0f)
        MeldeTod(taeter);
    return SchadenReaktion_Blut;
}

void WurmSegmentObjekt::Speichere(TSpeicher& speicher, bool mitZustand) const
{
    TSegmentSchreiber schreiber(speicher, WSGM, Version);
    MonsterObjekt::Speichere(speicher, mitZustand);
    schreiber << groesse << farbe << relief << weiterleiten;
    // The number of followers precedes their ids, so the reader knows how many to take.
    schreiber << (vorgaenger ? uint32_t(vorgaenger->GetId()) : KeinSegment) << uint32_t(nachfolger.size());
    for (const WurmSegmentObjekt* f : nachfolger)
        schreiber << (f ? uint32_t(f->GetId()) : KeinSegment);
    // The reader expects this part under the same flag, so saving and loading must agree on
    // mitZustand.
    if (mitZustand)
    {
        schreiber << drall << breit;
        anim.Speichere(speicher);
    }
    schreiber.Ende();
}

void WurmSegmentObjekt::Lade(TSpeicher& speicher, bool mitZustand)
{
    TSegmentLeser leser(speicher);
    const uint32_t version = leser.Init(WSGM, Version);
    MonsterObjekt::Lade(speicher, mitZustand);
    PruefeKreaturRecord(*this, Funktion);
    // Read into locals first, so the size and relief are checked before they replace the segment's
    // own values.
    TVektor neuGroesse;
    TAlphaFarbe neuFarbe;
    float neuRelief = 0.0f;
    bool neuWeiter = false;
    uint32_t vorId = KeinSegment, anzahl = 0;
    leser >> neuGroesse >> neuFarbe >> neuRelief;
    // Records before version 257 do not hold this flag. Reading it anyway would shift the link ids
    // that follow, so those segments keep false.
    if (version >= 257)
        leser >> neuWeiter;
    leser >> vorId >> anzahl;
    // Checked before it sizes the vector: a damaged count could otherwise ask for gigabytes.
    PruefeAnzahl(speicher, anzahl, 4);
    std::vector<uint32_t> folgeIds(anzahl);
    for (uint32_t& f : folgeIds)
        leser >> f;
    PruefeRecordVektoren({neuGroesse, TVektor(neuRelief, 0, 0)}, Funktion);
    // The hit shape keeps what the creature record gave it; the size goes with it only through SetGroesse.
    groesse = neuGroesse;
    farbe = neuFarbe;
    relief = neuRelief;
    weiterleiten = neuWeiter;
    // Of two linked segments the one read second makes the link; a link that names no segment or would close a
    // loop is skipped.
    if (WurmSegmentObjekt* v = SegmentMitId(welt, vorId); v && v != this)
        VerbindeMit(v);
    // The joint is not in the record. VerbindeMit works it out again from both poses and the
    // length, which is why groesse is assigned before any linking. Followers that are already
    // linked are passed over.
    for (uint32_t fid : folgeIds)
    {
        WurmSegmentObjekt* f = SegmentMitId(welt, fid);
        if (f && f != this && std::find(nachfolger.begin(), nachfolger.end(), f) == nachfolger.end())
            f->VerbindeMit(this);
    }
    if (mitZustand)
    {
        leser >> drall >> breit;
        PruefeRecordVektoren({TVektor(drall, 0, 0)}, Funktion);
        anim.Lade(speicher);
    }
    leser.Ende();
}
}
