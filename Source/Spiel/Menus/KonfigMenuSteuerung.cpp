// KonfigMenuSteuerung.cpp -- the options menu's controls page: player, device kind, movement, auto-fire and the
// binding table with capture, Delete and the live input test.
#include "GuiLayout.h"
#include "GuiScrollBereich.h"
#include "Kern/Quarn_Zeit.h"
#include "Menus/EingabeKonfigDialog.h"
#include "Menus/KonfigMenu.h"
#include "Profil/ProfilOptionen.h"
#include "Steuerung.h"
#include "TextFormat.h"

namespace Spiel
{
namespace
{
// Seconds from one input check to the next; PruefeEingaben starts a new timer with it on every
// run.
constexpr float PruefAbstand = 0.01f;
// While the page refreshes its controls from the configuration, their signals must not write it back:
// the choices answer every selection (Gui::Auswahl), and a device choice would refresh again.
bool gAktualisiertGerade = false;

// Clears the flag on every way out of the scope. It does not nest: the destructor sets false
// rather than the earlier value, so an inner lock would lift the outer one too early.
struct Sperre
{
    Sperre() { gAktualisiertGerade = true; }
    ~Sperre() { gAktualisiertGerade = false; }
};
}

// Creates the controls and connects them; apart from the player choice their contents come from
// AktualisiereSteuerung, which may run only once all of them and the table exist.
void KonfigMenu::BaueSteuerungSeite()
{
    Gui::Seite* s = seiteSteuerung;
    s->AddKind(NeuerText("TXT_KONFIG_STEUERUNG_TITEL", Gui::Text::FESTE_HOEHE));
    s->AddKind(NeuerAbstand(40.0f, 0.0f, true));

    Gui::Seite* zeile = NeueZeile(Gui::Layout::HORIZONTAL);
    s->AddKind(zeile);
    spielerWahl = new Gui::Auswahl();
    for (const char* t : {"TXT_KONFIG_STEUERUNG_SPIELER_1", "TXT_KONFIG_STEUERUNG_SPIELER_2",
                          "TXT_KONFIG_STEUERUNG_SPIELER_3", "TXT_KONFIG_STEUERUNG_SPIELER_4"})
        spielerWahl->AddOption(Text(t));
    // Selected before the signal is connected: SpielerGewaehlt would refresh controls that have
    // not been created yet.
    spielerWahl->SetAuswahl(spieler);
    spielerWahl->auswahlSignal.connect([this](unsigned i) { SpielerGewaehlt(i); });
    zeile->AddKind(spielerWahl);
    geraeteWahl = new Gui::Auswahl();
    // The order matters: AktualisiereSteuerung and GeraetGewaehlt take index 1 as the pad and 0 as
    // mouse and keyboard.
    geraeteWahl->AddOption(Text("TXT_KONFIG_STEUERUNG_ART_MT"));
    geraeteWahl->AddOption(Text("TXT_KONFIG_STEUERUNG_ART_PAD"));
    geraeteWahl->auswahlSignal.connect([this](unsigned i) { GeraetGewaehlt(i); });
    zeile->AddKind(geraeteWahl);

    zeile = NeueZeile(Gui::Layout::HORIZONTAL);
    s->AddKind(zeile);
    Gui::Text* text = NeuerText("TXT_KONFIG_STEUERUNG_LAUFEN", Gui::Text::FESTE_HOEHE);
    text->dehnung = TVektor();
    zeile->AddKind(text);
    laufWahl = new Gui::Auswahl();
    // Here index 1 stands for GetNachBlick being true, index 0 for false.
    laufWahl->AddOption(Text("TXT_KONFIG_STEUERUNG_LAUFEN_BILD"));
    laufWahl->AddOption(Text("TXT_KONFIG_STEUERUNG_LAUFEN_BLICK"));
    laufWahl->dehnung = TVektor(1.0f, 0.0f, 0.0f);
    laufWahl->auswahlSignal.connect([this](unsigned i) { LaufartGewaehlt(i); });
    zeile->AddKind(laufWahl);

    zeile = NeueZeile(Gui::Layout::HORIZONTAL);
    s->AddKind(zeile);
    text = NeuerText("TXT_KONFIG_STEUERUNG_AUTOFEUER", Gui::Text::FESTE_HOEHE);
    text->dehnung = TVektor();
    zeile->AddKind(text);
    // Its label stands beside it.
    autofeuerBox = new Gui::Checkbox(std::string(), Logik::GetKonfigAutofeuer(0));
    autofeuerBox->dehnung = TVektor(1.0f, 0.0f, 0.0f);
    autofeuerBox->aenderungsSignal.connect([this](bool an) { SetzeAutofeuer(an); });
    zeile->AddKind(autofeuerBox);

    auto* scroll = new Gui::ScrollBereich();
    scroll->dehnung = TVektor(5.0f, 5.0f, 0.0f);
    s->AddKind(scroll);
    // The one row is the header. Binding i always sits in row i + 1, its two inputs in columns 1
    // and 2.
    belegung = new Gui::Tabelle(3, 1);
    belegung->SetAuswahlModus(Gui::Tabelle::MODUS_ZEILEN | Gui::Tabelle::MODUS_SPALTEN);
    // Sized for the longest texts of each column at 1280 x 720: the action names ("Grenade launcher"), the first
    // inputs ("Left mouse button", with a device number when there are several), the second ones (keys).
    belegung->SetSpaltenBreite(250.0f, 0, false, 0.5f, 1.0f);
    belegung->SetSpaltenBreite(330.0f, 1, true, 1.0f, 0.5f);
    belegung->SetSpaltenBreite(245.0f, 2, true, 1.0f, 0.5f);
    belegung->SetZeilenHoehe(30.0f, 0, false);
    for (int c = 0; c < 3; ++c)
        belegung->SetText(c, 0, Text("TXT_KONFIG_STEUERUNG_SPALTE" + std::to_string(c)));
    scroll->AddKind(belegung);
    AktualisiereSteuerung();
    belegung->aktivierSignal.connect([this](int spalte, int zeile) { ZelleGewaehlt(spalte, zeile); });
    s->AddKind(NeuerText("TXT_KONFIG_STEUERUNG_AUSPROBIEREN", 0));
}

// Brings the page in line with the configuration of the player in spieler. The lock covers the
// whole refresh, so the handlers that the new values set off return at once instead of writing or
// refreshing again.
void KonfigMenu::AktualisiereSteuerung()
{
    Sperre sperre;
    const int p = int(spieler);
    // Every device kind other than the pad is shown as mouse and keyboard.
    const unsigned art = gSteuerung.GetGeraeteArt(p) == ART_PAD ? 1 : 0;
    if (geraeteWahl->GetAuswahl() != art)
        geraeteWahl->SetAuswahl(art);
    const unsigned lauf = gSteuerung.GetNachBlick(p) ? 1 : 0;
    if (laufWahl->GetAuswahl() != lauf)
        laufWahl->SetAuswahl(lauf);
    if (autofeuerBox->GetWert() != Logik::GetKonfigAutofeuer(spieler))
        autofeuerBox->SetWert(Logik::GetKonfigAutofeuer(spieler));

    // Everything but the header goes, as its texts are set only once, when the page is built: of
    // 13 rows 12 are removed. The number of bindings is then asked for anew, because the player or
    // device may have changed.
    belegung->EntferneZeilen(belegung->GetZeilenAnzahl() - 1);
    const int n = gSteuerung.GetBelegungsAnzahl(p);
    belegung->AddZeilen(n);
    for (int i = 0; i < n; ++i)
    {
        belegung->SetZeilenHoehe(30.0f, i + 1, true);
        belegung->SetText(0, i + 1, Steuerung::GetAktionsName(gSteuerung.GetZeilenAktion(p, i)));
        belegung->SetText(1, i + 1, gSteuerung.GetBelegungsText(p, i, 0));
        belegung->SetText(2, i + 1, gSteuerung.GetBelegungsText(p, i, 1));
    }
}

// The index is capped at 3, the last of the four players, before it is used to look up a
// configuration.
void KonfigMenu::SpielerGewaehlt(unsigned index)
{
    if (gAktualisiertGerade)
        return;
    spieler = std::min(index, 3u);
    AktualisiereSteuerung();
}

// The device kind is stored first, because the refresh reads the bindings back from gSteuerung and
// would otherwise show those of the old device.
void KonfigMenu::GeraetGewaehlt(unsigned index)
{
    if (gAktualisiertGerade)
        return;
    gSteuerung.SetGeraeteArt(int(spieler), index == 1 ? ART_PAD : ART_MAUS_TASTATUR);
    AktualisiereSteuerung();
    gSteuerung.SetMausModus(true, 4);
}

// Needs no refresh, as the choice already shows the new value. The check keeps a selection made by
// AktualisiereSteuerung from being written back.
void KonfigMenu::LaufartGewaehlt(unsigned index)
{
    if (gAktualisiertGerade)
        return;
    gSteuerung.SetNachBlick(int(spieler), index == 1);
}

void KonfigMenu::SetzeAutofeuer(bool an)
{
    if (gAktualisiertGerade)
        return;
    Logik::SetKonfigAutofeuer(spieler, an);
}

// Turns a table cell into a binding and one of its two slots: column 2, row 5 is binding 4, slot
// 1. The header row and the action names in column 0 hold nothing to capture and are ignored.
void KonfigMenu::ZelleGewaehlt(int spalte, int zeile)
{
    if ((spalte != 1 && spalte != 2) || zeile < 1 || zeile > gSteuerung.GetBelegungsAnzahl(int(spieler)))
        return;
    auto* dialog = new EingabeKonfigDialog(spieler, unsigned(zeile - 1), unsigned(spalte - 1));
    dialog->ergebnis.connect([this](bool ok) { EingabeKonfiguriert(ok); });
    ZeigeMenu(dialog);
}

// Only a successful capture rebuilds the table; otherwise its rows stay as they are.
void KonfigMenu::EingabeKonfiguriert(bool ok)
{
    if (ok)
        AktualisiereSteuerung();
}

// Marks the row of each binding whose input is above 0.5 by stamping it with the current time,
// then starts the timer for its next run, so one call keeps the test going. A half-pressed
// analogue input at 0.4 marks nothing. The loop also stops at the table's last row, in case the
// table holds fewer rows than there are bindings.
void KonfigMenu::PruefeEingaben()
{
    const int p = int(spieler);
    const int n = gSteuerung.GetBelegungsAnzahl(p);
    const float jetzt = gGlobaleZeit.jetzt.Sekunden();
    for (int i = 0; i < n && i + 1 < belegung->GetZeilenAnzahl(); ++i)
        if (gSteuerung.GetAktionsWert(p, i) > 0.5f)
            belegung->zeilen[size_t(i + 1)].werte.Set<float>("hebzeit", jetzt);
    // Each run starts a new timer, so pruefTimer has to be replaced every time to hold the current
    // one.
    pruefTimer = gGlobaleZeit.StarteTimer(TZeit::AusSekunden(PruefAbstand), [this] { PruefeEingaben(); });
}
}
