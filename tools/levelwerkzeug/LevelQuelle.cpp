// LevelQuelle.cpp -- reading level sources line by line into a world.
#include "LevelQuelle.h"

#include <charconv>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "Film/FilmDef.h"
#include "Film/FilmVerwaltung.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Inhalte/InhalteLader.h"
#include "Inhalte/TileVerwaltung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Kern/Zufall.h"
#include "Logik.h"
#include "Objekte/BasisObjekt.h"
#include "Objekte/KomponentenHelfer.h"
#include "Objekte/ObjektEigenschaften.h"
#include "Objekte/ObjekteHelfer.h"
#include "Objekte/SpielerObjekt.h"
#include "Objekte/ZahlGrenze.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Speicher/TSpeicher.h"
#include "Waffen/BasisWaffe.h"
#include "Waffen/WaffeWurffackel.h"
#include "Welt/Welt.h"

namespace
{
using Fehler = std::runtime_error;

// Carriage returns count as blanks here, so a line from a file with CRLF ends compares equal to
// the bare word. Text of blanks alone gives an empty string.
std::string Getrimmt(const std::string& text)
{
    const size_t anfang = text.find_first_not_of(" \t\r");
    if (anfang == std::string::npos)
        return {};
    return text.substr(anfang, text.find_last_not_of(" \t\r") - anfang + 1);
}

// Binary mode hands the bytes over as they are in the file, line ends included; a file that cannot
// be opened throws instead of reading as empty.
std::string LiesDatei(const std::filesystem::path& pfad)
{
    std::ifstream datei(pfad, std::ios::binary);
    if (!datei)
        throw Fehler("\"" + pfad.string() + "\" nicht lesbar");
    std::stringstream inhalt;
    inhalt << datei.rdbuf();
    return inhalt.str();
}

// The whole text must be the number: "4.5x" or "" is refused, not read as 4.5 or 0.
template <class T> T Zahl(const std::string& text, const char* was)
{
    T wert{};
    const char* ende = text.data() + text.size();
    // from_chars skips no blanks and ignores the locale. A number too large for T comes back as an
    // error as well: "3000000000" is refused for int32_t.
    const auto [stelle, fehler] = std::from_chars(text.data(), ende, wert);
    if (fehler != std::errc() || stelle != ende)
        throw Fehler(std::string("keine Zahl für ") + was + ": \"" + text + "\"");
    return wert;
}

// The property itself says what it takes; the game reads nothing it refuses.
template <class E, class T> void PruefeBereich(const E& e, T wert)
{
    if (e.Erlaubt(wert))
        return;
    // An infinite or undefined number gets a message of its own, because naming the range would
    // not tell what is wrong with it. Whole numbers have no such values, so the test is compiled
    // for floating types only.
    if constexpr (std::is_floating_point_v<T>)
        if (!Logik::ZahlGrenze::Endlich(wert))
            throw Fehler("\"" + e.name + "\" nimmt nur endliche Zahlen, nicht " + Logik::ZahlGrenze::Text(wert));
    throw Fehler("\"" + e.name + "\" außerhalb " + std::to_string(e.min) + ".." + std::to_string(e.max));
}

// Adds a film's step lines: "schritt" begins a step, "start" and "signal" choose the code the next lines go to.
class FilmLeser
{
public:
    // Keeps only a reference: the film must stay where it is for as long as this reader is used.
    explicit FilmLeser(Logik::FilmDef& film) : film(film) {}

