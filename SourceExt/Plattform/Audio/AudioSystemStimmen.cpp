// AudioSystemStimmen.cpp -- loading sounds, starting voices, and the voice pool with its streams.
#include <algorithm>
#include <cmath>

#include "AudioSystemInnen.h"

namespace
{
// A sample larger than this (about 12 minutes of 48 kHz stereo) belongs in a stream.
constexpr int64_t MAX_SAMPLE_WERTE = int64_t(1) << 26;

// Loads sounds and runs the pool of OpenAL sources that play them. ErzeugeKlang decodes a short
// sound into one buffer, or only checks that a stream can be decoded; SpieleAb then takes a slot
// from FreierSlot and returns a handle of system, slot and generation. Later calls find the voice
// again through Loese, which also ends voices that have played out. Streams have their own decoder
// per slot and live on Nachfuellen, which must run often enough to keep the queue from draining.
// Ending a voice changes its slot's generation, which is what makes old handles fail.
ALenum Format(int kanaele) { return kanaele == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16; }
}

int AudioSystem::Innen::LadeKlang(AudioDecoder& decoder, AudioKlang& klang)
{
    // Read to the real end of the data rather than trusting the header's frame count.
    std::vector<int16_t> daten;
    constexpr int64_t stueck = 65536;
    for (;;)
    {
        const size_t alt = daten.size();
        // The limit counts values, not frames, and is tested for a whole further block before
        // memory grows. In stereo each block adds 131072 values, so 512 blocks fit and a 513th is
        // refused, however little of the file is left.
        if (static_cast<int64_t>(alt) + stueck * decoder.kanaele > MAX_SAMPLE_WERTE)
            return AUDIO_SPEICHER;
        daten.resize(alt + stueck * decoder.kanaele);
        const int64_t gelesen = decoder.Lies(daten.data() + alt, stueck);
        // Cuts off the unread tail of the block, so that only decoded values are uploaded and
        // counted. Lies returns frames, hence the factor for the channels.
        daten.resize(alt + gelesen * decoder.kanaele);
        if (gelesen < stueck)
            break;
    }
    if (daten.empty())
        return AUDIO_DATEI_DEFEKT;
    // Clears any error left by earlier calls; otherwise the check below would blame this buffer
    // for it.
    alGetError();
    alGenBuffers(1, &klang.puffer);
    if (alGetError() != AL_NO_ERROR)
    {
        klang.puffer = 0;
        return AUDIO_SPEICHER;
    }
    alBufferData(klang.puffer, Format(decoder.kanaele), daten.data(),
                 static_cast<ALsizei>(daten.size() * sizeof(int16_t)), decoder.rate);
    if (alGetError() != AL_NO_ERROR)
    {
        // The buffer exists although the upload failed, so it is deleted here; the caller discards
        // the AudioKlang next.
        alDeleteBuffers(1, &klang.puffer);
        klang.puffer = 0;
        return AUDIO_SPEICHER;
    }
    klang.frames = static_cast<int64_t>(daten.size()) / decoder.kanaele;
    return AUDIO_OK;
}

int AudioSystem::ErzeugeKlang(const char* pfad, unsigned modus, void*, AudioKlang** ergebnis)
{
    Innen& in = *innen;
    if (!pfad || !ergebnis)
        return AUDIO_PARAMETER;
    *ergebnis = nullptr;
    if (!in.initialisiert)
        return AUDIO_NICHT_INITIALISIERT;
    in.Aktiviere();
    AudioDecoder decoder;
    if (int fehler = decoder.Oeffne(pfad))
        return fehler;
    // Owned by this function until it is entered in `klaenge`: each failure after this point must
    // delete it.
    auto* klang = new AudioKlang();
    klang->system = this;
    klang->modus = modus;
    klang->stream = (modus & AUDIO_MODUS_STREAM) != 0;
    klang->rate = decoder.rate;
    klang->kanaele = decoder.kanaele;
    klang->pfad = pfad;
    int fehler = AUDIO_OK;
    if (klang->stream)
    {
        // A stream is decoded while it plays; make sure now that there is something to decode.
        in.lesepuffer.resize(Innen::STREAM_BLOCK * 2);
        // A trial read only. This decoder ends with the function, and each voice opens its own
        // from `pfad`, so playback still begins at the first frame.
        if (decoder.Lies(in.lesepuffer.data(), Innen::STREAM_BLOCK) == 0)
            fehler = AUDIO_DATEI_DEFEKT;
        // This is the decoder's reported length, not a measured one as in LadeKlang; a negative
        // value is stored as 0.
        klang->frames = std::max<int64_t>(decoder.frames, 0);
    }
    else
    {
        fehler = in.LadeKlang(decoder, *klang);
    }
    if (fehler)
    {
        delete klang;
        return fehler;
    }
    in.klaenge.push_back(klang);
    *ergebnis = klang;
    return AUDIO_OK;
}

