// AudioDecoder.cpp -- libsndfile behind the audio layer.
#include "AudioDecoder.h"

#include <sys/stat.h>

#include "Klang/Quarn_AudioErgebnis.h"

AudioDecoder::~AudioDecoder() { Schliesse(); }

int AudioDecoder::Oeffne(const std::string& pfad)
{
    Schliesse();
    struct stat info
    {
    };
    if (stat(pfad.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return AUDIO_DATEI_FEHLT;
    SF_INFO format{};
    datei = sf_open(pfad.c_str(), SFM_READ, &format);
    if (!datei)
    {
        switch (sf_error(nullptr))
        {
        case SF_ERR_MALFORMED_FILE: return AUDIO_DATEI_DEFEKT;
        case SF_ERR_SYSTEM: return AUDIO_DATEI_FEHLT;
        default: return AUDIO_FORMAT;
        }
    }
    // OpenAL takes mono and stereo only; rates outside this range are broken headers, not music.
    if (format.channels < 1 || format.channels > 2 || format.samplerate < 1000 || format.samplerate > 384000)
    {
        Schliesse();
        return AUDIO_FORMAT;
    }
    // Float files would otherwise clip when read as 16-bit.
    sf_command(datei, SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);
    kanaele = format.channels;
    rate = format.samplerate;
    frames = format.frames;
    return AUDIO_OK;
}

void AudioDecoder::Schliesse()
{
    if (datei)
        sf_close(datei);
    datei = nullptr;
}

int64_t AudioDecoder::Lies(int16_t* ziel, int64_t anzahl)
{
    if (!datei || anzahl <= 0)
        return 0;
    const sf_count_t gelesen = sf_readf_short(datei, ziel, anzahl);
    return gelesen > 0 ? gelesen : 0;
}

bool AudioDecoder::Suche(int64_t frame) { return datei && sf_seek(datei, frame, SEEK_SET) == frame; }
