// Profil.cpp -- reading, saving and typed reading of the profile tree.
#include "Profil/Profil.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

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
        // A profile from before the levels' parts were bounded together, or changed by hand, is taken as far as the
        // bound goes.
        HalteSkriptGrenze({});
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

uint64_t Profil::SkriptBytes() const
{
    uint64_t bytes = 0;
    for (const char* wurzel : {SkriptWurzel, SkriptReihe})
        if (const TEigenschaften* k = werte.FindeKnoten(wurzel))
            bytes += TEigenschaften_Serialisierung::Miss(*k).bytes;
    return bytes;
}

bool Profil::MerkeSkriptTeil(const std::string& teil)
{
    TEigenschaften& reihe = werte.HoleKnoten(SkriptReihe);
    const unsigned int zuletzt = reihe.Get<unsigned int>("", 0u);
    const bool neu = !reihe.FindeKnoten(teil);
    TEigenschaften& eigene = reihe.HoleKnoten(teil);
    if (zuletzt > 0 && eigene.GetWert<unsigned int>() && *eigene.GetWert<unsigned int>() == zuletzt)
        return false;
    reihe.Set<unsigned int>("", zuletzt + 1);
    eigene.Set<unsigned int>("", zuletzt + 1);
    return neu;
}

bool Profil::HalteSkriptGrenze(std::string_view bleibt)
{
    uint64_t bytes = SkriptBytes();
    if (bytes <= MaxSkriptBytes)
        return true;
    TEigenschaften& wurzel = werte.HoleKnoten(SkriptWurzel);
    TEigenschaften& reihe = werte.HoleKnoten(SkriptReihe);
    // Oldest first: a part without its place in the order (one kept before the order was) counts as the oldest, and
    // among equals the first by name goes. A place whose part is gone goes with them.
    std::vector<std::pair<unsigned int, std::string>> teile;
    for (const auto& [teil, inhalt] : wurzel.GetKinder())
        if (teil != bleibt)
            teile.emplace_back(0u, teil);
    for (const auto& [teil, mal] : reihe.GetKinder())
        if (teil != bleibt && !wurzel.FindeKnoten(teil))
            teile.emplace_back(0u, teil);
    for (auto& [wann, teil] : teile)
        if (const TEigenschaften* mal = reihe.FindeKnoten(teil); mal && mal->GetWert<unsigned int>())
            wann = *mal->GetWert<unsigned int>();
    std::sort(teile.begin(), teile.end());
    // A level's value makes room for itself by a part or two; a file changed by hand may drop thousands, which are
    // named as far as a few lines go.
    constexpr size_t Genannt = 8;
    size_t gegangen = 0;
    for (const auto& [wann, teil] : teile)
    {
        if (bytes <= MaxSkriptBytes)
            break;
        uint64_t teilBytes = 0;
        for (TEigenschaften* liste : {&wurzel, &reihe})
            if (const TEigenschaften* k = liste->FindeKnoten(teil))
            {
                teilBytes += TEigenschaften_Serialisierung::KindBytes(teil, *k);
                liste->EntferneKind(teil);
            }
        bytes -= std::min(bytes, teilBytes);
        if (++gegangen > Genannt)
            continue;
        gKonsole.Print("?Profil \"%s\": die Werte des Levels \"%s\" (%llu Bytes) gehen, die Werte aller Level halten "
                       "höchstens %llu KB; es gehen die der Level, die am längsten keinen Wert mehr gaben.",
                       name.c_str(), teil.c_str(), static_cast<unsigned long long>(teilBytes),
                       static_cast<unsigned long long>(MaxSkriptBytes / 1024));
    }
    if (gegangen > Genannt)
        gKonsole.Print("?Profil \"%s\": die Werte von %zu weiteren Leveln gehen ebenso.", name.c_str(),
                       gegangen - Genannt);
    return bytes <= MaxSkriptBytes;
}

std::string Profil::SetzeSkriptWert(std::string_view levelName, std::string_view schluessel, float wert)
{
    if (std::string grund = PruefeSchluessel(schluessel); !grund.empty())
        return grund;
    TEigenschaften& wurzel = werte.HoleKnoten(SkriptWurzel);
    const std::string teil = SkriptTeil(levelName);
    auto level = wurzel.GetKinder().find(teil);
    const bool neuerTeil = level == wurzel.GetKinder().end();
    if (neuerTeil)
        level = wurzel.GetKinder().Einfuegen({teil, TEigenschaften(teil)}).first;
    TEigenschaften& eigene = level->second;
    // A value changed adds nothing; a new key is measured with what it adds, within the level's small part.
    if (const TEigenschaften* alt = eigene.FindeKnoten(schluessel); alt && alt->GetWert<float>())
    {
        eigene.Set<float>(schluessel, wert);
        // A part kept before the order was gets its place in it, which weighs too.
        if (MerkeSkriptTeil(teil))
            HalteSkriptGrenze(teil);
        return {};
    }
    TEigenschaften vorher = eigene;
    eigene.Set<float>(schluessel, wert);
    const TEigenschaften_Serialisierung::Umfang umfang = TEigenschaften_Serialisierung::Miss(eigene);
    if (umfang.knoten > MaxSkriptKnotenJeLevel || umfang.bytes > MaxSkriptBytesJeLevel)
    {
        eigene = std::move(vorher);
        if (neuerTeil)
            wurzel.EntferneKind(teil);
        return FormatiereMeldung("der Level hält schon %zu Werte oder %llu Bytes im Profil", MaxSkriptKnotenJeLevel,
                                 static_cast<unsigned long long>(MaxSkriptBytesJeLevel));
    }
    MerkeSkriptTeil(teil);
    // A level's part is far below the bound of all: the other levels' parts make room for it.
    HalteSkriptGrenze(teil);
    return {};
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
