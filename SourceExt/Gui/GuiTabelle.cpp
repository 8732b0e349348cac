// GuiTabelle.cpp -- table grid, line layout and growth.
#include "GuiTabelle.h"

#include <algorithm>

#include "GuiRenderer.h"

namespace Gui
{
// Keeps a grid as one flat cell vector plus a record for each row and column. Changes to the
// number or nominal size of the lines end in BerechneLayout, which lets Verteile compute sizes and
// positions and may enlarge the table through SetGroesse. The records hold unscaled units while
// groesse holds drawn ones, so the two meet only through the scale.
Tabelle::Tabelle(int spalten, int zeilen)
{
    dehnung = TVektor(1.0f, 1.0f, 0.0f);
    AddSpalten(spalten);
    AddZeilen(zeilen);
}

void Tabelle::Zeichne(Renderer& renderer) { renderer.ZeichneTabelle(*this); }

void Tabelle::SetGroesse(const TVektor& wert, bool automatisch)
{
    // The limit applies to the squared distance, so a change below about 0.03 units causes no new
    // layout.
    if ((wert - groesse).LaengeQuad() < 0.001f)
        return;
    Basis::SetGroesse(wert, automatisch);
    BerechneLayout();
}

void Tabelle::AddZeilen(int n)
{
    if (n <= 0)
        return;
    zeilenAnzahl += n;
    // New rows lie behind the old cells, so resizing leaves every existing index valid.
    zellen.resize(size_t(spaltenAnzahl) * size_t(zeilenAnzahl));
    // A copy is needed because insert must not be given a reference into the vector it changes.
    const Linie vorlage = zeilen.empty() ? Linie() : zeilen.back();
    zeilen.insert(zeilen.end(), size_t(n), vorlage);
    BerechneLayout();
}

void Tabelle::AddSpalten(int n)
{
    if (n <= 0)
        return;
    const int alt = spaltenAnzahl;
    spaltenAnzahl += n;
    // Cells are stored row by row, so every row takes its new cells at its end.
    std::vector<Zelle> neu(size_t(spaltenAnzahl) * size_t(zeilenAnzahl));
    // The row stride changes: going from 2 to 3 columns, cell (1, 1) moves from index 3 to index
    // 4.
    for (int z = 0; z < zeilenAnzahl; ++z)
        for (int s = 0; s < alt; ++s)
            neu[size_t(s + z * spaltenAnzahl)] = std::move(zellen[size_t(s + z * alt)]);
    zellen = std::move(neu);
    const Linie vorlage = spalten.empty() ? Linie() : spalten.back();
    spalten.insert(spalten.end(), size_t(n), vorlage);
    BerechneLayout();
}

void Tabelle::EntferneZeilen(int n)
{
    // Leaves at least the header; in a table without rows the limit is -1 and the next test
    // returns.
    n = std::min(n, zeilenAnzahl - 1);
    if (n <= 0)
        return;
    // Starts one row in, behind the header. Removing 2 of 5 rows drops rows 1 and 2, and the old
    // row 3 becomes row 1.
    const auto anfang = zellen.begin() + std::ptrdiff_t(spaltenAnzahl);
    zellen.erase(anfang, anfang + std::ptrdiff_t(n) * spaltenAnzahl);
    zeilen.erase(zeilen.begin() + 1, zeilen.begin() + 1 + n);
    zeilenAnzahl -= n;
    if (gewaehlteZeile >= zeilenAnzahl)
        gewaehlteZeile = -1;
    BerechneLayout();
}

Tabelle::Zelle* Tabelle::GetZelle(int spalte, int zeile)
{
    // Each axis is tested by itself, since a column past the end would otherwise address a cell of
    // the next row. The returned pointer can go stale once rows or columns are added or removed.
    if (spalte < 0 || zeile < 0 || spalte >= spaltenAnzahl || zeile >= zeilenAnzahl)
        return nullptr;
    return &zellen[size_t(spalte + zeile * spaltenAnzahl)];
}

void Tabelle::SetText(int spalte, int zeile, const std::string& text)
{
    if (Zelle* zelle = GetZelle(spalte, zeile))
        zelle->text = text;
}

void Tabelle::SetZeilenHoehe(float hoehe, int zeile, bool auswaehlbar)
{
    if (zeile < 0 || zeile >= zeilenAnzahl)
        return;
    Linie& l = zeilen[size_t(zeile)];
    l.nennGroesse = hoehe;
    // Without stretch the row takes no share of free height and stays at its nominal size.
    l.dehnung = 0.0f;
    l.ausrichtung = 0.5f;
    l.auswaehlbar = auswaehlbar;
    BerechneLayout();
}

void Tabelle::SetSpaltenBreite(float breite, int spalte, bool auswaehlbar, float dehnungsFaktor, float ausrichtung)
{
    if (spalte < 0 || spalte >= spaltenAnzahl)
        return;
    Linie& l = spalten[size_t(spalte)];
    l.nennGroesse = breite;
    l.auswaehlbar = auswaehlbar;
    l.dehnung = dehnungsFaktor;
    l.ausrichtung = ausrichtung;
    BerechneLayout();
}

// Places the lines at nominal size, then shares any free space by stretch. Two lines of 30 with
// stretch 1 and 3 in 100 units have 40 free, so they become 40 and 60 at positions 0 and 40. If
// nothing stretches or nothing is free, the nominal sizes stand and summe may exceed verfuegbar.
void Tabelle::Verteile(std::vector<Linie>& linien, float verfuegbar, float& summe)
{
    float nenn = 0.0f, dehnSumme = 0.0f;
    for (Linie& l : linien)
    {
        l.groesse = l.nennGroesse;
        l.position = nenn;
        nenn += l.nennGroesse;
        dehnSumme += l.dehnung;
    }
    summe = nenn;
    if (nenn < verfuegbar && dehnSumme > 0.0f)
    {
        summe = 0.0f;
        for (Linie& l : linien)
        {
            l.groesse = l.nennGroesse + l.dehnung / dehnSumme * (verfuegbar - nenn);
            l.position = summe;
            summe += l.groesse;
        }
    }
}

TVektor Tabelle::GetGroesse()
{
    // What the rows and columns need as drawn: their nominal sizes at the surface's scale.
    float breite = 0.0f, hoehe = 0.0f;
    for (const Linie& l : spalten)
        breite += l.nennGroesse;
    for (const Linie& l : zeilen)
        hoehe += l.nennGroesse;
    const float s = GetSkalierung();
    return TVektor(breite * s, hoehe * s, 0.0f);
}

void Tabelle::BerechneLayout()
{
    // Rows and columns are laid out unscaled and drawn at the surface's scale; the element's size is the drawn
    // one, so a scroll area around the table scrolls exactly over what is drawn.
    const float s = GetSkalierung() > 0.0f ? GetSkalierung() : 1.0f;
    float hoeheInhalt = 0.0f, breiteInhalt = 0.0f;
    Verteile(zeilen, groesse.y / s, hoeheInhalt);
    Verteile(spalten, groesse.x / s, breiteInhalt);
    // At scale 2, three rows of 30 need 180 drawn units; a height of 150 grows to 180, while an
    // axis that fits keeps its size. SetGroesse calls back into this method, and waechst stops
    // that inner run from growing again.
    if ((breiteInhalt * s > groesse.x || hoeheInhalt * s > groesse.y) && !waechst)
    {
        waechst = true;
        SetGroesse(TVektor(std::max(breiteInhalt * s, groesse.x), std::max(hoeheInhalt * s, groesse.y), 0.0f), true);
        waechst = false;
    }
}
}
