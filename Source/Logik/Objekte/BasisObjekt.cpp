// BasisObjekt.cpp -- the object base: lifetime in a world, pose and hierarchy, names, components, update.
#include "Objekte/BasisObjekt.h"

#include <algorithm>
#include <cmath>

#include "Kern/FormatiereMeldung.h"
#include "Objekte/BasisKomponente.h"
#include "Objekte/KomponentenHelfer.h"
#include "Welt/Welt.h"

namespace Logik
{
namespace
{
constexpr float ZweiPi = 6.2831855f;

// Keeps the sign, as the remainder of the floating-point division does.
float Reduziere(float w) { return std::fmod(w, ZweiPi); }

void Drehe(float winkel, float& x, float& y)
{
    const float c = std::cos(winkel), s = std::sin(winkel);
    const float nx = x * c - y * s;
    y = x * s + y * c;
    x = nx;
}
}

BasisObjekt::BasisObjekt(Welt* welt, unsigned flags) : welt(welt), flags(flags)
{
    if (welt)
        welt->RegistriereObjekt(this);
}

BasisObjekt::~BasisObjekt()
{
    // First: whatever runs below must not reach the half-destroyed object through a script's handle.
    skriptGriff.Trenne();
    if (welt && skript)
        welt->GibObjektSkriptFrei(skript);
    skript = nullptr;
    while (!kinder.empty())
        kinder.back()->LoeseVomVater();
    // Not through the virtual operation: a derived override is gone by now.
    BasisObjekt::SetVater(nullptr);
    // A destroyed object has no id any more, but its name entry and its place in the deletion queue are
    // still the world's business.
    if (welt)
        welt->EntferneObjekt(id, this); // detaches through this class's own SetWelt
    LoescheKomponenten();
}

void BasisObjekt::KopiereVon(const BasisObjekt& quelle)
{
    position = quelle.position;
    if (welt)
        welt->ObjektVersetzt(*this);
    subPosition = quelle.subPosition;
    winkel = quelle.winkel;
    subWinkel = quelle.subWinkel;
    def = quelle.def;
    flags = quelle.flags;
    punkteZielSpieler = quelle.punkteZielSpieler;
    SetDauerSkript(quelle.dauerSkript);
    LoescheKomponenten();
    for (auto it = quelle.komponenten.begin(); it != quelle.komponenten.end(); ++it)
        AddKomponente(KomponentenHelfer::ErstelleKopieVon(**it), int(it.GetIndex()));
}

bool BasisObjekt::Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht)
{
    aktiv = true;
    FuehreDauerSkriptAus(delta);
    if (vernichtet)
        return false;
    for (BasisKomponente* k : komponenten)
        k->Bewege(delta, ansicht);
    return true;
}

void BasisObjekt::Deaktiviere()
{
    aktiv = false;
    for (BasisKomponente* k : komponenten)
        k->Deaktiviere();
}

void BasisObjekt::Zeichne(ZeichenDurchgang&) {}

void BasisObjekt::SetSubPosition(const TVektor& p)
{
    subPosition = p;
    if (vater)
    {
        float x = p.x, y = p.y;
        Drehe(vater->winkel, x, y);
        position = TVektor(vater->position.x + x, vater->position.y + y, p.z + vater->position.z);
    }
    else
        position = p;
    if (welt)
        welt->ObjektVersetzt(*this);
    for (BasisKomponente* k : komponenten)
        k->TraegerBewegt();
    if (!folgtImGang)
        BewegeNachfahren(false);
}

void BasisObjekt::SetPosition(const TVektor& p)
{
    if (!vater)
    {
        SetSubPosition(p);
        return;
    }
    float x = p.x - vater->position.x, y = p.y - vater->position.y;
    Drehe(-vater->winkel, x, y);
    SetSubPosition(TVektor(x, y, p.z - vater->position.z));
}

void BasisObjekt::SetSubWinkel(float w)
{
    subWinkel = Reduziere(w);
    winkel = vater ? Reduziere(w + vater->winkel) : w;
    for (BasisKomponente* k : komponenten)
        k->TraegerGedreht();
    if (!folgtImGang)
        BewegeNachfahren(true);
}

void BasisObjekt::SetWinkel(float w) { SetSubWinkel(vater ? w - vater->winkel : w); }

void BasisObjekt::BewegeNachfahren(bool gedreht)
{
    if (kinder.empty())
        return;
    // Each descendant once, after its parent: a child that walked its own subtree as it followed would move a
    // chain's tail once for every object above it. A component that moves another tree meanwhile (a platform
    // carrying what lies on it) walks that one on the same stack, above this walk's part.
    thread_local std::vector<BasisObjekt*> offen;
    struct Gang
    {
        size_t basis = offen.size();
        BasisObjekt* aktuell = nullptr;
        ~Gang()
        {
            if (aktuell)
                aktuell->folgtImGang = false;
            offen.resize(basis);
        }
    } gang;
    offen.insert(offen.end(), kinder.rbegin(), kinder.rend());
    while (offen.size() > gang.basis)
    {
        BasisObjekt* o = offen.back();
        offen.pop_back();
        gang.aktuell = o;
        o->folgtImGang = true;
        o->SetSubPosition(o->subPosition);
        if (gedreht)
            o->SetSubWinkel(o->subWinkel);
        o->folgtImGang = false;
        gang.aktuell = nullptr;
        offen.insert(offen.end(), o->kinder.rbegin(), o->kinder.rend());
    }
}

