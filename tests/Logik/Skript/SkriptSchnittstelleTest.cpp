// SkriptSchnittstelleTest.cpp -- the game's script interface as registered, compared with its full list of types,
// properties, methods, enums and global functions.
//
// The list below is the interface as scripts are written against it, declaration by declaration. An entry whose
// `fehlt` names a class (or a part of one) is expected to be missing until that class exists; when it lands and
// registers its part, its entry here loses the mark, and the test fails until it does.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "SkriptWeltHilfe.h"

using namespace AngelScript;
using namespace Logik;

namespace
{
// One row of the type table. The two flags decide which methods AlleMethoden expects of the type:
// a row with objekt alone, such as LichtObjekt, gets one cast to BasisObjekt@, its 22 own methods
// and the 14 of kBasisSatz, 37 in all. A row with neither, such as Fleck, is expected to have only
// what the method and property tables name for it.
struct Typ
{
    // The registered name exactly as the engine knows it; it is also the key that Methode::typ is
    // matched against.
    const char* name;
    // Whether it is a creature type: cast to MonsterObjekt@ and the MonsterObjekt set. BasisObjekt@ casts and
    // the BasisObjekt set belong to every object type (objekt).
    bool objekt;
    // Every row that sets this sets objekt too, since a creature also carries the base set and the
    // cast to BasisObjekt@.
    bool monster;
    // Null means the type has to be registered. A text turns the expectation round: the type and
    // its methods must then not be found, and AlleMethoden hands the mark on to each method of the
    // type.
    const char* fehlt;
};
// A method that belongs to one type only. Methods shared by all object types or all creature types
// stand in the two Satz tables instead, so that they are written once and expected on each type.
struct Methode
{
    // Has to equal a Typ::name. A row whose name matches no type is passed over by AlleMethoden,
    // and the method it meant then turns up as one beyond the list.
    const char* typ;
    // Read twice: by the engine, which looks the method up by its signature, and by LiesParameter,
    // which takes parameter names and default arguments out of the text. Spacing is free, but
    // names, defaults and a trailing const have to be the registered ones.
    const char* deklaration;
};
// A method expected on a whole group of types. Which group it is follows from the table the row
// stands in, not from the row.
struct Satz
{
    const char* deklaration;
    // Defaults to null so that kBasisSatz can list bare declarations. AlleMethoden reads it for
    // the rows of kMonsterSatz only; there a mark on the type itself takes precedence.
    const char* fehlt = nullptr;
};
// A global function. Overloads are rows of their own, because the lookup goes by the full
// declaration and not by the name.
struct Global
{
    const char* deklaration;
    const char* fehlt;
};
// One value of a script enum. Rows with the same enumName are gathered into one enum by the Enums
// test, so the name is repeated on each row.
struct EnumWert
{
    const char* enumName;
    const char* name;
    // The number scripts and saved conditions see for the name. The flag enums use single bits,
    // which scripts can combine: Aktion_Alles is 31, the sum of 1, 2, 4, 8 and 16 for the five
    // actions above it.
    int wert;
};

// In the order of registration.
const Typ kTypen[] = {
    {"Partikeleffektdefinition", false, false, nullptr},
    {"Partikeleffekt", false, false, nullptr},
    {"BasisObjekt", true, false, nullptr},
    {"MonsterObjekt", true, true, nullptr},
    {"LichtObjekt", true, false, nullptr},
    {"SpielerObjekt", true, true, nullptr},
    {"MenschObjekt", true, true, nullptr},
    {"DekoObjekt", true, true, nullptr},
    {"LichtGranateObjekt", true, false, nullptr},
    {"GeschuetzObjekt", true, true, nullptr},
    {"FahrzeugObjekt", true, true, nullptr},
    {"FlammenwerferSchussObjekt", true, false, nullptr},
    {"BrrzlObjekt", true, false, nullptr},
    {"FahrbarObjekt", true, true, nullptr},
    {"TriggerObjekt", true, false, nullptr},
    {"WurmSegmentObjekt", true, true, nullptr},
    {"BlockerObjekt", true, false, nullptr},
    {"Fleck", false, false, nullptr},
    {"GeraeuschKomponente", false, false, nullptr},
    {"PartikelKomponente", false, false, nullptr},
};

// Within one enum the rows have to stand in the order in which the engine hands its values out by
// index, since the test compares position by position. The order of the enums among themselves
// does not matter. There are 9, 6, 6 and 17 values, 38 in all.
const EnumWert kEnums[] = {
    {"ObjektFlags", "Objekt_IstLebendig", 1},
    {"ObjektFlags", "Objekt_KollidiertMitSchuss", 2},
    {"ObjektFlags", "Objekt_KollidiertMitWesen", 4},
    {"ObjektFlags", "Objekt_BlockiertSicht", 8},
    {"ObjektFlags", "Objekt_HaftetFackeln", 16},
    {"ObjektFlags", "Objekt_IstAllzeitAktiv", 32},
    {"ObjektFlags", "Objekt_BlockiertExplosionen", 64},
    {"ObjektFlags", "Objekt_KannBrennen", 128},
    {"ObjektFlags", "Objekt_ZerstoerbarDurchMonster", 256},
    {"SpielerAktionen", "Aktion_Drehen", 1},
    {"SpielerAktionen", "Aktion_Schiessen", 2},
    {"SpielerAktionen", "Aktion_WaffenWechsel", 4},
    {"SpielerAktionen", "Aktion_Wurffackel", 8},
    {"SpielerAktionen", "Aktion_Laufen", 16},
    {"SpielerAktionen", "Aktion_Alles", 31},
    {"SchadenReaktion", "SchadenReaktion_Stein", 0},
    {"SchadenReaktion", "SchadenReaktion_UnbeschadetGrenze", 1},
    {"SchadenReaktion", "SchadenReaktion_Blut", 2},
    {"SchadenReaktion", "SchadenReaktion_Holz", 3},
    {"SchadenReaktion", "SchadenReaktion_Glas", 4},
    {"SchadenReaktion", "SchadenReaktion_Metall", 5},
    {"AnimKurveTyp", "Kurve_Linear", 0},
    {"AnimKurveTyp", "Kurve_InversLinear", 1},
    {"AnimKurveTyp", "Kurve_Beschleunigend", 2},
    {"AnimKurveTyp", "Kurve_InversBeschleunigend", 3},
    {"AnimKurveTyp", "Kurve_Verlangsamend", 4},
    {"AnimKurveTyp", "Kurve_InversVerlangsamend", 5},
    {"AnimKurveTyp", "Kurve_Wellig", 6},
    {"AnimKurveTyp", "Kurve_InversWellig", 7},
    {"AnimKurveTyp", "Kurve_Ueberschlag", 8},
    {"AnimKurveTyp", "Kurve_InversUeberschlag", 9},
    {"AnimKurveTyp", "Kurve_Abprallend", 10},
    {"AnimKurveTyp", "Kurve_InversAbprallend", 11},
    {"AnimKurveTyp", "Kurve_Pulsieren", 12},
    {"AnimKurveTyp", "Kurve_Konstant", 13},
    {"AnimKurveTyp", "Kurve_InversKonstant", 14},
    {"AnimKurveTyp", "Kurve_Saegezahn", 15},
    {"AnimKurveTyp", "Kurve_InversSaegezahn", 16},
};

// Each entry is a type, one space and a name. The test splits it at that first space and expects
// two accessors: "float px" stands for get_px returning float and set_px taking one float.
const char* kFleckEigenschaften[] = {"float px", "float py", "float rot", "float br", "float ho", "TAlphaFarbe farbe"};

// The casts are left out here, because AlleMethoden derives them from the flags in kTypen.
// BasisObjekt and MonsterObjekt have no rows either: what they offer is just the shared sets. A
// new row also raises the count in ListeUmfasstDieGanzeSchnittstelle, where these 87 rows and 21
// casts make 108.
const Methode kEigeneMethoden[] = {
    {"Partikeleffekt", "void SetPosition(const TVektor& in)"},
    {"Partikeleffekt", "void SetWinkel(float)"},
    {"Partikeleffekt", "void SetBonusTempo(const TVektor& in)"},
    {"Partikeleffekt", "void VerzoegereStart( float)"},
    {"Partikeleffekt", "void SetFarbSkalierung(const TAlphaFarbe& in)"},
    {"Partikeleffekt", "void SetGroesseSkalierung(const TVektor& in)"},
    {"Partikeleffekt", "void SetZeitSkalierung(float)"},
    {"LichtObjekt", "const TFarbe& GetFarbe()"},
    {"LichtObjekt", "void SetFarbe( const TFarbe& Farbe)"},
    {"LichtObjekt", "float GetRadius()"},
    {"LichtObjekt", "void SetRadius( float Reichweite)"},
    {"LichtObjekt", "float GetLichtHoehe()"},
    {"LichtObjekt", "void SetLichtHoehe( float Hoehe)"},
    {"LichtObjekt", "uint GetAnimTyp()"},
    {"LichtObjekt", "void SetAnimTyp( uint Typ)"},
    {"LichtObjekt", "bool WirftSchatten()"},
    {"LichtObjekt", "void SetWirftSchatten( bool ja)"},
    {"LichtObjekt", "float GetLichtRadiusAusdehnung()"},
    {"LichtObjekt", "void SetLichtRadiusAusdehnung( float KreisGroesse)"},
    {"LichtObjekt", "TVektor GetLichtStreckeAusdehnung()"},
    {"LichtObjekt", "void SetLichtStreckeAusdehnung( const TVektor& in RichtGroesse)"},
    {"LichtObjekt", "float GetKegelRadiusAussen()"},
    {"LichtObjekt", "float GetKegelRadiusInnen()"},
    {"LichtObjekt", "float GetKegelBodenWinkel()"},
    {"LichtObjekt", "void SetKegelRadiusAussen( float Radian)"},
    {"LichtObjekt", "void SetKegelRadiusInnen( float Radian)"},
    {"LichtObjekt", "void SetKegelBodenWinkel( float Radian)"},
    {"LichtObjekt", "float GetAngst()"},
    {"LichtObjekt", "void SetAngst( float AngstMenge)"},
    {"SpielerObjekt", "void SetModus( uint SpielerAktionen)"},
    {"SpielerObjekt", "uint GetModus()"},
    {"SpielerObjekt", "void SetAktWaffe( uint WaffeIndex)"},
    {"SpielerObjekt", "uint GetAktWaffe()"},
    {"MenschObjekt", "void SpieleAnim( const string& in Anim, uint AnzWiederholung, const string& in SignalBeiEnde)"},
    {"MenschObjekt", "void GeheZu( const TVektor& in Wohin, const string& in SignalBeiAnkunft)"},
    {"MenschObjekt",
     "void SchiesseAuf( const TVektor& in Position, const TVektor& in LaufStrecke, const string& in SignalBeiEnde)"},
    {"MenschObjekt", "void SetObjektDef( const string& in ObjektDef)"},
    {"MenschObjekt", "void SetModus( uint Modus, uint ChefMonsterId)"},
    {"DekoObjekt", "void SpieleAnim( const string& in)"},
    {"DekoObjekt", "void SetObjektDef( const string& in)"},
    {"DekoObjekt", "const TAlphaFarbe& GetFarbe() const"},
    {"DekoObjekt", "void SetFarbe( const TAlphaFarbe& Farbe)"},
    {"DekoObjekt", "float GetSkalierung() const"},
    {"DekoObjekt", "void SetSkalierung( float Skalierung)"},
    {"DekoObjekt", "float GetSchattenSkalierung() const"},
    {"DekoObjekt", "void SetSchattenSkalierung( float SchattenSkal)"},
    {"LichtGranateObjekt", "const TVektor& GetTempo()"},
    {"LichtGranateObjekt", "void SetTempo( const TVektor& in)"},
    {"GeschuetzObjekt", "void SetObjektDef( const string& Def)"},
    {"GeschuetzObjekt", "void SetModus( uint)"},
    {"FahrzeugObjekt", "void SetObjektDef( const string& in ObjektDef)"},
    {"FahrzeugObjekt", "void Fahre( float ZielWinkel, float ZielTempo, float Dauer, const string& in SignalBeiEnde)"},
    {"FahrzeugObjekt", "void LoescheAuftraege()"},
    {"FlammenwerferSchussObjekt", "void SetWerte( uint Stufe, const TVektor& in Tempo)"},
    {"BrrzlObjekt", "void SetAktivNiveau( float RelNiveau)"},
    {"BrrzlObjekt", "float GetAktivNiveau()"},
    {"BrrzlObjekt", "void SetAusdehnung( float Breite, float Hoehe)"},
    {"BrrzlObjekt", "float GetBreite()"},
    {"BrrzlObjekt", "float GetHoehe()"},
    {"FahrbarObjekt", "void SetObjektDef( const string&)"},
    {"FahrbarObjekt", "void SetAktiv( uint Modus)"},
    {"TriggerObjekt", "void SetSichtbar( bool)"},
    {"TriggerObjekt", "bool IstSichtbar()"},
    {"TriggerObjekt", "bool IstSpielerDrin()"},
    {"WurmSegmentObjekt", "void VerbindeMit( WurmSegmentObjekt@ vorgaenger)"},
    {"WurmSegmentObjekt", "void LoeseVerbindung()"},
    {"WurmSegmentObjekt", "void AddKraft( const TVektor& in wo, const TVektor& in kraft)"},
    {"WurmSegmentObjekt", "void AddImpuls( const TVektor& in wo, const TVektor& in impuls)"},
    {"WurmSegmentObjekt", "void SetGroesse( const TVektor& in NeueGroesse)"},
    {"WurmSegmentObjekt", "const TVektor& GetGroesse() const"},
    {"WurmSegmentObjekt", "void SetObjektDef( const string& in ObjektDef)"},
    {"WurmSegmentObjekt", "void SetFarbe( const TAlphaFarbe& in Farbe)"},
    {"WurmSegmentObjekt", "const TAlphaFarbe& GetFarbe() const"},
    {"WurmSegmentObjekt", "WurmSegmentObjekt@ GetVorgaenger() const"},
    {"WurmSegmentObjekt", "WurmSegmentObjekt@ GetNachfolger() const"},
    {"BlockerObjekt", "void SetBlockerAktiv( bool Ja, float BlendDauer = 1.0f)"},
    {"BlockerObjekt", "bool IstBlockerAktiv()"},
    {"GeraeuschKomponente", "void SetAktiv( bool)"},
    {"GeraeuschKomponente", "bool IstAktiv()"},
    {"GeraeuschKomponente", "void SetLautstaerke( float)"},
    {"GeraeuschKomponente", "float GetLautstaerke()"},
    {"GeraeuschKomponente", "void SetMaxEntfernung( float)"},
    {"GeraeuschKomponente", "void SetSoundDatei( const string& in)"},
    {"GeraeuschKomponente", "void SetFrequenz( float)"},
    {"PartikelKomponente", "void SetAktiv( bool)"},
    {"PartikelKomponente", "bool IstAktiv()"},
    {"PartikelKomponente", "void SetEffekt( const string& in)"},
};
// Looked up on each of the 15 object types separately, so one row here stands for 15 registered
// methods. Leaving one type out of the registration fails the test for that type by name.
const Satz kBasisSatz[] = {
    {"const TVektor& GetPosition()"},
    {"const TVektor& GetSubPosition()"},
    {"void SetPosition( const TVektor& in neuePosition)"},
    {"void SetSubPosition( const TVektor& in neuePosition)"},
    {"float GetWinkel()"},
    {"void SetWinkel( float neuerWinkel)"},
    {"uint GetId()"},
    {"BasisObjekt@ GetVater()"},
    {"void SpieleSound( const string& in Datei, uint AnzahlVarianten = 1, float RelLautstaerke = 1.0f)"},
    {"void SetFlag( uint Flag, bool ja)"},
    {"const string& GetEigename()"},
    {"void SetEigename( const string& in Eigenname)"},
    {"uint GetPunkteZielSpieler()"},
    {"void SetPunkteZielSpieler( uint SpielerIndex)"},
};
// A creature-base method still to come is missing on every creature type.
const Satz kMonsterSatz[] = {
    {"const TVektor& GetTempo()", nullptr},
    {"void SetTempo( const TVektor& in Tempo)", nullptr},
    {"float GetGesundheit()", nullptr},
    {"void SetGesundheit( float Gesundheit)", nullptr},
    {"float GetMaxGesundheit()", nullptr},
    {"void SetMaxGesundheit( float Gesundheit)", nullptr},
    {"uint GetTeam()", nullptr},
    {"void SetTeam( uint Team)", nullptr},
    {"bool IstAggressiv()", nullptr},
    {"void SetAggressiv( uint FeindId)", nullptr},
    {"void SetFriedlich()", nullptr},
    {"void AddFurcht( const TVektor& in MengeUndRichtung)", nullptr},
    {"SchadenReaktion NimmSchaden( BasisObjekt@ Taeter, const TVektor& in Wo, float Menge, const TVektor& Richtung, "
     "uint SchadenArt, bool MitBluten)",
     nullptr},
    {"bool IstAufFeindsuche()", nullptr},
    {"void SetAufFeindsuche( bool ja)", nullptr},
    {"void SetSterbeFilm( const string& in FilmName)", nullptr},
    {"void SetZiel( const TVektor& in LaufZielPos)", nullptr},
    {"float GetAktivitaet() const", nullptr},
    {"void MachAktivitaet( float Menge)", nullptr},
};
// Names in these declarations have to be known to the engine before a lookup can succeed, so a
// function that mentions a type depends on that type being registered. Where a default is an empty
// text, its two quotes are part of what is compared. Adding a function means adding its row and
// raising the count of 170.
const Global kGlobale[] = {
    {"BasisObjekt@ ErstelleObjekt( const string& in Klasse, const TVektor& in Position, float Winkel)", nullptr},
    {"BasisObjekt@ ErstelleObjekt( const string& in Klasse, const string& in Eigenname, const TVektor& in Position, "
     "float Winkel)",
     nullptr},
    {"void VernichteObjekt( BasisObjekt@)", nullptr},
    {"void VernichteObjekt( const string& in Eigenname)", nullptr},
    {"void VernichteObjektSpaeter( BasisObjekt@)", nullptr},
    {"void HaengeAn( BasisObjekt@ SubObjekt, BasisObjekt@ PapaObjekt)", nullptr},
    {"void HaengeAn( const string& in SubEigenname, const string& in PapaName)", nullptr},
    {"void KoppleAb( BasisObjekt@ Anhaengsel)", nullptr},
    {"void KoppleAb( const string& in Anhaengsel)", nullptr},
    {"BasisObjekt@ ErstelleBlitz( const TVektor& Startpos, const TVektor& Zielpos, float Dauer, float Schaden)",
     nullptr},
    {"BasisObjekt@ ErstelleBlitz( const TVektor& Startpos, BasisObjekt@ Ziel, float Dauer, float Schaden)", nullptr},
    {"void SetBlockerAktiv( const string& Name, bool Ja, float BlendDauer = 1.0f)", nullptr},
    {"void AddZerstoertesObjekt( const MonsterObjekt@ Taeter)", nullptr},
    {"void SammleObjekte( const TVektor& in KreisZentrum, float Radius)", nullptr},
    {"void SammleObjekte( const TVektor& in KreisZentrum, float Radius, const string& in Klasse)", nullptr},
    {"void SammleMonster( const TVektor& in KreisZentrum, float Radius)", nullptr},
    {"void SammleMonster( const TVektor& in KreisZentrum, float Radius, uint NichtTeam, uint Flags)", nullptr},
    {"void SammleObjekte( const TVektor& in LinksOben, const TVektor& in RechtsUnten)", nullptr},
    {"void SammleObjekte( const TVektor& in LinksOben, const TVektor& in RechtsUnten, const string& in Klasse)",
     nullptr},
    {"void SammleMonster( const TVektor& in LinksOben, const TVektor& in RechtsUnten)", nullptr},
    {"void SammleMonster( const TVektor& in LinksOben, const TVektor& in RechtsUnten, uint NichtTeam, uint Flags)",
     nullptr},
    {"uint GetSammelObjektAnzahl()", nullptr},
    {"BasisObjekt@ GetSammelObjekt( uint Index)", nullptr},
    {"uint GetSammelMonsterAnzahl()", nullptr},
    {"MonsterObjekt@ GetSammelMonster( uint Index)", nullptr},
    {"bool IstVerfeindet( uint Team, uint AnderesTeam)", nullptr},
    {"bool SetVerfeindet( uint Team, uint AnderesTeam, bool ja)", nullptr},
    {"float GetZeit()", nullptr},
    {"float GetZeitDiff()", nullptr},
    {"uint GetTile( uint X, uint Y, uint Layer)", nullptr},
    {"void SetTile( uint X, uint Y, uint Layer, uint TileIndex)", nullptr},
    {"void VerschiebeKarte( uint BereichX, uint BereichY, uint BereichBreite, uint BereichHoehe, int DiffX, int DiffY)",
     nullptr},
    {"void KopiereKarte( uint BereichX, uint BereichY, uint BereichBreite, uint BereichHoehe, uint ZielX, uint ZielY)",
     nullptr},
    {"void AktualisiereWegenetz( const TVektor& in LinksOben, const TVektor& in RechtsUnten)", nullptr},
    {"void SendeSignal( const string& in Name)", nullptr},
    {"void StarteFilm( const string& in FilmName, bool AlsExklusiv)", nullptr},
    {"void StarteFilm( const string& in FilmName, bool AlsExklusiv, uint StartSchritt)", nullptr},
    {"void WechsleWelt( uint WeltNr, bool OhneAbschlussDialog = false)", nullptr},
    {"void MachSpielstand()", nullptr},
    {"void OeffneDialog( const string& in Name)", nullptr},
    {"void SetBosskampfModus( bool An)", nullptr},
    {"string UebersetzeText( const string& Text)", nullptr},
    {"void FokusKamera( int MonsterId, const TVektor& in Position, float ZoomStufe)", nullptr},
    {"TVektor GetKameraFokus()", nullptr},
    {"void ZeigeGesundheit( MonsterObjekt@ Monster, const string& in AnzeigeText, bool AlsWeisser = false, float "
     "GrossSkal = 0.5f)",
     nullptr},
    {"void AddZiel( const TVektor& in Position, const TVektor& in Groesse, const TAlphaFarbe& in Farbe, float "
     "pStartPause = 0.0f, const string& in AnzeigeText = \"\")",
     nullptr},
    {"void AddZiel( const BasisObjekt@ ZielMonster, const TVektor& in Groesse, const TAlphaFarbe& in Farbe, float "
     "pStartPause = 0.0f, const string& in AnzeigeText = \"\")",
     nullptr},
    {"void AddZielPfeil( const TVektor& in Position, float Groesse, float Winkel, const TAlphaFarbe& in Farbe, float "
     "pStartPause = 0.0f)",
     nullptr},
    {"void EntferneZiel( uint)", nullptr},
    {"void EntferneAlleZiele()", nullptr},
    {"void AddBildGewackel( float Menge)", nullptr},
    {"BasisObjekt@ FindeObjekt( uint Id)", nullptr},
    {"BasisObjekt@ FindeObjekt( const string& in Eigenname)", nullptr},
    {"SpielerObjekt@ GetSpieler()", nullptr},
    {"SpielerObjekt@ GetSpieler( uint)", nullptr},
    {"TVektor GetPos( const string& in Eigenname)", nullptr},
    {"uint GetKinderAnzahl( const BasisObjekt@ VaterObjekt)", nullptr},
    {"BasisObjekt@ GetKind( const BasisObjekt@ VaterObjekt, uint Index)", nullptr},
    {"MonsterObjekt@ FindeMonster( const string& in)", nullptr},
    {"MonsterObjekt@ FindeMonster( uint)", nullptr},
    {"LichtObjekt@ FindeLicht( const string& in)", nullptr},
    {"LichtObjekt@ FindeLicht( uint)", nullptr},
    {"MenschObjekt@ FindeMensch( const string& in)", nullptr},
    {"MenschObjekt@ FindeMensch( uint)", nullptr},
    {"GeschuetzObjekt@ FindeGeschuetz( const string& in)", nullptr},
    {"GeschuetzObjekt@ FindeGeschuetz( uint)", nullptr},
    {"FahrzeugObjekt@ FindeFahrzeug( const string& in)", nullptr},
    {"FahrzeugObjekt@ FindeFahrzeug( uint)", nullptr},
    {"TriggerObjekt@ FindeTrigger( const string& in)", nullptr},
    {"TriggerObjekt@ FindeTrigger( uint)", nullptr},
    {"SpielerObjekt@ CastZuSpieler( BasisObjekt@)", nullptr},
    {"DekoObjekt@ CastZuDeko( BasisObjekt@)", nullptr},
    {"LichtGranateObjekt@ CastZuLichtGranate( BasisObjekt@)", nullptr},
    {"FlammenwerferSchussObjekt@ CastZuFlammenwerferSchuss( BasisObjekt@)", nullptr},
    {"BrrzlObjekt@ CastZuBrrzl( BasisObjekt@)", nullptr},
    {"FahrbarObjekt@ CastZuFahrbar( BasisObjekt@)", nullptr},
    {"WurmSegmentObjekt@ CastZuWurmSegment( BasisObjekt@)", nullptr},
    {"MonsterObjekt@ CastZuMonster( BasisObjekt@)", nullptr},
    {"LichtObjekt@ CastZuLicht( BasisObjekt@)", nullptr},
    {"MenschObjekt@ CastZuMensch( BasisObjekt@)", nullptr},
    {"GeschuetzObjekt@ CastZuGeschuetz( BasisObjekt@)", nullptr},
    {"FahrzeugObjekt@ CastZuFahrzeug( BasisObjekt@)", nullptr},
    {"TriggerObjekt@ CastZuTrigger( BasisObjekt@)", nullptr},
    {"GeraeuschKomponente@ GetGeraeuschKomp( const BasisObjekt@, uint)", nullptr},
    {"GeraeuschKomponente@ GetGeraeuschKomp( const string& in, uint)", nullptr},
    {"GeraeuschKomponente@ AddGeraeuschKomp( BasisObjekt@)", nullptr},
    {"PartikelKomponente@ GetPartikelKomp( const BasisObjekt@, uint)", nullptr},
    {"PartikelKomponente@ GetPartikelKomp( const string& in, uint)", nullptr},
    {"PartikelKomponente@ AddPartikelKomp( BasisObjekt@)", nullptr},
    {"void GibWaffe( uint Waffe, bool ja)", nullptr},
    {"void GibWaffe( SpielerObjekt@ Spieler, uint Waffe, bool ja)", nullptr},
    {"void GibMuni( uint Waffe, uint Muni)", nullptr},
    {"void GibMuni( SpielerObjekt@ Spieler, uint Waffe, uint Muni)", nullptr},
    {"bool HatWaffe( uint Waffe)", nullptr},
    {"bool HatWaffe( SpielerObjekt@ Spieler, uint Waffe)", nullptr},
    {"uint HatMuni( uint Waffe)", nullptr},
    {"uint HatMuni( SpielerObjekt@ Spieler, uint Waffe)", nullptr},
    {"bool HatTaschenlampe()", nullptr},
    {"bool HatTaschenlampe( SpielerObjekt@)", nullptr},
    {"void GibTaschenlampe( bool)", nullptr},
    {"void GibTaschenlampe( SpielerObjekt@, bool)", nullptr},
    {"float GetSpielerFloat( const string& in)", nullptr},
    {"float GetSpielerFloat( uint, const string& in)", nullptr},
    {"void SetSpielerFloat( const string& in, float)", nullptr},
    {"void SetSpielerFloat( uint, const string& in, float)", nullptr},
    {"uint GetWaffenstufe( uint Waffe)", nullptr},
    {"void SetWaffenstufe( uint Waffe, uint Stufe)", nullptr},
    {"bool IstPistoleGolden()", nullptr},
    {"uint GetPistoleGolden()", nullptr},
    {"void SetPistoleGolden( uint Praesenz)", nullptr},
    {"uint GetRuestungstufe()", nullptr},
    {"uint GetRuestungPraesenz()", nullptr},
    {"void SetRuestungPraesenz( uint Praesenz)", nullptr},
    {"void GibErrungenschaft( const string& pID)", nullptr},
    {"float GetProfilFloat( const string& in)", nullptr},
    {"void SetProfilFloat( const string& in, float)", nullptr},
    {"uint GetGeld()", nullptr},
    {"void SetGeld( uint)", nullptr},
    {"void GibGeld( uint)", nullptr},
    {"uint GetSchwierigkeit()", nullptr},
    {"uint StarteEffekt( const string& in EffektName, float X, float Y, float Winkel, const TVektor& in TempoBonus)",
     nullptr},
    {"uint StarteEffekt( const string& in EffektName, uint AnzVarianten, float X, float Y, float Winkel, const "
     "TVektor& in TempoBonus)",
     nullptr},
    {"Partikeleffektdefinition& AendereEffekt( uint Id)", nullptr},
    {"Partikeleffekt@ GetEffekt( uint Id)", nullptr},
    {"void StoppeEffekt( uint Id)", nullptr},
    {"void MachExplosion( const TVektor& in Position, float Radius, float Schaden, float Skal, MonsterObjekt@ Taeter)",
     nullptr},
    {"void ErstelleExplosion( const TVektor& in Position, float Radius, float Schaden, float Skal, MonsterObjekt@ "
     "Taeter)",
     nullptr},
    {"void StarteLicht( const TVektor& in PositionMitHoehe, const TFarbe& in Farbe, float Radius, float Dauer, bool "
     "MitSchatten)",
     nullptr},
    {"void StarteLichtParallel( float RichtWinkel, float BodenWinkel, const TFarbe& in Farbe, float Dauer, bool "
     "MitSchatten)",
     nullptr},
    {"void SetLichtFarbe( const string& in Eigenname, const TFarbe& in Farbe)", nullptr},
    {"const TFarbe& GetWeltUmlicht()", nullptr},
    {"void SetWeltUmlicht( const TFarbe& in)", nullptr},
    {"uint AddFleck( uint Sorte, const TVektor& in Position, float SkalX, float SkalY, const TAlphaFarbe& in Farbe, "
     "float Winkel)",
     nullptr},
    {"Fleck@ GetFleck( uint Id)", nullptr},
    {"void EntferneFleck( uint Id)", nullptr},
    {"void SpieleKrach( const string& in Datei)", nullptr},
    {"void SpieleKrach( const string& in Datei, uint AnzVarianten)", nullptr},
    {"void SpieleMusik( const string& in Datei, bool Wiederholend = false)", nullptr},
    // The film script interface.
    {"void NeuerBildEffekt( const string& in Name, const string& in Vater, const string& in EffektName)", nullptr},
    {"void NeuesBild( const string& in Name, const string& in Vater, const string& in BildDatei)", nullptr},
    {"void NeuerSound( const string& in Name, const string& in Vater, const string& in SoundDatei, float "
     "SpaeterInSek, bool IstKrach = true)",
     nullptr},
    {"void NeuerText( const string& in Name, const string& in Vater, const string& in Text)", nullptr},
    {"void NeueMaske( const string& in Name, const string& in Vater, const string& in BildMaske)", nullptr},
    {"void NeueAnim( const string& in Name, const string& in Vater, const string& in AnimName)", nullptr},
    {"void NeuesTutorial( float Dauer, const string& in Text, const string& in BildDatei)", nullptr},
    {"void NeueSprache( float StartSek, float DauerSek, const string& Sprecher, const string& in SprachDatei, const "
     "string& in Text)",
     nullptr},
    {"void NeueEntscheidung( const string& in Name, const string& in Vater, const string& in LinksText, const "
     "string& in MitteText, const string& in RechtsText)",
     nullptr},
    {"void Vernichte( const string& in Name)", nullptr},
    {"void SetFloat( const string& in ParamName, float Wert)", nullptr},
    {"void SetVektor( const string& in ParamName, const TVektor& in Wert)", nullptr},
    {"void SetFarbe( const string& in ParamName, const TAlphaFarbe& in Wert)", nullptr},
    {"float GetFloat( const string& in ParamName)", nullptr},
    {"float AddFloat( const string& in ParamName, float Wert)", nullptr},
    {"TVektor GetVektor( const string& in ParamName)", nullptr},
    {"TAlphaFarbe GetFarbe( const string& in ParamName)", nullptr},
    {"void AnimiereFloat( const string& in ParamName, float Dauer, AnimKurveTyp, float StartWert, float ZielWert)",
     nullptr},
    {"void AnimiereFloat( const string& in ParamName, float Dauer, AnimKurveTyp, float ZielWert)", nullptr},
    {"void AnimiereVektor( const string& in ParamName, float Dauer, AnimKurveTyp, const TVektor& in StartWert, const "
     "TVektor& in ZielWert)",
     nullptr},
    {"void AnimiereVektor( const string& in ParamName, float Dauer, AnimKurveTyp, const TVektor& in ZielWert)",
     nullptr},
    {"void AnimiereFarbe( const string& in ParamName, float Dauer, AnimKurveTyp, const TAlphaFarbe& in StartWert, "
     "const TAlphaFarbe& in ZielWert)",
     nullptr},
    {"void AnimiereFarbe( const string& in ParamName, float Dauer, AnimKurveTyp, const TAlphaFarbe& in ZielWert)",
     nullptr},
    {"void LoescheAnims( const string& in ParamName)", nullptr},
    {"void Warte( float)", nullptr},
    {"void SetNachfolger( uint)", nullptr},
    {"uint GetNachfolger()", nullptr},
    {"void StarteParallel()", nullptr},
    {"void SetzeWeltFort()", nullptr},
    {"void WechsleZu( uint)", nullptr},
    {"void WechsleWeiter()", nullptr},
    {"void FahreAuto( const string& in Eigenname, float Dauer, float ZielWinkel, float ZielTempo, const string& in "
     "SignalBeiEnde)",
     nullptr},
};
// Same form as kFleckEigenschaften: split at the first space into type and name. These 22 entries
// and the 6 of the Fleck give the 28 the count test asks for.
const char* kDefinitionsEigenschaften[] = {
    "float mEffektLaenge",
    "uint mNeuePartikelProSek",
    "float mLebenszeit",
    "float mLebenszeitZufall",
    "string mPartikelText",
    "float mAnimFrameLaenge",
    "TVektor mStartPosZufall",
    "bool mIstStreifen",
    "float mStreifenLaenge",
    "TVektor mStartgroesse",
    "TVektor mEndgroesse",
    "TVektor mStartgroesseZufall",
    "TVektor mEndgroesseZufall",
    "TAlphaFarbe mStartfarbe",
    "TAlphaFarbe mEndfarbe",
    "TAlphaFarbe mStartfarbeZufall",
    "TAlphaFarbe mEndfarbeZufall",
    "TVektor mGeschwindigkeit",
    "TVektor mGeschwindigkeitZufall",
    "TVektor mBeschleunigung",
    "TVektor mBeschleunigungZufall",
    "float mBremsfaktor",
};

// Strips spaces at both ends and leaves those inside; tabs and line breaks stay, as the tables
// hold none in their declarations.
std::string Trimme(const std::string& s)
{
    const size_t a = s.find_first_not_of(' ');
    const size_t e = s.find_last_not_of(' ');
    // For an empty or blank text both searches give npos, and the test on the first keeps substr
    // from being called with it, which would throw. Otherwise, for " a b ", a is 1 and e is 3, so
    // three characters from index 1 are kept: "a b".
    return a == std::string::npos ? "" : s.substr(a, e - a + 1);
}

// The name and default argument of each parameter as the declaration writes them ("" where it has none).
struct Parameter
{
    // Empty strings stand for "none", and PruefeParameter turns the engine's null pointers into
    // the same empty strings before it compares.
    std::string name, standard;
};
// Works in two passes: it cuts the text between the parentheses at its commas, then takes each
// piece apart into name and default. "void SetFlag( uint Flag, bool ja)" gives Flag and ja without
// defaults. The declaration must contain both parentheses. It is no full parser: a comma inside a
// template type or an escaped quote would be read wrongly, so the tables must not use them.
std::vector<Parameter> LiesParameter(const std::string& deklaration)
{
    // The first opening and the last closing parenthesis bound the list, which leaves the return
    // type and a trailing const, as in "float GetSkalierung() const", outside it.
    const size_t auf = deklaration.find('('), zu = deklaration.rfind(')');
    std::vector<std::string> teile;
    std::string teil;
    bool inText = false;
    for (size_t i = auf + 1; i < zu; ++i)
    {
        const char c = deklaration[i];
        // Inside a quoted default a comma is text and must not end the parameter. The quote itself
        // still falls through to the else branch and is kept, so the default "" arrives as two
        // quote characters and stays distinct from having no default.
        if (c == '"')
            inText = !inText;
        if (c == ',' && !inText)
        {
            teile.push_back(teil);
            teil.clear();
        }
        else
            teil += c;
    }
    // The last parameter has no comma after it and is added here. With "GetSpieler()" the piece is
    // blank and nothing was cut before, so the list stays empty; with "GetSpieler( uint)" the
    // piece " uint" makes one parameter.
    if (!Trimme(teil).empty() || !teile.empty())
        teile.push_back(teil);
    std::vector<Parameter> parameter;
    for (const std::string& t : teile)
    {
        Parameter p;
        std::string links = t;
        // The default has to come off before the words are counted, or its last word would pass
        // for the name: "uint AnzahlVarianten = 1" would yield "1". Cut at the equals sign, it
        // leaves "uint AnzahlVarianten " and the default "1".
        if (const size_t gleich = t.find('='); gleich != std::string::npos)
        {
            links = t.substr(0, gleich);
            p.standard = Trimme(t.substr(gleich + 1));
        }
        // References and handles become spaces so that their signs neither stick to a word nor
        // count as one: "WurmSegmentObjekt@ vorgaenger" becomes a type and a name, while
        // "BasisObjekt@" alone stays a single word.
        std::replace(links.begin(), links.end(), '&', ' ');
        std::replace(links.begin(), links.end(), '@', ' ');
        std::vector<std::string> woerter;
        size_t pos = 0;
        // When the last word reaches the end of the text, ende is npos: substr then takes the
        // rest, pos becomes npos, and the next search finds nothing and ends the loop.
        while ((pos = links.find_first_not_of(' ', pos)) != std::string::npos)
        {
            const size_t ende = links.find(' ', pos);
            const std::string wort = links.substr(pos, ende - pos);
            // The modifiers are neither type nor name. Without this, "const TVektor& in" would
            // seem to have a parameter called in; with it only TVektor is left. It follows that no
            // parameter in the tables may be named like one of these words.
            if (wort != "const" && wort != "in" && wort != "out" && wort != "inout")
                woerter.push_back(wort);
            pos = ende;
        }
        // One word left is the type alone, so the name stays empty, as for the AnimKurveTyp of
        // AnimiereFloat. With two, the last is the name: "const TVektor& in Position" leaves
        // TVektor and Position.
        if (woerter.size() >= 2)
            p.name = woerter.back();
        parameter.push_back(p);
    }
    return parameter;
}

// Declarations match by signature; the parameter names and default arguments must match too, since scripts
// name them in messages and rely on the defaults.
void PruefeParameter(const asIScriptFunction* f, const std::string& deklaration)
{
    const std::vector<Parameter> erwartet = LiesParameter(deklaration);
    // Guards the indexing of erwartet in the loop below. A failing ASSERT returns from this helper
    // only, so the calling test goes on to its next entry.
    ASSERT_EQ(f->GetParamCount(), erwartet.size()) << deklaration;
    for (asUINT i = 0; i < f->GetParamCount(); ++i)
    {
        // Both start as null and are null where the engine has no name or default to give, which
        // the comparisons below turn into an empty string.
        const char* name = nullptr;
        const char* standard = nullptr;
        // Type and flags are not asked for: the caller found the function by its declaration, so
        // these already match.
        f->GetParam(i, nullptr, nullptr, &name, &standard);
        EXPECT_EQ(name ? name : "", erwartet[i].name) << deklaration;
        // Defaults are compared as text and not by value, so 1.0f in the list and 1 in the
        // registration count as different.
        EXPECT_EQ(standard ? standard : "", erwartet[i].standard) << deklaration;
    }
}

// One method to look up, with the type it is expected on. The same declaration from a shared set
// appears once for each type that has it.
struct Erwartet
{
    std::string typ, deklaration;
    // Points at the mark of a table row, so it stays valid for the whole run; null means the
    // method has to be there.
    const char* fehlt;
};

// Every method of every object and component type: casts, own methods, then the shared sets.
std::vector<Erwartet> AlleMethoden()
{
    // With the tables as they stand this yields 470 entries: 21 casts, 87 own methods, 14 base
    // methods on 15 types (210) and 19 creature methods on 8 types (152).
    std::vector<Erwartet> alle;
    for (const Typ& t : kTypen)
    {
        // No type casts to itself, hence the exception by name here and for BasisObjekt below.
        // SpielerObjekt so gets both casts, LichtObjekt and MonsterObjekt only the one to
        // BasisObjekt@, and BasisObjekt none.
        if (t.monster && std::string(t.name) != "MonsterObjekt")
            alle.push_back({t.name, "MonsterObjekt@ opImplCast()", t.fehlt});
        if (t.objekt && std::string(t.name) != "BasisObjekt")
            alle.push_back({t.name, "BasisObjekt@ opImplCast()", t.fehlt});
        // The comparison goes through std::string because both sides are character pointers, and
        // comparing those would compare addresses instead of names.
        for (const Methode& m : kEigeneMethoden)
            if (std::string(m.typ) == t.name)
                alle.push_back({t.name, m.deklaration, t.fehlt});
        if (t.objekt)
            for (const Satz& s : kBasisSatz)
                alle.push_back({t.name, s.deklaration, t.fehlt});
        // If the type itself is marked, its mark wins, since none of its methods can be there
        // without it. Only for a type that exists does the mark of the single method count.
        if (t.monster)
            for (const Satz& s : kMonsterSatz)
                alle.push_back({t.name, s.deklaration, t.fehlt ? t.fehlt : s.fehlt});
    }
    return alle;
}

// Registers the game's script interface before each test and remembers where its global functions
// begin. The tests then only read from the engine and from the log, so none depends on another
// having run.
class SkriptSchnittstelleTest : public SkriptTest
{
protected:
    void SetUp() override
    {
        // The base fixture has to be set up first, and the function count has to be taken before
        // the interface is registered. Taken afterwards, it would equal the final count, and the
        // search for unlisted functions would have nothing to go through.
        SkriptTest::SetUp();
        engine = SkriptVerwaltung::GetEngine();
        globaleVorher = engine->GetGlobalFunctionCount();
        SkriptHelfer::RegistriereSpielSchnittstelle();
    }

