// Quarn_Lokalisierung.cpp -- language table, catalogue slots, language choice and lookup with fallback.
#include "Sprache/Quarn_Lokalisierung.h"

#include <memory>
#include <vector>

#include "Kern/FehlNamen.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Kern/Quarn_SystemDienste.h"
#include "Konsole/Quarn_KonfigPruefung.h"
#include "Konsole/Quarn_Konsole.h"
#include "Konsole/Quarn_KonsolenVariable.h"
#include "Sprache/Katalog.h"

namespace
{
struct Sprache
{
    const char* code;
    const char* namensSchluessel;
    // The language part of a locale name, as the system reports it.
    const char* systemSprache;
};

constexpr Sprache Sprachen[Quarn_Lokalisierung::AnzahlSprachen] = {
    {"en_US", "TXT_SPRACHE_ENGLISCH", "en"}, {"de_DE", "TXT_SPRACHE_DEUTSCH", "de"},
    {"es_ES", "TXT_SPRACHE_SPANISH", "es"},  {"pt_PT", "TXT_SPRACHE_PORTUGUESE", "pt"},
    {"pl", "TXT_SPRACHE_POLISH", "pl"},      {"ru", "TXT_SPRACHE_RUSSIAN", "ru"},
    {"it_IT", "TXT_SPRACHE_ITALIAN", "it"},  {"fr_FR", "TXT_SPRACHE_FRENCH", "fr"},
};

struct Platz
{
    std::string code;
    std::unique_ptr<gnu_gettext::Katalog> katalog;
};

struct Zustand
{
    std::filesystem::path ordner;
    std::vector<Platz> plaetze;
    const gnu_gettext::Katalog* aktuell = nullptr;
    const gnu_gettext::Katalog* ersatz = nullptr;
    int index = 0;
};

Zustand& GetZustand()
{
    static Zustand zustand;
    return zustand;
}

const char* Finde(const gnu_gettext::Katalog* katalog, const char* id)
{
    if (!katalog)
        return nullptr;
    try
    {
        return katalog->Finde(nullptr, id).first;
    }
    catch (const Quarn_Ausnahme&)
    {
        // A hash table pointing outside the file was reported by the reader; the id counts as not found.
        return nullptr;
    }
}

// A language is one the game has texts for; -1 leaves the choice to the system's language.
bool HatTexte(const Quarn_KonsolenVariable&, int index, std::string* grund)
{
    if (index == -1 || Quarn_Lokalisierung::HatKatalog(index))
        return true;
    if (grund)
    {
        *grund = "keine Sprache mit Texten: -1 (die des Systems)";
        for (int i = 0; i < Quarn_Lokalisierung::AnzahlSprachen; ++i)
            if (Quarn_Lokalisierung::HatKatalog(i))
                *grund += ", " + std::to_string(i) + " (" + Sprachen[i].code + ")";
    }
    return false;
}
} // namespace

void Quarn_Lokalisierung::Init(const std::filesystem::path& ordner)
{
    Zustand& z = GetZustand();
    z = Zustand();
    z.ordner = ordner;
    for (const Sprache& sprache : Sprachen)
    {
        Platz platz;
        platz.code = sprache.code;
        try
        {
            platz.katalog = std::make_unique<gnu_gettext::Katalog>(ordner / (platz.code + ".mo"));
        }
        catch (const Quarn_Ausnahme& e)
        {
            // The reader reports what is wrong but not with which file; the slot stays empty and its texts come
            // from the fallback.
            gKonsole.Print("!Quarn_Lokalisierung: Katalog \"%s\" nicht lesbar: %s",
                           (ordner / (platz.code + ".mo")).string().c_str(), e.meldung.c_str());
        }
        z.plaetze.push_back(std::move(platz));
    }
    z.ersatz = z.plaetze[0].katalog.get();

    // Which languages have texts is known only now: the setting is judged by it as the settings reader judges a value.
    sprache.pruefer = HatTexte;
    PruefeKonfig(sprache);
    int gewaehlt = sprache.intWert;
    if (gewaehlt < 0 || gewaehlt >= AnzahlSprachen)
    {
        gewaehlt = z.index;
        const std::string system = SystemDienste().SystemSprache();
        for (int i = 1; i < AnzahlSprachen; ++i)
            if (system == Sprachen[i].systemSprache && HatKatalog(i))
                gewaehlt = i;
    }
    z.index = gewaehlt;
    Wechsle(gewaehlt);
}

void Quarn_Lokalisierung::Wechsle(int index)
{
    Zustand& z = GetZustand();
    if (index < 0 || index >= AnzahlSprachen)
    {
        // Only numbers of the language table are languages; anything else changes nothing.
        gKonsole.Print("Quarn_Lokalisierung: kann nicht zu Sprache \"%d\" wechseln.", index);
        return;
    }
    // A language without texts of its own was never read from the settings (their judge refuses it); switched to
    // here it draws with its fonts and the fallback texts, and the setting keeps the language it had.
    z.aktuell = index < static_cast<int>(z.plaetze.size()) ? z.plaetze[index].katalog.get() : nullptr;
    z.index = index;
    if (z.aktuell)
    {
        gKonsole.Print("Quarn_Lokalisierung: wechsle zu Sprache %d", index);
        gKonsole.Print("Quarn_Lokalisierung: das wäre \"%s\"", Sprachen[index].code);
        sprache.SetInt(index);
    }
    else
        gKonsole.Print("Quarn_Lokalisierung: kann nicht zu Sprache \"%s\" wechseln.", Sprachen[index].code);
}

std::string Quarn_Lokalisierung::Uebersetze(const char* id)
{
    if (!id)
        return std::string();
    const Zustand& z = GetZustand();
    const char* text = Finde(z.aktuell, id);
    if (!text)
        text = Finde(z.ersatz, id);
    if (!text)
    {
        FehlNamen::Melde(FehlNamen::Art::Text, id);
        text = id;
    }
    return std::string(text);
}

bool Quarn_Lokalisierung::HatKatalog(int index)
{
    const Zustand& z = GetZustand();
    return index >= 0 && index < static_cast<int>(z.plaetze.size()) && z.plaetze[size_t(index)].katalog &&
           z.plaetze[size_t(index)].katalog->IstGeoeffnet();
}

int Quarn_Lokalisierung::GetIndex() { return GetZustand().index; }

const char* Quarn_Lokalisierung::GetCode(int index)
{
    return index >= 0 && index < AnzahlSprachen ? Sprachen[index].code : "";
}

const char* Quarn_Lokalisierung::GetNamensSchluessel(int index)
{
    return index >= 0 && index < AnzahlSprachen ? Sprachen[index].namensSchluessel : "";
}