int AudioSystem::SpieleAb(int stimme, AudioKlang* klang, bool pausiert, AudioStimme* ergebnis)
{
    Innen& in = *innen;
    if (!ergebnis)
        return AUDIO_PARAMETER;
    *ergebnis = AudioStimme();
    if (!in.initialisiert)
        return AUDIO_NICHT_INITIALISIERT;
    // A sound can be played only by the system that created it, and callers cannot ask for a
    // particular slot.
    if (stimme != AUDIO_STIMME_FREI || !klang || klang->system != this)
        return AUDIO_PARAMETER;
    in.Aktiviere();
    // On the silent output the time since the last frame is mixed first, so the new sound starts now
    // instead of being carried through time that passed before it began.
    if (in.stumm && !in.testbetrieb)
        in.HoleZeitAuf();
    alGetError();

    // The file is opened before a slot is chosen, so a stream that cannot be opened does not cost
    // another voice its slot.
    std::unique_ptr<AudioDecoder> decoder;
    if (klang->stream)
    {
        decoder = std::make_unique<AudioDecoder>();
        if (int fehler = decoder->Oeffne(klang->pfad))
            return fehler;
    }
    const int index = in.FreierSlot();
    Innen::Slot& slot = in.slots[index];
    const ALuint q = slot.quelle;
    // A pooled source keeps the settings of its last voice, so buffer, pitch, velocity, distance
    // and position are put back to defaults before the new sound is attached.
    alSourcei(q, AL_BUFFER, 0);
    alSourcef(q, AL_PITCH, 1.0f);
    alSource3f(q, AL_VELOCITY, 0, 0, 0);
    alSourcef(q, AL_REFERENCE_DISTANCE, 1.0f);
    in.SetzeRaum2D(slot, 0, 0);
    slot.belegt = true;
    slot.pausiert = pausiert;
    slot.gestartet = false;
    // Grows with every start; FreierSlot compares these numbers to find the oldest voice.
    slot.startNummer = ++in.startZaehler;
    slot.klang = klang;
    // A new voice begins in the first group, so `gruppen` must not be empty by now.
    slot.gruppe = in.gruppen.front().get();
    slot.lautstaerke = 1.0f;
    in.SetzeVerstaerkung(slot);
    const bool schleife = (klang->modus & AUDIO_MODUS_SCHLEIFE) != 0;
    if (klang->stream)
    {
        // Source looping would only repeat the queued blocks. For a stream Nachfuellen makes the
        // loop by seeking the decoder back to the start.
        alSourcei(q, AL_LOOPING, AL_FALSE);
        // The stream buffers are made when the slot first plays a stream and stay with it for
        // later ones.
        if (slot.streamPuffer[0] == 0)
            alGenBuffers(Innen::STREAM_PUFFER, slot.streamPuffer.data());
        slot.freiePuffer.assign(slot.streamPuffer.begin(), slot.streamPuffer.end());
        slot.warteschlange.clear();
        slot.decoder = std::move(decoder);
        slot.lesePosition = 0;
        slot.dateiEnde = false;
        in.Nachfuellen(slot);
    }
    else
    {
        alSourcei(q, AL_LOOPING, schleife ? AL_TRUE : AL_FALSE);
        alSourcei(q, AL_BUFFER, static_cast<ALint>(klang->puffer));
    }
    // One check covers the OpenAL calls since the error was cleared above. Beende frees the slot
    // again and the caller keeps an empty handle.
    if (alGetError() != AL_NO_ERROR)
    {
        in.Beende(slot, false);
        return AUDIO_INTERN;
    }
    // A voice begun paused keeps `gestartet` false, which stops IstBeendet from taking the silent
    // source for a finished one.
    if (!pausiert)
    {
        alSourcePlay(q);
        slot.gestartet = true;
    }
    ergebnis->system = in.nummer;
    ergebnis->slot = static_cast<uint32_t>(index);
    ergebnis->generation = slot.generation;
    return AUDIO_OK;
}

// `*innen` is set once the system is found, even if the voice itself turns out to be gone; `*slot`
// is set only on AUDIO_OK.
int AudioSystem::Innen::Loese(const AudioStimme& stimme, Innen** innen, Slot** slot)
{
    if (stimme.IstLeer())
        return AUDIO_UNGUELTIGER_HANDLE;
    AudioSystem* system = AudioSystem::Finde(stimme.system);
    if (!system)
        return AUDIO_UNGUELTIGER_HANDLE;
    Innen& in = system->GetInnen();
    in.Aktiviere();
    *innen = &in;
    return in.Aufloesen(stimme.slot, stimme.generation, slot);
}

