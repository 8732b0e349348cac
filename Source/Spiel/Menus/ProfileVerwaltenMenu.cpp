// ProfileVerwaltenMenu.cpp -- the profile table, its details and the profile operations.
#include "Menus/ProfileVerwaltenMenu.h"

#include "GuiLayout.h"
#include "Konsole/Quarn_Konsole.h"
#include "Menus/HauptMenu.h"
#include "Menus/JaNeinAbfrageMenu.h"
#include "Menus/TextEingabeMenu.h"
#include "Profil/ProfilVerwaltung.h"
#include "TextFormat.h"

namespace Spiel
{
namespace
{
// The number of achievements the game has.
constexpr int AnzahlErrungenschaften = 36;

// Read anew by each method that needs it, and may be null, so callers check the result before
// using it.
Logik::ProfilVerwaltung* Verwaltung() { return Logik::gProfilVerwaltung; }
}

// Builds the page from top to bottom: the table, the details text, then a row of buttons. The
// table starts with one column and one row, the header, and FuelleListe() adds a row for each
// profile. Button handlers go through this object's methods, which share gewaehlterName as the
// current selection; it is empty while no profile is selected.
ProfileVerwaltenMenu::ProfileVerwaltenMenu()
{
    SetzeLayout(Gui::Layout::VERTIKAL);
    AddKind(NeuerText("TXT_PROFILEMENU_TITEL", Gui::Text::FESTE_HOEHE));
    tabelle = new Gui::Tabelle(1, 1);
    tabelle->SetAuswahlModus(Gui::Tabelle::MODUS_ZEILEN);
    tabelle->SetSpaltenBreite(400.0f, 0, true, 1.0f, 0.0f);
    tabelle->SetZeilenHoehe(30.0f, 0, false);
    tabelle->SetText(0, 0, Text("TXT_PROFILEMENU_SPALTE"));
    // Only the second argument, the row, matters, as the table has a single column.
    tabelle->auswahlSignal.connect([this](int, int zeile) { ZeigeDetails(zeile); });
    AddKind(tabelle);
    details = new Gui::Text("", 0);
    AddKind(details);

    Gui::Seite* knoepfe = NeueZeile(Gui::Layout::HORIZONTAL);
    AddKind(knoepfe);
    knoepfe->AddKind(NeuerKnopf("TXT_PROFILEMENU_NEU", [this] { FrageNeuerName(); }));
    umbenennenKnopf = NeuerKnopf("TXT_PROFILEMENU_UMBENENNEN", [this] { FrageUmbenennen(); });
    knoepfe->AddKind(umbenennenKnopf);
    loeschenKnopf = NeuerKnopf("TXT_PROFILEMENU_LOESCHEN", [this] { FrageLoeschen(); });
    knoepfe->AddKind(loeschenKnopf);
    uebernehmenKnopf = NeuerKnopf("TXT_PROFILEMENU_UEBERNEHMEN", [this] { Uebernehmen(); });
    knoepfe->AddKind(uebernehmenKnopf);
    knoepfe->AddKind(NeuerKnopf(
        "TXT_MENU_ZURUECK", [this] { Zurueck(); }, Gui::TASTE_ZURUECK));
    // Must come after the buttons are created, because ZeigeDetails() switches all three through
    // their pointers. It sets the unselected state, which FuelleListe() then replaces if the
    // current profile has a row.
    ZeigeDetails(-1);
    FuelleListe();
}

void ProfileVerwaltenMenu::FuelleListe()
{
    // Takes away all rows but one, leaving room for the header; zeilenNamen is emptied with them
    // so that both stay in step.
    tabelle->EntferneZeilen(tabelle->GetZeilenAnzahl() - 1);
    zeilenNamen.clear();
    Logik::ProfilVerwaltung* verwaltung = Verwaltung();
    if (!verwaltung)
        return;
    const Logik::Profil* aktuell = verwaltung->GetProfil();
    int aktuelleZeile = -1;
    for (const std::string& name : verwaltung->GetNamen())
    {
        // A profile that does not load gets no row. Row numbers therefore follow zeilenNamen and
        // not the manager's list of names.
        if (!verwaltung->LadeProfil(name))
            continue;
        tabelle->AddZeilen(1);
        // The new row is the last one: the first profile raises the count from 1 to 2 and gets row
        // 1, whose name is zeilenNamen[0].
        const int zeile = tabelle->GetZeilenAnzahl() - 1;
        tabelle->SetText(0, zeile, FormatiereUebersetzt("TXT_PROFILEMENU_PROFILZEILE", name));
        tabelle->SetZeilenHoehe(30.0f, zeile, true);
        zeilenNamen.push_back(name);
        if (aktuell && aktuell->GetName() == name)
            aktuelleZeile = zeile;
    }
    if (aktuelleZeile != -1)
        ZeigeDetails(aktuelleZeile);
}

void ProfileVerwaltenMenu::ZeigeDetails(int zeile)
{
    Logik::ProfilVerwaltung* verwaltung = Verwaltung();
    // With two names, rows 1 and 2 are valid, while -1, 0 and 3 are not. The test for at least 1
    // comes before the cast, so a negative row never turns into a huge index.
    const bool profilZeile = verwaltung && zeile >= 1 && size_t(zeile) <= zeilenNamen.size();
    std::unique_ptr<Logik::Profil> profil =
        profilZeile ? verwaltung->LadeProfil(zeilenNamen[size_t(zeile - 1)]) : nullptr;
    if (!profil)
    {
        // Reached for a row without a profile and also for one whose profile no longer loads.
        // Clearing the name makes the rename and delete questions return at once.
        details->text.clear();
        gewaehlterName.clear();
        for (Gui::Button* b : {uebernehmenKnopf, umbenennenKnopf, loeschenKnopf})
            b->SetAktiv(false);
        return;
    }
    gewaehlterName = profil->GetName();
    int errungenschaften = 0;
    if (const TEigenschaften* achie = profil->GetWerte().FindeKnoten("achie"))
    {
        // Counts the entries with a value above 0; one that stands at exactly 0 does not count.
        for (const auto& [id, knoten] : achie->GetKinder())
            if (Logik::Profil::LiesFloat(knoten, "", 0.0f) > 0.0f)
                ++errungenschaften;
    }
    else
        gKonsole.Print("!Irgendnen Nicht-Float-Eintrag in den Errungenschaften.");
    details->text = FormatiereUebersetzt("TXT_PROFILEMENU_PROFILDETAILS", gewaehlterName,
                                         profil->ListeSpielstaende().size(), errungenschaften, AnzahlErrungenschaften);
    uebernehmenKnopf->SetAktiv(true);
    // The user's own profile stays: it is the one every start begins with.
    const bool eigenes = !verwaltung->GetNamen().empty() && verwaltung->GetNamen().front() == gewaehlterName;
    umbenennenKnopf->SetAktiv(!eigenes);
    // Deleting also needs a second profile. With the names A and B, where A is the first, choosing
    // B enables both buttons and choosing A disables both.
    loeschenKnopf->SetAktiv(!eigenes && verwaltung->GetNamen().size() >= 2);
}

// Only opens the question; the answer arrives later through the signal, in NameBeantwortet().
void ProfileVerwaltenMenu::FrageNeuerName()
{
    auto* frage = new TextEingabeMenu(Text("TXT_PROFILEMENU_GIBDENNEUENNAMENEIN"), "name");
    frage->ergebnis->connect([this](bool ok, const std::string& name) { NameBeantwortet(ok, name); });
    ZeigeMenu(frage);
}

void ProfileVerwaltenMenu::NameBeantwortet(bool ok, const std::string& name)
{
    Logik::ProfilVerwaltung* verwaltung = Verwaltung();
    // The profile is created inside this condition, after the other checks; if that fails, the
    // list and the current profile stay as they are.
    if (!ok || !verwaltung || !verwaltung->ErstelleProfil(name))
        return;
    // Switching before the refill makes the new profile the current one, so FuelleListe() shows
    // its details.
    verwaltung->WechsleProfil(name);
    FuelleListe();
}

void ProfileVerwaltenMenu::FrageUmbenennen()
{
    if (gewaehlterName.empty())
        return;
    auto* frage = new TextEingabeMenu(Text("TXT_PROFILEMENU_GIBDENNEUENNAMENEIN"), gewaehlterName);
    frage->ergebnis->connect([this](bool ok, const std::string& name) { UmbenennenBeantwortet(ok, name); });
    ZeigeMenu(frage);
}

void ProfileVerwaltenMenu::UmbenennenBeantwortet(bool ok, const std::string& name)
{
    Logik::ProfilVerwaltung* verwaltung = Verwaltung();
    // gewaehlterName still holds the old name here. After the refill the details are those of the
    // current profile, which need not be the renamed one.
    if (ok && verwaltung && verwaltung->BenenneUm(gewaehlterName, name))
        FuelleListe();
}

void ProfileVerwaltenMenu::FrageLoeschen()
{
    if (gewaehlterName.empty())
        return;
    auto* frage = new JaNeinAbfrageMenu(FormatiereUebersetzt("TXT_PROFILEMENU_WIRKLICHLOESCHEN", gewaehlterName),
                                        "TXT_MENU_JA", "TXT_MENU_NEIN");
    frage->ergebnis.connect([this](bool ja) { LoeschenBeantwortet(ja); });
    ZeigeMenu(frage);
}

void ProfileVerwaltenMenu::LoeschenBeantwortet(bool ja)
{
    Logik::ProfilVerwaltung* verwaltung = Verwaltung();
    if (!ja || !verwaltung)
        return;
    verwaltung->EntferneProfil(gewaehlterName);
    // Drops the removed name first, since FuelleListe() sets a new selection only if the current
    // profile has a row.
    ZeigeDetails(-1);
    FuelleListe();
}

void ProfileVerwaltenMenu::Uebernehmen()
{
    // Without a selection or a manager the profile stays as it is, but the page still leaves for
    // the main menu.
    if (Logik::ProfilVerwaltung* verwaltung = Verwaltung(); verwaltung && !gewaehlterName.empty())
        verwaltung->WechsleProfil(gewaehlterName);
    Schliessen();
    ZeigeMenu(new HauptMenu());
}

// Leaves without switching to the selected row. A profile created on this page is already current,
// though, because NameBeantwortet() switched to it.
void ProfileVerwaltenMenu::Zurueck()
{
    Schliessen();
    ZeigeMenu(new HauptMenu());
}
}
