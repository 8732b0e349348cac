// Quarn_AudioErgebnis.h -- result codes of the audio device and their texts, and the mode bits and settings
// the engine hands it.
#pragma once

// Every operation of a device answers one of these; 0 is success. The engine logs the number and its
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

// The text for a result code; "Unknown error." for a code no device answers.
const char* AudioFehlertext(int code);

// Mode bits of a loaded sound.
constexpr unsigned AUDIO_MODUS_SCHLEIFE_AUS = 0x1;
constexpr unsigned AUDIO_MODUS_SCHLEIFE = 0x2;
constexpr unsigned AUDIO_MODUS_3D = 0x10;
constexpr unsigned AUDIO_MODUS_SOFTWARE = 0x40;
constexpr unsigned AUDIO_MODUS_STREAM = 0x80;
constexpr unsigned AUDIO_MODUS_KOMPRIMIERT = 0x200;
constexpr unsigned AUDIO_MODUS_OHNE_TAGS = 0x2000000;

// SetAusgabe: no audible output; the mix is rendered into a scratch buffer as time passes.
constexpr int AUDIO_AUSGABE_STUMM = 2;
constexpr int AUDIO_LAUTSPRECHER_STEREO = 2;
// Driver capability: the driver mixes in software only.
constexpr unsigned AUDIO_FAEHIGKEIT_EMULIERT = 0x2;
constexpr int AUDIO_FORMAT_FLOAT32 = 5;
constexpr int AUDIO_RESAMPLER_LINEAR = 1;
// SpieleAb: take any free voice (or the oldest one).
constexpr int AUDIO_STIMME_FREI = -1;
constexpr unsigned AUDIO_ZEIT_MS = 1;
