// Einstieg.h -- the process entry of the game.
#pragma once

namespace Spiel
{
// Starts the log, reads the configuration, runs the game and writes the configuration back.
// Returns the process exit code.
int Einstieg();
}
