// Quarn_AudioInstanz.cpp -- the game's one audio output, kept apart so tests can make their own.
#include "Quarn_Audio.h"

Quarn_Audio gAudio;
