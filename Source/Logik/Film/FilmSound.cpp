// FilmSound.cpp -- the sound element: its delayed start, pause and volume, and the segment 'FSND'.
#include "Film/FilmSound.h"

#include <cmath>

#include "Film/FilmModul.h"
#include "Kern/Quarn_Zeit.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Ton/SoundUntermalung.h"
#include "Welt/Welt.h"

namespace Logik
{
// Plays one sound as part of a film, timed by the clock of the film's module. The constructor
// fixes the moment of the start, and Bewege, meant to run every frame, calls Spiele once that
// moment has passed and then passes on pause, volume and position. The flag gestartet keeps the
// sound from starting twice. Lade and Speichere carry the play position, so a sound that was
// running continues after loading.
FilmSound::FilmSound(FilmBasis* vater) : FilmBasis("", vater) {}

FilmSound::FilmSound(const std::string& name, FilmBasis* vater, const std::string& datei, float verzoegerung,
                     bool krach)
    : FilmBasis(name, vater), datei(datei), krach(krach)
{
    if (TEigenschaften* knoten = GetParameter())
    {
        knoten->Set<float>("pos", 0.0f);
        knoten->Set<float>("laut", 1.0f);
    }
    start = Jetzt() + TZeit::AusSekunden(verzoegerung);
}

FilmSound::~FilmSound()
{
    if (sound.IstAktiv())
        sound.Stopp();
}

TZeit FilmSound::Jetzt() const { return modul ? modul->GetUhr().jetzt : TZeit(); }

// HoleLevelSound has three outcomes: Wartet leaves gestartet false, so Bewege tries again; a slot
// from 0 up is played; any other value sets gestartet without a sound, so a failed file is not
// retried.
void FilmSound::Spiele()
{
    // A film's file is the playing level's and passes the door of names with it; one that must wait for a later frame
    // starts in that frame.
    const int slot =
        gSoundUntermalung.HoleLevelSound(datei, krach ? SoundUntermalung::Krach : SoundUntermalung::Sprache,
                                         aktuelleWelt);
    if (slot == SoundUntermalung::Wartet)
        return;
    if (slot >= 0)
        sound = gSoundUntermalung.SpieleAb(slot, 1.0f, false);
    gestartet = true;
}

void FilmSound::Bewege()
{
    const float pos = LiesFloat("pos", 0.0f);
    const float laut = LiesFloat("laut", 1.0f);
    if (!gestartet && Jetzt() > start)
        Spiele();
    if (!sound.IstAktiv())
        return;
    if (modul && modul->GetUhr().pausiert)
    {
        if (!sound.IstPausiert())
            sound.Pausiere(true);
        return;
    }
    if (sound.IstPausiert())
        sound.Pausiere(false);
    sound.SetLautstaerke(laut);
    sound.Set3DWerte(TVektor(pos, 0.0f, 0.0f), TVektor(0.0f, 0.0f, 0.0f));
}

void FilmSound::Lade(TSpeicher& speicher)
{
    TSegmentLeser leser(speicher);
    const uint32_t version = leser.Init(SegmentKennung("FSND"), Version);
    FilmBasis::Lade(speicher);
    TZeit position;
    leser >> datei >> gestartet >> position;
    if (version >= 257)
        leser >> krach;
    leser.Ende();
    // A sound that had already finished returns with gestartet true and a position of -1 s; it
    // leaves here and Bewege does not play it again.
    if (!gestartet || position.ticks <= 0)
    {
        start = Jetzt() - position;
        return;
    }
    // A sound that played when the state was saved goes on where it was.
    start = Jetzt() - position;
    Spiele();
    const double millisekunden = std::floor(double(position.ticks) * gZeitFrequenzRezD * 1000.0);
    // 2.5 s become 2500 ms. The bound keeps the cast to unsigned in range, and a sound that cannot
    // take the position is stopped instead of starting over.
    if (!(millisekunden < 4294967295.0) || !sound.SetPosition(unsigned(millisekunden)))
        sound.Stopp();
}

void FilmSound::Speichere(TSpeicher& speicher) const
{
    TSegmentSchreiber schreiber(speicher, SegmentKennung("FSND"), Version);
    FilmBasis::Speichere(speicher);
    Quarn_AudioSound laufend = sound;
    const TZeit position = laufend.IstAktiv() ? Jetzt() - start : TZeit::AusSekunden(-1.0f);
    schreiber << datei << gestartet << position << uint8_t(krach ? 1 : 0);
    schreiber.Ende();
}
}
