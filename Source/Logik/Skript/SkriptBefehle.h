// SkriptBefehle.h -- the developer console commands that inspect and drive the current world.
#pragma once

#include <string>

namespace Logik
{
// "obj": one line per registered object of the current world; arguments are ignored.
void Konsolenbefehl_obj(const std::string& argumente);
// "zoom" factor: focuses the camera on player 1 with the zoom factor.
void Konsolenbefehl_zoom(const std::string& argumente);
// "zerstoerung": damages every tile of the current world and runs it 100 steps; arguments are ignored.
void Konsolenbefehl_zerstoerung(const std::string& argumente);
// Registers the three, from the start-up registrations; later calls do nothing.
void RegistriereSkriptBefehle();
}
