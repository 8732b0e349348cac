// BestenlistenTabelle.cpp -- header, rows with their gaps and the pumped wait of the leaderboard tables.
#include "Menus/BestenlistenTabelle.h"

#include <chrono>
#include <string>

#include "Konsole/Quarn_KonsolenVariable.h"
#include "OnlineDienst.h"
#include "Profil/ProfilVerwaltung.h"
#include "TextFormat.h"

namespace Spiel
{
namespace
{
// Lays out a leaderboard table, later swaps its status row for the fetched entries, and waits for
// a fetch that outlives its page. The table must come with three columns and at least two rows,
// since the header goes into row 0 and the status into row 1. The fetching itself happens
// elsewhere; only finished entries arrive here.
const TAlphaFarbe Eigene(1.5f, 1.5f, 1.0f, 1.0f);

void SetzeZeile(Gui::Tabelle& tabelle, int zeile, float hoehe, const TAlphaFarbe& farbe)
{
    tabelle.SetZeilenHoehe(hoehe, zeile, true);
    Gui::Tabelle::Linie& linie = tabelle.zeilen[size_t(zeile)];
    linie.dehnung = 0.0f;
    linie.ausrichtung = 0.5f;
    linie.werte.Set<TAlphaFarbe>("farbe", farbe);
}
}

void BaueBestenlistenKopf(Gui::Tabelle& tabelle, float kopfHoehe, float namensBreite, const TAlphaFarbe& kopfFarbe)
{
    tabelle.SetText(0, 0, Text("TXT_ARCADESURVIVAL_SPALTE_PLATZ"));
    tabelle.SetText(1, 0, Text("TXT_ARCADESURVIVAL_SPALTE_NAME"));
    tabelle.SetText(2, 0, Text("TXT_ARCADESURVIVAL_SPALTE_PUNKTE"));
    tabelle.SetZeilenHoehe(kopfHoehe, 0, false);
    tabelle.SetZeilenHoehe(24.0f, 1, false);
    for (Gui::Tabelle::Linie& l : tabelle.zeilen)
        l.dehnung = 0.0f;
    tabelle.SetSpaltenBreite(100.0f, 0, false, 0.5f, 1.0f);
    tabelle.SetSpaltenBreite(namensBreite, 1, false, 1.0f, 0.0f);
    tabelle.SetSpaltenBreite(150.0f, 2, false, 0.5f, 1.0f);
    tabelle.zeilen[0].werte.Set<TAlphaFarbe>("farbe", kopfFarbe);
    // The status stands in the name column and stays until FuelleBestenliste removes its row.
    tabelle.SetText(1, 1,
                    Text(online.boolWert ? "TXT_ARCADESURVIVAL_HOLE_EINTRAEGE" : "TXT_ARCADESURVIVAL_ONLINE_AUS"));
}

void FuelleBestenliste(Gui::Tabelle& tabelle, const std::vector<BestenlistenEintrag>& eintraege,
                       const TAlphaFarbe& normal)
{
    // All rows but the header go, so the table can be filled again without leaving old entries
    // behind.
    tabelle.EntferneZeilen(tabelle.GetZeilenAnzahl() - 1);
    // An empty result leaves the header alone, without the status text.
    if (eintraege.empty())
    {
        tabelle.BerechneLayout();
        return;
    }
    tabelle.AddZeilen(int(eintraege.size()));
    const Logik::Profil* profil = Logik::AktuellesProfil();
    int r = 1;
    uint32_t vorher = 0;
    unsigned lauf = 0;
    for (const BestenlistenEintrag& e : eintraege)
    {
        // Ranks 1, 2, 3, 57, 58 count lauf up to 3; 57 is not 4, so a gap row goes in at row 4 and
        // lauf returns to 0, then 58 starts a new run. A list that begins at rank 40 gets no gap
        // on top, because lauf is still 0.
        if (e.rang == vorher + 1)
            ++lauf;
        else if (lauf > 0)
        {
            // The rows added above count only the entries, so each gap needs one more, or the last
            // entries would have no row.
            tabelle.AddZeilen(1);
            SetzeZeile(tabelle, r, 12.0f, normal);
            for (int c = 0; c < 3; ++c)
                tabelle.SetText(c, r, "");
            ++r;
            lauf = 0;
        }
        const bool eigene = profil && e.name == profil->GetName();
        SetzeZeile(tabelle, r, 24.0f, eigene ? Eigene : normal);
        tabelle.SetText(0, r, std::to_string(e.rang));
        tabelle.SetText(1, r, e.name);
        tabelle.SetText(2, r, std::to_string(e.punkte));
        vorher = e.rang;
        ++r;
    }
    tabelle.BerechneLayout();
}

void WarteAufBestenliste(BestenlistenAufgabe& aufgabe)
{
    // A future that was never started or has already been read is not valid, and waiting on it
    // would be undefined.
    if (aufgabe.valid())
        while (aufgabe.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
            OnlineDienst::RunCallbacks();
}
}
