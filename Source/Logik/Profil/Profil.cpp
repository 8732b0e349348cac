// Profil.cpp -- reading, saving and typed reading of the profile tree.
#include "Profil/Profil.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
    TEigenschaften_Serialisierung::SchreibeBinaer(werte, daten);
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

float Profil::GetFloat(std::string_view pfadText, float standard) const { return LiesFloat(werte, pfadText, standard); }

unsigned int Profil::GetUInt(std::string_view pfadText, unsigned int standard) const
{
    return LiesUInt(werte, pfadText, standard);
}
}
