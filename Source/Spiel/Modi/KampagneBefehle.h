// KampagneBefehle.h -- the campaign's console command.
#pragma once

#include <string>

namespace Spiel
{
// "story [level]": closes the menus and starts a new story at the level (0 without an argument) in the
// running application, as the story-start page does. For developers, who reach the console with
// `heldVorlanModus`.
void Konsolenbefehl_story(const std::string& argumente);
void RegistriereKampagnenBefehle();
}
