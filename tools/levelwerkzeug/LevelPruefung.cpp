// LevelPruefung.cpp -- a written level loaded back as the game loads it, with its scripts compiled, and the
// editor properties a class offers to level sources.
#include <array>
#include <sstream>
#include <vector>

#include "Inhalte/GrafikVerwaltung.h"
#include "Inhalte/TileVerwaltung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Konsole/Quarn_Konsole.h"
#include "LevelQuelle.h"
#include "Objekte/BasisObjekt.h"
#include "Objekte/ObjektEigenschaften.h"
#include "Objekte/ObjekteHelfer.h"
#include "Skript/SkriptHelfer.h"
#include "Skript/SkriptVerwaltung.h"
#include "Welt/Welt.h"

namespace
{
// The lines the log writes while it lives, without their prefix.
class Mitschnitt : public Quarn_KonsoleBasisAnzeige
{
public:
    void NeueZeile(const char* text, unsigned laenge) override
    {
        std::string zeile(text, laenge);
        if (const size_t ende = zeile.find("): "); ende != std::string::npos)
            zeile.erase(0, ende + 3);
        while (!zeile.empty() && (zeile.back() == '\n' || zeile.back() == '\r'))
            zeile.pop_back();
        zeilen.push_back(zeile);
    }
    bool IstAktiv() override { return true; }

    std::vector<std::string> zeilen;
};

// What the loaders log when a script of the level does not build.
constexpr std::array<const char*, 3> Kompilierfehler = {"!Fehler beim Kompilieren der Objektskripte",
                                                        "!Fehler beim Übersetzen der Film-Skripte:",
                                                        "Fehler beim Übersetzen der Tile-Skripte"};
}

void LevelQuelle::StarteSkripte()
{
    if (Logik::SkriptVerwaltung::GetEngine())
        return;
    Logik::SkriptVerwaltung::Init();
    Logik::SkriptHelfer::RegistriereSpielSchnittstelle();
}

void LevelQuelle::BeendeSkripte() { Logik::SkriptVerwaltung::Schluss(); }

bool LevelQuelle::Pruefe(const std::string& ziel, std::string& fehler) { return PruefeDatei(ziel, ziel, fehler); }

bool LevelQuelle::PruefeDatei(const std::string& datei, const std::string& name, std::string& fehler)
{
    if (!Logik::SkriptVerwaltung::GetEngine())
    {
        fehler = "keine Skript-Engine";
        return false;
    }
    // Loaded as the game loads it: with the game's definitions, not with stand-ins that would hide what the
    // level does to its objects.
    if (!Logik::gGrafikVerwaltung || !Logik::gTileVerwaltung)
    {
        fehler = "\"" + name + "\": die Definitionen des Spiels sind nicht geladen";
        return false;
    }
    Mitschnitt log;
    try
    {
        Logik::Welt welt;
        welt.Lade(datei);
    }
    catch (const Quarn_Ausnahme& a)
    {
        fehler = "\"" + name + "\" lädt nicht: " + a.meldung;
        return false;
    }
    bool kompiliert = true;
    for (const std::string& zeile : log.zeilen)
        for (const char* marke : Kompilierfehler)
            kompiliert = kompiliert && zeile.rfind(marke, 0) != 0;
    if (kompiliert)
        return true;
    // The compiler's own lines say where: every error line of the load goes into the message.
    fehler = "\"" + name + "\": Skripte kompilieren nicht";
    for (const std::string& zeile : log.zeilen)
        if (!zeile.empty() && zeile[0] == '!')
            fehler += "\n  " + zeile;
    return false;
}

std::string LevelQuelle::Eigenschaften(const std::string& klasse)
{
    const std::unique_ptr<Logik::BasisObjekt> objekt(Logik::ObjekteHelfer::ErstelleObjekt(klasse, nullptr));
    Logik::EigenschaftsListe liste;
    objekt->GetEigenschaften(liste);
    std::ostringstream text;
    for (const Logik::ObjektBasisEigenschaft* e : liste.eintraege)
    {
        text << e->name << "\t";
        if (const auto* i = dynamic_cast<const Logik::ObjektIntEigenschaft*>(e))
            text << "int " << i->wert << (i->hatMin ? " min " + std::to_string(i->min) : "")
                 << (i->hatMax ? " max " + std::to_string(i->max) : "");
        else if (const auto* f = dynamic_cast<const Logik::ObjektFloatEigenschaft*>(e))
            text << "float " << f->wert << (f->hatMin ? " min " + std::to_string(f->min) : "")
                 << (f->hatMax ? " max " + std::to_string(f->max) : "");
        else if (const auto* b = dynamic_cast<const Logik::ObjektBoolEigenschaft*>(e))
            text << "bool " << (b->wert ? "ja" : "nein");
        else if (const auto* s = dynamic_cast<const Logik::ObjektStringEigenschaft*>(e))
            text << "text \"" << s->wert << "\"";
        else if (dynamic_cast<const Logik::ObjektSkriptEigenschaft*>(e))
            text << "skript";
        else
            text << "aktion";
        text << (e->nurLesen ? " (nur lesen)" : "") << "\n";
    }
    return text.str();
}
