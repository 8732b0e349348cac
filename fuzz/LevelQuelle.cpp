// LevelQuelle.cpp -- fuzz target: level sources of the level tool (.lvq) with the script (.as) and film (.film) files
// beside them, built into a world; a source is refused with the error of its line or builds a level whose numbers the
// game goes on with, that the game's world reader takes back, and that then saves and reads back stably. The tool's
// own write then builds it once more and checks it as the game loads it, its object scripts, films and tile scripts
// compiled: it writes the level only when that check passes, and what it writes loads.
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Film/FilmDef.h"
#include "FuzzEingabe.h"
#include "FuzzOrdner.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "LevelQuelle.h"
#include "Objekte/BasisObjekt.h"
#include "Objekte/MonsterObjekt.h"
#include "Objekte/ObjektEigenschaften.h"
#include "Objekte/ZahlGrenze.h"
#include "SkriptFuzzLog.h"
#include "TileFuzzUmgebung.h"
#include "Welt/Welt.h"

namespace
{
// The input: the source, then files each begun by a line "@@@ <name>" and holding the lines up to the next one.
constexpr const char* DateiZeile = "@@@ ";
constexpr size_t MaxDateien = 4;
// The tool takes maps up to 4096 x 4096; beyond this many cells a run only waits for memory and loops.
constexpr uint64_t MaxZellen = 1u << 16;

// The names of the shipped script and film files copied into the source folder.
std::set<std::string>& Beigelegt()
{
    static std::set<std::string> namen;
    return namen;
}

struct Eingabe
{
    std::string quelle;
    std::vector<std::pair<std::string, std::string>> dateien;
};

bool GuterName(const std::string& name)
{
    if (name.empty() || name.size() > 32 || name[0] == '.')
        return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '.' && c != '-')
            return false;
    return true;
}

// False for an input this target passes over: a file name that is no plain name, is given twice or is one of the
// shipped files, too many files.
bool Zerlege(const std::string& text, Eingabe& e)
{
    std::istringstream zeilen(text);
    std::string zeile;
    std::string* ziel = &e.quelle;
    while (std::getline(zeilen, zeile))
    {
        if (zeile.rfind(DateiZeile, 0) == 0)
        {
            const std::string name = zeile.substr(4);
            if (!GuterName(name) || e.dateien.size() == MaxDateien || Beigelegt().count(name))
                return false;
            for (const auto& [schon, inhalt] : e.dateien)
                if (schon == name)
                    return false;
            e.dateien.emplace_back(name, std::string());
            ziel = &e.dateien.back().second;
            continue;
        }
        *ziel += zeile + "\n";
    }
    return true;
}

// A map of more cells than the run allows: the numbers of a "groesse" line read as the tool reads them.
bool ZuGross(const std::string& quelle)
{
    std::istringstream zeilen(quelle);
    std::string zeile;
    while (std::getline(zeilen, zeile))
    {
        std::istringstream w(zeile);
        std::string befehl;
        uint64_t b = 0, h = 0;
        if (w >> befehl && befehl == "groesse" && w >> b >> h && b * h > MaxZellen)
            return true;
    }
    return false;
}

// What the world's scripts and films say: the object scripts in order and each film's record. The check compiles
// only this, whatever else the source places.
std::string SkriptTexte(Logik::Welt& welt)
{
    std::string texte;
    for (const Logik::BasisObjekt* o : welt.GetObjekte())
        if (o)
            texte += o->GetDauerSkript() + '\0';
    for (const auto& [name, film] : welt.filmVerwaltung.GetFilme())
    {
        TSpeicher s;
        film->Speichere(s);
        texte += name + '\0' + std::string(reinterpret_cast<const char*>(s.GetDaten()), s.GetGroesse());
    }
    return texte;
}

// Whether scripts and films of this text were not checked yet. Compiling is what makes a run slow (each script text
// is built first in a throwaway copy of the process), and the same text compiles the same way: the mutations of a
// source's other lines are checked by building alone.
bool Neu(const std::string& texte)
{
    static std::set<size_t> geprueft;
    if (geprueft.size() > (1u << 16))
        geprueft.clear();
    return geprueft.insert(std::hash<std::string>{}(texte)).second;
}

