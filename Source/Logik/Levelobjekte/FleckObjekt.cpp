// FleckObjekt.cpp -- the decal object's decal: made, moved, turned, edited, kept without a world and removed.
#include "Levelobjekte/FleckObjekt.h"

#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Inhalte/TileVerwaltung.h"
#include "Levelobjekte/LevelobjektHilfe.h"
#include "Objekte/ObjektEigenschaften.h"
#include "Welt/Welt.h"

namespace Logik
{
namespace
{
// Keeps one decal in step with a level object. With a world the decal lives in the map's list
// under index, without one in lokal; GetFleck hides the difference and SetWelt carries the decal
// across. Folge copies the object's pose to the map's decal after each change. Scale and aspect
// ratio are not stored: SetzeArt multiplies them into width and height, and the getters divide
// them out again by the size of the kind's graphic.
constexpr Bereich GroessenBereich = Zwischen(0.0, 5.0);
constexpr Bereich FarbBereich = Zwischen(0.0, 2.0);

// The size of the kind's graphic in the tile atlas, else the rectangle the kind cuts from its picture; 0 for a
// kind without definition.
void GrafikGroesse(uint32_t sorte, float& breite, float& hoehe)
{
    breite = hoehe = 0.0f;
    const FleckDaten* daten = gTileVerwaltung ? gTileVerwaltung->GetFleckDaten(sorte) : nullptr;
    if (!daten)
        return;
    const Quarn_ZeichenAtlas* atlas = gTileVerwaltung->GetAtlas(0);
    // The atlas size takes precedence; the rectangle from the definition serves only when the
    // atlas is absent or reports no width for the graphic.
    if (atlas && atlas->GetGrafikBreite(daten->grafik) > 0)
    {
        breite = float(atlas->GetGrafikBreite(daten->grafik));
        hoehe = float(atlas->GetGrafikHoehe(daten->grafik));
        return;
    }
    breite = float(daten->br);
    hoehe = float(daten->ho);
}

uint32_t AnzahlSorten() { return gTileVerwaltung ? gTileVerwaltung->flecken.GetKapazitaet() : 0u; }
}

FleckObjekt::FleckObjekt(Welt* welt) : BasisObjekt(welt, 0)
{
    if (welt)
    {
        Fleck fleck;
        fleck.px = position.x;
        fleck.py = position.y;
        fleck.rot = winkel;
        SetzeArt(fleck, 0, 1.0f, 1.0f);
        index = int32_t(welt->karte.flecken.Einfuegen(fleck));
    }
    // Filled even when the decal is already in the map. SetWelt does not insert it a second time,
    // because index is then set.
    SetzeArt(lokal, 0, 1.0f, 1.0f);
    lokal.px = position.x;
    lokal.py = position.y;
}

FleckObjekt::~FleckObjekt()
{
    // The slot is tested first, as the map's list may have been emptied independently of this
    // object.
    if (welt && index >= 0 && welt->karte.flecken.IstBelegt(uint32_t(index)))
        welt->karte.flecken.Entferne(uint32_t(index));
}

// Sets kind, graphic and size, and leaves position, rotation and colour alone. A 64 x 32 graphic
// with scale 2 and ratio 0.5 becomes 128 wide and 32 * 2 * 0.5 = 32 high. An undefined kind gets
// size 0 and the graphic 0xFFFFFFFF.
void FleckObjekt::SetzeArt(Fleck& fleck, uint32_t sorte, float skalierung, float seitenverhaeltnis)
{
    const FleckDaten* daten = gTileVerwaltung ? gTileVerwaltung->GetFleckDaten(sorte) : nullptr;
    float breite = 0.0f, hoehe = 0.0f;
    GrafikGroesse(sorte, breite, hoehe);
    fleck.sorte = sorte;
    fleck.grafik = daten ? daten->grafik : 0xFFFFFFFFu;
    fleck.br = breite * skalierung;
    fleck.ho = hoehe * skalierung * seitenverhaeltnis;
}

Fleck* FleckObjekt::GetFleck()
{
    // With a world only the map's slot counts; lokal is not used as a substitute when the slot is
    // empty, so callers must expect null.
    if (welt)
        return index >= 0 && welt->karte.flecken.IstBelegt(uint32_t(index)) ? &welt->karte.flecken[uint32_t(index)]
                                                                            : nullptr;
    return lokal.sorte != KeineSorte ? &lokal : nullptr;
}

// The cast is harmless, since the other overload only looks the decal up and changes nothing.
const Fleck* FleckObjekt::GetFleck() const { return const_cast<FleckObjekt*>(this)->GetFleck(); }

float FleckObjekt::GetSkalierung() const
{
    const Fleck* f = GetFleck();
    float breite = 0.0f, hoehe = 0.0f;
    if (f)
        GrafikGroesse(f->sorte, breite, hoehe);
    // A kind without a graphic has no size to relate to.
    return f && breite > 0.0f ? f->br / breite : 1.0f;
}

float FleckObjekt::GetSeitenverhaeltnis() const
{
    const Fleck* f = GetFleck();
    float breite = 0.0f, hoehe = 0.0f;
    if (f)
        GrafikGroesse(f->sorte, breite, hoehe);
    // The height contains the scale as well, so it is divided out first. For the 128 x 32 decal of
    // a 64 x 32 graphic the scale is 2, the reference 64 and the ratio 0.5. A reference of 0
    // yields 1 instead of a division by zero.
    const float bezug = GetSkalierung() * hoehe;
    return f && bezug > 0.0f ? f->ho / bezug : 1.0f;
}

void FleckObjekt::Folge()
{
    if (!welt)
        return;
    if (Fleck* f = GetFleck())
    {
        f->px = position.x;
        f->py = position.y;
        f->rot = winkel;
    }
}

void FleckObjekt::SetSubPosition(const TVektor& p)
{
    // The base call comes first, because Folge reads the object's stored pose; SetSubWinkel keeps
    // the same order.
    BasisObjekt::SetSubPosition(p);
    Folge();
}

void FleckObjekt::SetSubWinkel(float w)
{
    BasisObjekt::SetSubWinkel(w);
    Folge();
}

void FleckObjekt::SetWelt(Welt* neu, int neueId)
{
    // Leaving a world: the decal goes with the object.
    if (!neu && welt && index >= 0 && welt->karte.flecken.IstBelegt(uint32_t(index)))
    {
        // Has to happen before BasisObjekt::SetWelt, while welt still points to the old world, and
        // the copy before the slot is released.
        lokal = welt->karte.flecken[uint32_t(index)];
        welt->karte.flecken.Entferne(uint32_t(index));
        index = -1;
    }
    BasisObjekt::SetWelt(neu, neueId);
    // Nothing to insert: no new world, no decal kept, or one that already has its slot.
    if (!neu || lokal.sorte == KeineSorte || index >= 0)
        return;
    index = int32_t(neu->karte.flecken.Einfuegen(lokal));
    lokal = Fleck();
    // Marks lokal as empty, so the decal has a single holder and is not inserted again by a later
    // call.
    lokal.sorte = lokal.grafik = KeineSorte;
    lokal.farbe = TAlphaFarbe(0.0f, 0.0f, 0.0f, 0.0f);
    // Folge does nothing without a world, so moves made in the meantime reach the decal only here.
    Folge();
}

void FleckObjekt::KopiereVon(const BasisObjekt& quelle)
{
    BasisObjekt::KopiereVon(quelle);
    const auto* q = dynamic_cast<const FleckObjekt*>(&quelle);
    const Fleck* anderer = q ? q->GetFleck() : nullptr;
    if (!anderer)
        return;
    if (!welt)
    {
        // Without a world the whole decal is taken over, including its position, rotation and
        // colour.
        lokal = *anderer;
        return;
    }
    // Scale and ratio are passed on rather than the finished size, and the slot in the map stays
    // the same. Folge then applies this object's own pose.
    if (Fleck* f = GetFleck())
        SetzeArt(*f, anderer->sorte, q->GetSkalierung(), q->GetSeitenverhaeltnis());
    Folge();
}

void FleckObjekt::GetEigenschaften(EigenschaftsListe& liste) const
{
    BasisObjekt::GetEigenschaften(liste);
    const Fleck* f = GetFleck();
    // Stands in when there is no decal, so the editor still gets the full set of entries.
    const Fleck leer;
    const Fleck& fleck = f ? *f : leer;
    IntEintrag(liste, this, "Index", index, Frei, "Index des Flecks in der Karte, für Skriptzwecke und so", true);
    IntEintrag(liste, this, "Grafik", int32_t(fleck.sorte), Zwischen(0.0, double(AnzahlSorten()) - 1.0), "Grafik");
    FloatEintrag(liste, this, "Größe", GetSkalierung(), GroessenBereich, "Größenskalierung des Flecks");
    FloatEintrag(liste, this, "Seitenverhältnis", GetSeitenverhaeltnis(), GroessenBereich,
                 "Seitenverhältnis relativ zum ursprünglichen Seitenverhältnis");
    FloatEintrag(liste, this, "Farbe Rot", fleck.farbe.r, FarbBereich, "Rotanteil der Partikelfarbe.");
    FloatEintrag(liste, this, "Farbe Grün", fleck.farbe.g, FarbBereich, "Grünanteil der Partikelfarbe.");
    FloatEintrag(liste, this, "Farbe Blau", fleck.farbe.b, FarbBereich, "Blauanteil der Partikelfarbe.");
    FloatEintrag(liste, this, "Farbe Alpha", fleck.farbe.a, FarbBereich, "Alphaanteil der Partikelfarbe.");
    BoolEintrag(liste, this, "Extra zeichnen", fleck.obendrauf,
                "Falls gesetzt, wird der Fleck nach allen anderen Flecken obendrauf gezeichnet.");
}

void FleckObjekt::SetEigenschaft(const ObjektBasisEigenschaft& e)
{
    BasisObjekt::SetEigenschaft(e);
    Fleck* f = GetFleck();
    if (!f)
        return;
    // Taken before any change, because SetzeArt overwrites the width and height they are derived
    // from. Switching a decal of scale 2 from a 64 wide kind to a 100 wide one thus makes it 200
    // wide.
    const float skalierung = GetSkalierung(), seitenverhaeltnis = GetSeitenverhaeltnis();
    int32_t sorte = 0;
    float wert = 0.0f;
    if (LiesInt(e, "Grafik", Frei, sorte))
    {
        // Only a kind the tile manager defines.
        if (sorte >= 0 && gTileVerwaltung && gTileVerwaltung->GetFleckDaten(uint32_t(sorte)))
            SetzeArt(*f, uint32_t(sorte), skalierung, seitenverhaeltnis);
    }
    else if (LiesFloat(e, "Größe", GroessenBereich, wert))
        SetzeArt(*f, f->sorte, wert, seitenverhaeltnis);
    else if (LiesFloat(e, "Seitenverhältnis", GroessenBereich, wert))
        SetzeArt(*f, f->sorte, skalierung, wert);
    else
        (void)(LiesFloat(e, "Farbe Rot", FarbBereich, f->farbe.r) ||
               LiesFloat(e, "Farbe Grün", FarbBereich, f->farbe.g) ||
               LiesFloat(e, "Farbe Blau", FarbBereich, f->farbe.b) ||
               LiesFloat(e, "Farbe Alpha", FarbBereich, f->farbe.a) || LiesBool(e, "Extra zeichnen", f->obendrauf));
}
}
