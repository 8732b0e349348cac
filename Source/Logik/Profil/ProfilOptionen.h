// ProfilOptionen.h -- the player's options in the current profile, read and written with their defaults.
#pragma once

namespace Logik
{
// Options live under "konfig." in the current profile, each always with the same stored type:
//
//   key                          type          default  meaning
//   konfig.bildeff               float         1.0      picture effects on when > 0
//   konfig.ruettel               float         1.0      screen-shake factor (1.0 or 0.0)
//   konfig.licht                 float         2.0      light quality 0..2
//   konfig.schatten              float         2.0      shadow quality 0..3
//   konfig.autofeuer<n>          unsigned int  1        auto-fire of player n (0..3) on when != 0
//   konfig.hallo                 unsigned int  1        the seasonal pumpkin event may switch on when != 0
//   konfig.pfeil                 unsigned int  1        objective-arrow mode 0..2
//   konfig.utitel                float         1.0      subtitles of spoken film lines on when > 0
//   konfig.tut                   float         1.0      tutorial hints on when > 0
//   konfig.lautstaerkeKrach      float         0.3      volume of the effects group
//   konfig.lautstaerkeHintergrund float        0.4      volume of the background group
//   konfig.lautstaerkeMusik      float         0.4      volume of the music group
//   konfig.lautstaerkeSprache    float         1.0      volume of the speech group
//
// A getter never creates a node and returns the default for a missing key or when there is no current
// profile; a setter changes nothing without a profile and does not save it.

// A float option without an accessor of its own: its key and default, read and written through
// GetKonfigFloat and SetKonfigFloat.
struct KonfigOption
{
    const char* schluessel;
    float standard;
};
inline constexpr KonfigOption KonfigUntertitel{"konfig.utitel", 1.0f};
inline constexpr KonfigOption KonfigTutorial{"konfig.tut", 1.0f};
inline constexpr KonfigOption KonfigLautstaerkeKrach{"konfig.lautstaerkeKrach", 0.3f};
inline constexpr KonfigOption KonfigLautstaerkeHintergrund{"konfig.lautstaerkeHintergrund", 0.4f};
inline constexpr KonfigOption KonfigLautstaerkeMusik{"konfig.lautstaerkeMusik", 0.4f};
inline constexpr KonfigOption KonfigLautstaerkeSprache{"konfig.lautstaerkeSprache", 1.0f};

bool GetKonfigBildeffekt();
float GetKonfigRuetteln();
void SetKonfigRuetteln(bool an);
unsigned int GetKonfigLicht();
unsigned int GetKonfigSchatten();
bool GetKonfigAutofeuer(unsigned int spieler);
void SetKonfigAutofeuer(unsigned int spieler, bool an);
bool GetKonfigHalloween();
// auswahl is the choice index of the options menu: 0 is "on".
void SetKonfigHalloween(unsigned int auswahl);
unsigned int GetKonfigPfeil();
void SetKonfigPfeil(unsigned int modus);
// Sets the console variable "online" (kept in the configuration file, not in the profile).
void SetKonfigOnline(bool an);

float GetKonfigFloat(const KonfigOption& option);
void SetKonfigFloat(const KonfigOption& option, float wert);
}
