// GuiTabelle.h -- a grid of text cells with row and column records, stretch sharing and selection.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GuiBasis.h"
#include "GuiBildQuelle.h"

namespace Gui
{
class Tabelle : public Basis
{
public:
    struct Zelle
    {
        std::string text;
        BildQuelle bild;
        int32_t wert = 0; // the renderer's
    };
    // One row or column.
    struct Linie
    {
        float nennGroesse = 30.0f;
        float dehnung = 1.0f;
        float ausrichtung = 0.5f; // the renderer's
        bool auswaehlbar = true;
        float groesse = 0.0f;  // computed
        float position = 0.0f; // computed, from the table's top or left edge
        bool ausgewaehlt = false;
        TZeit auswahlZeit;
        TZeit abwahlZeit;
        TZeit aktivierZeit;
        TEigenschaften werte; // per-line values for the renderer
    };
    // Selection mode bits.
    static constexpr int MODUS_ZEILEN = 1;
    static constexpr int MODUS_SPALTEN = 2;

    Tabelle(int spalten, int zeilen);

    void Zeichne(Renderer& renderer) override;
    std::string GetTypName() const override { return "tabelle"; }
    bool NimmtFokus() override { return true; }
    void SetGroesse(const TVektor& wert, bool automatisch) override;
    // The drawn size of all rows and columns at their nominal sizes.
    TVektor GetGroesse() override;
    void OnFokus(FokusEreignis& ereignis) override;
    void Taste(TasteEreignis& ereignis) override;
    void MausBewegung(MausBewegungEreignis& ereignis) override;

    // New lines copy the last record of their kind (property tree included); cells start empty.
    void AddZeilen(int n);
    void AddSpalten(int n);
    // Removes the rows 1..n; the header row stays. Counts beyond the grid remove what there is.
    void EntferneZeilen(int n);
    // Cells outside the grid are ignored.
    void SetText(int spalte, int zeile, const std::string& text);
    Zelle* GetZelle(int spalte, int zeile);
    void SetZeilenHoehe(float hoehe, int zeile, bool auswaehlbar);
    void SetSpaltenBreite(float breite, int spalte, bool auswaehlbar, float dehnungsFaktor, float ausrichtung);
    void SetAuswahlModus(int modus);
    // Shares the free height and width among the lines; grows the table when they do not fit.
    void BerechneLayout();

    int GetSpaltenAnzahl() const { return spaltenAnzahl; }
    int GetZeilenAnzahl() const { return zeilenAnzahl; }

    int spaltenAnzahl = 0;
    int zeilenAnzahl = 0;
    std::vector<Zelle> zellen; // row by row: index spalte + zeile * spaltenAnzahl
    std::vector<Linie> zeilen;
    std::vector<Linie> spalten;
    int auswahlModus = 0;
    int gewaehlteZeile = -1;
    int gewaehlteSpalte = -1;
    boost::signals2::signal<void(int, int)> aktivierSignal;
    boost::signals2::signal<void(int, int)> doppelklickSignal;
    boost::signals2::signal<void(int, int)> auswahlSignal;

private:
    void Waehle(Linie& linie);
    void WaehleAb(Linie& linie);
    // Moves the selection of one kind one selectable line on; false at the end (selection then -1).
    bool Schritt(std::vector<Linie>& linien, int& gewaehlt, int richtung);
    void Verteile(std::vector<Linie>& linien, float verfuegbar, float& summe);
    bool waechst = false;
};
}
