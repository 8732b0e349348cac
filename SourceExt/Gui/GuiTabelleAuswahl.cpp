// GuiTabelleAuswahl.cpp -- selecting rows and columns with the keys and the mouse.
#include "GuiFokusEreignis.h"
#include "GuiMausBewegungEreignis.h"
#include "GuiOberflaeche.h"
#include "GuiTabelle.h"
#include "GuiTasteEreignis.h"
#include "Kern/Quarn_Zeit.h"

namespace Gui
{
// Tracks at most one current row and one current column, each as an index that is -1 when nothing
// is selected. Keys step through the lines, the mouse selects what lies under it, and losing the
// focus clears both. Waehle and WaehleAb mark the line records and stamp the time, while their
// callers maintain the indexes and then send auswahlSignal with column before row.
void Tabelle::Waehle(Linie& linie)
{
    linie.ausgewaehlt = true;
    linie.auswahlZeit = gGlobaleZeit.jetzt;
}

void Tabelle::WaehleAb(Linie& linie)
{
    linie.ausgewaehlt = false;
    linie.abwahlZeit = gGlobaleZeit.jetzt;
}

void Tabelle::SetAuswahlModus(int modus)
{
    if (modus == auswahlModus)
        return;
    auswahlModus = modus;
    if (!(modus & MODUS_ZEILEN))
        gewaehlteZeile = -1;
    if (!(modus & MODUS_SPALTEN))
        gewaehlteSpalte = -1;
    bool geloescht = false;
    // Must run after the indexes are reset: a kind whose index is -1 may have no marked line left,
    // so its marks are swept. A kind that keeps its index is not touched.
    auto raeume = [&](std::vector<Linie>& linien, int gewaehlt) {
        if (gewaehlt != -1)
            return;
        for (Linie& l : linien)
            if (l.ausgewaehlt)
            {
                WaehleAb(l);
                geloescht = true;
            }
    };
    raeume(zeilen, gewaehlteZeile);
    raeume(spalten, gewaehlteSpalte);
    if (geloescht)
        auswahlSignal(-1, -1);
}

bool Tabelle::Schritt(std::vector<Linie>& linien, int& gewaehlt, int richtung)
{
    const int anzahl = int(linien.size());
    // With no valid selection the search starts just outside the list. Of 5 lines, stepping back
    // starts at 5 and tries 4 first; stepping on starts at -1 and tries 0 first.
    int start = gewaehlt;
    if (gewaehlt >= 0 && gewaehlt < anzahl)
        WaehleAb(linien[size_t(gewaehlt)]);
    else
        start = richtung < 0 ? anzahl : -1;
    for (int i = start + richtung; i >= 0 && i < anzahl; i += richtung)
        if (linien[size_t(i)].auswaehlbar)
        {
            gewaehlt = i;
            Waehle(linien[size_t(i)]);
            return true;
        }
    // Running off the end leaves nothing selected, so the next step in the same direction enters
    // again from the opposite end.
    gewaehlt = -1;
    return false;
}

void Tabelle::Taste(TasteEreignis& ereignis)
{
    if (!ereignis.IstGedrueckt())
        return;
    const int taste = ereignis.taste;
    if ((taste == TASTE_HOCH || taste == TASTE_RUNTER) && (auswahlModus & MODUS_ZEILEN))
    {
        if (Schritt(zeilen, gewaehlteZeile, taste == TASTE_HOCH ? -1 : 1))
            ereignis.SetBehandelt();
        // Sent even when the step found no line, because the old selection is gone by then. The
        // key then stays unhandled.
        auswahlSignal(gewaehlteSpalte, gewaehlteZeile);
    }
    else if ((taste == TASTE_LINKS || taste == TASTE_RECHTS) && (auswahlModus & MODUS_SPALTEN))
    {
        if (Schritt(spalten, gewaehlteSpalte, taste == TASTE_LINKS ? -1 : 1))
            ereignis.SetBehandelt();
        auswahlSignal(gewaehlteSpalte, gewaehlteZeile);
    }
    else if (taste == TASTE_MAUS1 || taste == TASTE_BESTAETIGEN)
    {
        // Read once so that row and column carry the same activation time.
        const TZeit jetzt = gGlobaleZeit.jetzt;
        if (gewaehlteSpalte >= 0 && gewaehlteSpalte < spaltenAnzahl)
            spalten[size_t(gewaehlteSpalte)].aktivierZeit = jetzt;
        if (gewaehlteZeile >= 0 && gewaehlteZeile < zeilenAnzahl)
            zeilen[size_t(gewaehlteZeile)].aktivierZeit = jetzt;
        ereignis.SetBehandelt();
        // Either signal is also sent without a selection; receivers must expect -1 for column, row
        // or both.
        if (ereignis.doppelklick)
            doppelklickSignal(gewaehlteSpalte, gewaehlteZeile);
        else
            aktivierSignal(gewaehlteSpalte, gewaehlteZeile);
    }
}

void Tabelle::MausBewegung(MausBewegungEreignis& ereignis)
{
    if (oberflaeche && oberflaeche->MausGehalten())
        return;
    const TVektor a = GetAbsolutePosition();
    const float s = GetSkalierung();
    // Line records are unscaled, so the pointer is converted to match. At scale 2 with the table
    // at 100, a pointer at 160 gives 30. Among lines of 30 that is the second, since a line
    // includes its start but not its end.
    const float x = (ereignis.position.x - a.x) / s;
    const float y = (ereignis.position.y - a.y) / s;
    auto unter = [](const std::vector<Linie>& linien, float p) {
        int treffer = -1;
        for (size_t i = 0; i < linien.size(); ++i)
            if (linien[i].position <= p && p < linien[i].position + linien[i].groesse)
                treffer = int(i);
        return treffer;
    };
    auto folge = [&](std::vector<Linie>& linien, int& gewaehlt, int neu, bool erlaubt) {
        // A line that cannot be selected leaves the old selection standing, whereas a pointer
        // outside all lines (-1) clears it.
        if (neu == gewaehlt || !erlaubt || (neu != -1 && !linien[size_t(neu)].auswaehlbar))
            return false;
        if (gewaehlt >= 0 && gewaehlt < int(linien.size()))
            WaehleAb(linien[size_t(gewaehlt)]);
        gewaehlt = neu;
        if (neu != -1)
            Waehle(linien[size_t(neu)]);
        return true;
    };
    // Both axes are updated before the test below, so one signal reports a move across a row and a
    // column together.
    const bool spalteNeu = folge(spalten, gewaehlteSpalte, unter(spalten, x), (auswahlModus & MODUS_SPALTEN) != 0);
    const bool zeileNeu = folge(zeilen, gewaehlteZeile, unter(zeilen, y), (auswahlModus & MODUS_ZEILEN) != 0);
    if (spalteNeu || zeileNeu)
        auswahlSignal(gewaehlteSpalte, gewaehlteZeile);
    ereignis.SetBehandelt();
}

void Tabelle::OnFokus(FokusEreignis& ereignis)
{
    if (!ereignis.gewonnen)
    {
        // Noted before the indexes are reset, so that losing the focus without a selection sends
        // no signal.
        const bool warGewaehlt = gewaehlteZeile != -1 || gewaehlteSpalte != -1;
        if (gewaehlteZeile >= 0 && gewaehlteZeile < zeilenAnzahl)
            WaehleAb(zeilen[size_t(gewaehlteZeile)]);
        if (gewaehlteSpalte >= 0 && gewaehlteSpalte < spaltenAnzahl)
            WaehleAb(spalten[size_t(gewaehlteSpalte)]);
        gewaehlteZeile = gewaehlteSpalte = -1;
        if (warGewaehlt)
            auswahlSignal(-1, -1);
    }
    Basis::OnFokus(ereignis);
}
}
