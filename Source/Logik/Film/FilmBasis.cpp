// FilmBasis.cpp -- the element tree, element parameters, placement and the segment 'FLMB'.
#include "Film/FilmBasis.h"

#include <algorithm>
#include <cmath>

#include "Film/FilmModul.h"
#include "Film/FilmVerwaltung.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Grafik/ZeichenKontextZugang.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Kern/Quarn_FabrikHelfer.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TEigenschaften.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"

namespace Logik
{
namespace
{
// Holds the element tree together and ties each named element to a node in its module's variables.
// Constructors link an element to its parent and create that node; the destructor takes the
// children down first, then undoes both links. For drawing, BereiteZeichnenVor reads the
// parameters and combines them with the parent's placement through Platziere, and ZeichneKinder
// hands the result down. Lade and Speichere walk the same tree recursively, each child nested in
// its parent's segment.
constexpr uint32_t FLMB = SegmentKennung("FLMB");

// How deep the element tree being loaded is nested right now.
int ladeTiefe = 0;
}

TVektor FilmRaumZuPixel(const TVektor& p, float breite, float hoehe)
{
    // An area of 1600 by 1200 has a band 900 high that starts at 150, so y = -1 lands at 150, 0 at
    // 600 and 1 at 1050. In an area wider than 16:9 the offset turns negative and the band's top
    // and bottom fall outside it.
    const float band = 0.5625f * breite;
    return TVektor((p.x + 1.0f) * 0.5f * breite, (p.y + 1.0f) * 0.5f * band + (hoehe - band) * 0.5f, 0.5f);
}

FilmBasis::FilmBasis(const std::string& name, FilmBasis* vater) : name(name), vater(vater)
{
    if (vater)
    {
        // The module is copied from the parent once, here, and the parameter node below depends on
        // it.
        vater->kinder.push_back(this);
        modul = vater->modul;
    }
    ErzeugeParameterKnoten();
}

FilmBasis::~FilmBasis()
{
    // Each child unlinks itself from this list in its destructor.
    while (!kinder.empty())
    {
        FilmBasis* kind = kinder.back();
        // Elements inside a module leave through it; the module's own node and trees without a
        // module delete their children directly.
        if (modul && modul != this)
            modul->VernichteElement(kind);
        else
            delete kind;
        // A child still listed would be taken again by the next pass. Only the pointer is
        // compared, the child itself is not touched.
        if (!kinder.empty() && kinder.back() == kind)
            kinder.pop_back();
    }
    if (vater)
        vater->EntferneKind(this);
    // The module's own node is its whole variable tree, which it owns itself.
    if (modul && modul != this)
    {
        modul->VergissElement(this);
        if (!name.empty())
            modul->GetVariablen().EntferneKind(name);
    }
}

void FilmBasis::EntferneKind(FilmBasis* kind)
{
    const auto it = std::find(kinder.begin(), kinder.end(), kind);
    if (it != kinder.end())
        kinder.erase(it);
}

void FilmBasis::ErzeugeParameterKnoten()
{
    if (!modul || modul == this || name.empty())
        return;
    modul->GetVariablen().GetKinder().Einfuegen({name, TEigenschaften(name)});
}

TEigenschaften* FilmBasis::GetParameter() const
{
    if (!modul)
        return nullptr;
    // A module's paths start at the variable root, an element's at its own child of that root.
    if (modul == this)
        return &modul->GetVariablen();
    if (name.empty())
        return nullptr;
    auto& kinderMap = modul->GetVariablen().GetKinder();
    const auto it = kinderMap.find(name);
    return it == kinderMap.end() ? nullptr : &it->second;
}

void FilmBasis::SetFloat(const std::string& pfad, float wert)
{
    // The node may have gone with another element of the same name, so it is created again before
    // the write.
    ErzeugeParameterKnoten();
    if (TEigenschaften* knoten = GetParameter())
        knoten->Set<float>(pfad, wert);
}

float FilmBasis::LiesFloat(const char* pfad, float standard) const
{
    const TEigenschaften* knoten = GetParameter();
    return knoten ? knoten->Get<float>(pfad, standard) : standard;
}

TVektor FilmBasis::LiesVektor(const char* pfad, const TVektor& standard) const
{
    const TEigenschaften* knoten = GetParameter();
    const TEigenschaften* v = knoten ? knoten->FindeKnoten(pfad) : nullptr;
    if (!v)
        return standard;
    // Each component falls back on its own: a node holding only x = 2 gives (2, standard.y,
    // standard.z).
    return TVektor(v->Get<float>("x", standard.x), v->Get<float>("y", standard.y), v->Get<float>("z", standard.z));
}

TAlphaFarbe FilmBasis::LiesFarbe(const char* pfad, const TAlphaFarbe& standard) const
{
    const TEigenschaften* knoten = GetParameter();
    const TEigenschaften* f = knoten ? knoten->FindeKnoten(pfad) : nullptr;
    if (!f)
        return standard;
    return TAlphaFarbe(f->Get<float>("r", standard.r), f->Get<float>("g", standard.g), f->Get<float>("b", standard.b),
                       f->Get<float>("a", standard.a));
}

void FilmBasis::ErzeugeStandardParameter()
{
    TEigenschaften* knoten = GetParameter();
    if (!knoten)
        return;
    // These match the fallbacks in Platziere and BereiteZeichnenVor, so an element looks the same
    // with fresh parameters as with none. Change them together.
    knoten->SetVektor("pos", TVektor(0.0f, 0.0f, 0.0f));
    knoten->SetVektor("gr", TVektor(1.0f, 1.0f, 1.0f));
    knoten->Set<float>("rot", 0.0f);
    knoten->SetAlphaFarbe("farbe", TAlphaFarbe(1.0f, 1.0f, 1.0f, 1.0f));
}

FilmPlatzierung FilmBasis::Platziere(const TVektor& p, float a, const TVektor& s) const
{
    const TVektor pos = LiesVektor("pos", TVektor(0.0f, 0.0f, 0.0f));
    const TVektor gr = LiesVektor("gr", TVektor(1.0f, 1.0f, 1.0f));
    const float c = std::cos(a), n = std::sin(a);
    FilmPlatzierung ergebnis;
    // The offset is turned by the parent's angle first, then scaled along the parent's axes, then
    // shifted. With a = 90 degrees, pos (1, 0), s (2, 3) and p (0.5, 0) the result is (0.5, 3):
    // the turned offset points along y and takes the y factor.
    ergebnis.position =
        TVektor((c * pos.x - n * pos.y) * s.x + p.x, (n * pos.x + c * pos.y) * s.y + p.y, pos.z * s.z + p.z);
    ergebnis.rotation = LiesFloat("rot", 0.0f) + a;
    ergebnis.skalierung = TVektor(gr.x * s.x, gr.y * s.y, gr.z * s.z);
    return ergebnis;
}

bool FilmBasis::BereiteZeichnenVor(const TVektor& position, float rotation, const TVektor& skalierung, bool ganzesZiel,
                                   FilmZeichenLage& lage) const
{
    lage.kontext = GetZeichenKontext();
    lage.farbe = LiesFarbe("farbe", TAlphaFarbe(1.0f, 1.0f, 1.0f, 1.0f));
    // On this return only kontext and farbe are filled in; placement and area keep what the caller
    // had.
    if (!lage.kontext || lage.farbe.a <= 0.0f)
        return false;
    lage.platz = Platziere(position, rotation, skalierung);
    lage.breite = float(ganzesZiel ? lage.kontext->zielBreite : lage.kontext->viewport.breite);
    lage.hoehe = float(ganzesZiel ? lage.kontext->zielHoehe : lage.kontext->viewport.hoehe);
    return true;
}

void FilmBasis::ZeichneKinder(const TVektor& position, float rotation, const TVektor& skalierung)
{
    // By index: drawing never changes the tree, but a child list read afresh costs nothing.
    for (size_t i = 0; i < kinder.size(); ++i)
        kinder[i]->Zeichne(position, rotation, skalierung);
}

std::string FilmBasis::GetKlassenName() const
{
    // The lookup can only find classes the factory already knows, so they are registered first.
    FilmVerwaltung::RegistriereElementKlassen();
    const auto* helfer = Quarn_FabrikHelfer::Fabrik<FilmBasis, FilmBasis*>::FindeObjekt(*this);
    return helfer ? helfer->klassenName : std::string();
}

void FilmBasis::Lade(TSpeicher& speicher)
{
    // The destructor takes the level back when an exception leaves Lade as well; otherwise a
    // failed load would use up depth for later ones. 64 nested calls pass, the 65th throws.
    struct Tiefe
    {
        Tiefe() { ++ladeTiefe; }
        ~Tiefe() { --ladeTiefe; }
    } tiefe;
    if (ladeTiefe > MaxLadeTiefe)
        QUARN_WIRF("FilmElement-Baum zu tief verschachtelt", "Logik::FilmBasis::Lade");
    TSegmentLeser leser(speicher, FLMB, Version);
    leser >> name;
    // An element built without a name got no node from its constructor; it can only have one once
    // the name is read.
    ErzeugeParameterKnoten();
    uint32_t anzahl = 0;
    leser >> anzahl;
    // Every child takes at least its class name and segment head, so the count cannot outrun the buffer.
    std::string klasse;
    for (uint32_t i = 0; i < anzahl; ++i)
    {
        leser >> klasse;
        // The new element gets this one as parent before its data is read, so if its Lade throws
        // it is already in the tree and goes with its parent.
        FilmBasis* kind = FilmVerwaltung::ErstelleFilmElement(klasse, this);
        kind->Lade(speicher);
    }
    leser.Ende();
}

void FilmBasis::Speichere(TSpeicher& speicher) const
{
    TSegmentSchreiber schreiber(speicher, FLMB, Version);
    schreiber << name << uint32_t(kinder.size());
    for (const FilmBasis* kind : kinder)
    {
        // The class name stands before the child's segment because Lade needs it to create the
        // object that then reads the segment.
        schreiber << kind->GetKlassenName();
        kind->Speichere(speicher);
    }
    schreiber.Ende();
}
}
