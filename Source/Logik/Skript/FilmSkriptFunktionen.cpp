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

void StarteFilm(const std::string& film, bool exklusiv)
{
    if (aktuelleWelt)
        aktuelleWelt->StarteFilm(film, exklusiv, 0);
}

void StarteFilmAb(const std::string& film, bool exklusiv, uint32_t schritt)
{
    if (aktuelleWelt)
        aktuelleWelt->StarteFilm(film, exklusiv, schritt);
}

void RegistriereKurven()
{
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

void RegistriereFilmSkriptFunktionen()
{
    asIScriptEngine* engine = SkriptVerwaltung::GetEngine();
    // Once per engine: a second call finds the enum already there.
    if (!engine || engine->GetTypeInfoByName("AnimKurveTyp"))
        return;
    // The game's own film functions.
    Global("void SendeSignal( const string& in Name)", asFUNCTION(SendeSignal));
    Global("void StarteFilm( const string& in FilmName, bool AlsExklusiv)", asFUNCTION(StarteFilm));
    Global("void StarteFilm( const string& in FilmName, bool AlsExklusiv, uint StartSchritt)",
           asFUNCTION(StarteFilmAb));

    RegistriereKurven();
    Global("void NeuerBildEffekt( const string& in Name, const string& in Vater, const string& in EffektName)",
           asFUNCTION(FilmSkript::NeuerBildEffekt));
    Global("void NeuesBild( const string& in Name, const string& in Vater, const string& in BildDatei)",
           asFUNCTION(FilmSkript::NeuesBild));
    Global("void NeuerSound( const string& in Name, const string& in Vater, const string& in SoundDatei, float "
           "SpaeterInSek, bool IstKrach = true)",
           asFUNCTION(FilmSkript::NeuerSound));
    Global("void NeuerText( const string& in Name, const string& in Vater, const string& in Text)",
           asFUNCTION(FilmSkript::NeuerText));
    Global("void NeueMaske( const string& in Name, const string& in Vater, const string& in BildMaske)",
           asFUNCTION(FilmSkript::NeueMaske));
    Global("void NeueAnim( const string& in Name, const string& in Vater, const string& in AnimName)",
           asFUNCTION(FilmSkript::NeueAnim));
    Global("void NeuesTutorial( float Dauer, const string& in Text, const string& in BildDatei)",
           asFUNCTION(FilmSkript::NeuesTutorial));
    Global("void NeueSprache( float StartSek, float DauerSek, const string& Sprecher, const string& in SprachDatei, "
           "const string& in Text)",
           asFUNCTION(FilmSkript::NeueSprache));
    Global("void NeueEntscheidung( const string& in Name, const string& in Vater, const string& in LinksText, const "
           "string& in MitteText, const string& in RechtsText)",
           asFUNCTION(FilmSkript::NeueEntscheidung));
    Global("void Vernichte( const string& in Name)", asFUNCTION(FilmSkript::Vernichte));
    Global("void SetFloat( const string& in ParamName, float Wert)", asFUNCTION(FilmSkript::SetFloat));
    Global("void SetVektor( const string& in ParamName, const TVektor& in Wert)", asFUNCTION(FilmSkript::SetVektor));
    Global("void SetFarbe( const string& in ParamName, const TAlphaFarbe& in Wert)", asFUNCTION(FilmSkript::SetFarbe));
    Global("float GetFloat( const string& in ParamName)", asFUNCTION(FilmSkript::GetFloat));
    Global("float AddFloat( const string& in ParamName, float Wert)", asFUNCTION(FilmSkript::AddFloat));
    Global("TVektor GetVektor( const string& in ParamName)", asFUNCTION(FilmSkript::GetVektor));
    Global("TAlphaFarbe GetFarbe( const string& in ParamName)", asFUNCTION(FilmSkript::GetFarbe));
    Global("void AnimiereFloat( const string& in ParamName, float Dauer, AnimKurveTyp, float StartWert, float "
           "ZielWert)",
           asFUNCTION(FilmSkript::AnimiereFloat));
    Global("void AnimiereFloat( const string& in ParamName, float Dauer, AnimKurveTyp, float ZielWert)",
           asFUNCTION(FilmSkript::AnimiereFloatWeiter));
    Global("void AnimiereVektor( const string& in ParamName, float Dauer, AnimKurveTyp, const TVektor& in StartWert, "
           "const TVektor& in ZielWert)",
           asFUNCTION(FilmSkript::AnimiereVektor));
    Global("void AnimiereVektor( const string& in ParamName, float Dauer, AnimKurveTyp, const TVektor& in ZielWert)",
           asFUNCTION(FilmSkript::AnimiereVektorWeiter));
    Global("void AnimiereFarbe( const string& in ParamName, float Dauer, AnimKurveTyp, const TAlphaFarbe& in "
           "StartWert, const TAlphaFarbe& in ZielWert)",
           asFUNCTION(FilmSkript::AnimiereFarbe));
    Global("void AnimiereFarbe( const string& in ParamName, float Dauer, AnimKurveTyp, const TAlphaFarbe& in "
           "ZielWert)",
           asFUNCTION(FilmSkript::AnimiereFarbeWeiter));
    Global("void LoescheAnims( const string& in ParamName)", asFUNCTION(FilmSkript::LoescheAnims));
    Global("void Warte( float)", asFUNCTION(FilmSkript::Warte));
    Global("void SetNachfolger( uint)", asFUNCTION(FilmSkript::SetNachfolger));
    Global("uint GetNachfolger()", asFUNCTION(FilmSkript::GetNachfolger));
    Global("void StarteParallel()", asFUNCTION(FilmSkript::StarteParallel));
    Global("void SetzeWeltFort()", asFUNCTION(FilmSkript::SetzeWeltFort));
    Global("void WechsleZu( uint)", asFUNCTION(FilmSkript::WechsleZu));
    Global("void WechsleWeiter()", asFUNCTION(FilmSkript::WechsleWeiter));
    Global("void FahreAuto( const string& in Eigenname, float Dauer, float ZielWinkel, float ZielTempo, const "
           "string& in SignalBeiEnde)",
           asFUNCTION(FilmSkript::FahreAuto));
}
}