    // True for one of the three words; code then goes to the chosen part.
    bool Wort(const std::string& wort)
    {
        if (wort == "schritt")
        {
            film.AddSchritt("", "");
            // The old target lay in the step before. Without the reset, code following "schritt"
            // directly would run on into that step instead of being refused.
            ziel = nullptr;
            return true;
        }
        if (wort == "start" || wort == "signal")
        {
            Logik::FilmSchritt& s = Schritt();
            // Points into the last step, so repeating "start" later in the same step appends to
            // its code and replaces nothing.
            ziel = wort == "start" ? &s.startCode : &s.signalCode;
            return true;
        }
        return false;
    }
    void Code(const std::string& zeile)
    {
        if (!ziel)
            throw Fehler("Code ohne \"start\" oder \"signal\" davor");
        *ziel += zeile + "\n";
    }
    // Takes a whole film file through the same words as the level source. A '#' counts as a
    // comment only in the first column here, so code may hold one further in. Errors get the line
    // number within this file, and Baue puts the source's own in front: "Zeile 12: Filmzeile 3:
    // ...".
    void Datei(const std::string& text)
    {
        std::istringstream zeilen(text);
        std::string zeile;
        for (int nummer = 1; std::getline(zeilen, zeile); ++nummer)
        {
            try
            {
                if (!zeile.empty() && zeile[0] == '#')
                    continue;
                // The word is compared trimmed, so an indented "start" still counts, while code
                // keeps its indentation. Blank lines are skipped until a part is chosen; after
                // that they are kept, so the line count within a script stays true.
                if (!Wort(Getrimmt(zeile)) && (ziel || !Getrimmt(zeile).empty()))
                    Code(zeile);
            }
            catch (const Fehler& e)
            {
                throw Fehler("Filmzeile " + std::to_string(nummer) + ": " + e.what());
            }
        }
    }

private:
    Logik::FilmSchritt& Schritt()
    {
        if (film.schritte.empty())
            throw Fehler("kein \"schritt\" davor");
        return film.schritte.back();
    }

    Logik::FilmDef& film;
    std::string* ziel = nullptr;
};

// The state of one build, handed to every command. "objekt" and "film" are what the indented lines
// below a command act on; Baue clears both at each line that starts at the left edge. Baue fills
// the members by position, so a change of their order has to be made there too.
struct Lauf
{
    Logik::Welt& welt;
    std::filesystem::path ordner;
    // The object of the last "objekt" line, null when none is open; never deleted through this
    // pointer.
    Logik::BasisObjekt* objekt = nullptr;
    // Declared before "film", so that the reader, which refers to an element of this list, is
    // destroyed first.
    std::vector<Logik::FilmDef> filme;
    std::unique_ptr<FilmLeser> film;
    // What is left of the current line: the command word is already taken, and each Lies takes the
    // next word, so the order of the calls is the order of the arguments.
    std::istringstream zeile;