namespace
{
// Objects in the subtree and the longest chain from its top down, both counted no further than `bis`.
std::pair<unsigned, unsigned> Umfang(const BasisObjekt& oben, unsigned bis)
{
    unsigned anzahl = 0, tiefe = 0;
    std::vector<std::pair<const BasisObjekt*, unsigned>> offen{{&oben, 1u}};
    while (!offen.empty() && anzahl <= bis)
    {
        const auto [o, stufe] = offen.back();
        offen.pop_back();
        ++anzahl;
        tiefe = std::max(tiefe, stufe);
        for (const BasisObjekt* kind : o->GetKinder())
            offen.emplace_back(kind, stufe + 1);
    }
    return {anzahl, tiefe};
}

const BasisObjekt& Wurzel(const BasisObjekt& o)
{
    const BasisObjekt* w = &o;
    while (w->GetVater())
        w = w->GetVater();
    return *w;
}
}

BasisObjekt::Anhang BasisObjekt::PruefeVater(const BasisObjekt* kandidat) const
{
    if (!kandidat)
        return Anhang::Erlaubt;
    // The chain from the candidate's root down to the candidate.
    unsigned darueber = 0;
    for (const BasisObjekt* o = kandidat; o; o = o->vater)
    {
        if (o == this)
            return Anhang::Kreis;
        ++darueber;
    }
    const auto [eigene, eigeneTiefe] = Umfang(*this, MaxBaum);
    if (darueber + eigeneTiefe > MaxKette)
        return Anhang::ZuLang;
    // Moved within its own tree, the tree keeps its size.
    const BasisObjekt& dort = Wurzel(*kandidat);
    const bool imSelbenBaum = &dort == &Wurzel(*this);
    const unsigned rest = imSelbenBaum ? 0 : eigene;
    if (rest > MaxBaum || Umfang(dort, MaxBaum - rest).first + rest > MaxBaum)
        return Anhang::ZuGross;
    return Anhang::Erlaubt;
}

std::string BasisObjekt::Grund(Anhang anhang)
{
    switch (anhang)
    {
    case Anhang::Erlaubt: break;
    case Anhang::Kreis: return "es wäre sein eigener Vorfahre";
    case Anhang::ZuLang: return FormatiereMeldung("die Kette angehängter Objekte wäre länger als %u", MaxKette);
    case Anhang::ZuGross:
        return FormatiereMeldung("an einem Objekt hingen mit allem, was daran hängt, mehr als %u Objekte", MaxBaum);
    }
    return {};
}

void BasisObjekt::SetVater(BasisObjekt* neu)
{
    if (neu && PruefeVater(neu) != Anhang::Erlaubt)
        return;
    if (vater)
    {
        auto& geschwister = vater->kinder;
        const auto it = std::find(geschwister.begin(), geschwister.end(), this);
        if (it != geschwister.end())
            geschwister.erase(it);
        subPosition = position;
        subWinkel = winkel;
        vater = nullptr;
    }
    if (neu)
    {
        vater = neu;
        neu->kinder.push_back(this);
        float x = position.x - neu->position.x, y = position.y - neu->position.y;
        Drehe(-neu->winkel, x, y);
        subPosition = TVektor(x, y, position.z - neu->position.z);
        subWinkel = winkel - neu->winkel;
    }
    if (welt)
        welt->VaterGeaendert(*this);
}

void BasisObjekt::LoeseVomVater() { SetVater(nullptr); }

void BasisObjekt::SchwierigkeitGeaendert(const std::string&, const std::string&) {}

void BasisObjekt::SetWelt(Welt* neu, int neueId)
{
    if (neu)
    {
        welt = neu;
        id = neueId;
        if (!skript && !dauerSkript.empty())
            SetDauerSkript(dauerSkript);
        if (!eigenname.empty())
            SetEigename(eigenname);
    }
    for (BasisKomponente* k : komponenten)
        k->SetWelt(neu);
    if (!neu)
    {
        welt = nullptr;
        id = -1;
    }
}

void BasisObjekt::SetEigename(const std::string& neu)
{
    // A copy: the argument may be this object's own name. Everything that may fail comes before the object changes.
    std::string name = neu;
    if (welt)
        welt->SetzeEigenname(this, name);
    eigenname = std::move(name);
}

int BasisObjekt::AddKomponente(BasisKomponente* komponente, int slot)
{
    if (slot < 0)
        slot = int(komponenten.Einfuegen(komponente));
    else
    {
        BasisKomponente* verdraengt = GetKomponente(slot);
        komponenten.SetzeAn(uint32_t(slot), komponente);
        if (verdraengt && verdraengt != komponente)
            delete verdraengt;
    }
    komponente->SetTraeger(this);
    return slot;
}

BasisKomponente* BasisObjekt::GetKomponente(int slot) const
{
    if (slot < 0 || !komponenten.IstBelegt(uint32_t(slot)))
        return nullptr;
    return komponenten[uint32_t(slot)];
}

void BasisObjekt::LoescheKomponenten()
{
    for (BasisKomponente* k : komponenten)
        delete k;
    komponenten.Leere();
}

int Vorzeichen(const float& wert)
{
    if (wert < 0.0f)
        return -1;
    return wert > 0.0f ? 1 : 0;
}
}
