// LevelobjektHilfe.h -- what the level object classes share: editor entries with their ranges, record checks,
// the overlay atlas, and the contacts of driven machines with creatures and walls.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "Kern/TVektor.h"
#include "Kern/TZeit.h"

class Quarn_ZeichenAtlas;
class TSpeicher;

namespace Logik
{
class AnimSequenz;
class AnimZustand;
class BasisObjekt;
class EigenschaftsListe;
class KollisionsForm;
class MonsterObjekt;
class ObjektBasisEigenschaft;
class ObjektDef;

// The range an editor entry shows. The editor keeps its values inside; SetEigenschaft clamps what it is handed
// into the same range, so a level file or a tool cannot push a value past it. NaN becomes the lower limit (0
// without one).
struct Bereich
{
    bool hatMin = false;
    bool hatMax = false;
    double min = 0.0;
    double max = 0.0;

    double Klemme(double wert) const;
};
constexpr Bereich Frei{};
constexpr Bereich AbMin(double min) { return {true, false, min, 0.0}; }
constexpr Bereich Zwischen(double min, double max) { return {true, true, min, max}; }

// Editor entries appended to the list, with their owner and help text.
void FloatEintrag(EigenschaftsListe& liste, const BasisObjekt* besitzer, const char* name, float wert,
                  const Bereich& bereich, const char* hilfe);
void IntEintrag(EigenschaftsListe& liste, const BasisObjekt* besitzer, const char* name, int32_t wert,
                const Bereich& bereich, const char* hilfe, bool nurLesen = false);
void BoolEintrag(EigenschaftsListe& liste, const BasisObjekt* besitzer, const char* name, bool wert, const char* hilfe);
void StringEintrag(EigenschaftsListe& liste, const BasisObjekt* besitzer, const char* name, const std::string& wert,
                   const char* hilfe);

// A changed entry of that name and kind: true, with its value (clamped into the range) in ziel.
bool LiesFloat(const ObjektBasisEigenschaft& e, const char* name, const Bereich& bereich, float& ziel);
bool LiesInt(const ObjektBasisEigenschaft& e, const char* name, const Bereich& bereich, int32_t& ziel);
bool LiesBool(const ObjektBasisEigenschaft& e, const char* name, bool& ziel);
bool LiesString(const ObjektBasisEigenschaft& e, const char* name, std::string& ziel);

// The 'VCTR' point list of SchreibeTVektorListe; more than hoechstens points is a broken record.
void LiesTVektorListe(TSpeicher& speicher, std::vector<TVektor>& liste, uint32_t hoechstens, const char* funktion);

// The graphics manager's colour atlas, from which level objects draw their overlay pictures; null without one.
Quarn_ZeichenAtlas* OverlayAtlas();
// The graphic of the first frame of the definition's sequence of that name (the default sequence's when the
// definition has none; the graphics manager's own sequence without a definition); -1 without a graphics manager.
int32_t ErsteGrafik(const ObjektDef* def, const std::string& sequenz);
// A duration times a factor, truncated to ticks; out-of-range products saturate and NaN gives 0.
TZeit Skaliere(TZeit dauer, double faktor);
// Loops the sequence; one that loops already runs on undisturbed.
void SpieleSchleife(AnimZustand& anim, const AnimSequenz* sequenz);
// The luminance by which lights decide whether they shine at all.
inline float Leuchtkraft(float r, float g, float b) { return 0.3f * r + 0.59f * g + 0.11f * b; }

// Replaces the shape by the definition's "kollBreite" x "kollHoehe" rectangle about the centre (left empty when
// either is 0 or less); the walking radius (width + height) / 4 of that rectangle, or -1 without one.
float SetzeRechteckAusDef(KollisionsForm& form, const ObjektDef* def);
// The creatures a driven machine touches: the living ones within its shape's bounding radius (leaving out the
// team ohneTeam; -1 leaves none out), except the machine, what hangs on it (children and grandchildren) and
// those right on its centre; each whose hit circle touches the machine's shape gets beruehrt with its offset
// from the machine.
void FuerJedenKontakt(MonsterObjekt& maschine, unsigned ohneTeam,
                      const std::function<void(MonsterObjekt& opfer, const TVektor& d)>& beruehrt);
// Pushes a probe point of a machine against the tiles and creatures that creatures may break; whether something
// broke.
bool BrichtDurch(MonsterObjekt& maschine, const TVektor& punkt, float objektSchaden);
// The pitch of the engine sound in component slot 0 (a sound component there), by the driving speed: the
// definition's "fahrGrundFrequenz" (10000) plus min(speed / "fahrRefTempo" (4), 1) x "fahrDiffFrequenz" (34100).
void StelleMotorklang(BasisObjekt& maschine, float tempo);
// The death film and the world's monster-died signal of a level object whose health has fallen to 0 or below,
// once (MonsterObjekt::MeldeTod); nothing while it is alive.
void MeldeTodBeiNull(MonsterObjekt& objekt, BasisObjekt* taeter);
}