    template <class T> T Lies(const char* was)
    {
        T wert{};
        if (!(zeile >> wert))
            throw Fehler(std::string("fehlt: ") + was);
        if constexpr (std::is_floating_point_v<T>)
            if (!Logik::ZahlGrenze::Endlich(wert))
                throw Fehler(std::string(was) + " nimmt nur endliche Zahlen, nicht " + Logik::ZahlGrenze::Text(wert));
        return wert;
    }
    // Everything still unread on the line, inner blanks kept, for names and scripts of several
    // words; empty when nothing is left.
    std::string Rest()
    {
        std::string rest;
        std::getline(zeile >> std::ws, rest);
        return Getrimmt(rest);
    }
    // A file beside the source, in its folder or below. A source from someone else could otherwise copy any file its
    // builder may read (a key, a save) into the level the builder publishes: an absolute name, one that leaves the
    // folder by "..", and one that leads out through a link on the way are refused.
    std::string Datei(const std::string& name)
    {
        // Normalising first folds harmless detours: "a/../b.txt" becomes "b.txt" and passes, while
        // "a/../../b.txt" becomes "../b.txt" and is refused by its first part, before the disk is
        // asked.
        const std::filesystem::path relativ = std::filesystem::path(name).lexically_normal();
        const auto Verweigert = [&] { return Fehler("\"" + name + "\" liegt nicht im Ordner der Quelle"); };
        if (name.empty() || relativ.has_root_name() || relativ.has_root_directory() || relativ.empty() ||
            *relativ.begin() == "..")
            throw Verweigert();
        std::error_code fehler;
        // Both paths have their links resolved, so like is compared with like even when the
        // source's folder is itself reached through a link. An empty folder stands for the current
        // one.
        const std::filesystem::path basis = std::filesystem::weakly_canonical(ordner.empty() ? "." : ordner, fehler);
        const std::filesystem::path pfad = basis / relativ;
        const std::filesystem::path echt = std::filesystem::weakly_canonical(pfad, fehler);
        if (fehler)
            throw Fehler("\"" + pfad.string() + "\" nicht lesbar");
        // With the links resolved, a file that really lies elsewhere shows a leading ".." here
        // although its name had none; "." would be the folder itself.
        const std::filesystem::path innen = echt.lexically_relative(basis);
        if (innen.empty() || *innen.begin() == ".." || innen == ".")
            throw Verweigert();
        return LiesDatei(pfad);
    }
    Logik::SpielerObjekt& Spieler()
    {
        // Objekt() throws first when no object is open. The cast to a pointer gives null for
        // another class, which becomes a message instead of a bad_cast.
        auto* spieler = dynamic_cast<Logik::SpielerObjekt*>(&Objekt());
        if (!spieler)
            throw Fehler("nur für Spieler");
        return *spieler;
    }
    Logik::BasisObjekt& Objekt()
    {
        if (!objekt)
            throw Fehler("kein Objekt davor");
        return *objekt;
    }
    FilmLeser& Film()
    {
        if (!film)
            throw Fehler("kein Film davor");
        return *film;
    }
    // Sets one layer of a rectangle, both corners included; with nurRand only its border. From
    // (2,2) to (4,4) that is 9 cells filled, or 8 as a frame, with (3,3) left as it was.
    void Kacheln(bool nurRand)
    {
        const uint32_t schicht = Lies<uint32_t>("schicht"), tile = Lies<uint32_t>("tile");
        const uint32_t x0 = Lies<uint32_t>("x0"), y0 = Lies<uint32_t>("y0");
        const uint32_t x1 = Lies<uint32_t>("x1"), y1 = Lies<uint32_t>("y1");
        Logik::Karte& karte = welt.karte;
        // The values are unsigned and the first corner is not beyond the second, so testing the
        // second against the map covers both. The map's size at this moment counts: a "groesse"
        // line has to stand above.
        if (schicht >= 8 || x1 < x0 || y1 < y0 || x1 >= karte.breite || y1 >= karte.hoehe)
            throw Fehler("Rechteck oder Schicht außerhalb der Karte");
        for (uint32_t y = y0; y <= y1; ++y)
            for (uint32_t x = x0; x <= x1; ++x)
                if (!nurRand || x == x0 || x == x1 || y == y0 || y == y1)
                    karte.GetZelle(x, y).tile[schicht] = tile;
    }

    // The property whose editor name, followed by a blank, begins the rest of the line; the longest wins, so
    // "Radius" and "Radius Innen" can both be set.
    void Eigenschaft()
    {
        const std::string rest = Rest();
        Logik::EigenschaftsListe liste;
        Objekt().GetEigenschaften(liste);
        const Logik::ObjektBasisEigenschaft* gefunden = nullptr;
        // For "Radius Innen 3" both "Radius" and "Radius Innen" fit, and the longer one leaves "3"
        // as the value. The size test comes first because the character after the name is read; a
        // name with no value behind it therefore matches nothing.
        for (const Logik::ObjektBasisEigenschaft* e : liste.eintraege)
            if (rest.size() > e->name.size() && rest.compare(0, e->name.size(), e->name) == 0 &&
                rest[e->name.size()] == ' ' && (!gefunden || e->name.size() > gefunden->name.size()))
                gefunden = e;
        if (!gefunden)
            throw Fehler("keine Eigenschaft der Klasse in \"" + rest + "\"");
        // The value is parsed and checked in a copy, and the object sees it only through
        // SetEigenschaft at the end. A refused value so leaves the object unchanged.
        std::unique_ptr<Logik::ObjektBasisEigenschaft> kopie(Logik::ObjekteHelfer::ErstelleKopieVon(*gefunden));
        if (gefunden->nurLesen || !kopie)
            throw Fehler("\"" + gefunden->name + "\" ist nicht setzbar");
        const std::string wert = Getrimmt(rest.substr(gefunden->name.size()));
        // "@text.txt" stands for the content of that file, under the rules of Datei; a lone "@" is
        // taken as text. Being a lambda, it reads the file only for the text and script kinds that
        // call it.
        const auto ausDatei = [&] { return wert.size() > 1 && wert[0] == '@' ? Datei(wert.substr(1)) : wert; };
        if (auto* i = dynamic_cast<Logik::ObjektIntEigenschaft*>(kopie.get()))
            PruefeBereich(*i, i->wert = Zahl<int32_t>(wert, i->name.c_str()));
        else if (auto* f = dynamic_cast<Logik::ObjektFloatEigenschaft*>(kopie.get()))
            PruefeBereich(*f, f->wert = Zahl<float>(wert, f->name.c_str()));
        else if (auto* b = dynamic_cast<Logik::ObjektBoolEigenschaft*>(kopie.get()))
        {
            if (wert != "ja" && wert != "nein")
                throw Fehler("\"" + b->name + "\" nimmt ja oder nein");
            b->wert = wert == "ja";
        }
        else if (auto* s = dynamic_cast<Logik::ObjektStringEigenschaft*>(kopie.get()))
            s->wert = ausDatei();
        else if (auto* skript = dynamic_cast<Logik::ObjektSkriptEigenschaft*>(kopie.get()))
            skript->wert = ausDatei();
        else
            throw Fehler("\"" + gefunden->name + "\" ist nicht setzbar");
        // The member can be used directly here: Objekt() above has already thrown if it were null.
        objekt->SetEigenschaft(*kopie);
    }