    // Fetched again for each test in SetUp; this fixture does not release it.
    asIScriptEngine* engine = nullptr;
    // The engine's number of global functions before the registration, and so the index of the
    // first one the registration adds.
    asUINT globaleVorher = 0;
};

// Error lines in the log begin with an exclamation mark. A declaration the engine rejects would
// otherwise show up only as a missing entry in one of the other tests, without its cause. An empty
// line is no problem: substr(0, 1) then gives an empty string.
TEST_F(SkriptSchnittstelleTest, RegistriertOhneFehlerzeile)
{
    for (const std::string& zeile : log.zeilen)
        EXPECT_NE(zeile.substr(0, 1), "!") << zeile;
}

// The list itself against the counts of the interface, so that no declaration is forgotten in it.
TEST_F(SkriptSchnittstelleTest, ListeUmfasstDieGanzeSchnittstelle)
{
    // These numbers are written out on purpose and not derived from the tables: a row lost or
    // entered twice changes the size and fails here. Whoever extends the interface changes the
    // table and the number together.
    EXPECT_EQ(std::size(kTypen), 20u);
    EXPECT_EQ(std::size(kDefinitionsEigenschaften) + std::size(kFleckEigenschaften), 28u);
    EXPECT_EQ(std::size(kBasisSatz), 14u);
    EXPECT_EQ(std::size(kMonsterSatz), 19u);
    size_t objektTypen = 0, monsterTypen = 0, casts = 0;
    for (const Typ& t : kTypen)
    {
        objektTypen += t.objekt;
        monsterTypen += t.monster;
        // Follows the two cast conditions of AlleMethoden. A row adds 0, 1 or 2: BasisObjekt 0,
        // MonsterObjekt 1, SpielerObjekt 2. That is 14 casts to BasisObjekt@ and 7 to
        // MonsterObjekt@, 21 in all.
        casts +=
            (t.objekt && std::string(t.name) != "BasisObjekt") + (t.monster && std::string(t.name) != "MonsterObjekt");
    }
    EXPECT_EQ(objektTypen, 15u);
    EXPECT_EQ(monsterTypen, 8u);
    EXPECT_EQ(std::size(kEigeneMethoden) + casts, 108u);
    EXPECT_EQ(std::size(kGlobale), 170u);
    EXPECT_EQ(std::size(kEnums), 38u);
}

// Checks first how each type is registered, then the properties of the two types that have some.
// The second half asks the engine anew, so it does not depend on the first.
TEST_F(SkriptSchnittstelleTest, TypenUndEigenschaften)
{
    for (const Typ& t : kTypen)
    {
        const asITypeInfo* info = engine->GetTypeInfoByName(t.name);
        // For a marked type being absent is the success, and nothing further can be asked of it.
        // Once it is registered the test fails on purpose, to have the mark removed.
        if (t.fehlt)
        {
            EXPECT_EQ(info, nullptr) << t.name << " is registered: take the mark off its entry";
            continue;
        }
        ASSERT_NE(info, nullptr) << t.name;
        // The effects' handles are kept for the program's run; every other handle is counted by the engine and
        // outlives its target.
        const std::string name = t.name;
        const bool gezaehlt = name != "Partikeleffektdefinition" && name != "Partikeleffekt";
        // asOBJ_VALUE is in the mask but in neither expected result, so a type registered as a
        // value fails too. Flags outside the mask are ignored.
        EXPECT_EQ(info->GetFlags() & (asOBJ_REF | asOBJ_NOCOUNT | asOBJ_VALUE),
                  gezaehlt ? asOBJ_REF : asOBJ_REF | asOBJ_NOCOUNT)
            << t.name;
        // The two behaviours of a counted type are adding and releasing a reference. A type with
        // asOBJ_NOCOUNT needs neither and is expected to have none.
        EXPECT_EQ(info->GetBehaviourCount(), gezaehlt ? 2u : 0u) << t.name;
        // Without a factory a script cannot create an object of the type itself; it gets its
        // handles from the functions of the interface, such as ErstelleObjekt or AddFleck with
        // GetFleck.
        EXPECT_EQ(info->GetFactoryCount(), 0u) << t.name;
    }
    // Each property is a pair of accessors: the records they stand for move in their stores.
    auto Eigenschaften = [&](const char* typ, const std::vector<std::string>& erwartet) {
        const asITypeInfo* info = engine->GetTypeInfoByName(typ);
        // An ASSERT inside the lambda leaves only the lambda, so after a failure for one type the
        // other is still checked.
        ASSERT_NE(info, nullptr);
        // A directly registered property would be an offset into a record that may have moved, so
        // none is allowed beside the accessors.
        EXPECT_EQ(info->GetPropertyCount(), 0u) << typ;
        for (const std::string& e : erwartet)
        {
            // "TAlphaFarbe farbe" splits into the type TAlphaFarbe and the name farbe, from which
            // the accessor names get_farbe and set_farbe are built.
            const std::string wertTyp = e.substr(0, e.find(' ')), name = e.substr(e.find(' ') + 1);
            const asIScriptFunction* lies = info->GetMethodByName(("get_" + name).c_str());
            const asIScriptFunction* schreibe = info->GetMethodByName(("set_" + name).c_str());
            ASSERT_NE(lies, nullptr) << typ << " " << e;
            ASSERT_NE(schreibe, nullptr) << typ << " " << e;
            // Only accessors registered as properties let a script write the plain name, as in
            // fleck.rot = 1. MethodenWieAufgelistet relies on the same mark to leave them out of
            // its search for unlisted methods.
            EXPECT_TRUE(lies->IsProperty() && schreibe->IsProperty()) << e;
            EXPECT_EQ(engine->GetTypeDeclaration(lies->GetReturnTypeId()), wertTyp) << typ << " " << e;
            // The setter must take exactly one value, and of the same type that the getter
            // returns, so that reading and writing a property agree.
            int schreibTyp = 0;
            ASSERT_EQ(schreibe->GetParamCount(), 1u);
            schreibe->GetParam(0, &schreibTyp);
            EXPECT_EQ(engine->GetTypeDeclaration(schreibTyp), wertTyp) << typ << " " << e;
        }
    };
    Eigenschaften("Partikeleffektdefinition",
                  std::vector<std::string>(std::begin(kDefinitionsEigenschaften), std::end(kDefinitionsEigenschaften)));
    Eigenschaften("Fleck", std::vector<std::string>(std::begin(kFleckEigenschaften), std::end(kFleckEigenschaften)));
}

// Each type right after the one before it, so that every declaration naming a type comes after it.
TEST_F(SkriptSchnittstelleTest, TypenInIhrerReihenfolge)
{
    // The engine also holds types that are not in the table, such as string; the set serves to
    // skip them while the order of the rest is kept.
    std::set<std::string> namen;
    for (const Typ& t : kTypen)
        namen.insert(t.name);
    std::vector<std::string> registriert, erwartet;
    for (asUINT i = 0; i < engine->GetObjectTypeCount(); ++i)
        if (namen.count(engine->GetObjectTypeByIndex(i)->GetName()))
            registriert.push_back(engine->GetObjectTypeByIndex(i)->GetName());
    for (const Typ& t : kTypen)
        erwartet.push_back(t.name);
    // Comparing the whole lists catches a wrong order as well as a type that is missing or stands
    // in one list twice.
    EXPECT_EQ(registriert, erwartet);
}

TEST_F(SkriptSchnittstelleTest, Enums)
{
    // The map sorts the enums by name, which does no harm, while emplace_back keeps the values of
    // each enum in the order of the table, which the comparison by index needs.
    std::map<std::string, std::vector<std::pair<std::string, int>>> erwartet;
    for (const EnumWert& w : kEnums)
        erwartet[w.enumName].emplace_back(w.name, w.wert);
    for (const auto& [name, werte] : erwartet)
    {
        const asITypeInfo* info = engine->GetTypeInfoByName(name.c_str());
        ASSERT_NE(info, nullptr) << name;
        // Equal counts mean that a value the engine has beyond the table fails as well; the loop
        // below alone would only see those listed.
        ASSERT_EQ(info->GetEnumValueCount(), werte.size()) << name;
        for (asUINT i = 0; i < werte.size(); ++i)
        {
            // No value in the table is negative, so if the engine leaves the variable unwritten,
            // the comparison fails instead of passing by chance.
            int wert = -1;
            EXPECT_EQ(info->GetEnumValueByIndex(i, &wert), werte[i].first);
            EXPECT_EQ(wert, werte[i].second) << werte[i].first;
        }
    }
}

// Compares in both directions: each listed method has to be found with its parameters, and then
// each method of the types has to be among those found. The second step rests on the first having
// filled the set.
TEST_F(SkriptSchnittstelleTest, MethodenWieAufgelistet)
{
    std::set<const asIScriptFunction*> gefunden;
    for (const Erwartet& e : AlleMethoden())
    {
        const asITypeInfo* info = engine->GetTypeInfoByName(e.typ.c_str());
        // An unknown type gives a null function, which is right for a marked entry and stops the
        // test at the ASSERT for any other.
        const asIScriptFunction* f = info ? info->GetMethodByDecl(e.deklaration.c_str()) : nullptr;
        if (e.fehlt)
        {
            EXPECT_EQ(f, nullptr) << e.typ << "::" << e.deklaration << " is registered: take the mark off its entry";
            continue;
        }
        ASSERT_NE(f, nullptr) << e.typ << "::" << e.deklaration;
        PruefeParameter(f, e.deklaration);
        // Functions are remembered by their address and not by name, so that overloads and the
        // same method on different types stay apart. One set can therefore serve all types.
        gefunden.insert(f);
    }
    // Nothing beyond the list.
    for (const Typ& t : kTypen)
        if (const asITypeInfo* info = engine->GetTypeInfoByName(t.name))
        {
            // A method registered without a row in the tables fails here and is named with its
            // type, which keeps the list complete as the interface grows.
            for (asUINT i = 0; i < info->GetMethodCount(); ++i)
                // The property accessors are checked with the properties.
                EXPECT_TRUE(gefunden.count(info->GetMethodByIndex(i)) || info->GetMethodByIndex(i)->IsProperty())
                    << t.name << "::" << info->GetMethodByIndex(i)->GetDeclaration(false);
        }
}

// The same check in both directions as for the methods, here for the global functions, with the
// difference that the engine may already hold functions of its own before the interface is
// registered.
TEST_F(SkriptSchnittstelleTest, GlobaleFunktionenWieAufgelistet)
{
    std::set<const asIScriptFunction*> gefunden;
    for (const Global& g : kGlobale)
    {
        // The whole signature has to match, so each overload is found for itself: the two forms of
        // GetSpieler, with and without an index, are two different functions.
        const asIScriptFunction* f = engine->GetGlobalFunctionByDecl(g.deklaration);
        if (g.fehlt)
        {
            EXPECT_EQ(f, nullptr) << g.deklaration << " is registered: take the mark off its entry";
            continue;
        }
        ASSERT_NE(f, nullptr) << g.deklaration;
        PruefeParameter(f, g.deklaration);
        // If two rows named the same function, the set would hold it only once; the fixed count of
        // 170 alone would not show that.
        gefunden.insert(f);
    }
    // Starts at the first function the interface added; the ones before it are not part of the
    // list and would all be reported as unlisted.
    for (asUINT i = globaleVorher; i < engine->GetGlobalFunctionCount(); ++i)
        EXPECT_TRUE(gefunden.count(engine->GetGlobalFunctionByIndex(i)))
            << engine->GetGlobalFunctionByIndex(i)->GetDeclaration();
}
}
