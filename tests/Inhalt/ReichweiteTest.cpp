// ReichweiteTest.cpp -- what the shipped data lets a player meet: every level, its films and scripts, the tile
// and object definitions, loaded through the game's loaders, against what the game offers. Prints the reach of
// each list and fails on what no shipped file reaches and the allow list does not name.
#include <angelscript.h>

#include <iostream>
#include <map>
#include <regex>

#include "Film/FilmDef.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Inhalte/TileVerwaltung.h"
#include "Levelobjekte/PartikelObjekt.h"
#include "InhaltTest.h"
#include "Modi/DeathMatchModus.h"
#include "Objekte/BasisKomponente.h"
#include "Objekte/KomponentenHelfer.h"
#include "Objekte/ObjektEigenschaften.h"
#include "Objekte/ObjekteHelfer.h"

namespace
{
using namespace Inhalt;
using namespace AngelScript;

// What the shipped data may leave out, each with its reason: "<list>: <entry>" -> reason. Empty while the data
// reaches everything.
const std::map<std::string, std::string> gErlaubt = {};

// What one level holds, gathered from its loaded world.
struct Fundus
{
    std::set<std::string> klassen, komponenten, modi;
    std::set<uint32_t> tiles;
    std::string skripte; // every script and film text, to be searched for names
    std::map<std::string, std::string> wo; // first file where an entry was met
};

// The editor properties of an object by name, as their text ("ja"/"nein" for bools).
std::map<std::string, std::string> Eigenschaften(const Logik::BasisObjekt& objekt)
{
    Logik::EigenschaftsListe liste;
    objekt.GetEigenschaften(liste);
    std::map<std::string, std::string> werte;
    for (const Logik::ObjektBasisEigenschaft* e : liste.eintraege)
        if (auto* i = dynamic_cast<const Logik::ObjektIntEigenschaft*>(e))
            werte[e->name] = std::to_string(i->wert);
        else if (auto* f = dynamic_cast<const Logik::ObjektFloatEigenschaft*>(e))
            werte[e->name] = std::to_string(f->wert);
        else if (auto* b = dynamic_cast<const Logik::ObjektBoolEigenschaft*>(e))
            werte[e->name] = b->wert ? "ja" : "nein";
        else if (auto* s = dynamic_cast<const Logik::ObjektStringEigenschaft*>(e))
            werte[e->name] = s->wert;
        else if (auto* k = dynamic_cast<const Logik::ObjektSkriptEigenschaft*>(e))
            werte[e->name] = k->wert;
    return werte;
}

float Zahl(const std::map<std::string, std::string>& werte, const std::string& name)
{
    const auto it = werte.find(name);
    return it == werte.end() || it->second.empty() ? 0.0f : std::stof(it->second);
}

bool Ja(const std::map<std::string, std::string>& werte, const std::string& name)
{
    const auto it = werte.find(name);
    return it != werte.end() && it->second == "ja";
}

// A decoration of this definition can be hurt only through its damage script.
bool HatSchadenSkript(const std::string& def)
{
    const Logik::ObjektDef* d = Logik::gGrafikVerwaltung->GetObjektDef(def);
    return d && !d->GetString("schadenSkript").empty();
}

// The modes a placed level object shows by its placement; modes that scripts switch are found in the scripts.
void PlatzierteModi(const std::string& klasse, const std::map<std::string, std::string>& w, std::set<std::string>& m)
{
    if (klasse == "LichtObjekt")
    {
        m.insert(Ja(w, "Parallellicht") ? "LichtObjekt parallel" : "LichtObjekt point");
        if (Ja(w, "Wirft Schatten"))
            m.insert("LichtObjekt shadows");
        m.insert("LichtObjekt animation " + std::to_string(int(Zahl(w, "Lichtanimationstyp"))));
        if (Zahl(w, "Kegelradius innen") < 3.1f)
            m.insert("LichtObjekt cone");
        if (Zahl(w, "Angstwirkung") > 0.0f)
            m.insert("LichtObjekt fear");
    }
    else if (klasse == "GeschuetzObjekt")
        m.insert("GeschuetzObjekt mode " + std::to_string(int(Zahl(w, "Modus"))));
    else if (klasse == "FahrbarObjekt")
        m.insert("FahrbarObjekt mode 0");
    else if (klasse == "TriggerObjekt")
    {
        if (Ja(w, "Sichtbar"))
            m.insert("TriggerObjekt visible");
        if (!w.at("Trigger-Film").empty())
            m.insert("TriggerObjekt film");
    }
    else if (klasse == "BlockerObjekt" && Zahl(w, "Linke Kante") < Zahl(w, "Rechte Kante") &&
             Zahl(w, "Obere Kante") < Zahl(w, "Untere Kante"))
        m.insert("BlockerObjekt encloses an area");
    else if (klasse == "DekoObjekt" && HatSchadenSkript(w.at("ObjektDef")))
        m.insert("DekoObjekt hurtable");
    else if (klasse == "BossWurmObjekt" && HatSchadenSkript("bosswurm_blase"))
        m.insert("BossWurmObjekt bubbles hurtable");
}

// Modes that scripts switch: the mode and the call that switches it.
const std::pair<const char*, const char*> gSkriptModi[] = {
    {"FahrbarObjekt mode 1", R"(\.SetAktiv\s*\(\s*1\s*\))"},
    {"FahrbarObjekt mode 2", R"(\.SetAktiv\s*\(\s*2\s*\))"},
    {"GeschuetzObjekt mode 0", R"(\.SetModus\s*\(\s*0\s*\))"},
    {"GeschuetzObjekt mode 2", R"(\.SetModus\s*\(\s*2\s*\))"},
    {"BrrzlObjekt switched on", R"(\.SetAktivNiveau\s*\(\s*(0?\.[0-9]*[1-9]|[1-9]))"},
    {"TriggerObjekt visible", R"(\.SetSichtbar\s*\(\s*true)"},
    {"BlockerObjekt switched", R"(\bSetBlockerAktiv\s*\()"},
    {"FahrzeugObjekt driven", R"(\b(FahreAuto|\.Fahre)\s*\()"},
    {"BlitzObjekt strikes with damage", R"(\bErstelleBlitz\s*\([^;]*,\s*[1-9][0-9.]*f?\s*\)\s*;)"},
};

// Every mode the level objects offer; each must be reached by a placement or a script.
std::vector<std::string> AlleModi()
{
    std::vector<std::string> modi = {"LichtObjekt point",      "LichtObjekt parallel",  "LichtObjekt shadows",
                                     "LichtObjekt animation 0", "LichtObjekt animation 1", "LichtObjekt animation 2",
                                     "LichtObjekt cone",       "LichtObjekt fear",      "GeschuetzObjekt mode 1",
                                     "FahrbarObjekt mode 0",   "TriggerObjekt film",    "BlockerObjekt encloses an area",
                                     "PartikelObjekt running", "DekoObjekt hurtable",
                                     "BossWurmObjekt bubbles hurtable", "environment picture"};
    for (const auto& [modus, muster] : gSkriptModi)
        if (std::find(modi.begin(), modi.end(), modus) == modi.end())
            modi.push_back(modus);
    return modi;
}

// Object classes the game's code makes for something the data places: a shot of a creature or a weapon, a
// boss's brood. The class is reached when one of its makers is.
const std::map<std::string, std::vector<std::string>> gGemachtVon = {
    {"FeuerballSchussObjekt", {"ImpObjekt", "Boss1Objekt"}},
    {"FlammenwerferSchussObjekt", {"KaeferObjekt", "BossKaeferObjekt", "BossWurmObjekt", "SpielerObjekt"}},
    {"GranatenwerferSchussObjekt", {"CyborgObjekt", "SpielerObjekt"}},
    {"LichtGranateObjekt", {"SpielerObjekt"}},
    {"PhaserSchussObjekt", {"BossFinalObjekt"}},
    {"PlasmaSchussObjekt", {"CyborgObjekt", "BossFinalMaulObjekt"}},
    {"RaketeObjekt", {"SpielerObjekt"}},
    {"WurfPaketObjekt", {"BossWurmObjekt"}},
};

// The element kinds of a film and the film functions that make each.
const std::pair<const char*, const char*> gElementArten[] = {
    {"picture", R"(\b(NeuesBild|NeuesTutorial)\s*\()"}, {"effect", R"(\bNeuerBildEffekt\s*\()"},
    {"mask", R"(\bNeueMaske\s*\()"},                    {"animation", R"(\bNeueAnim\s*\()"},
    {"sound", R"(\b(NeuerSound|NeueSprache)\s*\()"},    {"text", R"(\b(NeuerText|NeueSprache)\s*\()"},
    {"decision", R"(\bNeueEntscheidung\s*\()"},
};

// The film interface a film's steps call; each must be used by some shipped film.
const char* const gFilmFunktionen[] = {
    "SendeSignal",  "StarteFilm",   "NeuerBildEffekt", "NeuesBild",     "NeuerSound",     "NeuerText",
    "NeueMaske",    "NeueAnim",     "NeuesTutorial",   "NeueSprache",   "NeueEntscheidung", "Vernichte",
    "SetFloat",     "SetVektor",    "SetFarbe",        "GetFloat",      "AddFloat",       "GetVektor",
    "GetFarbe",     "AnimiereFloat", "AnimiereVektor", "AnimiereFarbe", "LoescheAnims",   "Warte",
    "SetNachfolger", "GetNachfolger", "StarteParallel", "SetzeWeltFort", "WechsleZu",     "WechsleWeiter",
    "FahreAuto"};

// The pages a level script can open, as the campaign answers them; "abschluss" also ends every level change
// that does not skip it.
const std::pair<const char*, const char*> gDialoge[] = {
    {"waffen", R"re(\bOeffneDialog\s*\(\s*"waffen")re"},
    {"steuerabfrage", R"re(\bOeffneDialog\s*\(\s*"steuerabfrage")re"},
    {"abschluss", R"re(\bOeffneDialog\s*\(\s*"abschluss"|\bWechsleWelt\s*\(\s*[0-9]+\s*\))re"},
};

// The world signals a script raises, by the function that raises each.
const char* const gWeltSignale[] = {"WechsleWelt", "MachSpielstand", "FokusKamera",
                                    "GetKameraFokus", "OeffneDialog", "ZeigeGesundheit"};

bool Findet(const std::string& text, const std::string& muster) { return std::regex_search(text, std::regex(muster)); }

bool Benutzt(const std::string& text, const std::string& funktion)
{
    return Findet(text, "\\b" + funktion + "\\s*\\(");
}

using Reichweite = InhaltTest;

TEST_F(Reichweite, DieMitgeliefertenDatenErreichenWasDasSpielBietet)
{
    Fundus f;
    std::map<std::string, std::string> wo;
    auto Merke = [&](const std::string& was, const std::string& datei) { wo.emplace(was, datei); };

    for (const std::string& datei : LevelDateien())
    {
        Logik::Welt welt;
        welt.Lade(Logik::gDatenVerzeichnis + datei);
        if (!welt.umgebungsbild.empty())
        {
            f.modi.insert("environment picture");
            Merke("mode: environment picture", datei);
        }
        for (const Logik::BasisObjekt* objekt : welt.GetObjekte())
        {
            if (!objekt)
                continue;
            const char* klasse = Logik::ObjekteHelfer::GetKlassenName(objekt);
            ASSERT_NE(klasse, nullptr);
            f.klassen.insert(klasse);
            Merke(std::string("object class: ") + klasse, datei);
            for (const Logik::BasisKomponente* k : objekt->GetKomponenten())
                if (const char* name = Logik::KomponentenHelfer::GetKlassenName(k))
                {
                    f.komponenten.insert(name);
                    Merke(std::string("component: ") + name, datei);
                }
            const auto werte = Eigenschaften(*objekt);
            std::set<std::string> modi;
            PlatzierteModi(klasse, werte, modi);
            // An emitter runs when the effect it holds after loading is one of the level's running effects.
            if (auto* p = dynamic_cast<const Logik::PartikelObjekt*>(objekt);
                p && p->effektId != Logik::PartikelObjekt::KeinEffekt &&
                welt.partikelWelt.GetEffekt(uint32_t(p->effektId)) != nullptr)
                modi.insert("PartikelObjekt running");
            for (const std::string& m : modi)
                Merke("mode: " + m, datei);
            f.modi.insert(modi.begin(), modi.end());
            f.skripte += objekt->GetDauerSkript() + "\n";
            for (const auto& [name, wert] : werte)
                f.skripte += wert + "\n";
        }
        Logik::Karte& karte = welt.karte;
        // The level tool turns each placed decal object into a decal of the map; the object itself is never saved.
        for (uint32_t i = 0; i < karte.flecken.GetKapazitaet(); ++i)
            if (karte.flecken.IstBelegt(i) && f.klassen.insert("FleckObjekt").second)
                Merke("object class: FleckObjekt", datei);
        for (uint32_t y = 0; y < karte.hoehe; ++y)
            for (uint32_t x = 0; x < karte.breite; ++x)
                for (uint32_t t : karte.GetZelle(x, y).tile)
                    if (t && f.tiles.insert(t).second)
                        Merke("tile: " + std::to_string(t), datei);
        for (const auto& [name, film] : welt.filmVerwaltung.GetFilme())
        {
            if (film->klick)
            {
                f.modi.insert("film click flag");
                Merke("film: click flag", datei);
            }
            for (const Logik::FilmSchritt& s : film->schritte)
                f.skripte += s.startCode + "\n" + s.signalCode + "\n";
        }
    }
    // The tiles' scripts and the definitions' scripts (a decoration's damage script).
    const Logik::TileVerwaltung& tv = *Logik::gTileVerwaltung;
    for (const Logik::TileDaten& t : tv.tiles)
        f.skripte += t.zerstoerSkript + "\n" + t.sammelSkript + "\n";
    for (const auto& [name, def] : Logik::gGrafikVerwaltung->aktiveDefs)
        for (const auto& [schluessel, wert] : def.strings)
            if (schluessel.find("Skript") != std::string::npos)
                f.skripte += wert + "\n";
    // Tiles a script puts down, and the supplies the deathmatch drops.
    {
        const std::regex setze(R"(\bSetTile\s*\([^;]*,\s*([0-9]+)\s*\))");
        for (std::sregex_iterator it(f.skripte.begin(), f.skripte.end(), setze), ende; it != ende; ++it)
            f.tiles.insert(uint32_t(std::stoul((*it)[1])));
        for (const auto& paar : Spiel::DeathMatchModus::NachschubTiles)
            f.tiles.insert(paar.begin(), paar.end());
    }
    // Creatures a script makes by their class name without "Objekt".
    {
        const std::regex erstelle(R"re(\bErstelleObjekt\s*\(\s*"([A-Za-z]+)")re");
        for (std::sregex_iterator it(f.skripte.begin(), f.skripte.end(), erstelle), ende; it != ende; ++it)
            f.klassen.insert((*it)[1].str() + "Objekt");
    }
    for (const auto& [modus, muster] : gSkriptModi)
        if (Findet(f.skripte, muster))
            f.modi.insert(modus);
    for (const auto& [klasse, macher] : gGemachtVon)
        for (const std::string& m : macher)
            if (f.klassen.count(m))
                f.klassen.insert(klasse);

    // The lists: each entry with whether it is reached.
    std::vector<std::pair<std::string, bool>> eintraege;
    auto Liste = [&](const std::string& liste, const std::string& eintrag, bool erreicht) {
        eintraege.emplace_back(liste + ": " + eintrag, erreicht);
    };
    Logik::ObjekteHelfer::FuelleFabrik();
    for (const auto& [name, typ] : Logik::ObjektFabrik::GetNamen())
        if (name != "BasisObjekt")
            Liste("object class", name, f.klassen.count(name) > 0);
    Logik::KomponentenHelfer::FuelleFabrik();
    for (const auto& [name, typ] : Logik::KomponentenFabrik::GetNamen())
        Liste("component", name, f.komponenten.count(name) > 0);
    for (const std::string& m : AlleModi())
        Liste("mode", m, f.modi.count(m) > 0);
    for (auto it = tv.tiles.begin(); it != tv.tiles.end(); ++it)
        if (it.GetIndex() != 0)
            Liste("tile", std::to_string(it.GetIndex()), f.tiles.count(uint32_t(it.GetIndex())) > 0);
    // A tile the data places or drops without a definition shows as nothing.
    for (uint32_t t : f.tiles)
        if (!tv.GetTile(t))
            Liste("tile without definition", std::to_string(t), false);
    for (const auto& [art, muster] : gElementArten)
        Liste("film element", art, Findet(f.skripte, muster));
    Liste("film", "click flag", f.modi.count("film click flag") > 0);
    asIScriptEngine* engine = Logik::SkriptVerwaltung::GetEngine();
    const asITypeInfo* kurven = engine->GetTypeInfoByName("AnimKurveTyp");
    ASSERT_NE(kurven, nullptr);
    for (asUINT i = 0; i < kurven->GetEnumValueCount(); ++i)
    {
        const std::string name = kurven->GetEnumValueByIndex(i, nullptr);
        Liste("easing curve", name, Findet(f.skripte, "\\b" + name + "\\b"));
    }
    for (const auto& [dialog, muster] : gDialoge)
        Liste("dialog", dialog, Findet(f.skripte, muster));
    for (const char* signal : gWeltSignale)
        Liste("world signal", signal, Benutzt(f.skripte, signal));
    std::set<std::string> funktionen;
    for (asUINT i = 0; i < engine->GetGlobalFunctionCount(); ++i)
        funktionen.insert(engine->GetGlobalFunctionByIndex(i)->GetName());
    for (const char* name : gFilmFunktionen)
    {
        EXPECT_TRUE(funktionen.count(name)) << name << " is no function of the script interface";
        Liste("film function", name, Benutzt(f.skripte, name));
    }

    // The report, and what fails.
    std::ostringstream bericht;
    std::vector<std::string> fehlt;
    for (const auto& [eintrag, erreicht] : eintraege)
    {
        const bool erlaubt = gErlaubt.count(eintrag) > 0;
        const auto w = wo.find(eintrag);
        bericht << (erreicht ? "  reached  " : erlaubt ? "  allowed  " : "  MISSING  ") << eintrag
                << (erreicht && w != wo.end() ? "  (" + w->second + ")" : "")
                << (erlaubt && !erreicht ? "  -- " + gErlaubt.at(eintrag) : "") << "\n";
        if (!erreicht && !erlaubt)
            fehlt.push_back(eintrag);
        if (erreicht && erlaubt)
            ADD_FAILURE() << "allowed but reached, take it off the allow list: " << eintrag;
    }
    // The rest of the script interface, for the record.
    size_t benutzt = 0;
    std::string unbenutzt;
    for (const std::string& name : funktionen)
        if (Benutzt(f.skripte, name))
            ++benutzt;
        else
            unbenutzt += " " + name;
    bericht << "script interface: " << benutzt << " of " << funktionen.size()
            << " global functions used by shipped scripts; unused:" << unbenutzt << "\n";
    std::cout << bericht.str();
    std::string liste;
    for (const std::string& e : fehlt)
        liste += "  " + e + "\n";
    EXPECT_TRUE(fehlt.empty()) << "reached by no shipped file:\n" << liste;
    EXPECT_LE(gErlaubt.size(), 10u);
}
}
