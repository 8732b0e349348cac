// HauptMenu.h -- the first page of the game and the one every mode and menu returns to.
#pragma once

#include <future>
#include <string>

#include "Menus/BasisMenu.h"
#include "Menus/UpdateTest.h"

namespace Spiel
{
// The game's logo beside a column of buttons: continue, load and start the story, the fun mode, the
// multiplayer modes, the options, the feedback page and quitting. Plays the menu music and, once per run of
// the game while "online" is on, checks for an update.
class HauptMenu : public BasisMenu
{
public:
    enum Aktion
    {
        AktionKeine = 0,
        AktionBeenden = 1,
        AktionStoryWeiter = 2,
        AktionMehrspieler = 3,
    };

    HauptMenu();
    // After the fade: quit, continue the story or open the multiplayer page, as chosen.
    ~HauptMenu() override;

    void StoryWeiter();
    void StoryLaden();
    void StoryAnfang();
    void SpassModus();
    void Mehrspieler();
    void Optionen();
    void Feedback();
    void Beenden();
    void PruefeUpdate();
    void OeffneUpdateDialog(const std::string& frage);

    // Tests run the check again as in a new run of the game.
    static void SetzeUpdateTestZurueck();

    int aktion = AktionKeine;
    // This page started the run's update check.
    bool updateGestartet = false;
    Gui::Seite* knopfSpalte = nullptr;

private:
    std::future<Online::UpdateTestErgebnis> update;
    int pruefTimer = -1;
    int zweiterTimer = -1;
};
}