    // Behind the name, "klick" sets the flag and each other word is a film file, read in the order
    // given. Steps may also follow as indented lines, since the reader stays open.
    void NeuerFilm()
    {
        const std::string name = Lies<std::string>("Filmname");
        if (!Logik::FilmVerwaltung::IstBezeichner(name))
            throw Fehler("Filmname \"" + name + "\" ist kein Bezeichner");
        for (const Logik::FilmDef& f : filme)
            if (f.name == name)
                throw Fehler("Film \"" + name + "\" doppelt");
        Logik::FilmDef& neu = filme.emplace_back(name);
        // Growing the list may move the earlier films, so a reader of one of them must not be used
        // again; it is replaced at once by one for the new film.
        film = std::make_unique<FilmLeser>(neu);
        for (std::string wort; zeile >> wort;)
            if (wort == "klick")
                neu.klick = true;
            else
                film->Datei(Datei(wort));
    }

    // The films as a level file holds them, read by the world's own film loader.
    void LadeFilme()
    {
        // Written to memory and read straight back, so the films pass through the same loader as
        // those of a level file. This happens without any film too, with a count of 0.
        TSpeicher segment;
        TSegmentSchreiber schreiber(segment, SegmentKennung("FMVW"), Logik::FilmVerwaltung::Version);
        schreiber << uint32_t(filme.size());
        for (const Logik::FilmDef& f : filme)
        {
            schreiber << f.name;
            f.Speichere(segment);
        }
        schreiber.Ende();
        // Writing left the position at the end; the loader has to begin at the start of the
        // segment.
        segment.Zurueckspulen();
        welt.filmVerwaltung.Lade(segment);
    }
};

using Befehl = std::function<void(Lauf&)>;

// Built at the first call and shared by all builds: the handlers capture nothing and find their
// state in the Lauf they are given. A new command needs only an entry here.
const std::map<std::string, Befehl>& Befehle()
{
    static const std::map<std::string, Befehl> befehle = {
        {"name", [](Lauf& l) { l.welt.name = l.Rest(); }},
        {"groesse",
         [](Lauf& l) {
             // Checked before the map is resized, so a refused size leaves the map as it was.
             const uint32_t b = l.Lies<uint32_t>("breite"), h = l.Lies<uint32_t>("hoehe");
             if (b == 0 || h == 0 || b > 4096 || h > 4096)
                 throw Fehler("Größe außerhalb 1..4096");
             l.welt.karte.SetGroesse(b, h);
         }},
        {"umlicht",
         [](Lauf& l) {
             l.welt.karte.umlicht.r = l.Lies<float>("r");
             l.welt.karte.umlicht.g = l.Lies<float>("g");
             l.welt.karte.umlicht.b = l.Lies<float>("b");
         }},
        {"umgebungsbild", [](Lauf& l) { l.welt.umgebungsbild = l.Lies<std::string>("Datei"); }},
        {"kacheln", [](Lauf& l) { l.Kacheln(false); }},
        {"rahmen", [](Lauf& l) { l.Kacheln(true); }},
        {"objekt",
         [](Lauf& l) {
             const std::string klasse = l.Lies<std::string>("Klasse");
             const float x = l.Lies<float>("x"), y = l.Lies<float>("y");
             float winkel = 0.0f;
             // The angle may be left out, so it is read without Lies, which would throw; a failed
             // read leaves 0.
             l.zeile >> winkel;
             l.objekt = Logik::ObjekteHelfer::ErstelleObjekt(klasse, &l.welt);
             l.objekt->SetPosition(TVektor(x, y, 0.0f));
             l.objekt->SetWinkel(winkel);
         }},
        {"eigenname", [](Lauf& l) { l.Objekt().SetEigename(l.Lies<std::string>("Name")); }},
        {"eigenschaft", [](Lauf& l) { l.Eigenschaft(); }},
        {"komponente",
         [](Lauf& l) {
             l.Objekt().AddKomponente(Logik::KomponentenHelfer::ErstelleKomponente(l.Lies<std::string>("Klasse")), -1);
         }},
        {"skript", [](Lauf& l) { l.Objekt().SetDauerSkript(l.Rest()); }},
        {"skriptdatei", [](Lauf& l) { l.Objekt().SetDauerSkript(l.Datei(l.Lies<std::string>("Datei"))); }},
        {"taschenlampe", [](Lauf& l) { l.Spieler().GibTaschenlampe(true); }},
        {"waffe",
         [](Lauf& l) {
             const uint32_t slot = l.Lies<uint32_t>("slot"), muni = l.Lies<uint32_t>("munition");
             Logik::BasisWaffe* waffe = l.Spieler().GetWaffe(slot);
             if (!waffe)
                 throw Fehler("kein Waffenslot " + std::to_string(slot));
             // The weapon is given even with 0 munition, unlike the torches below, where "fackeln
             // 0" takes them away.
             waffe->Vorhanden = true;
             waffe->Muni = muni;
         }},
        {"fackeln",
         [](Lauf& l) {
             Logik::WaffeWurffackel* fackel = l.Spieler().GetWurffackel();
             fackel->Muni = l.Lies<uint32_t>("anzahl");
             fackel->Vorhanden = fackel->Muni > 0;
         }},
        {"aktwaffe", [](Lauf& l) { l.Spieler().SetAktWaffe(l.Lies<uint32_t>("slot")); }},
        {"spielerindex",
         [](Lauf& l) {
             const uint32_t index = l.Lies<uint32_t>("index");
             if (index >= 4)
                 throw Fehler("Spielerindex außerhalb 0..3");
             l.Spieler().SetSpielerIndex(index);
         }},
        {"film", [](Lauf& l) { l.NeuerFilm(); }},
        {"schritt", [](Lauf& l) { l.Film().Wort("schritt"); }},
        {"start",
         [](Lauf& l) {
             // Each such line adds one line of code, so a longer script is several "start" lines
             // in a row.
             l.Film().Wort("start");
             l.Film().Code(l.Rest());
         }},
        {"signal",
         [](Lauf& l) {
             l.Film().Wort("signal");
             l.Film().Code(l.Rest());
         }},
    };
    return befehle;
}
}

