// AudioErgebnis.h -- result codes of the audio layer and their texts.
#pragma once

// Every operation of the layer answers one of these; 0 is success. The engine logs the number and its
// text, so the numbers are stable.
enum AudioErgebnis : int
{
    AUDIO_OK = 0,
    AUDIO_INTERN = 1,
    AUDIO_DATEI_FEHLT = 2,
    AUDIO_DATEI_DEFEKT = 3,
    AUDIO_FORMAT = 4,
    AUDIO_PARAMETER = 5,
    AUDIO_AUSGABE = 6,
    AUDIO_NICHT_INITIALISIERT = 7,
    AUDIO_SCHON_INITIALISIERT = 8,
    AUDIO_SPEICHER = 9,
    // A handle whose voice was taken over by a newer sound.
    AUDIO_STIMME_GESTOHLEN = 11,
    // A handle whose voice has ended or was stopped, or that names no live system.
    AUDIO_UNGUELTIGER_HANDLE = 36,
    // The output cannot be opened in the chosen speaker mode.
    AUDIO_LAUTSPRECHER_MODUS = 56,
};

// The text for a result code; "Unknown error." for a code the layer does not know.
const char* AudioFehlertext(int code);
