// AudioDecoder.cpp -- libsndfile behind the audio layer.
#include "AudioDecoder.h"

#include <sys/stat.h>

#include <cstring>

#include "Klang/Quarn_AudioErgebnis.h"

namespace
{
// Bytes of one value of a plain sample format; 0 for compressed ones, whose length the data does not tell.
int64_t BytesJeWert(int format)
{
    switch (format & SF_FORMAT_SUBMASK)
    {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8: return 1;
    case SF_FORMAT_PCM_16: return 2;
    case SF_FORMAT_PCM_24: return 3;
    case SF_FORMAT_PCM_32:
    case SF_FORMAT_FLOAT: return 4;
    case SF_FORMAT_DOUBLE: return 8;
    default: return 0;
    }
}

// A file whose end is missing, which the library would read as far as it goes without a word: an Ogg stream
// without its last page has no known length, and a WAV data chunk claims more frames than the file holds.
bool IstAbgeschnitten(SNDFILE* datei, const SF_INFO& format)
{
    if (format.frames == SF_COUNT_MAX)
        return true;
    const int64_t bytes = BytesJeWert(format.format);
    if ((format.format & SF_FORMAT_TYPEMASK) != SF_FORMAT_WAV || bytes == 0)
        return false;
    SF_CHUNK_INFO gesucht{};
    std::memcpy(gesucht.id, "data", 4);
    gesucht.id_size = 4;
    SF_CHUNK_ITERATOR* stelle = sf_get_chunk_iterator(datei, &gesucht);
    SF_CHUNK_INFO daten{};
    if (!stelle || sf_get_chunk_size(stelle, &daten) != SF_ERR_NO_ERROR)
        return false;
    // A whole frame short at least: a chunk may end in a partial frame or a pad byte.
    return int64_t(daten.datalen) >= (format.frames + 1) * format.channels * bytes;
}
}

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
    if (IstAbgeschnitten(datei, format))
    {
        Schliesse();
        return AUDIO_DATEI_DEFEKT;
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