// The old data folder is saved in the initialiser, before the body overwrites the global one.
LevelQuelle::Inhalte::Inhalte(const std::filesystem::path& datenOrdner) : vorherDaten(Logik::gDatenVerzeichnis)
{
    // An empty path with "/" appended would name the root of the file system, so it becomes ".".
    const std::filesystem::path ordner = datenOrdner.empty() ? std::filesystem::path(".") : datenOrdner;
    Logik::gDatenVerzeichnis = ordner.string() + "/";
    lader = std::make_unique<Logik::InhalteLader>();
    try
    {
        lader->Starte();
    }
    catch (...)
    {
        // A constructor that throws gets no destructor call, so the same undoing as in the
        // destructor is done here before the error goes on.
        lader.reset();
        Logik::gDatenVerzeichnis = vorherDaten;
        throw;
    }
}

LevelQuelle::Inhalte::~Inhalte()
{
    // Undone in reverse order: the loader goes while the data folder it was started with is still
    // set.
    lader.reset();
    Logik::gDatenVerzeichnis = vorherDaten;
}

// Each line's first word picks a handler from Befehle, which reads its arguments from the rest and
// changes the world. The first error ends the build with the line's number in front; the
// half-built world is then freed by its unique_ptr.
std::unique_ptr<Logik::Welt> LevelQuelle::Baue(const std::string& text, const std::filesystem::path& ordner)
{
    // Without the definitions every object would read the empty default one: creatures of health 0, size 0 and
    // radius 0, which the game can neither see nor hurt.
    if (!Logik::gGrafikVerwaltung || !Logik::gTileVerwaltung)
        throw Fehler("die Definitionen des Spiels sind nicht geladen");
    // Objects draw random numbers as they are made: from the run's first state, a source builds the same bytes
    // whatever was built before it.
    SetzeZufallsZustand(1);
    auto welt = std::make_unique<Logik::Welt>();
    // Placed as a loader places objects: the scripts are built once, when the written level is loaded (the check
    // loads it), not again for every object that brings one.
    welt->laedt = true;
    Lauf lauf{*welt, ordner, nullptr, {}, nullptr, {}};
    std::istringstream zeilen(text);
    std::string zeile;
    for (int nummer = 1; std::getline(zeilen, zeile); ++nummer)
    {
        // Only the first character decides; how deep a line is indented makes no difference.
        const bool fortsetzung = !zeile.empty() && (zeile[0] == ' ' || zeile[0] == '\t');
        // Cuts at any '#', even inside a script or a property's text; code or text that needs one
        // has to come from a file.
        if (const size_t kommentar = zeile.find('#'); kommentar != std::string::npos)
            zeile.erase(kommentar);
        lauf.zeile = std::istringstream(zeile);
        std::string befehl;
        // Skipped before the left-edge test below, so empty lines and comments at the edge do not
        // end an object or film.
        if (!(lauf.zeile >> befehl))
            continue;
        try
        {
            // A line at the left edge ends the object or film above it.
            if (!fortsetzung)
            {
                lauf.objekt = nullptr;
                lauf.film.reset();
            }
            const auto it = Befehle().find(befehl);
            if (it == Befehle().end())
                throw Fehler("unbekannter Befehl \"" + befehl + "\"");
            it->second(lauf);
        }
        catch (const Quarn_Ausnahme& a)
        {
            throw Fehler("Zeile " + std::to_string(nummer) + ": " + a.meldung);
        }
        catch (const std::exception& e)
        {
            throw Fehler("Zeile " + std::to_string(nummer) + ": " + e.what());
        }
    }
    lauf.film.reset();
    // Runs once every line is read, as a film may grow until then, and while "laedt" is still set.
    // Errors from here carry no line number.
    lauf.LadeFilme();
    welt->laedt = false;
    return welt;
}

