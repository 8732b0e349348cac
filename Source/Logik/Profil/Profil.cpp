// Profil.cpp -- reading, saving and typed reading of the profile tree.
#include "Profil/Profil.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "Kern/FormatiereMeldung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Konsole/Quarn_Konsole.h"
#include "OnlineDienst.h"
#include "OnlineSpeicher.h"
#include "Speicher/TEigenschaften_Serialisierung.h"

namespace Logik
{
Profil::Profil(std::string profilName, std::string profilPfad, std::string profilDatei)
    : name(std::move(profilName)), pfad(std::move(profilPfad)), datei(std::move(profilDatei))
{
    OnlineSpeicher* speicher = OnlineDienst::Speicher();
    if (!speicher)
        return;
    const int32_t groesse = speicher->GetFileSize(datei);
    if (groesse <= 0)
        return;
    TSpeicher daten{uint32_t(groesse)};
    const int32_t gelesen = speicher->FileRead(datei, daten.GetDaten(), groesse);
    if (gelesen != groesse)
    {
        gKonsole.Print("?Profil \"%s\": nur %d von %d Bytes aus \"%s\" gelesen.", name.c_str(), gelesen, groesse,
                       datei.c_str());
        rettung.Behalte(daten.GetDaten(), size_t(std::max(gelesen, 0)));
        return;
    }
    daten.SetGroesse(uint32_t(groesse));
    LiesDatei(daten);
}

void Profil::LiesDatei(TSpeicher& daten)
{
    daten.Zurueckspulen();
    try
    {
        TEigenschaften_Serialisierung::LiesBinaer(werte, daten);
    }
    catch (const Quarn_Ausnahme& e)
    {
        // The profile's name and path are what the game calls it; the damaged file is what a player can find.
        OnlineSpeicher* speicher = OnlineDienst::Speicher();
        const std::string ort = speicher ? (speicher->GetOrdner() / datei).string() : datei;
        gKonsole.Print("?Fehler beim Laden des binären Profils \"%s\" aus Pfad \"%s\": %s (Datei \"%s\")", name.c_str(),
                       pfad.c_str(), e.meldung.c_str(), ort.c_str());
        rettung.Behalte(daten.GetDaten(), daten.GetGroesse());
    }
}

Profil::~Profil() { WarteAufSchreiben(); }

void Profil::Speichere()
{
    TSpeicher daten(100000);
    // What the next start could not read whole is not written: the file keeps what it held.
    try
    {
        TEigenschaften_Serialisierung::SchreibeBinaer(werte, daten);
        TEigenschaften probe;
        daten.Zurueckspulen();
        TEigenschaften_Serialisierung::LiesBinaer(probe, daten);
    }
    catch (const Quarn_Ausnahme& e)
    {
        gKonsole.Print("!Profil \"%s\" nicht geschrieben, \"%s\" bleibt, wie es war: %s", name.c_str(), datei.c_str(),
                       e.meldung.c_str());
        return;
    }
    OnlineSpeicher* speicher = OnlineDienst::Speicher();
    if (!speicher)
        return;
    // The unreadable file is kept before it is replaced; without that copy it is not replaced.
    const std::string kopie = datei + ".bak";
    const auto schreibeKopie = [speicher, &kopie](const void* d, size_t n) {
        return speicher->FileWrite(kopie, d, int32_t(n));
    };
    if (!rettung.Sichere(schreibeKopie, kopie.c_str(), datei.c_str(), "?Unlesbares Profil"))
        return;
    if (!speicher->FileWrite(datei, daten.GetDaten(), int32_t(daten.GetGroesse())))
        gKonsole.Print("!Schreiben des Profils \"%s\" gescheitert.", datei.c_str());
}

float Profil::LiesFloat(const TEigenschaften& baum, std::string_view pfad, float standard)
{
    const TEigenschaften* knoten = baum.FindeKnoten(pfad);
    if (!knoten)
        return standard;
    if (const float* f = knoten->GetWert<float>())
        return std::isnan(*f) ? standard : *f;
    if (const unsigned int* u = knoten->GetWert<unsigned int>())
        return float(*u);
    return standard;
}

unsigned int Profil::LiesUInt(const TEigenschaften& baum, std::string_view pfad, unsigned int standard)
{
    const TEigenschaften* knoten = baum.FindeKnoten(pfad);
    if (!knoten)
        return standard;
    if (const unsigned int* u = knoten->GetWert<unsigned int>())
        return *u;
    if (const float* f = knoten->GetWert<float>())
    {
        if (std::isnan(*f))
            return standard;
        if (*f <= 0.0f)
            return 0;
        // 4294967296.0f is the first float above the range.
        if (*f >= 4294967296.0f)
            return std::numeric_limits<unsigned int>::max();
        return static_cast<unsigned int>(*f);
    }
    return standard;
}

std::string Profil::SkriptTeil(std::string_view levelName)
{
    if (levelName.rfind("TXT_", 0) == 0)
        levelName.remove_prefix(4);
    std::string teil(levelName.substr(0, 48));
    for (char& c : teil)
    {
        const auto b = static_cast<unsigned char>(c);
        c = std::isalnum(b) || c == '-' ? char(std::tolower(b)) : '_';
    }
    return teil.empty() ? "_" : teil;
}

std::string Profil::SkriptPfad(std::string_view levelName, std::string_view schluessel)
{
    return std::string(SkriptWurzel) + "." + SkriptTeil(levelName) + "." + std::string(schluessel);
}

namespace
{
std::string PruefeSchluessel(std::string_view schluessel)
{
    if (schluessel.size() > Profil::MaxSkriptSchluessel)
        return FormatiereMeldung("der Schlüssel ist länger als %zu Bytes", Profil::MaxSkriptSchluessel);
    if (size_t(std::count(schluessel.begin(), schluessel.end(), '.')) >= Profil::MaxSkriptTeile)
        return FormatiereMeldung("der Schlüssel hat mehr als %zu Teile", Profil::MaxSkriptTeile);
    return {};
}
}

std::string Profil::PruefeSkriptErrungenschaft(std::string_view id) const
{
    if (std::string grund = PruefeSchluessel(id); !grund.empty())
        return grund;
    const TEigenschaften* achie = werte.FindeKnoten("achie");
    if (achie && !achie->FindeKnoten(id) && achie->GetKinder().size() >= MaxErrungenschaften)
        return FormatiereMeldung("das Profil hält schon %zu Errungenschaften", MaxErrungenschaften);
    return {};
}

std::string Profil::SetzeSkriptWert(std::string_view levelName, std::string_view schluessel, float wert)
{
    if (std::string grund = PruefeSchluessel(schluessel); !grund.empty())
        return grund;
    TEigenschaften& wurzel = werte.HoleKnoten(SkriptWurzel);
    const std::string teil = SkriptTeil(levelName);
    auto level = wurzel.GetKinder().find(teil);
    if (level == wurzel.GetKinder().end())
    {
        if (wurzel.GetKinder().size() >= MaxSkriptLevel)
            return FormatiereMeldung("das Profil hält schon die Werte von %zu Leveln", MaxSkriptLevel);
        level = wurzel.GetKinder().Einfuegen({teil, TEigenschaften(teil)}).first;
    }
    TEigenschaften& eigene = level->second;
    // A value changed adds nothing; a new key is measured with what it adds, within the level's small part.
    if (const TEigenschaften* alt = eigene.FindeKnoten(schluessel); alt && alt->GetWert<float>())
    {
        eigene.Set<float>(schluessel, wert);
        return {};
    }
    TEigenschaften vorher = eigene;
    eigene.Set<float>(schluessel, wert);
    const TEigenschaften_Serialisierung::Umfang umfang = TEigenschaften_Serialisierung::Miss(eigene);
    if (umfang.knoten <= MaxSkriptKnotenJeLevel && umfang.bytes <= MaxSkriptBytesJeLevel)
        return {};
    const bool leer = vorher.GetKinder().empty() && !vorher.HatWert();
    eigene = std::move(vorher);
    if (leer)
        wurzel.EntferneKind(teil);
    return FormatiereMeldung("der Level hält schon %zu Werte oder %llu Bytes im Profil", MaxSkriptKnotenJeLevel,
                             static_cast<unsigned long long>(MaxSkriptBytesJeLevel));
}

float Profil::LiesSkriptWert(std::string_view levelName, std::string_view schluessel) const
{
    const TEigenschaften* eigene = werte.FindeKnoten(SkriptPfad(levelName, schluessel));
    if (eigene && (eigene->GetWert<float>() || eigene->GetWert<unsigned int>()))
        return LiesFloat(werte, SkriptPfad(levelName, schluessel), 0.0f);
    return LiesFloat(werte, schluessel, 0.0f);
}

float Profil::GetFloat(std::string_view pfadText, float standard) const { return LiesFloat(werte, pfadText, standard); }

unsigned int Profil::GetUInt(std::string_view pfadText, unsigned int standard) const
{
    return LiesUInt(werte, pfadText, standard);
}
}