int AudioSystem::Innen::Aufloesen(uint32_t index, uint32_t generation, Slot** ergebnis)
{
    if (!initialisiert || index >= slots.size())
        return AUDIO_UNGUELTIGER_HANDLE;
    Slot& slot = slots[index];
    // Beende moves the generation on, so the test below then fails for this very handle and the
    // caller learns that the voice is over.
    if (slot.belegt && slot.generation == generation && IstBeendet(slot))
        Beende(slot, false);
    // If generation 7 was stolen, `gestohlen` is 7 and the slot is at 8 or later: handle 7 reports
    // the theft. Only the latest theft is remembered, so once generation 9 is stolen too, handle 7
    // is merely invalid.
    if (!slot.belegt || slot.generation != generation)
        return generation == slot.gestohlen ? AUDIO_STIMME_GESTOHLEN : AUDIO_UNGUELTIGER_HANDLE;
    *ergebnis = &slot;
    return AUDIO_OK;
}

bool AudioSystem::Innen::IstBeendet(Slot& slot)
{
    if (!slot.gestartet)
        return false;
    // Refilling comes before the state query, so a stream that ran dry is playing again by the
    // time its state is read.
    if (slot.klang->stream)
        Nachfuellen(slot);
    ALint zustand = AL_STOPPED;
    alGetSourcei(slot.quelle, AL_SOURCE_STATE, &zustand);
    if (zustand != AL_STOPPED)
        return false;
    // A stream that ran dry before its end is restarted by Nachfuellen; it has ended only when the
    // file is through and every queued block has played.
    return !slot.klang->stream || (slot.dateiEnde && slot.warteschlange.empty());
}

void AudioSystem::Innen::Beende(Slot& slot, bool gestohlen)
{
    // Rewound rather than stopped: a stopped source counts every buffer queued later as played.
    alSourceRewind(slot.quelle);
    alSourcei(slot.quelle, AL_BUFFER, 0);
    if (slot.klang && slot.klang->stream)
    {
        // Detaching the buffer above emptied the source's queue, so all stream buffers are free
        // for the slot's next stream.
        slot.freiePuffer.assign(slot.streamPuffer.begin(), slot.streamPuffer.end());
        slot.warteschlange.clear();
        slot.decoder.reset();
    }
    slot.belegt = false;
    slot.klang = nullptr;
    slot.gruppe = nullptr;
    if (gestohlen)
        slot.gestohlen = slot.generation;
    // Generation 0 is skipped on wraparound: 4294967295 is followed by 1. `gestohlen` starts at 0,
    // so 0 has to stay a value no voice carries.
    if (++slot.generation == 0)
        slot.generation = 1;
}

// Looks first for an unused slot, then for one whose voice has played out, and only then steals.
// It always returns an index, so the pool must hold at least one slot.
int AudioSystem::Innen::FreierSlot()
{
    for (size_t i = 0; i < slots.size(); ++i)
        if (!slots[i].belegt)
            return static_cast<int>(i);
    for (size_t i = 0; i < slots.size(); ++i)
        if (IstBeendet(slots[i]))
        {
            Beende(slots[i], false);
            return static_cast<int>(i);
        }
    // Every voice is busy: the oldest sound gives way to the new one.
    size_t aeltester = 0;
    for (size_t i = 1; i < slots.size(); ++i)
        if (slots[i].startNummer < slots[aeltester].startNummer)
            aeltester = i;
    // Marked as stolen, so the old handle gets AUDIO_STIMME_GESTOHLEN instead of a plain invalid
    // handle.
    Beende(slots[aeltester], true);
    return static_cast<int>(aeltester);
}

void AudioSystem::Innen::SetzeVerstaerkung(Slot& slot)
{
    float gruppe = 1.0f;
    // The master group's volume is left out of this product. A voice at 0.5 in another group at
    // 0.8 gets a gain of 0.4.
    if (slot.gruppe && !slot.gruppe->IstMaster())
        gruppe = slot.gruppe->GetLautstaerke();
    alSourcef(slot.quelle, AL_GAIN, slot.lautstaerke * gruppe);
}