// Builds the world, tests its bytes in a temporary file and only then writes them to the target.
// Up to that last step every failure leaves the target untouched and gives its reason in "fehler".
bool LevelQuelle::Schreibe(const std::string& text, const std::filesystem::path& ordner, const std::string& ziel,
                           std::string& fehler)
{
    TSpeicher speicher;
    try
    {
        // The world lives only for this statement. The same bytes then go to the probe and to the
        // target, so what was checked is what is put in place.
        Baue(text, ordner)->Speichere(speicher);
    }
    catch (const std::exception& e)
    {
        fehler = e.what();
        return false;
    }
    // A level whose scripts do not build must not replace the one in place: the check loads a copy of its own.
    const std::filesystem::path probe =
        std::filesystem::temp_directory_path() / ("levelwerkzeug-" + std::to_string(std::random_device{}()) + ".lvl");
    if (!speicher.SpeichereDatei(probe, 0))
    {
        fehler = "\"" + probe.string() + "\" nicht schreibbar";
        return false;
    }
    // Loads the probe but passes the target's name for the messages, since the temporary name
    // would tell the user nothing.
    const bool gut = PruefeDatei(probe.string(), ziel, fehler);
    std::error_code weg;
    // Removed before the result is looked at, so the probe goes after a failed check too. With the
    // error code a failing removal does not throw and the result stands.
    std::filesystem::remove(probe, weg);
    if (!gut)
        return false;
    if (!speicher.SpeichereDatei(ziel, 0))
    {
        fehler = "\"" + ziel + "\" nicht schreibbar";
        return false;
    }
    return true;
}
