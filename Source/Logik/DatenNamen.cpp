// DatenNamen.cpp -- a level's file names judged by the filesystem, its refusals said once, and the end of what the
// caches keep for it.
#include "DatenNamen.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "Film/FilmRessourcen.h"
#include "Kern/Quarn_System.h"
#include "Konsole/Quarn_Konsole.h"
#include "Logik.h"
#include "Skript/SkriptKontingent.h"
#include "Skript/SkriptVerwaltung.h"
#include "Ton/SoundUntermalung.h"
#include "Welt/Welt.h"

namespace fs = std::filesystem;

namespace Logik
{
namespace
{
enum class Grund
{
    Unlesbar,
    Absolut,
    Draussen,
    KeineMusik,
    Fehlt,
};

// A name's path below the folder by its own parts ("." and ".." taken as written, no link followed).
fs::path Relativ(const fs::path& basis, const fs::path& pfad)
{
    return (basis / pfad).lexically_normal().lexically_relative(basis);
}

// What the music of a level may be: a file at the sound folder's top named "musik_<name>.ogg".
bool IstMusik(const fs::path& relativ)
{
    if (std::distance(relativ.begin(), relativ.end()) != 1)
        return false;
    const std::string name = relativ.generic_string();
    return name.size() > 10 && name.starts_with("musik_") && name.ends_with(".ogg");
}

// What the door refused for one level, and the lines it wrote for it.
struct Gedaechtnis
{
    std::unordered_set<std::string> verweigert;
    unsigned verweigerungen = 0;
    unsigned zeilen = 0;
};

// By the world's run number, which no later world has again; 0 for names of no level's.
std::unordered_map<uint64_t, Gedaechtnis> gedaechtnis;

// The folder in the filesystem's normal form, worked out again only when the game points it elsewhere (tests do).
struct Basis
{
    fs::path roh;
    fs::path kanonisch;
};
Basis basen[2];

const fs::path& Kanonisch(DatenOrdner ordner)
{
    Basis& b = basen[ordner == DatenOrdner::Daten ? 0 : 1];
    fs::path roh = DatenNamen::Ordner(ordner);
    if (b.roh != roh || b.kanonisch.empty())
    {
        std::error_code fehler;
        fs::path k = fs::weakly_canonical(roh, fehler);
        if (fehler)
            k = fs::absolute(roh, fehler).lexically_normal();
        // "Daten/" names the same folder as "Daten": the comparison below goes by parts.
        if (!k.has_filename())
            k = k.parent_path();
        b.roh = std::move(roh);
        b.kanonisch = std::move(k);
    }
    return b.kanonisch;
}

std::string Beschreibe(const Welt* level)
{
    if (!level)
        return "Ohne Level";
    const std::string datei = SkriptVerwaltung::GetHerkunft(level->GetModulName());
    return "Level \"" + SkriptKontingent::AlsLogZeile(level->name.substr(0, 80)) + "\"" +
           (datei.empty() ? std::string() : " (" + SkriptKontingent::AlsLogZeile(datei) + ")");
}

// A refused name: once for each key (the file it names, as far as the filesystem says), the line as long as the level
// has lines left, the last one saying that the rest are only counted. A name of no level's is the game's own, from a
// context no level steers: each is said.
void Verweigere(Grund grund, const std::string& schluessel, const std::string& name, DatenOrdner ordner,
                const Welt* level)
{
    Gedaechtnis& g = gedaechtnis[level ? level->laufNummer : 0];
    if (level && !schluessel.empty() && g.verweigert.count(schluessel))
        return;
    ++g.verweigerungen;
    if (level)
    {
        if (!schluessel.empty() && g.verweigert.size() < DatenNamen::MaxGemerkt)
            g.verweigert.insert(schluessel);
        if (g.zeilen > DatenNamen::MaxZeilenJeLevel)
            return;
    }
    const std::string wer = Beschreibe(level);
    if (level && g.zeilen++ == DatenNamen::MaxZeilenJeLevel)
    {
        gKonsole.Print("!%s: mehr als %u Dateinamen verweigert; die weiteren werden nur gezählt.", wer.c_str(),
                       DatenNamen::MaxZeilenJeLevel);
        return;
    }
    const std::string n = SkriptKontingent::AlsLogZeile(name.substr(0, 160)) + (name.size() > 160 ? "..." : "");
    const std::string o = ordner == DatenOrdner::Daten ? "Daten" : "Sound";
    switch (grund)
    {
    case Grund::Unlesbar:
        gKonsole.Print("!%s: der Dateiname \"%s\" (%zu Bytes) ist keiner, den das System auflöst; er wird verweigert.",
                       wer.c_str(), n.c_str(), name.size());
        break;
    case Grund::Absolut:
        gKonsole.Print("!%s: der Dateiname \"%s\" ist absolut; ein Level lädt nur Dateien in \"%s\".", wer.c_str(),
                       n.c_str(), o.c_str());
        break;
    case Grund::Draussen:
        gKonsole.Print("!%s: der Dateiname \"%s\" führt aus \"%s\" hinaus; er wird verweigert.", wer.c_str(), n.c_str(),
                       o.c_str());
        break;
    case Grund::KeineMusik:
        gKonsole.Print("!%s: der Dateiname \"%s\" nennt keine Musik (\"musik_...ogg\" in \"%s\"); er wird verweigert.",
                       wer.c_str(), n.c_str(), o.c_str());
        break;
    case Grund::Fehlt:
        gKonsole.Print("?%s: die Datei \"%s\" gibt es in \"%s\" nicht.", wer.c_str(), n.c_str(), o.c_str());
        break;
    }
}
}

namespace DatenNamen
{
bool IstMusik(const std::string& kanonisch) { return Logik::IstMusik(fs::path(kanonisch)); }

bool IstMusikName(const std::string& name)
{
    if (name.empty() || name.size() > MaxNamensLaenge || name.find('\0') != std::string::npos)
        return false;
    const fs::path pfad(name);
    return !pfad.has_root_name() && !pfad.has_root_directory() &&
           Logik::IstMusik(Relativ(Kanonisch(DatenOrdner::Musik), pfad));
}

fs::path Ordner(DatenOrdner ordner)
{
    return ordner == DatenOrdner::Daten ? fs::path(gDatenVerzeichnis) : gSystem.anwendungsOrdner / "Sound";
}

std::optional<std::string> Pruefe(DatenOrdner ordner, const std::string& name, const Welt* level)
{
    if (name.empty())
        return std::nullopt;
    // The system reads a path up to its first zero byte, and resolves none longer than this.
    if (name.size() > MaxNamensLaenge || name.find('\0') != std::string::npos)
    {
        Verweigere(Grund::Unlesbar, std::string(), name, ordner, level);
        return std::nullopt;
    }
    const fs::path pfad(name);
    if (pfad.has_root_name() || pfad.has_root_directory())
    {
        Verweigere(Grund::Absolut, pfad.lexically_normal().string(), name, ordner, level);
        return std::nullopt;
    }
    const fs::path& basis = Kanonisch(ordner);
    // The name's own parts must stay inside the folder, while a link the folder's owner put in it is followed wherever
    // it points: a level makes no links, and an installation (or a test) may build the folder of links.
    const fs::path lexikalisch = (basis / pfad).lexically_normal();
    const fs::path relativ = Relativ(basis, pfad);
    if (relativ.empty() || *relativ.begin() == "..")
    {
        Verweigere(Grund::Draussen, lexikalisch.string(), name, ordner, level);
        return std::nullopt;
    }
    // Music by the name the level's parts lead to, before the folder's links: any other file of the folder is not
    // the level's music, however it is spelled.
    if (ordner == DatenOrdner::Musik && !IstMusik(relativ))
    {
        Verweigere(Grund::KeineMusik, lexikalisch.string(), name, ordner, level);
        return std::nullopt;
    }
    std::error_code fehler;
    // After a link ".." is the parent of where the link points: the file the system opens for the name as written
    // must be the one its parts lead to.
    const bool zurueck = std::any_of(pfad.begin(), pfad.end(), [](const fs::path& teil) { return teil == ".."; });
    if (zurueck && fs::exists(basis / pfad, fehler) && !fs::equivalent(basis / pfad, lexikalisch, fehler))
    {
        Verweigere(Grund::Draussen, fs::weakly_canonical(basis / pfad, fehler).string(), name, ordner, level);
        return std::nullopt;
    }
    // One file is one name: through the folder's links to the file they name, where that lies inside the folder too.
    const fs::path ziel = fs::weakly_canonical(lexikalisch, fehler);
    if (fehler)
    {
        Verweigere(Grund::Unlesbar, lexikalisch.string(), name, ordner, level);
        return std::nullopt;
    }
    const fs::path zielRelativ = ziel.lexically_relative(basis);
    const bool innen = !zielRelativ.empty() && *zielRelativ.begin() != "..";
    std::string kanonisch = (innen ? zielRelativ : relativ).generic_string();
    // The folder itself is no file either.
    if (relativ == "." || !fs::is_regular_file(ziel, fehler))
    {
        Verweigere(Grund::Fehlt, kanonisch, name, ordner, level);
        return std::nullopt;
    }
    return kanonisch;
}

void LevelEndet(uint64_t laufNummer)
{
    gSoundUntermalung.GibLevelFrei(laufNummer);
    if (gFilmRessourcen)
        gFilmRessourcen->GibLevelFrei(laufNummer);
    gedaechtnis.erase(laufNummer);
}

unsigned Verweigert(uint64_t laufNummer)
{
    const auto g = gedaechtnis.find(laufNummer);
    return g == gedaechtnis.end() ? 0 : g->second.verweigerungen;
}

unsigned Zeilen(uint64_t laufNummer)
{
    const auto g = gedaechtnis.find(laufNummer);
    return g == gedaechtnis.end() ? 0 : g->second.zeilen;
}
}
}
