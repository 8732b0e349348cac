// Errungenschaft.cpp -- achievements in the profile and at the online service; the statistics reset.
#include "Profil/Errungenschaft.h"

#include <vector>

#include "Konsole/Quarn_Konsole.h"
#include "Konsole/Quarn_KonsolenArgumente.h"
#include "OnlineDienst.h"
#include "OnlineStatistik.h"
#include "Profil/ProfilVerwaltung.h"

namespace Logik
{
// Keeps each achievement as a number under "achie" in the current profile and passes awards on to
// the online service and an optional listener. GibErrungenschaft takes new awards as well as those
// SendeOffeneErrungenschaften sends again, which turns their 2.0 into 1.0. Profile and service are
// looked up on each call, and either may be missing.
std::function<void(const std::string&)> gErrungenschaftsZiel;

void GibErrungenschaft(const std::string& id)
{
    if (Profil* profil = AktuellesProfil())
        profil->GetWerte().Set<float>("achie." + id, 1.0f);
    if (OnlineStatistik* statistik = OnlineDienst::Statistik())
    {
        statistik->SetAchievement(id);
        statistik->StoreStats();
    }
    if (gErrungenschaftsZiel)
        gErrungenschaftsZiel(id);
}

bool HatErrungenschaft(const std::string& id)
{
    const Profil* profil = AktuellesProfil();
    // Greater than 0 rather than equal to 1, so an award still marked 2.0 counts as held.
    return profil && profil->GetFloat("achie." + id, 0.0f) > 0.0f;
}

void SendeOffeneErrungenschaften()
{
    const Profil* profil = AktuellesProfil();
    const TEigenschaften* achie = profil ? profil->GetWerte().FindeKnoten("achie") : nullptr;
    if (!achie)
        return;
    // Collected first: awarding rewrites the nodes being visited.
    std::vector<std::string> offen;
    for (const auto& [id, knoten] : achie->GetKinder())
        if (Profil::LiesFloat(knoten, "", 0.0f) == 2.0f)
            offen.push_back(id);
    for (const std::string& id : offen)
        GibErrungenschaft(id);
}

void Konsolenbefehl_resetstats(const std::string& argumente)
{
    const Quarn_KonsolenArgumente args(argumente);
    if (args.Anzahl() != 1 || args.texte[0] != "really")
    {
        gKonsole.Print("Resets all achievements and accumulated stats. Type \"resetstats really\" to execute.");
        return;
    }
    // The service comes before the profile check, so its reset runs even when there is no current
    // profile.
    if (OnlineStatistik* statistik = OnlineDienst::Statistik())
    {
        statistik->ResetAllStats(true);
        statistik->StoreStats();
    }
    Profil* profil = AktuellesProfil();
    if (!profil)
        return;
    TEigenschaften& werte = profil->GetWerte();
    // Whole nodes go, so HatErrungenschaft then falls back to its default 0 and answers false.
    for (const char* kind : {"achie", "waffe", "stats"})
        werte.EntferneKind(kind);
    werte.Set<float>("geld", 125.0f);
    werte.Set<float>("geldGesamt", 0.0f);
}
}
