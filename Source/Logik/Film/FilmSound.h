// FilmSound.h -- a film element playing a sound file after a delay, following the pause of its module's clock.
#pragma once

#include <string>

#include "Film/FilmBasis.h"
#include "Kern/TZeit.h"
#include "Klang/Quarn_AudioSound.h"

namespace Logik
{
// Plays once through the game's sound player, in the noise group (effects) or the speech group. Its
// parameters "pos" (horizontal position) and "laut" (volume) are applied every frame while it plays; it
// pauses while its module's clock is paused. It draws nothing, children included.
class FilmSound : public FilmBasis
{
public:
    explicit FilmSound(FilmBasis* vater);
    FilmSound(const std::string& name, FilmBasis* vater, const std::string& datei, float verzoegerung, bool krach);
    // Stops the sound when it plays.
    ~FilmSound() override;

    void Bewege() override;
    void Zeichne(const TVektor&, float, const TVektor&) override {}
    // The segment 'FSND' holding 'FLMB', the file, the started flag, the play position (-1 s when not
    // playing) and the group (version 256 keeps the constructor's).
    void Lade(TSpeicher& speicher) override;
    void Speichere(TSpeicher& speicher) const override;

    const std::string& GetDatei() const { return datei; }
    TZeit GetStart() const { return start; }
    bool IstGestartet() const { return gestartet; }
    bool IstKrach() const { return krach; }
    const Quarn_AudioSound& GetSound() const { return sound; }

private:
    void Spiele();
    TZeit Jetzt() const;

    std::string datei;
    TZeit start;
    bool gestartet = false;
    bool krach = true;
    Quarn_AudioSound sound;
};
}
