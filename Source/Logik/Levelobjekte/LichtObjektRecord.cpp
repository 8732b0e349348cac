// LichtObjektRecord.cpp -- the light's record 'LCHT' and its editor entries.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "Geschosse/GeschossHilfe.h"
#include "Levelobjekte/LevelobjektHilfe.h"
#include "Levelobjekte/LichtObjekt.h"
#include "Objekte/ObjektEigenschaften.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"

namespace Logik
{
namespace
{
// Carries a light's base values to and from its saved record and the editor's property list.
// Speichere and Lade go through the fields in the same order, and the record version tells Lade
// which of them are present. GetEigenschaften and SetEigenschaft are tied together by the entry
// names and use the same ranges. Current values are neither saved nor listed, so both ways in
// bring them back into line with the base values.
constexpr uint32_t LCHT = SegmentKennung("LCHT");
constexpr float Pi = std::numbers::pi_v<float>;

// For the colours this limits the root shown in the editor, so a channel can reach 5 * 5 = 25. The
// fear strength and the glow scales use the same range without squaring.
constexpr Bereich FarbBereich = Zwischen(0.0, 5.0);
constexpr Bereich Anteil = Zwischen(0.0, 1.0);
constexpr Bereich Kegel = Zwischen(0.0, Pi);

// The editor shows the square root of a colour channel and stores the square: even steps in brightness.
float Wurzel(float wert) { return std::sqrt(std::max(wert, 0.0f)); }
}

void LichtObjekt::Speichere(TSpeicher& speicher, bool mitZustand) const
{
    // The segment is opened before the base class writes, which places the base record inside it.
    // Lade has to open and read in the same order.
    TSegmentSchreiber s(speicher, LCHT, Version);
    BasisObjekt::Speichere(speicher, mitZustand);
    // Only types 0 to 3 can be read back; SetAnimTyp admits no other.
    const uint32_t typ = animTyp >= STETIG && animTyp <= AUSBLENDEN ? uint32_t(animTyp) : 0u;
    // The order is the file format. A new field needs a higher Version and its own version test in
    // Lade, otherwise older records would be read out of step.
    s << parallel << basisFarbe.r << basisFarbe.g << basisFarbe.b << basisRadius << typ << wirftSchatten << hoehe
      << streckeX << streckeY << radialGroesse << kegelInnen << kegelAussen << kegelBodenWinkel << angst
      << angstScheinFarbe << angstScheinGroesse;
    // Times belong to a running game and are written only with the state. Lade must be called with
    // the same mitZustand, or it would read values that are not there or leave some over.
    if (mitZustand)
        s << startZeit << lebensdauer << angstZeit;
    s.Ende();
}

void LichtObjekt::Lade(TSpeicher& speicher, bool mitZustand)
{
    TSegmentLeser leser(speicher);
    // A field that an older record lacks keeps the value the object already has. A version 256
    // record read into a new light thus leaves it without shadow, at height 2 and without a cone.
    const uint32_t version = leser.Init(LCHT, Version);
    BasisObjekt::Lade(speicher, mitZustand);
    PruefeRecordPose(*this, "Logik::LichtObjekt::Lade");
    // This flag came with version 259 but stands ahead of the colour. In a version 258 record the
    // next value is already the red channel.
    if (version >= 259)
        leser >> parallel;
    uint32_t typ = 0;
    leser >> basisFarbe.r >> basisFarbe.g >> basisFarbe.b >> basisRadius >> typ;
    // An unknown type number becomes steady light, so animTyp stays within the enum.
    animTyp = typ <= AUSBLENDEN ? int32_t(typ) : STETIG;
    if (version >= 257)
        leser >> wirftSchatten >> hoehe >> streckeX >> streckeY >> radialGroesse;
    if (version >= 258)
        leser >> kegelInnen >> kegelAussen >> kegelBodenWinkel;
    if (version >= 260)
        leser >> angst;
    if (version >= 261)
        leser >> angstScheinFarbe >> angstScheinGroesse;
    if (mitZustand)
    {
        leser >> startZeit >> lebensdauer;
        // The fear time arrived together with the fear strength in version 260, hence the same
        // limit for both.
        if (version >= 260)
            leser >> angstZeit;
    }
    // The check comes after the last version-dependent read, so it covers fields from the record
    // as well as those left at their previous values.
    PruefeRecordZahlen({basisFarbe.r, basisFarbe.g, basisFarbe.b, basisRadius, hoehe, streckeX, streckeY, radialGroesse,
                        kegelInnen, kegelAussen, kegelBodenWinkel, angst, angstScheinFarbe, angstScheinGroesse},
                       "Logik::LichtObjekt::Lade");
    leser.Ende();
    // The record holds only base values. Without this step the light would show its old colour,
    // radius and position until the next update.
    SetzeAktuelleWerte();
}

void LichtObjekt::GetEigenschaften(EigenschaftsListe& liste) const
{
    BasisObjekt::GetEigenschaften(liste);
    BoolEintrag(liste, this, "Parallellicht", parallel, "Parallellicht oder Punktlicht");
    BoolEintrag(liste, this, "Wirft Schatten", wirftSchatten, "Bestimmt, ob das Licht dynamische Schatten wirft.");
    // A new light's red of 0.5 appears as about 0.71. Entering 0.5 in the editor stores 0.25.
    FloatEintrag(liste, this, "Lichtfarbe Rot", Wurzel(basisFarbe.r), FarbBereich,
                 "Rotwert der Lichtfarbe. Quadratisch für Gammakorrektur.");
    FloatEintrag(liste, this, "Lichtfarbe Grün", Wurzel(basisFarbe.g), FarbBereich,
                 "Grünwert der Lichtfarbe. Quadratisch für Gammakorrektur.");
    FloatEintrag(liste, this, "Lichtfarbe Blau", Wurzel(basisFarbe.b), FarbBereich,
                 "Blauwert der Lichtfarbe. Quadratisch für Gammakorrektur.");
    FloatEintrag(liste, this, "Lichtradius", basisRadius, AbMin(0.0), "Radius der Lichtquelle in Tiles.");
    FloatEintrag(liste, this, "Lichthöhe", hoehe, Zwischen(0.0, 10.0),
                 "Fiktive Höhe des Lichts über dem Boden, bis 1.0 gehen die Tiles.");
    // Type 3 is not offered, because fading needs a start time and a duration, and neither has an
    // entry here.
    IntEintrag(liste, this, "Lichtanimationstyp", animTyp, Zwischen(0.0, 2.0),
               "Animation des Lichts: 0 ruhiges, gleichbleibendes Licht, 1 flackerndes Licht, 2 wie Feuer "
               "waberndes Licht.");
    FloatEintrag(liste, this, "Streckengröße X", streckeX, Anteil,
                 "Streckenausdehnung X in Tiles, bestimmt Weichheit des Schattens.");
    FloatEintrag(liste, this, "Streckengröße Y", streckeY, Anteil,
                 "Streckenausdehnung Y in Tiles, bestimmt Weichheit des Schattens.");
    FloatEintrag(liste, this, "Radiusgröße", radialGroesse, Anteil,
                 "Radiale Ausdehnung in Tiles, bestimmt ebenso Weichheit des Schattens.");
    FloatEintrag(liste, this, "Kegelradius innen", kegelInnen, Kegel,
                 "Innerer Öffnungswinkel des Lichtkegel, PI für \"kein Kegel\".");
    FloatEintrag(liste, this, "Kegelradius außen", kegelAussen, Kegel,
                 "Äußerer Öffnungswinkel des Lichtkegel, PI für \"kein Kegel\".");
    // The limits keep the axis between straight down and horizontal. A negative angle tilts it to
    // the side opposite the light's direction.
    FloatEintrag(liste, this, "Kegel-Bodenwinkel", kegelBodenWinkel, Zwischen(-Pi / 2.0f, Pi / 2.0f),
                 "Winkel des Lichtkegels zur Senkrechte, 0 für \"direkt auf den Boden gerichtet\".");
    FloatEintrag(liste, this, "Angstwirkung", angst, FarbBereich, "Stärke der Angstwirkung auf Monster. 0 für keine.");
    FloatEintrag(liste, this, "Angstschein-Größe", angstScheinGroesse, FarbBereich,
                 "Größenskalierung der Angstscheingrafik.");
    FloatEintrag(liste, this, "Angstschein-Farbe", angstScheinFarbe, FarbBereich,
                 "Farbskalierung der Angstscheingrafik.");
}

void LichtObjekt::SetEigenschaft(const ObjektBasisEigenschaft& e)
{
    BasisObjekt::SetEigenschaft(e);
    float f = 0.0f;
    // The names must match those in GetEigenschaften letter for letter, umlauts included. The
    // value passes through f because the editor's number is a root and has to be squared before it
    // is stored.
    if (LiesFloat(e, "Lichtfarbe Rot", FarbBereich, f))
        basisFarbe.r = f * f;
    else if (LiesFloat(e, "Lichtfarbe Grün", FarbBereich, f))
        basisFarbe.g = f * f;
    else if (LiesFloat(e, "Lichtfarbe Blau", FarbBereich, f))
        basisFarbe.b = f * f;
    else if (LiesFloat(e, "Lichtradius", AbMin(0.0), f))
        SetRadius(f);
    else if (LiesFloat(e, "Kegelradius innen", Kegel, kegelInnen))
        kegelAussen = std::max(kegelAussen, kegelInnen);
    else if (LiesFloat(e, "Kegelradius außen", Kegel, kegelAussen))
        kegelInnen = std::min(kegelInnen, kegelAussen);
    else
        (void)(LiesBool(e, "Parallellicht", parallel) || LiesBool(e, "Wirft Schatten", wirftSchatten) ||
               LiesFloat(e, "Lichthöhe", Zwischen(0.0, 10.0), hoehe) ||
               LiesInt(e, "Lichtanimationstyp", Zwischen(0.0, 2.0), animTyp) ||
               LiesFloat(e, "Streckengröße X", Anteil, streckeX) || LiesFloat(e, "Streckengröße Y", Anteil, streckeY) ||
               LiesFloat(e, "Radiusgröße", Anteil, radialGroesse) ||
               LiesFloat(e, "Kegel-Bodenwinkel", Zwischen(-Pi / 2.0f, Pi / 2.0f), kegelBodenWinkel) ||
               LiesFloat(e, "Angstwirkung", FarbBereich, angst) ||
               LiesFloat(e, "Angstschein-Größe", FarbBereich, angstScheinGroesse) ||
               LiesFloat(e, "Angstschein-Farbe", FarbBereich, angstScheinFarbe));
    // Only SetRadius updates its current value itself. The colour is brought into line here, so an
    // edit shows before the next update.
    farbe = basisFarbe;
}
}
