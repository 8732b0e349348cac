// ProfilBefehle.cpp -- "listprofil" and "setprofil".
#include "Profil/ProfilBefehle.h"

#include <algorithm>

#include "Konsole/Quarn_Konsole.h"
#include "Konsole/Quarn_KonsolenArgumente.h"
#include "Konsole/Quarn_KonsolenBefehl.h"
#include "Profil/Errungenschaft.h"
#include "Profil/ProfilVerwaltung.h"
#include "Speicher/TEigenschaften.h"
#include "Speicher/TEigenschaften_Serialisierung.h"

namespace Logik
{
namespace
{
// Shows and edits the current profile's property tree from the console. Both commands split their
// argument text, fetch the profile anew and look the path up in its tree. Listing walks down from
// the node found, depth first, with two more spaces of indent per level; setting writes one node
// and then saves the whole profile. The commands can be typed only after RegistriereProfilBefehle
// has run.
void DruckeKnoten(const TEigenschaften& knoten, const std::string& einrueckung)
{
    if (knoten.HatWert())
        gKonsole.Print("%s%s: %s", einrueckung.c_str(), knoten.GetName().c_str(), knoten.WertAlsText().c_str());
    else
        gKonsole.Print("%s%s", einrueckung.c_str(), knoten.GetName().c_str());
    for (const auto& [schluessel, kind] : knoten.GetKinder())
        DruckeKnoten(kind, einrueckung + "  ");
}
}

void Konsolenbefehl_listprofil(const std::string& argumente)
{
    // Without a profile the commands work on an empty tree that is then dropped.
    TEigenschaften leer;
    Profil* profil = AktuellesProfil();
    const TEigenschaften& wurzel = profil ? profil->GetWerte() : leer;
    const Quarn_KonsolenArgumente args(argumente);
    // Any number of arguments other than one leaves the start at the root, so the whole tree is
    // printed.
    const TEigenschaften* start = &wurzel;
    if (args.Anzahl() == 1)
    {
        start = wurzel.FindeKnoten(args.texte[0]);
        if (!start)
        {
            gKonsole.Print("Unbekannter Profileigenschaften-Pfad \"%s\"", argumente.c_str());
            return;
        }
    }
    DruckeKnoten(*start, "");
}

void Konsolenbefehl_setprofil(const std::string& argumente)
{
    const Quarn_KonsolenArgumente args(argumente);
    if (args.Anzahl() < 1 || args.Anzahl() > 2)
    {
        gKonsole.Print("Benutzung: setprofil pfad wert");
        return;
    }
    TEigenschaften leer;
    Profil* profil = AktuellesProfil();
    TEigenschaften& wurzel = profil ? profil->GetWerte() : leer;
    const std::string& pfad = args.texte[0];
    const TEigenschaften* knoten = wurzel.FindeKnoten(pfad);
    if (args.Anzahl() == 1)
    {
        // The lookup creates nothing, so asking for an unknown path prints "---" and leaves the
        // tree as it was.
        gKonsole.Print("Profilvar %s = %s", pfad.c_str(), knoten ? knoten->WertAlsText().c_str() : "---");
        return;
    }
    // A path deeper than the profile's reader takes would leave every later save of the profile refused.
    if (std::count(pfad.begin(), pfad.end(), '.') >= TEigenschaften_Serialisierung::MaxTiefe)
    {
        // A path has one piece more than it has dots, so the deepest path let through has exactly
        // MaxTiefe pieces.
        gKonsole.Print("?Profilpfad tiefer als %d Ebenen, nicht angelegt.", TEigenschaften_Serialisierung::MaxTiefe);
        return;
    }
    // Taken from the lookup made before Set, which creates a missing node; a lookup afterwards
    // would find the path either way.
    const bool gab = knoten != nullptr;
    // A number is stored as a float even where the option setters store an unsigned int.
    // Profil::GetUInt converts it: "setprofil konfig.pfeil 2" stores 2.0 and reads back as 2.
    if (args.IstZahl(1))
        wurzel.Set<float>(pfad, args.GetZahl(1));
    else
        wurzel.Set<std::string>(pfad, args.texte[1]);
    if (gab)
        gKonsole.Print("Profilvar %s geändert auf %s", pfad.c_str(), args.texte[1].c_str());
    else
        gKonsole.Print("Neue Profilvar %s angelegt mit Wert %s", pfad.c_str(), args.texte[1].c_str());
    // Speichere prints its own line when the file cannot be written, so there is no result to
    // check here.
    if (profil)
        profil->Speichere();
}

void RegistriereProfilBefehle()
{
    // Function-local statics are built on the first call and live until the program ends, so the
    // command objects outlast this function.
    static Quarn_KonsolenBefehl listprofil("listprofil", Konsolenbefehl_listprofil);
    static Quarn_KonsolenBefehl setprofil("setprofil", Konsolenbefehl_setprofil);
    static Quarn_KonsolenBefehl resetstats("resetstats", Konsolenbefehl_resetstats);
}
}
