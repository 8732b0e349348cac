// Einstieg.h -- the process entry of the game.
#pragma once

namespace Spiel
{
// Starts the log, reads the configuration, runs the game and writes the configuration back.
// Returns the process exit code.
int Einstieg();
// The start-up registrations that cannot be static initialisers of the libraries (the linker leaves out a
// library's file that nothing references): the profile commands, the campaign's "story" and where the HUD stands
// for the films' panels. Einstieg runs it first; it may run again.
void RegistriereStart();
}
