// MitbewegungKomponente.cpp -- the carry-along component: moving and turning what lies on its carrier; its record.
#include "Objekte/MitbewegungKomponente.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Kern/Geometrie.h"
#include "Konsole/Quarn_Konsole.h"
#include "Objekte/BasisObjekt.h"
#include "Objekte/ObjektEigenschaften.h"
#include "Partikel/PartikelWelt.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Welt/Welt.h"

namespace Logik
{
namespace
{
// Both pose callbacks take the same path: they compare the carrier's pose with the stored one,
// line up the objects that lay on the area before the change, shift particles, smudges, effects
// and named decals directly, and leave the objects to Fahre at the end. The marks, the line and
// the work allowance sit in the world's GetrageneMarken, shared by its platforms, so FuerTick has
// to run before they are used. An object moved by Fahre may be or bear another platform, whose
// callback then only adds to the line. The area is tested in the carrier's frame, so it turns with
// the carrier.
constexpr uint32_t MBEK = SegmentKennung("MBEK");
constexpr uint32_t ARAY = SegmentKennung("ARAY");
const std::string FleckPraefix = "Fleck-ID ";

// x and y are references, so both offsets are taken before x is overwritten. A quarter turn about
// the origin takes (1, 0) to (0, 1).
void DreheUm(float& x, float& y, const TVektor& p, float winkel)
{
    const float c = std::cos(winkel), s = std::sin(winkel);
    const float dx = x - p.x, dy = y - p.y;
    x = p.x + dx * c - dy * s;
    y = p.y + dx * s + dy * c;
}

// Inside the area of half size `halb` around pivot p whose turn has cosine c and sine s; z is ignored.
bool IstInnen(const TVektor& q, const TVektor& p, float c, float s, const TVektor& halb)
{
    // The offset is turned back into the carrier's frame: after a quarter turn (c 0, s 1) the
    // offset (0, 2) becomes (2, 0), inside a half size of (3, 1). The comparisons are strict, so a
    // point on the edge is outside and NaN fails.
    const float dx = q.x - p.x, dy = q.y - p.y;
    const float lx = dx * c + dy * s, ly = dy * c - dx * s;
    return std::fabs(lx) < halb.x && std::fabs(ly) < halb.y;
}

// What a walk over a particle store costs: its words of occupancy and the elements in use.
template <class Speicher> uint64_t Kosten(const Speicher& speicher)
{
    // A store of 1024 slots with 10 in use costs 32 + 10 = 42.
    return uint64_t(speicher.GetKapazitaet()) / 32 + speicher.Belegte();
}

// The first component decides: a platform riding on another platform is left to its own carrier.
bool TraegtSelbst(const BasisObjekt& o)
{
    const auto& tabelle = o.GetKomponenten();
    const auto erster = tabelle.begin();
    return erster != tabelle.end() && dynamic_cast<const MitbewegungKomponente*>(*erster);
}
}

void MitbewegungKomponente::SetTraeger(BasisObjekt* neu)
{
    BasisKomponente::SetTraeger(neu);
    if (neu)
    {
        // The pose is taken at attachment, so the next callback measures only what the carrier
        // moved since then and not a jump from its former pose.
        letztePosition = neu->GetPosition();
        letzterWinkel = neu->GetWinkel();
    }
}

bool MitbewegungKomponente::Traegt(const BasisObjekt& o, const BasisObjekt* wurzel, const TVektor& p, float c,
                                   float s) const
{
    // Counted before the tests, so rejected objects count as well.
    ++angesehen;
    return &o != traeger && &o != wurzel && !o.GetVater() && !TraegtSelbst(o) &&
           IstInnen(o.GetPosition(), p, c, s, halbeGroesse);
}

const BasisObjekt* MitbewegungKomponente::Wurzel() const
{
    const BasisObjekt* w = traeger;
    while (w && w->GetVater())
        w = w->GetVater();
    return w;
}

bool MitbewegungKomponente::Sammle(const Welt& welt, const TVektor& p, float winkel, uint64_t& rest,
                                   std::vector<BasisObjekt*>& innen) const
{
    // Gathered before any is moved, since moving one may move others.
    innen.clear();
    const float hx = halbeGroesse.x, hy = halbeGroesse.y;
    // Nothing lies inside an area of no size, a turned-away one (NaN) or one around no place.
    if (!(hx > 0.0f && hy > 0.0f) || std::isnan(p.x) || std::isnan(p.y))
        return true;
    const float c = std::cos(winkel), s = std::sin(winkel);
    // The box around the turned area, widened far beyond the rounding of the inside test, so that every object
    // the test accepts lies in it; an infinite area (or an infinite product of its size) takes every free object.
    const float ex = hx * std::fabs(c) + hy * std::fabs(s), ey = hx * std::fabs(s) + hy * std::fabs(c);
    // At (100, 50) with half size (1, 1) the margin is 153 * 1e-5, about 0.0015 tiles; it grows
    // with the coordinates as float rounding does.
    const float rand = (std::fabs(p.x) + std::fabs(p.y) + hx + hy + 1.0f) * 1e-5f;
    constexpr float Unendlich = std::numeric_limits<float>::infinity();
    // An infinite half size times a sine of 0 is NaN, and comparing NaN gives false, so this case
    // gets the unlimited box too.
    const bool endlich = ex < Unendlich && ey < Unendlich && rand < Unendlich;
    const float wx = endlich ? ex + rand : Unendlich, wy = endlich ? ey + rand : Unendlich;
    // The root of the platform's own tree is free, and may stand in its area: carried, it would move the platform,
    // which would carry it again.
    const BasisObjekt* wurzel = Wurzel();
    const bool ganz = welt.FuerFreieInBox(p.x - wx, p.y - wy, p.x + wx, p.y + wy, rest, [&](BasisObjekt* o) {
        if (Traegt(*o, wurzel, p, c, s))
            innen.push_back(o);
    });
    // Sorting by id makes the moving order independent of the order in which the query hands the
    // objects over.
    std::sort(innen.begin(), innen.end(),
              [](const BasisObjekt* a, const BasisObjekt* b) { return a->GetId() < b->GetId(); });
    return ganz;
}

std::vector<BasisObjekt*> MitbewegungKomponente::ObjekteInnen(const Welt& welt, const TVektor& p, float winkel) const
{
    std::vector<BasisObjekt*> innen;
    // The full range of the counter stands for no limit: a plain question does not draw on the
    // tick's allowance.
    uint64_t rest = UINT64_MAX;
    Sammle(welt, p, winkel, rest, innen);
    return innen;
}

std::vector<BasisObjekt*> MitbewegungKomponente::ObjekteInnenSchlicht(const Welt& welt, const TVektor& p,
                                                                      float winkel) const
{
    std::vector<BasisObjekt*> innen;
    const float c = std::cos(winkel), s = std::sin(winkel);
    const BasisObjekt* wurzel = Wurzel();
    const auto& objekte = welt.GetObjekte();
    // Slots are walked in ascending order, so no sort is needed. An area of no size needs no early
    // return either, since the strict comparisons in IstInnen reject every point.
    for (uint32_t i = 0; i < objekte.GetKapazitaet(); ++i)
        if (BasisObjekt* o = objekte.IstBelegt(i) ? objekte[i] : nullptr; o && Traegt(*o, wurzel, p, c, s))
            innen.push_back(o);
    return innen;
}

bool MitbewegungKomponente::Nimm(GetrageneMarken& getragen, uint64_t kosten) const
{
    if (kosten <= getragen.rest)
    {
        getragen.rest -= kosten;
        return true;
    }
    // The remainder is dropped, so after one refusal the tick's later, smaller requests fail too:
    // with 50 left, 42 passes, then 10 is refused and even 5 after it.
    getragen.rest = 0;
    Zuviel(getragen);
    return false;
}

void MitbewegungKomponente::Zuviel(GetrageneMarken& getragen) const
{
    if (getragen.gemeldet)
        return;
    getragen.gemeldet = true;
    const Welt* welt = traeger ? traeger->GetWelt() : nullptr;
    gKonsole.Print("?MitbewegungKomponente: Die Plattformen von Level \"%s\" sehen in einem Schritt mehr als %llu "
                   "Objekte, Zellen und Partikel an; was darüber hinaus auf ihnen liegt, bleibt stehen (Objekt %d)",
                   welt ? welt->name.c_str() : "", static_cast<unsigned long long>(GetrageneMarken::PruefungenJeTick),
                   traeger ? traeger->GetId() : -1);
}

void MitbewegungKomponente::Fahre(Welt& welt)
{
    GetrageneMarken& getragen = welt.getragen;
    // Inside the line already: the one who walks it takes these too, on a stack that does not grow.
    if (getragen.imGang)
        return;
    getragen.imGang = true;
    // Reihe skips this object during the walk; otherwise a platform further down the line could
    // move the tree that started it, and the carrying would go round in a circle.
    getragen.ausloeser = Wurzel();
    // The destructor resets the state on every way out, an exception included. If imGang stayed
    // set, each later Fahre would return at once and nothing would be carried.
    struct Ende
    {
        GetrageneMarken& g;
        ~Ende()
        {
            g.offen.clear();
            g.imGang = false;
            g.ausloeser = nullptr;
        }
    } ende{getragen};
    // By index: carrying one object may add to the line.
    for (size_t i = 0; i < getragen.offen.size(); ++i)
    {
        // A copy, because SetPosition below can append to the line and growing it may move its
        // elements.
        const GetrageneMarken::Fahrt f = getragen.offen[i];
        // An earlier entry's move may have removed this object, so the pointer is only compared
        // until the id confirms that it still belongs to a living slot.
        if (welt.GetObjekt(f.id) != f.objekt || f.objekt->IstVernichtet())
            continue;
        if (!f.drehen)
        {
            f.objekt->SetPosition(f.objekt->GetPosition() + f.d);
            continue;
        }
        // For a turn, d holds the pivot and not a shift.
        TVektor neu = f.objekt->GetPosition();
        DreheUm(neu.x, neu.y, f.d, f.delta);
        neu.z = 0.0f;
        f.objekt->SetPosition(neu);
        f.objekt->SetWinkel(f.objekt->GetWinkel() + f.delta);
    }
}

void MitbewegungKomponente::Reihe(GetrageneMarken& getragen, const TVektor& p, float winkel, const TVektor& d,
                                  float delta, bool drehen)
{
    // Both callers have checked the carrier and its world before coming here.
    Welt& welt = *traeger->GetWelt();
    std::vector<BasisObjekt*> innen;
    // When the allowance runs out, none of the objects found so far is lined up, so the platform
    // does not take an arbitrary part of its load.
    if (!Sammle(welt, p, winkel, getragen.rest, innen))
    {
        Zuviel(getragen);
        return;
    }
    for (BasisObjekt* o : innen)
    {
        if (o == getragen.ausloeser)
            continue;
        // emplace keeps an existing mark: once platform A has object 7, B finds A's mark and
        // leaves it, while A may line it up again, as when it moves and turns in the same tick.
        const auto [marke, neu] = getragen.objekte.emplace(o->GetId(), this);
        if (neu || marke->second == this)
            getragen.offen.push_back({o, o->GetId(), drehen, d, delta});
    }
}

void MitbewegungKomponente::TraegerBewegt()
{
    if (!traeger)
        return;
    // The area is tested at the old place, where the load was still lying.
    const TVektor alt = letztePosition;
    const TVektor d = traeger->GetPosition() - alt;
    // The limit is about 0.00003 tiles. A smaller step returns before letztePosition changes, so
    // slow creeping adds up until it counts.
    if (d.x * d.x + d.y * d.y + d.z * d.z < 1e-9f)
        return;
    // Stored even while inactive, so that the distance covered meanwhile is not made up for
    // afterwards.
    letztePosition = traeger->GetPosition();
    Welt* welt = traeger->GetWelt();
    if (!aktiv || !welt)
        return;
    GetrageneMarken& getragen = welt->getragen;
    getragen.FuerTick(welt->zeit.jetzt);
    const float a = traeger->GetWinkel();
    const float c = std::cos(a), s = std::sin(a);

    // This only fills the line; the objects move in Fahre at the end.
    Reihe(getragen, alt, a, d, 0.0f, false);

    PartikelWelt& pw = welt->partikelWelt;
    const auto verschiebe = [&](auto& speicher, std::set<int>& marken) {
        if (!Nimm(getragen, Kosten(speicher)))
            return;
        for (auto it = speicher.begin(); it != speicher.end(); ++it)
        {
            TVektor& pos = it->position;
            // The area test comes first, so only elements that are really carried get a mark. Each
            // store has its own set, because the same index occurs in all three.
            if (!IstInnen(pos, alt, c, s, halbeGroesse) || !marken.insert(int(it.GetIndex())).second)
                continue;
            pos.x += d.x;
            pos.y += d.y;
        }
    };
    verschiebe(pw.GetPartikel(), getragen.partikel);
    verschiebe(pw.GetFlecken(), getragen.flecken);
    verschiebe(pw.GetEffekte(), getragen.effekte);

    auto& flecken = welt->karte.flecken;
    // Named decals need neither area test nor mark. The sign is checked before the cast, which
    // would turn -1 into a huge index.
    for (int32_t id : fleckIds)
        if (id >= 0 && flecken.IstBelegt(uint32_t(id)))
        {
            flecken[uint32_t(id)].px += d.x;
            flecken[uint32_t(id)].py += d.y;
        }
    Fahre(*welt);
}

void MitbewegungKomponente::TraegerGedreht()
{
    if (!traeger)
        return;
    const float alt = letzterWinkel;
    const float delta = WinkelDiff(alt, traeger->GetWinkel());
    // Written as a negation so that a NaN difference returns too, instead of spoiling
    // letzterWinkel for good. Smaller turns stay unstored and add up.
    if (!(std::fabs(delta) >= 0.0001f))
        return;
    letzterWinkel = alt + delta;
    Welt* welt = traeger->GetWelt();
    if (!aktiv || !welt)
        return;
    GetrageneMarken& getragen = welt->getragen;
    getragen.FuerTick(welt->zeit.jetzt);
    const TVektor p = traeger->GetPosition();
    const float c = std::cos(alt), s = std::sin(alt);

    // The pivot is passed twice, as the centre of the area and as the point Fahre turns about; the
    // old angle selects what lay on the platform before the turn.
    Reihe(getragen, p, alt, p, delta, true);

    PartikelWelt& pw = welt->partikelWelt;
    // Particles, smudges and effects all keep their angle in z.
    const auto drehe = [&](auto& speicher) {
        if (!Nimm(getragen, Kosten(speicher)))
            return;
        for (auto& e : speicher)
            if (IstInnen(e.position, p, c, s, halbeGroesse))
            {
                DreheUm(e.position.x, e.position.y, p, delta);
                e.position.z += delta;
            }
    };
    drehe(pw.GetPartikel());
    drehe(pw.GetFlecken());
    drehe(pw.GetEffekte());

    auto& flecken = welt->karte.flecken;
    for (int32_t id : fleckIds)
        if (id >= 0 && flecken.IstBelegt(uint32_t(id)))
        {
            Fleck& f = flecken[uint32_t(id)];
            DreheUm(f.px, f.py, p, delta);
            f.rot += delta;
        }
    // Called from within a running walk, this returns at once and the outer loop takes the new
    // entries.
    Fahre(*welt);
}

void MitbewegungKomponente::Speichere(TSpeicher& speicher, bool mitZustand)
{
    // Lade reads in exactly this order; a change here needs the same change there.
    TSegmentSchreiber schreiber(speicher, MBEK, Version);
    BasisKomponente::Speichere(speicher, mitZustand);
    schreiber << halbeGroesse << ARAY;
    speicher.SchreibeUInt64(AnzahlFlecken);
    for (int32_t id : fleckIds)
        schreiber << id;
    if (mitZustand)
        schreiber << letztePosition << letzterWinkel;
    schreiber.Ende();
}

void MitbewegungKomponente::Lade(TSpeicher& speicher, bool mitZustand)
{
    TSegmentLeser leser(speicher, MBEK, Version);
    BasisKomponente::Lade(speicher, mitZustand);
    leser >> halbeGroesse;
    leser.LiesMarkierung(ARAY);
    // The count is limited before it is multiplied by the four bytes of an id, because 2^62 * 4
    // would wrap to 0 and pass the check.
    const uint64_t anzahl = speicher.LiesUInt64();
    // A count the record cannot hold is refused before the loop.
    speicher.PruefeRest(anzahl > UINT32_MAX ? UINT64_MAX : anzahl * 4);
    // A shorter list leaves the remaining ids at -1; surplus ids are read and dropped, so that the
    // following fields are still found in their place.
    std::array<int32_t, AnzahlFlecken> ids{-1, -1, -1, -1, -1};
    for (uint64_t i = 0; i < anzahl; ++i)
    {
        int32_t id = -1;
        leser >> id;
        if (i < AnzahlFlecken)
            ids[i] = id;
    }
    fleckIds = ids;
    if (mitZustand)
        leser >> letztePosition >> letzterWinkel;
    leser.Ende();
}

void MitbewegungKomponente::GetEigenschaften(EigenschaftsListe& liste) const
{
    BasisKomponente::GetEigenschaften(liste);
    // Shown as full size and stored as half: 5 entered becomes 2.5 in SetEigenschaft.
    liste.FuegeEigenschaftAn(new ObjektFloatEigenschaft("Bereichbreite", traeger, 2.0f * halbeGroesse.x))
        ->SetBeschreibung("Breite des Bereichs, innerhalb dessen alles mitbewegt werden soll.");
    liste.FuegeEigenschaftAn(new ObjektFloatEigenschaft("Bereichhöhe", traeger, 2.0f * halbeGroesse.y))
        ->SetBeschreibung("Höhe des Bereichs, innerhalb dessen alles mitbewegt werden soll.");
    for (int i = 0; i < AnzahlFlecken; ++i)
    {
        auto* e = liste.FuegeEigenschaftAn(
            new ObjektIntEigenschaft(FleckPraefix + std::to_string(i), traeger, fleckIds[i], false));
        e->SetBeschreibung("ID des mitzubewegenden Flecks, falls größer oder gleich 0.");
        e->hatMin = e->hatMax = true;
    }
}

void MitbewegungKomponente::SetEigenschaft(const ObjektBasisEigenschaft& e)
{
    if (const auto* f = dynamic_cast<const ObjektFloatEigenschaft*>(&e))
    {
        if (e.name == "Bereichbreite")
            halbeGroesse.x = 0.5f * f->wert;
        else if (e.name == "Bereichhöhe")
            halbeGroesse.y = 0.5f * f->wert;
    }
    else if (const auto* i = dynamic_cast<const ObjektIntEigenschaft*>(&e);
             i && e.name.size() == FleckPraefix.size() + 1 && e.name.rfind(FleckPraefix, 0) == 0)
    {
        // The length check admits one character after the prefix: "Fleck-ID 3" gives 3, while a
        // letter such as 'x' gives 72 and is refused below.
        const int index = e.name.back() - '0';
        if (index >= 0 && index < AnzahlFlecken)
            fleckIds[index] = i->wert < 0 ? -1 : i->wert;
    }
}
}
