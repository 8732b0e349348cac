// NebelObjektRecord.cpp -- the fog's drawing, its record 'NEBL' and its editor entries.
#include <algorithm>
#include <cmath>

#include "Geschosse/GeschossHilfe.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Levelobjekte/LevelobjektHilfe.h"
#include "Levelobjekte/NebelObjekt.h"
#include "Objekte/ObjektEigenschaften.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Logik
{
namespace
{
// Draws the fog as one atlas sprite per puff, writes and reads its record, and offers its settings
// to the editor. Zeichne only reads the puffs and fades each one by its age. Speichere and Lade
// must handle the fields in the same order, since the record holds bare values one after another.
// The extent is held as half sizes around the position, while the editor shows whole tiles, so
// GetEigenschaften doubles it and SetEigenschaft halves it again.
constexpr uint32_t NEBL = SegmentKennung("NEBL");
constexpr float ZweiPi = 6.2831855f;
// Whole side lengths in tiles, so the half sizes set from the editor run from 0.5 to 10.
constexpr Bereich Seite = Zwischen(1.0, 20.0);
constexpr Bereich Anzahl = Zwischen(NebelObjekt::MinPuffs, NebelObjekt::MaxPuffs);
constexpr Bereich FarbBereich = Zwischen(0.0, 2.0);
}

void NebelObjekt::Zeichne(ZeichenDurchgang& d)
{
    Quarn_ZeichenAtlas* atlas = OverlayAtlas();
    if (d.art != ZeichenDurchgang::UEBERLAGE || !atlas)
        return;
    // The extent counts to both sides of the position. A fog whose box just touches the view is
    // still drawn.
    if (position.x + ausdehnung.x < d.linksOben.x || position.x - ausdehnung.x > d.rechtsUnten.x ||
        position.y + ausdehnung.y < d.linksOben.y || position.y - ausdehnung.y > d.rechtsUnten.y)
        return;
    const int32_t grafik = ErsteGrafik(def, "grafik");
    if (grafik < 0)
        return;
    // The width serves for both sides of the sprite, so puffs come out square.
    const float breite = float(atlas->GetGrafikBreite(uint32_t(grafik)));
    for (const Puff& p : puffs)
    {
        // A puff size of 0.5 gives exactly the sprite's own width, because 0.5 / ZweiPi cancels
        // the subtracted term. A size of 0 gives about 0.92 of it, a size of 1 about 1.08.
        const float groesse = breite * (p.groesse / ZweiPi + 1.0f - 1.0f / (2.0f * ZweiPi));
        // A puff past its age waits for the next update to be placed anew: invisible, never additive.
        const float alpha = std::max(4.0f * p.alter * (1.0f - p.alter), 0.0f) * farbe.a;
        // The fade is a parabola over the age: 0 at age 0 and 1, 0.75 at 0.25 and full at 0.5, so
        // puffs appear and vanish without a jump.
        d.ZeichneGrafik(position.x + p.ruheX + p.versatzX, position.y + p.ruheY + p.versatzY, *atlas, uint32_t(grafik),
                        TAlphaFarbe(farbe.r, farbe.g, farbe.b, alpha), groesse, groesse, 0.0f);
    }
}

void NebelObjekt::Speichere(TSpeicher& speicher, bool mitZustand) const
{
    TSegmentSchreiber s(speicher, NEBL, Version);
    BasisObjekt::Speichere(speicher, mitZustand);
    s << ausdehnung << puffAnzahl << farbe;
    if (mitZustand)
    {
        // The count goes first, since Lade needs it to know how many floats to pass over.
        s << uint32_t(puffs.size());
        for (const Puff& p : puffs)
            s << p.alter << p.versatzX << p.versatzY << p.ruheX << p.ruheY << p.groesse;
    }
    s.Ende();
}

void NebelObjekt::Lade(TSpeicher& speicher, bool mitZustand)
{
    TSegmentLeser leser(speicher);
    leser.Init(NEBL, Version);
    BasisObjekt::Lade(speicher, mitZustand);
    PruefeRecordPose(*this, "Logik::NebelObjekt::Lade");
    // The size waits in a local until the numbers are checked and goes in through SetAusdehnung at
    // the end, after the puff count has been limited.
    TVektor neu;
    leser >> neu >> puffAnzahl >> farbe;
    PruefeRecordZahlen({neu.x, neu.y, neu.z, farbe.r, farbe.g, farbe.b, farbe.a}, "Logik::NebelObjekt::Lade");
    // The editor's limits: a record cannot make the grid or the puffs grow without bound.
    puffAnzahl = std::clamp(puffAnzahl, MinPuffs, MaxPuffs);
    if (mitZustand)
    {
        // Each puff is six floats of 4 bytes, so 3 puffs take 72 bytes and 18 reads. The size is
        // computed in 64 bits because a large count times 24 would wrap in 32. A field added to
        // the puffs in Speichere changes both the 24 and the 6.
        uint32_t anzahl = 0;
        leser >> anzahl;
        // The stored puffs are passed over: a loaded fog starts with fresh ones.
        speicher.PruefeRest(uint64_t(anzahl) * 24);
        for (uint32_t i = 0; i < anzahl * 6; ++i)
            speicher.LiesFloat();
    }
    SetAusdehnung(neu);
    leser.Ende();
}

void NebelObjekt::GetEigenschaften(EigenschaftsListe& liste) const
{
    BasisObjekt::GetEigenschaften(liste);
    // The cast cuts off fractions: a half width of 1.3 from a record shows as 2.
    IntEintrag(liste, this, "Breite", int32_t(2.0f * ausdehnung.x), Seite,
               "Breite des Tätigkeitsbereichs in Tiles insgesamt.");
    IntEintrag(liste, this, "Höhe", int32_t(2.0f * ausdehnung.y), Seite,
               "Höhe des Tätigkeitsbereichs in Tiles insgesamt.");
    IntEintrag(liste, this, "Partikelanzahl", int32_t(puffAnzahl), Anzahl, "Anzahl der sichtbaren Partikel");
    FloatEintrag(liste, this, "Partikel Rot", farbe.r, FarbBereich, "Rotanteil der Partikelfarbe.");
    FloatEintrag(liste, this, "Partikel Grün", farbe.g, FarbBereich, "Grünanteil der Partikelfarbe.");
    FloatEintrag(liste, this, "Partikel Blau", farbe.b, FarbBereich, "Blauanteil der Partikelfarbe.");
    FloatEintrag(liste, this, "Partikel Alpha", farbe.a, FarbBereich, "Alphaanteil der Partikelfarbe.");
}

void NebelObjekt::SetEigenschaft(const ObjektBasisEigenschaft& e)
{
    BasisObjekt::SetEigenschaft(e);
    int32_t i = 0;
    // An entry is handled by the first branch that accepts it. Each side changes alone, with the
    // other extents passed on as they are.
    if (LiesInt(e, "Breite", Seite, i))
        SetAusdehnung(TVektor(float(i) * 0.5f, ausdehnung.y, ausdehnung.z));
    else if (LiesInt(e, "Höhe", Seite, i))
        SetAusdehnung(TVektor(ausdehnung.x, float(i) * 0.5f, ausdehnung.z));
    else if (LiesInt(e, "Partikelanzahl", Anzahl, i))
    {
        puffAnzahl = uint32_t(i);
        // The present puffs belong to the old count and are dropped.
        puffs.clear();
    }
    else
        (void)(LiesFloat(e, "Partikel Rot", FarbBereich, farbe.r) ||
               LiesFloat(e, "Partikel Grün", FarbBereich, farbe.g) ||
               LiesFloat(e, "Partikel Blau", FarbBereich, farbe.b) ||
               LiesFloat(e, "Partikel Alpha", FarbBereich, farbe.a));
}
}
