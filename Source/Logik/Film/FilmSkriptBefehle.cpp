// FilmSkriptBefehle.cpp -- the film script interface's element creation, variables, animations and timing.
#include "Film/FilmSkriptBefehle.h"

#include <algorithm>
#include <angelscript.h>

#include "Film/FilmAnim.h"
#include "Film/FilmBild.h"
#include "Film/FilmDef.h"
#include "Film/FilmEffekt.h"
#include "Film/FilmEntscheidung.h"
#include "Film/FilmMaske.h"
#include "Film/FilmModul.h"
#include "Film/FilmParamAnim.h"
#include "Film/FilmSkriptKontext.h"
#include "Film/FilmSound.h"
#include "Film/FilmText.h"
#include "Kern/FormatiereMeldung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Kern/Quarn_Zeit.h"
#include "Konsole/Quarn_Konsole.h"
#include "Kreaturen/FilmAnbindung.h"
#include "Levelobjekte/FahrzeugObjekt.h"
#include "Objekte/BasisObjekt.h"
#include "Skript/LevelKontingent.h"
#include "Skript/SkriptKontingent.h"
#include "Skript/SkriptNatives.h"
#include "Skript/SkriptVerwaltung.h"
#include "Welt/Welt.h"

namespace Logik
{
// Carries out the commands of film scripts and links game objects to the films' signals and
// variables. Creation, animation and timing commands first ask ImFilm for the module and film in
// FilmSkriptKontext and have no effect when either is null. They then change the module's elements
// or animations, or the film's own faellig and naechster, which hold when it moves on and to which
// step. Animations and car orders can lengthen the film's wait through WarteMindestens, while
// Warte and WechsleZu overwrite it. The variable commands go through Variablen and so also work
// outside a film script.
void SendeSignal(const std::string& signal)
{
    if (aktuelleWelt)
        aktuelleWelt->filmModul.SendeSignal(signal);
    if (gFilmModul)
        gFilmModul->SendeSignal(signal);
}

void VerbindeObjekteMitFilmen()
{
    gFilmAnbindung.sendeSignal = [](const std::string& signal) { SendeSignal(signal); };
    // The world comes in as an argument, so reading and writing use that world's variables
    // whatever aktuelleWelt points to at the time.
    gFilmAnbindung.liesVariable = [](Welt& welt, const std::string& name) {
        return welt.filmModul.GetVariablen().Get<float>(name, 0.0f);
    };
    gFilmAnbindung.setzeVariable = [](Welt& welt, const std::string& name, float wert) {
        welt.filmModul.GetVariablen().Set<float>(name, wert);
    };
    // Copies the callback assigned at the top of this function, so this line has to stay after
    // that assignment.
    FahrzeugObjekt::sendeSignal = gFilmAnbindung.sendeSignal;
}

void TrenneObjekteVonFilmen()
{
    // A default FilmAnbindung replaces the callbacks together. The cars hold a copy of their own,
    // which is why it is cleared separately.
    gFilmAnbindung = FilmAnbindung();
    FahrzeugObjekt::sendeSignal = nullptr;
}

namespace FilmSkript
{
namespace
{
// The longest wait a script can set, in seconds.
constexpr double MaxWarten = 65536.0;

// The module and film of the script that runs; both null outside a film script.
bool ImFilm(FilmModul*& modul, LaufenderFilm*& film)
{
    // Both out parameters are written even when the result is false, and either may then be null,
    // so callers must test the result before using them.
    modul = FilmSkriptKontext::modul;
    film = FilmSkriptKontext::film;
    return modul && film;
}

double Sekunden(TZeit t) { return double(t.ticks) * gZeitFrequenzRezD; }

TZeit Ticks(double sekunden)
{
    const double t = sekunden * gZeitFrequenzD;
    // Only NaN differs from itself. It is caught here because the clamp would let it through and
    // converting it to an integer is undefined.
    if (!(t == t))
        return TZeit();
    // The clamp keeps the value inside int64_t, which ends near 9.22e18; casting a larger double
    // would be undefined behaviour.
    return TZeit(int64_t(std::clamp(t, -9.2e18, 9.2e18)));
}

// The film's next step is due no earlier than `bis` seconds from now (at most the longest wait).
void WarteMindestens(FilmModul& modul, LaufenderFilm& film, double bis)
{
    const TZeit jetzt = modul.GetUhr().jetzt;
    // Extends the wait but does not shorten it, apart from the cap: a film due in 2 s with `bis` 5
    // waits 5 s, with `bis` 1 it stays at 2 s. A due time already past counts as negative, so
    // `bis` 0 makes the film due now.
    const double warten = std::min(std::max(Sekunden(film.faellig - jetzt), bis), MaxWarten);
    film.faellig = jetzt + Ticks(warten);
}

// A variable's value for an animation that starts from it; missing parts read 0.
template <class T> T Aktuell(const TEigenschaften& variablen, const std::string& pfad);
template <> float Aktuell<float>(const TEigenschaften& v, const std::string& pfad) { return v.Get<float>(pfad, 0.0f); }
template <> TVektor Aktuell<TVektor>(const TEigenschaften& v, const std::string& pfad)
{
    const TEigenschaften* k = v.FindeKnoten(pfad);
    return k ? TVektor(k->Get<float>("x", 0.0f), k->Get<float>("y", 0.0f), k->Get<float>("z", 0.0f)) : TVektor();
}
template <> TAlphaFarbe Aktuell<TAlphaFarbe>(const TEigenschaften& v, const std::string& pfad)
{
    const TEigenschaften* k = v.FindeKnoten(pfad);
    return k ? TAlphaFarbe(k->Get<float>("r", 0.0f), k->Get<float>("g", 0.0f), k->Get<float>("b", 0.0f),
                           k->Get<float>("a", 0.0f))
             : TAlphaFarbe();
}

// Shared body of the six Animiere functions. A null startWert means "go on from where the variable
// will be", which is how the Weiter variants call it.
template <class T>
void Animiere(const std::string& pfad, float dauer, AnimKurveTyp kurve, const T* startWert, const T& ziel)
{
    FilmModul* modul;
    LaufenderFilm* film;
    if (!ImFilm(modul, film) || !SkriptNatives::PfadErlaubt("Animiere", pfad))
        return;
    const TZeit jetzt = modul->GetUhr().jetzt;
    // A negative duration would end before it begins and could be dropped unapplied.
    const double sekunden = dauer > 0.0f ? double(dauer) : 0.0;
    FilmParamAnimBasis* neueste = modul->FindeNeuesteAnim(pfad);
    // Starting at the end of the latest animation on this path keeps two of them from driving the
    // variable at once.
    const TZeit start = neueste ? neueste->GetEnde() : jetzt;
    T von{};
    // An explicit start value wins. Otherwise the target of the queued animation is used, since
    // the variable itself has not reached it yet. The cast gives null when nothing is queued or
    // the queued one animates another type, and then the variable's present value is read.
    if (startWert)
        von = *startWert;
    else if (const auto* gleich = dynamic_cast<const FilmParamAnim<T>*>(neueste))
        von = gleich->GetZiel();
    else
        von = Aktuell<T>(modul->GetVariablen(), pfad);
    modul->AddAnim(std::make_unique<FilmParamAnim<T>>(pfad, kurve, von, ziel, start, Ticks(sekunden)));
    // The wait covers the queueing time as well: at 10 s, with an earlier animation ending at 12 s
    // and a new one of 3 s, the new one runs from 12 s to 15 s and the film waits at least 2 + 3 =
    // 5 s.
    WarteMindestens(*modul, *film, Sekunden(start - jetzt) + sekunden);
}

// Reads a vector or colour whose components must all be there; a missing one ends the script.
template <class T, class Lies> T LiesKomponenten(const std::string& pfad, Lies lies)
{
    TEigenschaften* variablen = Variablen();
    TEigenschaften* knoten = variablen ? variablen->FindeKnoten(pfad) : nullptr;
    // A node missing altogether is no error and gives a default value; only a node that exists but
    // lacks a component reaches the exception below.
    if (!knoten)
        return T();
    try
    {
        return lies(*knoten);
    }
    catch (const Quarn_Ausnahme& e)
    {
        // The C++ exception is turned into a script exception here, so it does not unwind out of
        // the native function into the script engine.
        SkriptNatives::WirfImSkript(e.meldung);
        return T();
    }
}
}

FilmBasis* NeuesElement(const std::string& name, const std::string& vaterName,
                        const std::function<FilmBasis*(FilmBasis* vater)>& erzeuge)
{
    FilmModul* modul;
    LaufenderFilm* film;
    if (!ImFilm(modul, film))
        return nullptr;
    // Every element of every kind enters here, and each picture is drawn over the scene every frame: the level's
    // films hold only so many. One that replaces an element of its name adds none.
    FilmBasis* alt = modul->FindeElement(name);
    // The lookup can return the module itself, which must not be destroyed as a replaced element.
    if (alt == modul)
        alt = nullptr;
    // This check comes before the old element is destroyed, so a refused creation leaves it in
    // place. A replacement asks for 0 more elements, a new name for 1.
    if (Welt* welt = SkriptNatives::AktWelt();
        welt && !LevelKontingent::Einlass(*welt, {LevelKontingent::Art::FilmElement, alt ? 0.0 : 1.0}))
        return nullptr;
    // The old element goes first: the parent is looked up afterwards, so a parent inside the destroyed subtree
    // is simply not found.
    if (alt)
        modul->VernichteElement(alt);
    FilmBasis* vater = vaterName.empty() ? modul : modul->FindeElement(vaterName);
    if (!vater)
    {
        // By now an old element of the same name is already gone, so a wrong parent name loses it
        // without a successor.
        SkriptKontingent::Melde("!NeuesElement( \"%s\") in %s:%d gescheitert: Vater \"%s\" nicht gefunden.",
                                name.c_str(), film->film->name.c_str(), int(film->schritt), vaterName.c_str());
        return nullptr;
    }
    // A save game loads the element tree by recursion, no deeper than its loader takes: a chain of elements each
    // below the last must not make every later save unloadable.
    int tiefe = 1;
    // Counts the levels below the module: an element directly under it has depth 1, one whose
    // parent sits directly under it has depth 2.
    for (const FilmBasis* v = vater; v && v != modul; v = v->GetVater())
        ++tiefe;
    if (tiefe >= FilmBasis::MaxLadeTiefe)
    {
        SkriptNatives::WirfImSkript(FormatiereMeldung("NeuesElement( \"%s\"): Element %d Ebenen tief abgewiesen, ein "
                                                      "Spielstand hält höchstens %d",
                                                      SkriptKontingent::AlsLogZeile(name.substr(0, 40)).c_str(), tiefe,
                                                      FilmBasis::MaxLadeTiefe - 1));
        return nullptr;
    }
    // A new element loads its pictures, sounds and fonts the first time: the game's work, not the film's.
    FilmBasis* neu;
    {
        // Kept in a block of its own so that the guard ends as soon as the element is built.
        const SkriptVerwaltung::FuerDasSpiel spiel;
        neu = erzeuge(vater);
    }
    // Only elements directly below the module are entered in the film's list; a nested one hangs
    // on its parent instead.
    if (vater == modul)
        film->elemente.push_back(neu);
    return neu;
}

void NeuerBildEffekt(const std::string& name, const std::string& vater, const std::string& effekt)
{
    // The lambda may capture by reference because NeuesElement calls it before returning. It runs
    // only after the checks have passed, so a refused creation allocates nothing. The creators
    // below work the same way.
    NeuesElement(name, vater, [&](FilmBasis* v) { return new FilmEffekt(name, v, effekt); });
}

void NeuesBild(const std::string& name, const std::string& vater, const std::string& datei)
{
    NeuesElement(name, vater, [&](FilmBasis* v) { return new FilmBild(name, v, datei); });
}

void NeuerSound(const std::string& name, const std::string& vater, const std::string& datei, float spaeter, bool krach)
{
    NeuesElement(name, vater, [&](FilmBasis* v) { return new FilmSound(name, v, datei, spaeter, krach); });
}

void NeuerText(const std::string& name, const std::string& vater, const std::string& text)
{
    NeuesElement(name, vater, [&](FilmBasis* v) { return new FilmText(name, v, text); });
}

void NeueMaske(const std::string& name, const std::string& vater, const std::string& maske)
{
    NeuesElement(name, vater, [&](FilmBasis* v) { return new FilmMaske(name, v, maske); });
}

void NeueAnim(const std::string& name, const std::string& vater, const std::string& anim)
{
    NeuesElement(name, vater, [&](FilmBasis* v) { return new FilmAnim(name, v, anim); });
}

void NeueEntscheidung(const std::string& name, const std::string& vater, const std::string& links,
                      const std::string& mitte, const std::string& rechts)
{
    NeuesElement(name, vater, [&](FilmBasis* v) { return new FilmEntscheidung(name, v, links, mitte, rechts); });
}

void Vernichte(const std::string& name)
{
    FilmModul* modul;
    LaufenderFilm* film;
    if (!ImFilm(modul, film))
        return;
    FilmBasis* element = modul->FindeElement(name);
    // A name that leads to the module itself is ignored, as destroying it would take away the root
    // of the running film's elements.
    if (element && element != modul)
        modul->VernichteElement(element);
}

TEigenschaften* Variablen()
{
    if (FilmSkriptKontext::modul)
        return &FilmSkriptKontext::modul->GetVariablen();
    return aktuelleWelt ? &aktuelleWelt->filmModul.GetVariablen() : nullptr;
}

void SetFloat(const std::string& pfad, float wert)
{
    if (!SkriptNatives::PfadErlaubt("SetFloat", pfad))
        return;
    if (TEigenschaften* v = Variablen())
        v->Set<float>(pfad, wert);
}

void SetVektor(const std::string& pfad, const TVektor& wert)
{
    if (!SkriptNatives::PfadErlaubt("SetVektor", pfad))
        return;
    if (TEigenschaften* v = Variablen())
        v->SetVektor(pfad, wert);
}

void SetFarbe(const std::string& pfad, const TAlphaFarbe& wert)
{
    if (!SkriptNatives::PfadErlaubt("SetFarbe", pfad))
        return;
    if (TEigenschaften* v = Variablen())
        v->SetAlphaFarbe(pfad, wert);
}

float GetFloat(const std::string& pfad)
{
    const TEigenschaften* v = Variablen();
    return v ? v->Get<float>(pfad, 0.0f) : 0.0f;
}

float AddFloat(const std::string& pfad, float wert)
{
    // A refused path is treated like missing variables: nothing is written and the result is 0.
    TEigenschaften* v = SkriptNatives::PfadErlaubt("AddFloat", pfad) ? Variablen() : nullptr;
    if (!v)
        return 0.0f;
    // A variable not yet set counts as 0, so adding 2 and then 5 to a new path returns 2 and then
    // 7.
    const float summe = v->Get<float>(pfad, 0.0f) + wert;
    v->Set<float>(pfad, summe);
    return summe;
}

TVektor GetVektor(const std::string& pfad)
{
    // GetKnoten is used here instead of Get with a default, because LiesKomponenten relies on it
    // throwing when a component is missing.
    return LiesKomponenten<TVektor>(pfad, [](TEigenschaften& k) {
        return TVektor(k.GetKnoten<float>("x"), k.GetKnoten<float>("y"), k.GetKnoten<float>("z"));
    });
}

TAlphaFarbe GetFarbe(const std::string& pfad)
{
    return LiesKomponenten<TAlphaFarbe>(pfad, [](TEigenschaften& k) {
        return TAlphaFarbe(k.GetKnoten<float>("r"), k.GetKnoten<float>("g"), k.GetKnoten<float>("b"),
                           k.GetKnoten<float>("a"));
    });
}

void AnimiereFloat(const std::string& pfad, float dauer, AnimKurveTyp kurve, float start, float ziel)
{
    Animiere<float>(pfad, dauer, kurve, &start, ziel);
}

void AnimiereFloatWeiter(const std::string& pfad, float dauer, AnimKurveTyp kurve, float ziel)
{
    Animiere<float>(pfad, dauer, kurve, nullptr, ziel);
}

void AnimiereVektor(const std::string& pfad, float dauer, AnimKurveTyp kurve, const TVektor& start, const TVektor& ziel)
{
    Animiere<TVektor>(pfad, dauer, kurve, &start, ziel);
}

void AnimiereVektorWeiter(const std::string& pfad, float dauer, AnimKurveTyp kurve, const TVektor& ziel)
{
    Animiere<TVektor>(pfad, dauer, kurve, nullptr, ziel);
}

void AnimiereFarbe(const std::string& pfad, float dauer, AnimKurveTyp kurve, const TAlphaFarbe& start,
                   const TAlphaFarbe& ziel)
{
    Animiere<TAlphaFarbe>(pfad, dauer, kurve, &start, ziel);
}

void AnimiereFarbeWeiter(const std::string& pfad, float dauer, AnimKurveTyp kurve, const TAlphaFarbe& ziel)
{
    Animiere<TAlphaFarbe>(pfad, dauer, kurve, nullptr, ziel);
}

void LoescheAnims(const std::string& pfad)
{
    FilmModul* modul;
    LaufenderFilm* film;
    // The film's due time is not touched here, so a wait that the removed animations caused goes
    // on unless the script calls Warte afterwards.
    if (ImFilm(modul, film))
        modul->LoescheAnims(pfad);
}

void Warte(float sekunden)
{
    FilmModul* modul;
    LaufenderFilm* film;
    // Replaces the due time, even a later one: Warte(1) after a 5 s animation makes the film due
    // in 1 s, while the reverse order leaves it waiting 5 s. A value of 0 or less makes it due at
    // once.
    if (ImFilm(modul, film))
        film->faellig = modul->GetUhr().jetzt + Ticks(std::min(double(sekunden), MaxWarten));
}

void SetNachfolger(uint32_t schritt)
{
    FilmModul* modul;
    LaufenderFilm* film;
    // Sets only the target; unlike WechsleZu it leaves the due time alone and lets the script run
    // on.
    if (ImFilm(modul, film))
        film->naechster = schritt;
}

uint32_t GetNachfolger()
{
    FilmModul* modul;
    LaufenderFilm* film;
    return ImFilm(modul, film) ? film->naechster : 0;
}

void StarteParallel()
{
    FilmModul* modul;
    LaufenderFilm* film;
    // The comparison with gFilmModul passes on whether this film runs in the global module, so
    // that the second one starts in the same kind.
    if (ImFilm(modul, film) && aktuelleWelt)
        aktuelleWelt->StarteFilm(film->film->name, modul == gFilmModul, 0);
}

void SetzeWeltFort()
{
    if (aktuelleWelt)
        aktuelleWelt->SetzeFort();
}

void WechsleZu(uint32_t schritt)
{
    FilmModul* modul;
    LaufenderFilm* film;
    if (!ImFilm(modul, film))
        return;
    film->naechster = schritt;
    // Time 0 drops any wait that animations or Warte have set before.
    film->faellig = TZeit(0);
    // Abort only asks the context to stop, so this function still returns normally and the script
    // ends after the call.
    if (FilmSkriptKontext::kontext)
        FilmSkriptKontext::kontext->Abort();
}

void WechsleWeiter()
{
    // Needs its own null check because the current step is read before WechsleZu gets to test the
    // context.
    if (FilmSkriptKontext::film)
        WechsleZu(FilmSkriptKontext::film->schritt + 1);
}

void FahreAuto(const std::string& eigenname, float dauer, float zielWinkel, float zielTempo,
               const std::string& signalBeiEnde)
{
    FilmModul* modul;
    LaufenderFilm* film;
    if (!ImFilm(modul, film))
        return;
    BasisObjekt* objekt = aktuelleWelt ? aktuelleWelt->FindeObjekt(eigenname) : nullptr;
    if (!objekt)
    {
        SkriptKontingent::Melde("?SkriptHelfer::FindeObjektAnhandId( \"%s\"): Objekt nicht gefunden",
                                eigenname.c_str());
        return;
    }
    auto* fahrzeug = dynamic_cast<FahrzeugObjekt*>(objekt);
    // An object that exists but is no FahrzeugObjekt is passed over without a message, and the
    // film's wait stays as it was.
    if (!fahrzeug)
        return;
    fahrzeug->Fahre(zielWinkel, zielTempo, dauer, signalBeiEnde);
    // Has to follow Fahre, since the end time read here belongs to the order just given.
    WarteMindestens(*modul, *film, Sekunden(fahrzeug->GetAuftragsEnde() - modul->GetUhr().jetzt));
}
}
}
