// ProfileVerwaltenMenu.h -- lists the player profiles, shows one's details, and creates, renames, removes and
// switches profiles.
#pragma once

#include <string>
#include <vector>

#include "GuiTabelle.h"
#include "Menus/BasisMenu.h"

namespace Spiel
{
// Names for new profiles are asked for with the text question, removal with the yes/no question. The user's
// own profile (the login name's) can be neither renamed nor removed.
class ProfileVerwaltenMenu : public BasisMenu
{
public:
    ProfileVerwaltenMenu();

    void FuelleListe();
    // Row 0 is the header; any row without a profile clears the selection.
    void ZeigeDetails(int zeile);
    void FrageNeuerName();
    void NameBeantwortet(bool ok, const std::string& name);
    void FrageUmbenennen();
    void UmbenennenBeantwortet(bool ok, const std::string& name);
    void FrageLoeschen();
    void LoeschenBeantwortet(bool ja);
    void Uebernehmen();
    void Zurueck();

    Gui::Tabelle* tabelle = nullptr;
    Gui::Text* details = nullptr;
    Gui::Button* uebernehmenKnopf = nullptr;
    Gui::Button* umbenennenKnopf = nullptr;
    Gui::Button* loeschenKnopf = nullptr;
    std::string gewaehlterName;

private:
    // The profile name of each table row after the header.
    std::vector<std::string> zeilenNamen;
};
}
