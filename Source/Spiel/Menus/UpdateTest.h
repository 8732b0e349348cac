// UpdateTest.h -- whether a newer version of the game is available.
#pragma once

#include <string>

namespace Online
{
struct UpdateTestErgebnis
{
    bool verfuegbar = false;
    // The notice shown in the main menu and the question asked before the download page opens.
    std::string hinweis;
    std::string frage;
};

// Runs as a background task. The game has no source to ask yet, so it never reports an update.
UpdateTestErgebnis TesteAufUpdate();
}
