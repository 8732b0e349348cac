// KreaturHilfe.h -- what the creature classes share: hit factor and push, random looks, enemy searches, remains,
// timers scaled by factors, drawing inside the view and the record checks.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

#include "Kern/TAlphaFarbe.h"
#include "Kern/TVektor.h"
#include "Kern/TZeit.h"

class TSpeicher;

namespace Logik
{
class AnimSequenz;
class AnimZustand;
class BasisObjekt;
class MonsterObjekt;
class ObjektDef;
class Welt;
class ZeichenDurchgang;
struct Partikeleffekt;

namespace Kreatur
{
constexpr float Pi = 3.14159265358979f;
// The team argument of the world's queries that leaves nobody out.
constexpr unsigned KeinTeam = 0xFFFFFFFFu;
// The search's starting bound: farther (or heavier) candidates are never taken.
constexpr float SuchGrenze = 1000000.0f;

// a / b, or 0 when b is 0: a zero divisor from a definition skips the term it divides.
inline float Teile(float a, float b) { return b != 0.0f ? a / b : 0.0f; }

// A value that all creatures of a class share for the rest of the run: the first one that asks reads it from its
// own definition, every later one gets that value whatever its own definition says.
class EinmalWert
{
public:
    float Hole(const ObjektDef* def, const char* name);
    void Vergiss() { gelesen = false; }

private:
    bool gelesen = false;
    float wert = 0.0f;
};
// The search radii of the zombies, the beetles (both sizes) and Hugo.
extern EinmalWert gZombieSuchRadius, gKaeferSuchRadius, gHugoSuchRadius;
// The graphic of the fireflies' light star, looked up by the first firefly made; -1 until then.
extern int32_t gLeuchtsternGrafik;
// The creatures read their shared values again (tests; a reload of the graphics).
void VergissEinmalWerte();

// A duration times a factor; a factor that is no number gives 0, huge products saturate.
TZeit Mal(TZeit dauer, float faktor);
// ZufallXY(a, b) seconds.
TZeit ZufallsDauer(float a, float b);
// The world's time, 0 without a world.
TZeit Jetzt(const Welt* welt);

// 1 + max(0, 1 - steigung x |angle between the facing and the hit's direction|): from 1 for hits from ahead to 2
// for hits travelling along the facing (from behind).
float Trefferfaktor(float winkel, const TVektor& richtung, float steigung = 1.0f);
// tempo += richtung x (menge, or 80 for a hit of 0) x staerke, then no faster than 10.
void Schubse(TVektor& tempo, const TVektor& richtung, float menge, float staerke);
// Scaled back to the length when longer; a velocity that is no number stops.
void Begrenze(TVektor& tempo, float hoechstens);
// The unit vector, (0, 0, 0) for the zero vector.
TVektor Einheit2(const TVektor& v);
float Laenge(const TVektor& v);

// The definition's "farbe" plus ZufallM11() x "farbeZufall", each channel (r, g, b, a) with its own draw.
TAlphaFarbe ZufallsFarbe(const ObjektDef* def);
// The definition's float; a missing key or one that is no finite number reads as the default.
float Wert(const ObjektDef* def, const char* name, float standard = 0.0f);
TZeit Dauer(const ObjektDef* def, const char* name);
const AnimSequenz* Sequenz(const ObjektDef* def, const char* name);

// The sequence plays once and the one that played before (with its mode) resumes.
void SpieleEinmal(AnimZustand& anim, const AnimSequenz* sequenz);
// Seconds of the animation's current sequence, 0 for none.
TZeit Gesamtdauer(const AnimSequenz* sequenz);

// Whether the segment from a to b is free of sight blockers (kind Sicht), leaving out a team and two objects.
bool FreieSicht(const Welt& welt, const TVektor& von, const TVektor& nach, unsigned ohneTeam, int ohneId1,
                int ohneId2);

// An enemy search: the living creatures of other teams within the radius whose team the world marks as hostile to
// the searcher's; gewicht gives a candidate's weight (skip it with SuchGrenze or more), and the lightest candidate
// whose sight line passes (kind Sicht from the searcher, both left out, the team sichtOhneTeam too) wins. Without
// mitSicht the lightest wins outright.
struct Suche
{
    float radius = 0.0f;
    bool mitSicht = true;
    unsigned sichtOhneTeam = KeinTeam;
    float grenze = SuchGrenze;
    std::function<float(const MonsterObjekt& kandidat, const TVektor& d)> gewicht;
};
MonsterObjekt* SucheFeind(MonsterObjekt& sucher, const Suche& suche);
// The weight of the zombie, imp and frog: squared distance times min(3, 1 + faktor x turn needed).
float Drehgewicht(float winkel, const TVektor& d, float faktor);

// A particle effect by name with numbered variants at (x, y); the running effect (null when none started),
// with its size scale (s, s, 1) and colour scale set when given.
Partikeleffekt* StarteEffekt(Welt* welt, const std::string& name, uint32_t varianten, const TVektor& position,
                             float winkel, const TVektor& tempo);
void SkaliereEffekt(Partikeleffekt* effekt, float groesse, const TAlphaFarbe& farbe);

// Whether a wall of the map (a tile blocking walking) lies at the point: the collision step also asks its creatures
// about points where another creature blocks them, which is no wall.
bool IstWand(const Welt* welt, const TVektor& punkt);

// What the beetle and Hugo do when they meet a wall while fighting: idle again with a search in 1 to 1.5 s and a
// new wander point in 0.2 to 0.5 s, standing where they are, and the idle centre pulled toward them by half of its
// distance beyond the idle radius.
struct IdleFelder
{
    TZeit& naechsteSuche;
    TZeit& naechsteWanderung;
    TVektor& laufPunkt;
    TVektor& idleZentrum;
};
void GibKampfAuf(const MonsterObjekt& m, TZeit jetzt, const IdleFelder& felder, float idleRadius);

// The death step every creature shares, once: death film and the monster-died signal, then the kill points to
// the attacker's score player (none for 0 points or without an attacker).
void Sterbe(MonsterObjekt& opfer, BasisObjekt* taeter, int32_t punkte);

// Whether the creature lies in the pass's visible area widened by twice its hit shape's radius.
bool IstImBild(const MonsterObjekt& m, const ZeichenDurchgang& d);

// Records of creatures keep positions, velocities and their own vectors finite and within a million tiles; a
// value that is not is reported as a broken record and thrown (Quarn_Ausnahme).
void PruefeRecordVektoren(std::initializer_list<TVektor> werte, const char* funktion);
// The creature's pose, velocity and fear as the base records gave them.
void PruefeKreaturRecord(const MonsterObjekt& m, const char* funktion);
// A count read from a record, each entry of the given bytes: more than the rest of the segment holds is refused.
void PruefeAnzahl(const TSpeicher& speicher, uint64_t anzahl, uint64_t bytesJe);
// Debug builds stop when a creature's position or velocity stopped being finite.
void PruefeEndlich(const MonsterObjekt& m);
}
}
