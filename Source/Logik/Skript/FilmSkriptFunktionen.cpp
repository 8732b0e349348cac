// FilmSkriptFunktionen.cpp -- the film script interface, registered as the last step of the game's interface.
#include "Film/FilmSkriptBefehle.h"
#include "Film/Untertitel.h"
#include "Kern/AnimKurve.h"
#include "Skript/SkriptHelfer.h"
#include "Skript/SkriptNatives.h"
#include "Welt/Welt.h"

using namespace AngelScript;

namespace Logik
{
namespace
{
using namespace SkriptNatives;

// Script function StarteFilm with two arguments: hands the film to the current world with step 0.
// StarteFilmAb below is the same call with the step left to the script.
void StarteFilm(const std::string& film, bool exklusiv)
{
    // Between levels there may be no current world; the call then does nothing and the script goes
    // on without an error.
    if (aktuelleWelt)
        aktuelleWelt->StarteFilm(film, exklusiv, 0);
}

// Has a C++ name of its own because Global takes the function's address as a template argument,
// where an overloaded name would be ambiguous. Scripts still see it as a second StarteFilm.
void StarteFilmAb(const std::string& film, bool exklusiv, uint32_t schritt)
{
    if (aktuelleWelt)
        aktuelleWelt->StarteFilm(film, exklusiv, schritt);
}

// Makes the curve type known to the script engine: first the enum, then its values one by one,
// since a value can only be added to a type that exists.
void RegistriereKurven()
{
    // A row pairs the spelling scripts use with the C++ enumerator. Renumbering AnimKurveTyp
    // carries over by itself, but a renamed string breaks the scripts that use it, and a new curve
    // stays unknown to scripts until it has a row here.
    struct Wert
    {
        const char* name;
        AnimKurveTyp wert;
    };
    static const Wert werte[] = {{"Kurve_Linear", Kurve_Linear},
                                 {"Kurve_InversLinear", Kurve_InversLinear},
                                 {"Kurve_Beschleunigend", Kurve_Beschleunigend},
                                 {"Kurve_InversBeschleunigend", Kurve_InversBeschleunigend},
                                 {"Kurve_Verlangsamend", Kurve_Verlangsamend},
                                 {"Kurve_InversVerlangsamend", Kurve_InversVerlangsamend},
                                 {"Kurve_Wellig", Kurve_Wellig},
                                 {"Kurve_InversWellig", Kurve_InversWellig},
                                 {"Kurve_Ueberschlag", Kurve_Ueberschlag},
                                 {"Kurve_InversUeberschlag", Kurve_InversUeberschlag},
                                 {"Kurve_Abprallend", Kurve_Abprallend},
                                 {"Kurve_InversAbprallend", Kurve_InversAbprallend},
                                 {"Kurve_Pulsieren", Kurve_Pulsieren},
                                 {"Kurve_Konstant", Kurve_Konstant},
                                 {"Kurve_InversKonstant", Kurve_InversKonstant},
                                 {"Kurve_Saegezahn", Kurve_Saegezahn},
                                 {"Kurve_InversSaegezahn", Kurve_InversSaegezahn}};
    SkriptVerwaltung::RegistriereEnumTyp("AnimKurveTyp");
    for (const Wert& w : werte)
        SkriptVerwaltung::RegistriereEnumWert("AnimKurveTyp", w.name, w.wert);
}
}

// Binds each film function to the declaration scripts compile against. string, TVektor and
// TAlphaFarbe are used but not registered here, so they have to be in the engine before this runs.
void RegistriereFilmSkriptFunktionen()
{
    asIScriptEngine* engine = SkriptVerwaltung::GetEngine();
    // Once per engine: a second call finds the enum already there.
    if (!engine || engine->GetTypeInfoByName("AnimKurveTyp"))
        return;
    // The game's own film functions.
    Global<&SendeSignal>("void SendeSignal( const string& in Name)");
    // Scripts pick between the two by argument count: StarteFilm("x", true) lands in StarteFilm
    // and begins at step 0, StarteFilm("x", true, 3) lands in StarteFilmAb with schritt 3.
    Global<&StarteFilm>("void StarteFilm( const string& in FilmName, bool AlsExklusiv)");
    Global<&StarteFilmAb>("void StarteFilm( const string& in FilmName, bool AlsExklusiv, uint StartSchritt)");

    // Has to come before the AnimiereFloat, AnimiereVektor and AnimiereFarbe declarations:
    // AngelScript resolves type names while registering, and an unknown AnimKurveTyp would make
    // them fail. It also leaves the mark the check above looks for.
    RegistriereKurven();
    // From here on the string must agree with the C++ function in the order and type of its
    // parameters and in its result; change both together.
    Global<&FilmSkript::NeuerBildEffekt>(
        "void NeuerBildEffekt( const string& in Name, const string& in Vater, const string& in EffektName)");
    Global<&FilmSkript::NeuesBild>(
        "void NeuesBild( const string& in Name, const string& in Vater, const string& in BildDatei)");
    // The default for IstKrach lives only in the declaration: the script compiler fills it in, so
    // the C++ function is handed all five arguments either way.
    Global<&FilmSkript::NeuerSound>(
        "void NeuerSound( const string& in Name, const string& in Vater, const string& in SoundDatei, float "
        "SpaeterInSek, bool IstKrach = true)");
    Global<&FilmSkript::NeuerText>(
        "void NeuerText( const string& in Name, const string& in Vater, const string& in Text)");
    Global<&FilmSkript::NeueMaske>(
        "void NeueMaske( const string& in Name, const string& in Vater, const string& in BildMaske)");
    Global<&FilmSkript::NeueAnim>(
        "void NeueAnim( const string& in Name, const string& in Vater, const string& in AnimName)");
    Global<&FilmSkript::NeuesTutorial>(
        "void NeuesTutorial( float Dauer, const string& in Text, const string& in BildDatei)");
    Global<&FilmSkript::NeueSprache>(
        "void NeueSprache( float StartSek, float DauerSek, const string& Sprecher, const string& in SprachDatei, "
        "const string& in Text)");
    Global<&FilmSkript::NeueEntscheidung>(
        "void NeueEntscheidung( const string& in Name, const string& in Vater, const string& in LinksText, const "
        "string& in MitteText, const string& in RechtsText)");
    Global<&FilmSkript::Vernichte>("void Vernichte( const string& in Name)");
    Global<&FilmSkript::SetFloat>("void SetFloat( const string& in ParamName, float Wert)");
    Global<&FilmSkript::SetVektor>("void SetVektor( const string& in ParamName, const TVektor& in Wert)");
    Global<&FilmSkript::SetFarbe>("void SetFarbe( const string& in ParamName, const TAlphaFarbe& in Wert)");
    Global<&FilmSkript::GetFloat>("float GetFloat( const string& in ParamName)");
    Global<&FilmSkript::AddFloat>("float AddFloat( const string& in ParamName, float Wert)");
    // Returned by value, as GetFarbe is: a script that alters the result alters its own copy and
    // needs SetVektor to write it back.
    Global<&FilmSkript::GetVektor>("TVektor GetVektor( const string& in ParamName)");
    Global<&FilmSkript::GetFarbe>("TAlphaFarbe GetFarbe( const string& in ParamName)");
    Global<&FilmSkript::AnimiereFloat>(
        "void AnimiereFloat( const string& in ParamName, float Dauer, AnimKurveTyp, float StartWert, float "
        "ZielWert)");
    // Same script name as the one above, without StartWert: four arguments reach
    // AnimiereFloatWeiter, five reach AnimiereFloat. Vectors and colours are paired the same way
    // below.
    Global<&FilmSkript::AnimiereFloatWeiter>(
        "void AnimiereFloat( const string& in ParamName, float Dauer, AnimKurveTyp, float ZielWert)");
    Global<&FilmSkript::AnimiereVektor>(
        "void AnimiereVektor( const string& in ParamName, float Dauer, AnimKurveTyp, const TVektor& in StartWert, "
        "const TVektor& in ZielWert)");
    Global<&FilmSkript::AnimiereVektorWeiter>(
        "void AnimiereVektor( const string& in ParamName, float Dauer, AnimKurveTyp, const TVektor& in ZielWert)");
    Global<&FilmSkript::AnimiereFarbe>(
        "void AnimiereFarbe( const string& in ParamName, float Dauer, AnimKurveTyp, const TAlphaFarbe& in "
        "StartWert, const TAlphaFarbe& in ZielWert)");
    Global<&FilmSkript::AnimiereFarbeWeiter>(
        "void AnimiereFarbe( const string& in ParamName, float Dauer, AnimKurveTyp, const TAlphaFarbe& in "
        "ZielWert)");
    Global<&FilmSkript::LoescheAnims>("void LoescheAnims( const string& in ParamName)");
    // AngelScript needs only the types in a declaration, so this parameter and the uint ones below
    // go without names.
    Global<&FilmSkript::Warte>("void Warte( float)");
    Global<&FilmSkript::SetNachfolger>("void SetNachfolger( uint)");
    Global<&FilmSkript::GetNachfolger>("uint GetNachfolger()");
    Global<&FilmSkript::StarteParallel>("void StarteParallel()");
    Global<&FilmSkript::SetzeWeltFort>("void SetzeWeltFort()");
    Global<&FilmSkript::WechsleZu>("void WechsleZu( uint)");
    Global<&FilmSkript::WechsleWeiter>("void WechsleWeiter()");
    Global<&FilmSkript::FahreAuto>(
        "void FahreAuto( const string& in Eigenname, float Dauer, float ZielWinkel, float ZielTempo, const "
        "string& in SignalBeiEnde)");
}
}
