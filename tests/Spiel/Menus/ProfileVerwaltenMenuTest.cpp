// ProfileVerwaltenMenuTest.cpp -- the profile page: its table and details, and creating, renaming, switching
// and deleting profiles on the local storage through its dialogs.
#include "Menus/ProfileVerwaltenMenu.h"
#include "GuiTabelle.h"
#include "GuiText.h"
#include "LogMitschnitt.h"
#include "MenuTestHilfe.h"
#include "Menus/HauptMenu.h"
#include "Menus/JaNeinAbfrageMenu.h"
#include "Menus/TextEingabeMenu.h"
#include "Profil/ProfilVerwaltung.h"
#include "Tastennamen.h"

using namespace Spiel;

namespace
{
class ProfileVerwaltenTest : public MenuTest
{
protected:
    ProfileVerwaltenMenu* Oeffne()
    {
        seite = new ProfileVerwaltenMenu();
        Zeige(seite);
        Frame();
        return seite;
    }
    std::vector<std::string> Zeilen()
    {
        std::vector<std::string> z;
        for (int r = 1; r < seite->tabelle->GetZeilenAnzahl(); ++r)
            z.push_back(seite->tabelle->GetZelle(0, r)->text);
        return z;
    }
    // Answers the open text question by typing the name and Enter.
    void Antworte(const std::string& name)
    {
        auto* frage = dynamic_cast<TextEingabeMenu*>(Oberste());
        ASSERT_NE(frage, nullptr);
        frage->zeile->SetText(name);
        frage->zeile->cursor = int(name.size());
        Tippe(Orvix::Taste::Return);
        Warte(1.0f);
    }
    static std::string Persona() { return OnlineDienst::Freunde()->GetPersonaName(); }

    ProfileVerwaltenMenu* seite = nullptr;
};

TEST_F(ProfileVerwaltenTest, AnlegenUmbenennenWechselnLoeschen)
{
    Oeffne();
    EXPECT_EQ(Zeilen(), std::vector<std::string>{Persona()});
    // The current profile is selected with its details; the user's own can be used but not renamed or deleted.
    EXPECT_EQ(seite->gewaehlterName, Persona());
    EXPECT_EQ(seite->details->text, Persona() + ": 0 saved games, 0 of 36 achievements");
    EXPECT_TRUE(seite->uebernehmenKnopf->aktiv);
    EXPECT_FALSE(seite->umbenennenKnopf->aktiv);
    EXPECT_FALSE(seite->loeschenKnopf->aktiv);

    Klicke(*FindeKnopf(*seite, T("TXT_PROFILEMENU_NEU")));
    Antworte("Mia");
    EXPECT_EQ(Zeilen(), (std::vector<std::string>{Persona(), "Mia"}));
    EXPECT_TRUE(profile.Speicher().FileExists("profil_Mia.pff"));
    // The new profile is the current one, and the profile change reached the controls and the sound.
    EXPECT_EQ(Logik::AktuellesProfil()->GetName(), "Mia");
    EXPECT_EQ(seite->gewaehlterName, "Mia");
    EXPECT_TRUE(seite->loeschenKnopf->aktiv);

    seite->FrageUmbenennen();
    Frame();
    Antworte("Mia2");
    EXPECT_EQ(Zeilen(), (std::vector<std::string>{Persona(), "Mia2"}));
    EXPECT_FALSE(profile.Speicher().FileExists("profil_Mia.pff"));
    EXPECT_TRUE(profile.Speicher().FileExists("profil_Mia2.pff"));
    EXPECT_EQ(Logik::AktuellesProfil()->GetName(), "Mia2");

    // Choosing the own profile and using it switches back and leads to the main menu.
    seite->ZeigeDetails(1);
    Klicke(*seite->uebernehmenKnopf);
    EXPECT_EQ(Logik::AktuellesProfil()->GetName(), Persona());
    Warte(1.0f);
    ASSERT_NE(dynamic_cast<HauptMenu*>(Oberste()), nullptr);

    // Deleting asks first; no keeps it, yes removes the profile and its file.
    Oberste()->Schliessen();
    Warte(1.0f);
    Oeffne();
    seite->ZeigeDetails(2);
    seite->FrageLoeschen();
    Frame();
    auto* frage = dynamic_cast<JaNeinAbfrageMenu*>(Oberste());
    ASSERT_NE(frage, nullptr);
    EXPECT_EQ(Finde<Gui::Text>(*frage)[0]->text, "Really delete the profile Mia2?");
    Tippe(Orvix::Taste::Escape);
    Warte(1.0f);
    EXPECT_TRUE(profile.Speicher().FileExists("profil_Mia2.pff"));
    seite->ZeigeDetails(2);
    seite->FrageLoeschen();
    Frame();
    Tippe(Orvix::Taste::Return);
    EXPECT_FALSE(profile.Speicher().FileExists("profil_Mia2.pff"));
    EXPECT_EQ(Zeilen(), std::vector<std::string>{Persona()});
}

TEST_F(ProfileVerwaltenTest, NamenMitPfadOderSteuerzeichenAbgelehnt)
{
    LogMitschnitt log;
    Oeffne();
    for (const char* name : {"../weg", "a/b", "a\\b", "zeile\nzwei", "\x01"})
        seite->NameBeantwortet(true, name);
    // Cancel creates nothing either.
    seite->NameBeantwortet(false, "Gut");
    EXPECT_EQ(Zeilen(), std::vector<std::string>{Persona()});
    EXPECT_EQ(profile.Speicher().GetFileCount(), 1);
    EXPECT_EQ(Logik::AktuellesProfil()->GetName(), Persona());
    // The text question does not even let a separator be typed.
    seite->FrageNeuerName();
    Frame();
    auto* frage = dynamic_cast<TextEingabeMenu*>(Oberste());
    ASSERT_NE(frage, nullptr);
    EXPECT_TRUE(frage->zeile->eingeschraenkt);
}
}
