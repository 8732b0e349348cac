// FilmSkriptBefehle.h -- what film scripts do through the script interface: elements, variables, animations and
// the film's timing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Kern/AnimKurve.h"
#include "Kern/TAlphaFarbe.h"
#include "Kern/TVektor.h"
#include "Kern/TZeit.h"

class TEigenschaften;

namespace Logik
{
class BasisObjekt;
class FilmBasis;

// Passes the signal to every running film of the current world's film module and then of the global one.
// Game code sends its signals (ends of scripted orders and the like) through here too.
void SendeSignal(const std::string& signal);

// Plugs the films into the objects' ways to them: the creatures' and the cars' signals go to SendeSignal, the
// creatures' film variables to the world's own film module. Called once the film modules exist.
void VerbindeObjekteMitFilmen();
// Unplugs them again: signals then reach nobody, variables read 0.
void TrenneObjekteVonFilmen();

// The functions behind the film script interface. All but the variable functions and SetzeWeltFort act on the
// film whose script runs (FilmSkriptKontext) and do nothing outside a film script.
namespace FilmSkript
{
// The element creations: an element of the new name is destroyed first, then the parent is looked up (an
// empty name is the module); a parent not found is logged and nothing is created. Elements below the module
// end with the film that created them. The creator gets the parent; null when nothing was created.
FilmBasis* NeuesElement(const std::string& name, const std::string& vater,
                        const std::function<FilmBasis*(FilmBasis* vater)>& erzeuge);
void NeuerBildEffekt(const std::string& name, const std::string& vater, const std::string& effekt);
void NeuesBild(const std::string& name, const std::string& vater, const std::string& datei);
void NeuerSound(const std::string& name, const std::string& vater, const std::string& datei, float spaeter, bool krach);
void NeuerText(const std::string& name, const std::string& vater, const std::string& text);
void NeueMaske(const std::string& name, const std::string& vater, const std::string& maske);
void NeueAnim(const std::string& name, const std::string& vater, const std::string& anim);
void NeueEntscheidung(const std::string& name, const std::string& vater, const std::string& links,
                      const std::string& mitte, const std::string& rechts);
void Vernichte(const std::string& name);

// The variables of the film module whose script runs, else of the current world's module; null without either.
TEigenschaften* Variablen();
void SetFloat(const std::string& pfad, float wert);
void SetVektor(const std::string& pfad, const TVektor& wert);
void SetFarbe(const std::string& pfad, const TAlphaFarbe& wert);
float GetFloat(const std::string& pfad);
float AddFloat(const std::string& pfad, float wert);
// A node that lacks a component ends the script with the exception "Ungueltiger Pfad".
TVektor GetVektor(const std::string& pfad);
TAlphaFarbe GetFarbe(const std::string& pfad);

// Animations queue behind the latest one of the same variable; without a start value they go on from that
// one's target (or the variable's value). The film waits at least until the new one ends. A negative
// duration counts as 0.
void AnimiereFloat(const std::string& pfad, float dauer, AnimKurveTyp kurve, float start, float ziel);
void AnimiereFloatWeiter(const std::string& pfad, float dauer, AnimKurveTyp kurve, float ziel);
void AnimiereVektor(const std::string& pfad, float dauer, AnimKurveTyp kurve, const TVektor& start,
                    const TVektor& ziel);
void AnimiereVektorWeiter(const std::string& pfad, float dauer, AnimKurveTyp kurve, const TVektor& ziel);
void AnimiereFarbe(const std::string& pfad, float dauer, AnimKurveTyp kurve, const TAlphaFarbe& start,
                   const TAlphaFarbe& ziel);
void AnimiereFarbeWeiter(const std::string& pfad, float dauer, AnimKurveTyp kurve, const TAlphaFarbe& ziel);
void LoescheAnims(const std::string& pfad);

void Warte(float sekunden);
void SetNachfolger(uint32_t schritt);
uint32_t GetNachfolger();
// The film's definition once more, from step 0, in the same kind of module.
void StarteParallel();
void SetzeWeltFort();
// The film goes to the step in the next update; the running script ends here.
void WechsleZu(uint32_t schritt);
void WechsleWeiter();
void FahreAuto(const std::string& eigenname, float dauer, float zielWinkel, float zielTempo,
               const std::string& signalBeiEnde);
}
}
