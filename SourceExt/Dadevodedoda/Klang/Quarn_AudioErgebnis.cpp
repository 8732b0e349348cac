// Quarn_AudioErgebnis.cpp -- texts of the audio result codes.
#include "Klang/Quarn_AudioErgebnis.h"

// Maps an audio result code to a fixed English text, which Quarn_Audio prints in the second line
// of its error messages. The result is a string literal: it stays valid for the whole run and must
// be neither freed nor changed.
const char* AudioFehlertext(int code)
{
    switch (code)
    {
    case AUDIO_OK: return "No errors.";
    case AUDIO_INTERN: return "The audio library reported an internal error.";
    case AUDIO_DATEI_FEHLT: return "File not found.";
    case AUDIO_DATEI_DEFEKT: return "The file is damaged or holds no audio data.";
    case AUDIO_FORMAT: return "Unsupported file or audio format.";
    case AUDIO_PARAMETER: return "An invalid parameter was passed to this function.";
    case AUDIO_AUSGABE: return "The audio output device could not be opened.";
    case AUDIO_NICHT_INITIALISIERT: return "The audio system has not been initialised.";
    case AUDIO_SCHON_INITIALISIERT: return "The audio system has already been initialised.";
    case AUDIO_SPEICHER: return "Not enough memory or resources.";
    case AUDIO_STIMME_GESTOHLEN: return "The channel has been taken over by another sound.";
    case AUDIO_UNGUELTIGER_HANDLE: return "An invalid object handle was used.";
    case AUDIO_LAUTSPRECHER_MODUS: return "The output cannot be opened in the selected speaker mode.";
    // Codes without a case of their own end here, so the result is never null and can go straight
    // into a format.
    default: return "Unknown error.";
    }
}