// Whether every number of the world's objects is one the game goes on with: places and angles finite, every float
// an object shows the editor finite and taken by its own property, a creature's health and maximum as its reader
// takes them. The tool checks a source's values; a value it lets through that its reader or the game would refuse is
// a fault of the tool.
bool ZahlenGut(Logik::Welt& welt)
{
    for (Logik::BasisObjekt* o : welt.GetObjekte())
    {
        if (!o)
            continue;
        const TVektor& p = o->GetPosition();
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) || !std::isfinite(o->GetWinkel()))
            return false;
        if (const auto* m = dynamic_cast<const Logik::MonsterObjekt*>(o))
            if (!Logik::ZahlGrenze::Endlich(m->MaxGesundheit) || m->MaxGesundheit < 0.0f ||
                !Logik::ZahlGrenze::Gesundheit(m->Gesundheit))
                return false;
        Logik::EigenschaftsListe liste;
        o->GetEigenschaften(liste);
        for (const Logik::ObjektBasisEigenschaft* e : liste.eintraege)
            if (const auto* f = dynamic_cast<const Logik::ObjektFloatEigenschaft*>(e); f && !f->Erlaubt(f->wert))
                return false;
    }
    return true;
}

// The tool builds with the game's definitions loaded; here the tiles of the fuzz data folder and a graphics manager
// without definitions (objects get the empty default one, as in the other object targets), and the script engine
// with the game's interface for the check. The source folder holds copies of the shipped sources' script and film
// files, so that a shipped source builds whole.
std::filesystem::path BereiteVor()
{
    static const std::filesystem::path ordner = [] {
        StarteFuzzLog();
        LevelQuelle::StarteSkripte();
        TileFuzz::Verwaltung();
        Logik::gGrafikVerwaltung = new Logik::GrafikVerwaltung(64);
        const std::filesystem::path o = FuzzOrdner() / "quelle";
        std::filesystem::create_directories(o);
        for (const auto& eintrag : std::filesystem::directory_iterator(TELLWICK_LEVELQUELLEN))
            if (eintrag.path().extension() != ".lvq")
            {
                std::filesystem::copy_file(eintrag.path(), o / eintrag.path().filename());
                Beigelegt().insert(eintrag.path().filename().string());
            }
        return o;
    }();
    return ordner;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    if (groesse > (1u << 16))
        return 0;
    const std::filesystem::path ordner = BereiteVor();
    Eingabe e;
    if (!Zerlege(std::string(reinterpret_cast<const char*>(daten), groesse), e) || ZuGross(e.quelle))
        return 0;
    for (const auto& [name, inhalt] : e.dateien)
        SchreibeFuzzDatei(("quelle/" + name).c_str(), reinterpret_cast<const uint8_t*>(inhalt.data()), inhalt.size());

    std::unique_ptr<Logik::Welt> welt;
    try
    {
        welt = LevelQuelle::Baue(e.quelle, ordner);
    }
    catch (const std::runtime_error& fehler)
    {
        // Every refusal names the line it met; the films, read after the last line, the film's.
        const std::string text = fehler.what();
        if (text.rfind("Zeile ", 0) != 0)
            __builtin_trap();
    }
    for (const auto& [name, inhalt] : e.dateien)
        std::filesystem::remove(ordner / name);
    if (!welt)
        return 0;
    if (!ZahlenGut(*welt))
        __builtin_trap();

    // What the tool writes, the game's world reader takes back, and what that saves reads and saves alike. (The
    // tool's own save may differ from the read one: a reader sets some values from the object's definition, a
    // vehicle's shape for one, and this target loads none.)
    TSpeicher eins;
    welt->Speichere(eins);
    eins.Zurueckspulen();
    TSpeicher zwei;
    {
        Logik::Welt wieder;
        try
        {
            wieder.LadeAusSpeicher(eins);
        }
        catch (const Quarn_Ausnahme&)
        {
            __builtin_trap();
        }
        if (!ZahlenGut(wieder))
            __builtin_trap();
        wieder.Speichere(zwei);
    }
    zwei.Zurueckspulen();
    Logik::Welt nochmal;
    nochmal.LadeAusSpeicher(zwei);
    TSpeicher drei;
    nochmal.Speichere(drei);
    if (!GleicheBytes(zwei, drei))
        __builtin_trap();

    if (!Neu(SkriptTexte(*welt)))
        return 0;
    for (const auto& [name, inhalt] : e.dateien)
        SchreibeFuzzDatei(("quelle/" + name).c_str(), reinterpret_cast<const uint8_t*>(inhalt.data()), inhalt.size());
    const std::filesystem::path ziel = FuzzOrdner() / "gebaut.lvl";
    std::filesystem::remove(ziel);
    std::string fehler;
    const bool geschrieben = LevelQuelle::Schreibe(e.quelle, ordner, ziel.string(), fehler);
    for (const auto& [name, inhalt] : e.dateien)
        std::filesystem::remove(ordner / name);
    // Refused with its reason and nothing written, or written and loaded as the game loads it.
    if (geschrieben != std::filesystem::exists(ziel) || (!geschrieben && fehler.empty()))
        __builtin_trap();
    if (geschrieben)
    {
        try
        {
            Logik::Welt geladen;
            geladen.Lade(ziel.string());
        }
        catch (const Quarn_Ausnahme&)
        {
            __builtin_trap();
        }
    }
    return 0;
}
