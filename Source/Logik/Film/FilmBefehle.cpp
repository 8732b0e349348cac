// FilmBefehle.cpp -- the console commands that inspect films, film variables and the current world.
#include "Film/FilmBefehle.h"

#include <cmath>
#include <optional>

#include "Film/FilmDef.h"
#include "Film/FilmModul.h"
#include "Film/FilmVerwaltung.h"
#include "Kern/Quarn_Zeit.h"
#include "Konsole/Quarn_Konsole.h"
#include "Konsole/Quarn_KonsolenArgumente.h"
#include "Konsole/Quarn_KonsolenBefehl.h"
#include "Objekte/BasisObjekt.h"
#include "Objekte/GeraeuschKomponente.h"
#include "Objekte/PartikelKomponente.h"
#include "Objekte/SpielerObjekt.h"
#include "Speicher/TEigenschaften.h"
#include "Welt/Welt.h"

namespace Logik
{
namespace
{
// Answers console queries about films, film variables and the current world, and only prints what
// it finds. "filme" lists the running films and "filmvars" the variable trees, both for the global
// module first and then for the world's. "such" takes one argument and looks for it in the world's
// film code and objects, as text and, where it is a number, as an id. The commands exist once
// RegistriereFilmBefehle has run.
void ZeigeFilme(const FilmModul& modul)
{
    // The remaining time is the due time less the module clock's now: due at 12.5 with the clock
    // at 10 prints 2.500, and a due time already past prints a negative value.
    for (const auto& film : modul.GetLaufendeFilme())
        gKonsole.Print("%s, Schritt %d, Nachfolger %d, Restzeit %.3f", film->film->name.c_str(), int(film->schritt),
                       int(film->naechster), double((film->faellig - modul.GetUhr().jetzt).Sekunden()));
}

// The argument as an unsigned id when it is a number that fits one, truncated toward zero.
std::optional<uint32_t> SuchZahl(const Quarn_KonsolenArgumente& argumente)
{
    if (!argumente.IstZahl(0))
        return std::nullopt;
    // 7.9 searches for id 7, and -0.5 becomes zero and searches for id 0.
    const double wert = std::trunc(double(argumente.GetZahl(0)));
    // Written as a negated range so that NaN, which fails every comparison, is refused too. The
    // check has to come before the conversion, which is undefined for values that do not fit.
    if (!(wert >= 0.0 && wert <= 4294967295.0))
        return std::nullopt;
    return uint32_t(int64_t(wert));
}

void SucheInObjekt(const BasisObjekt& objekt, const std::string& text, const std::optional<uint32_t>& zahl)
{
    const int id = objekt.GetId();
    const double x = objekt.GetPosition().x, y = objekt.GetPosition().y;
    // Each match prints its own line, so one object can appear several times.
    auto Treffer = [&](const char* wo) { gKonsole.Print("%s von Objekt %d bei %.1f, %.1f", wo, id, x, y); };
    if (objekt.GetEigename().find(text) != std::string::npos)
        Treffer("Suchtext gefunden in Objekt-Eigenname");
    if (objekt.GetDauerSkript().find(text) != std::string::npos)
        Treffer("Suchtext gefunden in Objekt-Skript");
    // The sign is checked before the cast: an id of -1 would otherwise turn into 4294967295, a
    // number SuchZahl can return.
    if (zahl && id >= 0 && uint32_t(id) == *zahl)
        Treffer("Suchzahl gefunden in Objekt-Id");
    if (zahl && objekt.GetVater() && objekt.GetVater()->GetId() >= 0 && uint32_t(objekt.GetVater()->GetId()) == *zahl)
        Treffer("Suchzahl gefunden in Vater-Id");
    const TSlotVektor<BasisKomponente*>& komponenten = objekt.GetKomponenten();
    // The slots can have gaps, so the loop runs over the capacity and tests each slot before
    // reading it.
    for (uint32_t i = 0; i < komponenten.GetKapazitaet(); ++i)
    {
        if (!komponenten.IstBelegt(i))
            continue;
        // The cast gives null for components of another class, and the name is only read after
        // that test.
        if (const auto* g = dynamic_cast<const GeraeuschKomponente*>(komponenten[i]);
            g && g->soundDatei.find(text) != std::string::npos)
            Treffer("Suchtext gefunden in Sound-Dateiname von Geräuschkomponente");
        if (const auto* p = dynamic_cast<const PartikelKomponente*>(komponenten[i]);
            p && p->effekt.find(text) != std::string::npos)
            Treffer("Suchtext gefunden in Partikeleffekt-Name von Partikelkomponente");
    }
}
}

void ZeigeEigenschaftenBaum(const TEigenschaften& knoten, const std::string& praefix)
{
    // A node can hold a value and children at once; its value is printed on its own line and the
    // children follow, two spaces further in for each level.
    if (knoten.HatWert())
        gKonsole.Print("%s%s - %s - %s", praefix.c_str(), knoten.GetName().c_str(), knoten.GetTypName(),
                       knoten.WertAlsText().c_str());
    else
        gKonsole.Print("%s%s", praefix.c_str(), knoten.GetName().c_str());
    for (const auto& [name, kind] : knoten.GetKinder())
        ZeigeEigenschaftenBaum(kind, praefix + "  ");
}

void Konsolenbefehl_filme(const std::string&)
{
    gKonsole.Print("Globales Filmmodul:");
    if (gFilmModul)
        ZeigeFilme(*gFilmModul);
    if (aktuelleWelt)
    {
        gKonsole.Print("Welt-Filmmodul:");
        ZeigeFilme(aktuelleWelt->filmModul);
    }
}

void Konsolenbefehl_filmvars(const std::string&)
{
    gKonsole.Print("Globales Filmmodul:");
    if (gFilmModul)
        ZeigeEigenschaftenBaum(gFilmModul->GetVariablen(), "");
    if (!aktuelleWelt)
        return;
    gKonsole.Print("Welt-Filmmodul:");
    ZeigeEigenschaftenBaum(aktuelleWelt->filmModul.GetVariablen(), "");
    // An empty first player slot or an object of another class gives null here, and the player
    // block is left out.
    if (const auto* spieler = dynamic_cast<const SpielerObjekt*>(aktuelleWelt->spieler[0]))
    {
        gKonsole.Print("Spieler-Werte:");
        ZeigeEigenschaftenBaum(spieler->SpielerWerte, "");
    }
}

void Konsolenbefehl_such(const std::string& argumente)
{
    const Quarn_KonsolenArgumente args(argumente);
    if (args.Anzahl() != 1)
    {
        gKonsole.Print("Benutzung: such \"suchtext\"");
        return;
    }
    // Only the current world is searched, not the films of the global module; without a world the
    // command ends silently.
    const Welt* welt = aktuelleWelt;
    if (!welt)
        return;
    const std::string& text = args.texte[0];
    // The argument is still searched as text when it is a number: 12 matches any script containing
    // "12", but only the id that is exactly 12.
    const std::optional<uint32_t> zahl = SuchZahl(args);
    // These are the film definitions the world knows, whether running or not. Steps are counted
    // from 0, and a step with the text in both codes prints two lines.
    for (const auto& [name, film] : welt->filmVerwaltung.GetFilme())
        for (size_t i = 0; i < film->schritte.size(); ++i)
        {
            if (film->schritte[i].startCode.find(text) != std::string::npos)
                gKonsole.Print("Suchtext gefunden in Film \"%s\", Schritt %d", name.c_str(), int(i));
            if (film->schritte[i].signalCode.find(text) != std::string::npos)
                gKonsole.Print("Suchtext gefunden in Film \"%s\", Schritt-Signal %d", name.c_str(), int(i));
        }
    const TSlotVektor<BasisObjekt*>& objekte = welt->GetObjekte();
    for (uint32_t i = 0; i < objekte.GetKapazitaet(); ++i)
        if (objekte.IstBelegt(i) && objekte[i])
            SucheInObjekt(*objekte[i], text, zahl);
}

void RegistriereFilmBefehle()
{
    // Function-local statics are built on the first call and last until the program ends, so
    // calling this again registers nothing twice.
    static Quarn_KonsolenBefehl filme("filme", Konsolenbefehl_filme);
    static Quarn_KonsolenBefehl filmvars("filmvars", Konsolenbefehl_filmvars);
    static Quarn_KonsolenBefehl such("such", Konsolenbefehl_such);
}
}