void AudioSystem::Innen::SetzeRaum2D(Slot& slot, float x, float z)
{
    // Relative to the listener and without distance attenuation: only the direction is heard.
    alSourcei(slot.quelle, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(slot.quelle, AL_ROLLOFF_FACTOR, 0.0f);
    alSource3f(slot.quelle, AL_POSITION, x, 0.0f, z);
}

void AudioSystem::Innen::Nachfuellen(Slot& slot)
{
    ALint fertig = 0;
    alGetSourcei(slot.quelle, AL_BUFFERS_PROCESSED, &fertig);
    // Blocks finish in the order they were queued, so the front of `warteschlange` matches each
    // buffer OpenAL gives back. The two must stay in step for StreamPosition to be right.
    while (fertig-- > 0 && !slot.warteschlange.empty())
    {
        ALuint puffer = 0;
        alSourceUnqueueBuffers(slot.quelle, 1, &puffer);
        slot.warteschlange.pop_front();
        slot.freiePuffer.push_back(puffer);
    }
    const AudioKlang& klang = *slot.klang;
    const bool schleife = (klang.modus & AUDIO_MODUS_SCHLEIFE) != 0;
    lesepuffer.resize(STREAM_BLOCK * 2);
    // Set after each return to the start and cleared by any data read. If it is still set at the
    // next short read, the file yields nothing, and a looping stream would otherwise spin here
    // forever.
    bool leerNachAnfang = false;
    while (!slot.freiePuffer.empty() && !slot.dateiEnde)
    {
        const int64_t gelesen = slot.decoder->Lies(lesepuffer.data(), STREAM_BLOCK);
        if (gelesen > 0)
        {
            const ALuint puffer = slot.freiePuffer.back();
            slot.freiePuffer.pop_back();
            alBufferData(puffer, Format(klang.kanaele), lesepuffer.data(),
                         static_cast<ALsizei>(gelesen * klang.kanaele * sizeof(int16_t)), klang.rate);
            alSourceQueueBuffers(slot.quelle, 1, &puffer);
            // Records which file frames the buffer holds, since OpenAL knows only the offset
            // within its queue.
            slot.warteschlange.push_back({puffer, slot.lesePosition, gelesen});
            slot.lesePosition += gelesen;
            leerNachAnfang = false;
        }
        // A short read marks the end of the file. A looping file of 20000 frames is queued as
        // 16384 frames from 0, then 3616 from 16384, then again 16384 from 0.
        if (gelesen < STREAM_BLOCK)
        {
            // At the end: loop back to the start, unless the start gives nothing either.
            if (!schleife || leerNachAnfang || !slot.decoder->Suche(0))
                slot.dateiEnde = true;
            slot.lesePosition = 0;
            leerNachAnfang = true;
        }
    }
    // A source stops by itself when its queue runs out, and new blocks do not restart it. Paused
    // voices and those not yet started are left alone.
    if (slot.gestartet && !slot.pausiert && !slot.warteschlange.empty())
    {
        ALint zustand = AL_STOPPED;
        alGetSourcei(slot.quelle, AL_SOURCE_STATE, &zustand);
        if (zustand == AL_STOPPED)
            alSourcePlay(slot.quelle);
    }
}

void AudioSystem::Innen::FuelleStreams()
{
    for (auto& slot : slots)
        if (slot.belegt && slot.klang->stream)
            Nachfuellen(slot);
}

// Turns the source's offset, which counts from the front of the queue, into a frame of the file.
// With 3616 frames from 16384 queued ahead of 16384 frames from 0, offset 5000 passes the first
// block and gives frame 1384 of the next round.
int64_t AudioSystem::Innen::StreamPosition(Slot& slot)
{
    ALint versatz = 0;
    alGetSourcei(slot.quelle, AL_SAMPLE_OFFSET, &versatz);
    int64_t rest = versatz;
    for (const Block& b : slot.warteschlange)
    {
        if (rest < b.frames)
            return b.start + rest;
        rest -= b.frames;
    }
    // Past the last block the position is that block's end; with an empty queue it is the next
    // frame to be decoded.
    return slot.warteschlange.empty() ? slot.lesePosition
                                      : slot.warteschlange.back().start + slot.warteschlange.back().frames;
}

int AudioSystem::Innen::SucheStream(Slot& slot, int64_t frame)
{
    // The seek comes first, so when it fails the queued blocks are kept.
    if (!slot.decoder->Suche(frame))
        return AUDIO_PARAMETER;
    alSourceRewind(slot.quelle);
    alSourcei(slot.quelle, AL_BUFFER, 0);
    slot.freiePuffer.assign(slot.streamPuffer.begin(), slot.streamPuffer.end());
    slot.warteschlange.clear();
    slot.lesePosition = frame;
    slot.dateiEnde = false;
    Nachfuellen(slot);
    // After the rewind the source is in its initial state, not stopped, so the restart in
    // Nachfuellen does not apply and it is played here.
    if (slot.gestartet && !slot.pausiert)
        alSourcePlay(slot.quelle);
    return AUDIO_OK;
}
