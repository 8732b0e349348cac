// Quarn_AudioInstanz.cpp -- the game's one audio output, kept apart so tests can make their own.
#include "Klang/Quarn_Audio.h"

Quarn_Audio gAudio;
