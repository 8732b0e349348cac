// ReichweiteTest.cpp -- what the shipped data lets a player meet: every level, its films and scripts, the tile
// and object definitions, loaded through the game's loaders, against what the game offers. What scripts do is
// read from their compiled byte code (the calls they make, with their constant arguments), never from their text.
// Prints the reach of each list and fails on what no shipped file reaches and the allow list does not name.
#include <angelscript.h>

#include <functional>
#include <iostream>
#include <map>

#include "Film/FilmDef.h"
#include "InhaltTest.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Inhalte/TileVerwaltung.h"
#include "Levelobjekte/PartikelObjekt.h"
#include "Modi/DeathMatchModus.h"
#include "Objekte/BasisKomponente.h"
#include "Objekte/KomponentenHelfer.h"
#include "Objekte/ObjektEigenschaften.h"
#include "Objekte/ObjekteHelfer.h"
#include "SkriptAufrufe.h"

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

// Modes that scripts switch: the mode, the call that switches it (a method by its object type, or a global
// function), and what its argument must be when one matters.
struct SkriptModus
{
    const char* modus;
    const char* typ; // empty for a global function
    const char* funktion;
    int parameter = -1; // the argument that selects the mode, -1 when the call alone does
    std::function<bool(const SkriptArgument&)> gilt = {};
};
bool Ist(const SkriptArgument& a, int64_t wert) { return a.Ganz() == wert; }
const SkriptModus gSkriptModi[] = {
    {"FahrbarObjekt mode 1", "FahrbarObjekt", "SetAktiv", 0, [](const SkriptArgument& a) { return Ist(a, 1); }},
    {"FahrbarObjekt mode 2", "FahrbarObjekt", "SetAktiv", 0, [](const SkriptArgument& a) { return Ist(a, 2); }},
    {"GeschuetzObjekt mode 0", "GeschuetzObjekt", "SetModus", 0, [](const SkriptArgument& a) { return Ist(a, 0); }},
    {"GeschuetzObjekt mode 2", "GeschuetzObjekt", "SetModus", 0, [](const SkriptArgument& a) { return Ist(a, 2); }},
    {"BrrzlObjekt switched on", "BrrzlObjekt", "SetAktivNiveau", 0,
     [](const SkriptArgument& a) { return a.Gleit().value_or(0.0f) > 0.0f; }},
    {"TriggerObjekt visible", "TriggerObjekt", "SetSichtbar", 0,
     [](const SkriptArgument& a) { return a.zahl && (*a.zahl & 0xFF) != 0; }},
    {"BlockerObjekt switched", "BlockerObjekt", "SetBlockerAktiv"},
    {"BlockerObjekt switched", "", "SetBlockerAktiv"},
    {"FahrzeugObjekt driven", "", "FahreAuto"},
    {"FahrzeugObjekt driven", "FahrzeugObjekt", "Fahre"},
    {"BlitzObjekt strikes with damage", "", "ErstelleBlitz", 3,
     [](const SkriptArgument& a) { return a.Gleit().value_or(0.0f) > 0.0f; }},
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
    for (const SkriptModus& m : gSkriptModi)
        if (std::find(modi.begin(), modi.end(), m.modus) == modi.end())
            modi.push_back(m.modus);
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
const std::pair<const char*, std::vector<const char*>> gElementArten[] = {
    {"picture", {"NeuesBild", "NeuesTutorial"}},
    {"effect", {"NeuerBildEffekt"}},
    {"mask", {"NeueMaske"}},
    {"animation", {"NeueAnim"}},
    {"sound", {"NeuerSound", "NeueSprache"}},
    {"text", {"NeuerText", "NeueSprache"}},
    {"decision", {"NeueEntscheidung"}},
};

// The film interface a film's steps call; each must be used by some shipped film.
const char* const gFilmFunktionen[] = {
    "SendeSignal",  "StarteFilm",   "NeuerBildEffekt", "NeuesBild",     "NeuerSound",     "NeuerText",
    "NeueMaske",    "NeueAnim",     "NeuesTutorial",   "NeueSprache",   "NeueEntscheidung", "Vernichte",
    "SetFloat",     "SetVektor",    "SetFarbe",        "GetFloat",      "AddFloat",       "GetVektor",
    "GetFarbe",     "AnimiereFloat", "AnimiereVektor", "AnimiereFarbe", "LoescheAnims",   "Warte",
    "SetNachfolger", "GetNachfolger", "StarteParallel", "SetzeWeltFort", "WechsleZu",     "WechsleWeiter",
    "FahreAuto"};

// The world signals (Logik::WeltSignale) that scripts raise, each through the global function of its name.
const char* const gWeltSignale[] = {"WechsleWelt", "MachSpielstand", "FokusKamera",
                                    "GetKameraFokus", "OeffneDialog", "ZeigeGesundheit"};

// The pages a level script can open through OeffneDialog, as the campaign answers them; "abschluss" also ends
// every level change that does not skip it (WechsleWelt with its second argument false).
const char* const gDialoge[] = {"waffen", "steuerabfrage", "abschluss"};

using Reichweite = InhaltTest;

TEST_F(Reichweite, DieMitgeliefertenDatenErreichenWasDasSpielBietet)
{
    Fundus f;
    std::map<std::string, std::string> wo;
    auto Merke = [&](const std::string& was, const std::string& datei) { wo.emplace(was, datei); };
    asIScriptEngine* engine = Logik::SkriptVerwaltung::GetEngine();
    const asITypeInfo* kurven = engine->GetTypeInfoByName("AnimKurveTyp");
    ASSERT_NE(kurven, nullptr);
    // What the compiled scripts call: all of them, and the films' steps alone.
    SkriptAufrufe alle(*engine), filme(*engine);
    std::set<std::string> erreicht; // "<list>: <entry>" reached by a script's call
    auto Erreicht = [&](const std::string& eintrag, const std::string& datei) {
        erreicht.insert(eintrag);
        Merke(eintrag, datei);
    };
    // The calls the walkers met since the last look, read for what they reach.
    size_t gelesenAlle = 0, gelesenFilme = 0;
    auto LiesAufrufe = [&](const std::string& datei) {
        for (; gelesenFilme < filme.aufrufe.size(); ++gelesenFilme)
        {
            const SkriptAufruf& a = filme.aufrufe[gelesenFilme];
            if (a.funktion->GetObjectType())
                continue;
            const std::string name = a.funktion->GetName();
            Erreicht("film function: " + name, datei);
            for (const auto& [art, macher] : gElementArten)
                if (std::find(macher.begin(), macher.end(), name) != macher.end())
                    Erreicht(std::string("film element: ") + art, datei);
        }
        for (; gelesenAlle < alle.aufrufe.size(); ++gelesenAlle)
        {
            const SkriptAufruf& a = alle.aufrufe[gelesenAlle];
            const asITypeInfo* objekt = a.funktion->GetObjectType();
            const std::string typ = objekt ? objekt->GetName() : "", name = a.funktion->GetName();
            auto Argument = [&](size_t i) { return i < a.argumente.size() ? a.argumente[i] : SkriptArgument{}; };
            for (asUINT i = 0; i < a.funktion->GetParamCount(); ++i)
            {
                int typId = 0;
                a.funktion->GetParam(i, &typId);
                if (typId != kurven->GetTypeId())
                    continue;
                for (asUINT k = 0; k < kurven->GetEnumValueCount(); ++k)
                {
                    int wert = 0;
                    const char* kurve = kurven->GetEnumValueByIndex(k, &wert);
                    if (Argument(i).Ganz() == wert)
                        Erreicht(std::string("easing curve: ") + kurve, datei);
                }
            }
            if (!objekt && std::find(std::begin(gWeltSignale), std::end(gWeltSignale), name) != std::end(gWeltSignale))
                Erreicht("world signal: " + name, datei);
            if (!objekt && name == "OeffneDialog" && Argument(0).text)
                Erreicht("dialog: " + *Argument(0).text, datei);
            if (!objekt && name == "WechsleWelt" && Argument(1).Ganz() == 0)
                Erreicht("dialog: abschluss", datei);
            for (const SkriptModus& m : gSkriptModi)
                if (typ == m.typ && name == m.funktion && (m.parameter < 0 || m.gilt(Argument(size_t(m.parameter)))))
                {
                    f.modi.insert(m.modus);
                    Merke(std::string("mode: ") + m.modus, datei);
                }
            // Tiles a script puts down; creatures it makes by their class name without "Objekt".
            if (!objekt && name == "SetTile" && Argument(3).Ganz())
                if (f.tiles.insert(uint32_t(*Argument(3).Ganz())).second)
                    Merke("tile: " + std::to_string(uint32_t(*Argument(3).Ganz())), datei);
            if (!objekt && name == "ErstelleObjekt" && Argument(0).text)
                if (f.klassen.insert(*Argument(0).text + "Objekt").second)
                    Merke("object class: " + *Argument(0).text + "Objekt", datei);
        }
    };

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
                for (const asIScriptFunction* funktion : {s.startFunktion, s.signalFunktion})
                {
                    alle.Besuche(funktion);
                    filme.Besuche(funktion);
                }
        }
        // The objects' compiled scripts: their running scripts, triggers' scripts, decorations' damage scripts.
        for (const auto& [schluessel, skript] : welt.GetObjektSkripte())
        {
            EXPECT_NE(skript.funktion, nullptr) << datei << ": script " << schluessel << " did not compile";
            alle.Besuche(skript.funktion);
        }
        LiesAufrufe(datei);
    }
    // The tiles' and grounds' scripts, compiled into their module when the tiles load.
    const Logik::TileVerwaltung& tv = *Logik::gTileVerwaltung;
    asIScriptModule* tileModul = Logik::SkriptVerwaltung::GetModul("tiles");
    ASSERT_NE(tileModul, nullptr);
    for (asUINT i = 0; i < tileModul->GetFunctionCount(); ++i)
        alle.Besuche(tileModul->GetFunctionByIndex(i));
    LiesAufrufe("Tiles.xml");
    EXPECT_TRUE(alle.fehler.empty() && filme.fehler.empty())
        << "calls the byte code walk could not follow:\n"
        << FehlSammler::Liste(std::set<std::string>(alle.fehler.begin(), alle.fehler.end()));
    EXPECT_GT(filme.funktionen, 0u);
    EXPECT_GT(alle.funktionen, filme.funktionen) << "no object or tile script was compiled";
    // The supplies the deathmatch drops.
    for (const auto& paar : Spiel::DeathMatchModus::NachschubTiles)
        f.tiles.insert(paar.begin(), paar.end());
    // An animated tile is drawn through the definitions that follow it, one per frame.
    for (uint32_t t : std::set<uint32_t>(f.tiles))
        if (const Logik::TileDaten* d = tv.GetTile(t))
            for (int32_t k = 1; k < d->animAnzahl; ++k)
                f.tiles.insert(t + uint32_t(k));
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
    std::set<std::string> funktionen;
    for (asUINT i = 0; i < engine->GetGlobalFunctionCount(); ++i)
        funktionen.insert(engine->GetGlobalFunctionByIndex(i)->GetName());
    auto Skript = [&](const std::string& liste, const std::string& eintrag) {
        Liste(liste, eintrag, erreicht.count(liste + ": " + eintrag) > 0);
    };
    for (const auto& [art, macher] : gElementArten)
    {
        for (const char* name : macher)
            EXPECT_TRUE(funktionen.count(name)) << name << " is no function of the script interface";
        Skript("film element", art);
    }
    Liste("film", "click flag", f.modi.count("film click flag") > 0);
    for (asUINT i = 0; i < kurven->GetEnumValueCount(); ++i)
        Skript("easing curve", kurven->GetEnumValueByIndex(i, nullptr));
    for (const char* dialog : gDialoge)
        Skript("dialog", dialog);
    for (const char* signal : gWeltSignale)
    {
        EXPECT_TRUE(funktionen.count(signal)) << signal << " is no function of the script interface";
        Skript("world signal", signal);
    }
    for (const char* name : gFilmFunktionen)
    {
        EXPECT_TRUE(funktionen.count(name)) << name << " is no function of the script interface";
        Skript("film function", name);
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
    std::set<std::string> gerufen;
    for (const SkriptAufruf& a : alle.aufrufe)
        if (!a.funktion->GetObjectType())
            gerufen.insert(a.funktion->GetName());
    size_t benutzt = 0;
    std::string unbenutzt;
    for (const std::string& name : funktionen)
        if (gerufen.count(name))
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
