// MitbewegungKomponente.cpp -- the carry-along component: moving and turning what lies on its carrier; its record.
#include "Objekte/MitbewegungKomponente.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Kern/Geometrie.h"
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
constexpr uint32_t MBEK = SegmentKennung("MBEK");
constexpr uint32_t ARAY = SegmentKennung("ARAY");
const std::string FleckPraefix = "Fleck-ID ";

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
    const float dx = q.x - p.x, dy = q.y - p.y;
    const float lx = dx * c + dy * s, ly = dy * c - dx * s;
    return std::fabs(lx) < halb.x && std::fabs(ly) < halb.y;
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
        letztePosition = neu->GetPosition();
        letzterWinkel = neu->GetWinkel();
    }
}

bool MitbewegungKomponente::Traegt(const BasisObjekt& o, const TVektor& p, float c, float s) const
{
    ++angesehen;
    return &o != traeger && !o.GetVater() && !TraegtSelbst(o) && IstInnen(o.GetPosition(), p, c, s, halbeGroesse);
}

std::vector<BasisObjekt*> MitbewegungKomponente::ObjekteInnen(const Welt& welt, const TVektor& p, float winkel) const
{
    // Gathered before any is moved, since moving one may move others.
    std::vector<BasisObjekt*> innen;
    const float hx = halbeGroesse.x, hy = halbeGroesse.y;
    // Nothing lies inside an area of no size, a turned-away one (NaN) or one around no place.
    if (!(hx > 0.0f && hy > 0.0f) || std::isnan(p.x) || std::isnan(p.y))
        return innen;
    const float c = std::cos(winkel), s = std::sin(winkel);
    // The box around the turned area, widened far beyond the rounding of the inside test, so that every object
    // the test accepts lies in it; an infinite area (or an infinite product of its size) takes every free object.
    const float ex = hx * std::fabs(c) + hy * std::fabs(s), ey = hx * std::fabs(s) + hy * std::fabs(c);
    const float rand = (std::fabs(p.x) + std::fabs(p.y) + hx + hy + 1.0f) * 1e-5f;
    constexpr float Unendlich = std::numeric_limits<float>::infinity();
    const bool endlich = ex < Unendlich && ey < Unendlich && rand < Unendlich;
    const float wx = endlich ? ex + rand : Unendlich, wy = endlich ? ey + rand : Unendlich;
    welt.FuerFreieInBox(p.x - wx, p.y - wy, p.x + wx, p.y + wy, [&](BasisObjekt* o) {
        if (Traegt(*o, p, c, s))
            innen.push_back(o);
    });
    std::sort(innen.begin(), innen.end(),
              [](const BasisObjekt* a, const BasisObjekt* b) { return a->GetId() < b->GetId(); });
    return innen;
}

std::vector<BasisObjekt*> MitbewegungKomponente::ObjekteInnenSchlicht(const Welt& welt, const TVektor& p,
                                                                      float winkel) const
{
    std::vector<BasisObjekt*> innen;
    const float c = std::cos(winkel), s = std::sin(winkel);
    const auto& objekte = welt.GetObjekte();
    for (uint32_t i = 0; i < objekte.GetKapazitaet(); ++i)
        if (BasisObjekt* o = objekte.IstBelegt(i) ? objekte[i] : nullptr; o && Traegt(*o, p, c, s))
            innen.push_back(o);
    return innen;
}

void MitbewegungKomponente::TraegerBewegt()
{
    if (!traeger)
        return;
    const TVektor alt = letztePosition;
    const TVektor d = traeger->GetPosition() - alt;
    if (d.x * d.x + d.y * d.y + d.z * d.z < 1e-9f)
        return;
    letztePosition = traeger->GetPosition();
    Welt* welt = traeger->GetWelt();
    if (!aktiv || !welt)
        return;
    GetrageneMarken& getragen = welt->getragen;
    getragen.FuerTick(welt->zeit.jetzt);
    const float a = traeger->GetWinkel();
    const float c = std::cos(a), s = std::sin(a);

    for (BasisObjekt* o : ObjekteInnen(*welt, alt, a))
        if (getragen.objekte.insert(o->GetId()).second)
            o->SetPosition(o->GetPosition() + d);

    PartikelWelt& pw = welt->partikelWelt;
    const auto verschiebe = [&](auto& speicher, std::set<int>& marken) {
        for (auto it = speicher.begin(); it != speicher.end(); ++it)
        {
            TVektor& pos = it->position;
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
    for (int32_t id : fleckIds)
        if (id >= 0 && flecken.IstBelegt(uint32_t(id)))
        {
            flecken[uint32_t(id)].px += d.x;
            flecken[uint32_t(id)].py += d.y;
        }
}

void MitbewegungKomponente::TraegerGedreht()
{
    if (!traeger)
        return;
    const float alt = letzterWinkel;
    const float delta = WinkelDiff(alt, traeger->GetWinkel());
    if (!(std::fabs(delta) >= 0.0001f))
        return;
    letzterWinkel = alt + delta;
    Welt* welt = traeger->GetWelt();
    if (!aktiv || !welt)
        return;
    const TVektor p = traeger->GetPosition();
    const float c = std::cos(alt), s = std::sin(alt);

    for (BasisObjekt* o : ObjekteInnen(*welt, p, alt))
    {
        TVektor neu = o->GetPosition();
        DreheUm(neu.x, neu.y, p, delta);
        neu.z = 0.0f;
        o->SetPosition(neu);
        o->SetWinkel(o->GetWinkel() + delta);
    }

    PartikelWelt& pw = welt->partikelWelt;
    // Particles, smudges and effects all keep their angle in z.
    const auto drehe = [&](auto& speicher) {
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
}

void MitbewegungKomponente::Speichere(TSpeicher& speicher, bool mitZustand)
{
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
    const uint64_t anzahl = speicher.LiesUInt64();
    // A count the record cannot hold is refused before the loop.
    speicher.PruefeRest(anzahl > UINT32_MAX ? UINT64_MAX : anzahl * 4);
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
        const int index = e.name.back() - '0';
        if (index >= 0 && index < AnzahlFlecken)
            fleckIds[index] = i->wert < 0 ? -1 : i->wert;
    }
}
}
