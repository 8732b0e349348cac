// SkriptKartenBereich.cpp -- moving and copying a block of the map with its objects, particles and effects.
#include "Skript/SkriptKartenBereich.h"

#include <vector>

#include "Kern/Quarn_Ausnahme.h"
#include "Konsole/Quarn_Konsole.h"
#include "Levelobjekte/FleckObjekt.h"
#include "Objekte/BasisObjekt.h"
#include "Objekte/MitbewegungKomponente.h"
#include "Objekte/ObjekteHelfer.h"
#include "Skript/LevelKontingent.h"
#include "Skript/SkriptKontingent.h"
#include "Skript/SkriptNatives.h"
#include "Skript/SkriptSpeicher.h"
#include "Welt/Welt.h"

namespace Logik::SkriptKartenBereich
{
namespace
{
struct Rechteck
{
    TVektor linksOben, rechtsUnten;

    bool Enthaelt(const TVektor& p) const
    {
        return p.x >= linksOben.x && p.y >= linksOben.y && p.x <= rechtsUnten.x && p.y <= rechtsUnten.y;
    }
};

Rechteck Block(uint32_t x, uint32_t y, uint32_t breite, uint32_t hoehe)
{
    return {TVektor(float(x), float(y), 0.0f),
            TVektor(float(double(x) + double(breite)), float(double(y) + double(hoehe)), 0.0f)};
}

// An object of the block by id and registration number: moving or destroying one object may destroy others,
// and a freed id may be taken by a new one, so each is looked up again before it is handled.
struct Verweis
{
    int id;
    uint64_t nummer;
};

std::vector<Verweis> ObjekteIm(const Welt& welt, const Rechteck& r)
{
    std::vector<BasisObjekt*> objekte;
    welt.SammleObjekteImRechteck(objekte, r.linksOben, r.rechtsUnten, "");
    std::vector<Verweis> verweise;
    verweise.reserve(objekte.size());
    for (const BasisObjekt* o : objekte)
        verweise.push_back({o->GetId(), welt.GetRegistrierNummer(o->GetId())});
    return verweise;
}

// Parentless objects of the block, still in the world. Decal objects are left out: the map moves and copies
// their decals itself, and a copied decal object would add a second decal.
BasisObjekt* Aufloesen(const Welt& welt, const Verweis& v)
{
    BasisObjekt* o = welt.GetObjekt(v.id);
    if (!o || welt.GetRegistrierNummer(v.id) != v.nummer || o->GetVater() || dynamic_cast<FleckObjekt*>(o))
        return nullptr;
    return o;
}

TVektor Versetzt(const TVektor& p, double dx, double dy)
{
    return TVektor(float(double(p.x) + dx), float(double(p.y) + dy), p.z);
}

// The entries of one particle store (particles or running effects) that lie in the block move with it, their
// third component kept; those that leave it are removed.
template <class T, class Entferne>
void VerschiebeIm(TSlotVektor<T>& eintraege, const Rechteck& r, double dx, double dy, Entferne entferne)
{
    for (uint32_t i = 0; i < eintraege.GetKapazitaet(); ++i)
    {
        if (!eintraege.IstBelegt(i) || !r.Enthaelt(eintraege[i].position))
            continue;
        eintraege[i].position = Versetzt(eintraege[i].position, dx, dy);
        if (!r.Enthaelt(eintraege[i].position))
            entferne(i);
    }
}

// A copy of the object in the world's first free slot; null, with a line, when its class cannot be copied.
BasisObjekt* Klone(Welt& welt, const BasisObjekt& quelle)
{
    // Each copy is one more object the level's scripts made, counted as the world registers it.
    if (!LevelKontingent::Einlass(welt, {LevelKontingent::Art::Objekt}))
        return nullptr;
    try
    {
        BasisObjekt* klon = ObjekteHelfer::ErstelleKopieVon(quelle);
        welt.RegistriereObjekt(klon);
        return klon;
    }
    catch (const Quarn_Ausnahme& a)
    {
        SkriptKontingent::Melde("!SkriptHelfer::KopiereKarte(): Objekt %d nicht kopiert: %s", quelle.GetId(),
                                a.meldung.c_str());
        return nullptr;
    }
}
}

void Verschiebe(Welt& welt, uint32_t x, uint32_t y, uint32_t breite, uint32_t hoehe, int32_t dx, int32_t dy)
{
    welt.karte.VerschiebeBereich(x, y, breite, hoehe, dx, dy);
    const Rechteck r = Block(x, y, breite, hoehe);
    for (const Verweis& v : ObjekteIm(welt, r))
    {
        BasisObjekt* o = Aufloesen(welt, v);
        if (!o)
            continue;
        // A platform must not carry what lies on it: every object moves by its own entry.
        auto* plattform = dynamic_cast<MitbewegungKomponente*>(o->GetKomponente(0));
        if (plattform)
            plattform->aktiv = false;
        o->SetPosition(Versetzt(o->GetPosition(), dx, dy));
        if (!r.Enthaelt(o->GetPosition()))
            SkriptNatives::Vernichte(o);
        else if (plattform)
            plattform->aktiv = true;
    }
    PartikelWelt& pw = welt.partikelWelt;
    VerschiebeIm(pw.GetPartikel(), r, dx, dy, [&](uint32_t i) { pw.GetPartikel().Entferne(i); });
    VerschiebeIm(pw.GetFlecken(), r, dx, dy, [&](uint32_t i) { pw.GetFlecken().Entferne(i); });
    // An effect that leaves ends as the particle world ends it, with its own copy of the definition.
    VerschiebeIm(pw.GetEffekte(), r, dx, dy, [&](uint32_t i) { pw.StoppeEffekt(i); });
}

void Kopiere(Welt& welt, uint32_t x, uint32_t y, uint32_t breite, uint32_t hoehe, uint32_t zielX, uint32_t zielY)
{
    // The copies are the world's, held to its own bounds.
    const FuerDieWelt fuerDieWelt;
    welt.karte.KopiereBereich(x, y, breite, hoehe, zielX, zielY);
    const double dx = double(zielX) - double(x), dy = double(zielY) - double(y);
    for (const Verweis& v : ObjekteIm(welt, Block(x, y, breite, hoehe)))
    {
        const BasisObjekt* quelle = Aufloesen(welt, v);
        BasisObjekt* klon = quelle ? Klone(welt, *quelle) : nullptr;
        if (!klon)
            continue;
        // The children list is read by index: cloning registers objects, which never touches the source's list.
        for (size_t i = 0; i < quelle->GetKinder().size(); ++i)
            if (BasisObjekt* kind = Klone(welt, *quelle->GetKinder()[i]))
                kind->SetVater(klon);
        klon->SetPosition(Versetzt(quelle->GetPosition(), dx, dy));
        if (!quelle->GetEigename().empty())
            klon->SetEigename(quelle->GetEigename() + "k");
    }
}
}
