// AudioSystem.cpp -- device, context, voice pool and mixing of the audio layer.
#include "AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "AudioSystemInnen.h"

namespace
{
// Init copies this into the system, so a later change leaves systems that are already initialised
// alone.
bool testbetriebGewuenscht = false;
// Starts at 1 because a handle with system number 0 counts as empty.
uint32_t naechsteNummer = 1;

// Never destroyed: a system living in a static object may be released after this file's statics are gone.
std::vector<AudioSystem*>& LebendeSysteme()
{
    static auto* systeme = new std::vector<AudioSystem*>();
    return *systeme;
}
}

AudioSystem::AudioSystem() : innen(std::make_unique<Innen>())
{
    innen->aussen = this;
    innen->nummer = naechsteNummer++;
    // After 4294967295 the counter wraps to 0, which would make the next system's handles look
    // empty.
    if (naechsteNummer == 0)
        naechsteNummer = 1;
    LebendeSysteme().push_back(this);
}

AudioSystem::~AudioSystem()
{
    innen->Schliesse();
    auto& systeme = LebendeSysteme();
    // Once the system is off the list, Finde returns null for its number, so handles that outlive
    // it do not lead to freed memory.
    systeme.erase(std::remove(systeme.begin(), systeme.end(), this), systeme.end());
}

int AudioSystem::Erzeuge(AudioSystem** system)
{
    if (!system)
        return AUDIO_PARAMETER;
    *system = new AudioSystem();
    return AUDIO_OK;
}

int AudioSystem::Release()
{
    delete this;
    return AUDIO_OK;
}

AudioSystem* AudioSystem::Finde(uint32_t nummer)
{
    for (AudioSystem* s : LebendeSysteme())
        if (s->innen->nummer == nummer)
            return s;
    return nullptr;
}

uint32_t AudioSystem::GetNummer() const { return innen->nummer; }

void AudioSystem::SetTestbetrieb(bool an) { testbetriebGewuenscht = an; }

int AudioSystem::GetVersion(unsigned* version) const
{
    if (!version)
        return AUDIO_PARAMETER;
    *version = VERSION;
    return AUDIO_OK;
}

void AudioSystem::Innen::LiesTreiber()
{
    // The list is read once per system; devices that appear later do not show up, and driver
    // numbers stay stable between calls.
    if (treiberGelesen)
        return;
    treiberGelesen = true;
    // The list and the default name must come from the same pair of specifiers, or the default
    // might not be found in the list below.
    const bool alle = alcIsExtensionPresent(nullptr, "ALC_ENUMERATE_ALL_EXT");
    const char* liste = alcGetString(nullptr, alle ? ALC_ALL_DEVICES_SPECIFIER : ALC_DEVICE_SPECIFIER);
    const char* standard =
        alcGetString(nullptr, alle ? ALC_DEFAULT_ALL_DEVICES_SPECIFIER : ALC_DEFAULT_DEVICE_SPECIFIER);
    // The names lie one behind the other, each ended by a zero, and an empty name ends the list:
    // "A", 0, "B", 0, 0 yields A and B.
    for (const char* p = liste; p && *p; p += std::strlen(p) + 1)
        treiber.emplace_back(p);
    // The default device is the one Init opens, so it is driver 0.
    if (standard && *standard)
    {
        auto it = std::find(treiber.begin(), treiber.end(), std::string(standard));
        // Moves only the default to the front and keeps the order of the others: A, B, C with
        // default B becomes B, A, C.
        if (it != treiber.end())
            std::rotate(treiber.begin(), it, it + 1);
    }
    // A listed device that cannot be opened (no sound card, no server) is no driver at all.
    if (!treiber.empty())
    {
        ALCdevice* probe = alcOpenDevice(nullptr);
        if (probe)
            alcCloseDevice(probe);
        else
            treiber.clear();
    }
}

int AudioSystem::GetTreiberAnzahl(int* anzahl)
{
    if (!anzahl)
        return AUDIO_PARAMETER;
    innen->LiesTreiber();
    *anzahl = static_cast<int>(innen->treiber.size());
    return AUDIO_OK;
}

int AudioSystem::GetTreiberInfo(int nr, char* name, int laenge)
{
    innen->LiesTreiber();
    // A null name is allowed and only checks the number. A real buffer needs room for at least the
    // closing zero.
    if (nr < 0 || nr >= static_cast<int>(innen->treiber.size()) || (name && laenge < 1))
        return AUDIO_PARAMETER;
    if (name)
    {
        const std::string& n = innen->treiber[nr];
        // Long names are cut to fit: a buffer of 5 takes four characters and the zero.
        const size_t kopie = std::min(n.size(), static_cast<size_t>(laenge - 1));
        std::memcpy(name, n.data(), kopie);
        name[kopie] = 0;
    }
    return AUDIO_OK;
}

int AudioSystem::GetTreiberFaehigkeiten(int nr, unsigned* faehigkeiten, int* rate, int* modus)
{
    innen->LiesTreiber();
    if (nr < 0 || nr >= static_cast<int>(innen->treiber.size()))
        return AUDIO_PARAMETER;
    // OpenAL mixes in software for every device and hands the device a stereo mix.
    if (faehigkeiten)
        *faehigkeiten = 0;
    if (rate)
        *rate = STANDARD_MISCHRATE;
    if (modus)
        *modus = AUDIO_LAUTSPRECHER_STEREO;
    return AUDIO_OK;
}

int AudioSystem::SetAusgabe(int art)
{
    if (innen->initialisiert)
        return AUDIO_SCHON_INITIALISIERT;
    if (art != 0 && art != AUDIO_AUSGABE_STUMM)
        return AUDIO_PARAMETER;
    innen->ausgabe = art;
    return AUDIO_OK;
}

int AudioSystem::SetLautsprecherModus(int modus)
{
    if (innen->initialisiert)
        return AUDIO_SCHON_INITIALISIERT;
    if (modus < 0)
        return AUDIO_PARAMETER;
    innen->lautsprecherModus = modus;
    return AUDIO_OK;
}

int AudioSystem::SetPuffer(unsigned laenge, int anzahl)
{
    if (innen->initialisiert)
        return AUDIO_SCHON_INITIALISIERT;
    if (laenge == 0 || anzahl < 1)
        return AUDIO_PARAMETER;
    innen->pufferLaenge = laenge;
    return AUDIO_OK;
}

int AudioSystem::SetMischFormat(int rate, int format, int, int, int)
{
    if (innen->initialisiert)
        return AUDIO_SCHON_INITIALISIERT;
    if (rate < 8000 || rate > 192000 || format != AUDIO_FORMAT_FLOAT32)
        return AUDIO_PARAMETER;
    innen->mischRate = rate;
    return AUDIO_OK;
}

int AudioSystem::Init(int stimmen, unsigned, void*)
{
    Innen& in = *innen;
    if (in.initialisiert)
        return AUDIO_SCHON_INITIALISIERT;
    if (stimmen < 1 || stimmen > 255)
        return AUDIO_PARAMETER;
    // The mixer hands the device a stereo signal and nothing else.
    if (in.lautsprecherModus != AUDIO_LAUTSPRECHER_STEREO)
        return AUDIO_LAUTSPRECHER_MODUS;

    in.testbetrieb = testbetriebGewuenscht;
    // Test mode forces the loopback device, whatever output was chosen.
    in.stumm = in.testbetrieb || in.ausgabe == AUDIO_AUSGABE_STUMM;
    // Provisional for a real device, whose actual rate is read back once the context exists.
    in.rate = in.mischRate ? in.mischRate : STANDARD_MISCHRATE;
    std::vector<ALCint> attribute;
    if (in.stumm)
    {
        auto oeffne =
            reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        in.rendereSamples =
            reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        // Loopback rendering is an extension, so its entry points may be absent. Nothing has been
        // opened yet, so there is nothing to close.
        if (!oeffne || !in.rendereSamples)
            return AUDIO_AUSGABE;
        in.geraet = oeffne(nullptr);
        // A loopback device has no format of its own and must be told one. Stereo float matches
        // the two floats per frame that RendereBloecke steps over, and HRTF is off so that it does
        // not colour the mix.
        attribute = {ALC_FORMAT_CHANNELS_SOFT,
                     ALC_STEREO_SOFT,
                     ALC_FORMAT_TYPE_SOFT,
                     ALC_FLOAT_SOFT,
                     ALC_FREQUENCY,
                     in.rate,
                     ALC_HRTF_SOFT,
                     ALC_FALSE};
    }
    else
    {
        in.geraet = alcOpenDevice(nullptr);
        if (in.mischRate)
            attribute.insert(attribute.end(), {ALC_FREQUENCY, in.mischRate});
        // ALC_REFRESH is in updates per second: 44100 Hz with a length of 1024 gives 43. A length
        // above the rate would divide to 0, hence the minimum of 1.
        if (in.pufferLaenge)
            attribute.insert(attribute.end(), {ALC_REFRESH, std::max(1, in.rate / static_cast<int>(in.pufferLaenge))});
    }
    if (!in.geraet)
        return AUDIO_AUSGABE;
    // The closing 0 ends the attribute list, so nothing may be appended after it. Mono and stereo
    // are each requested for the full number of voices, since any mix of the two may play.
    attribute.insert(attribute.end(), {ALC_MONO_SOURCES, stimmen, ALC_STEREO_SOURCES, stimmen, 0});
    in.kontext = alcCreateContext(in.geraet, attribute.data());
    if (!in.kontext)
    {
        // Without a context this just closes the device and resets the state, so Init can be tried
        // again.
        in.Schliesse();
        return AUDIO_AUSGABE;
    }
    in.Aktiviere();
    // The device may run at another rate than the one requested. The loopback device renders at
    // the rate it was given.
    if (!in.stumm)
        alcGetIntegerv(in.geraet, ALC_FREQUENCY, 1, &in.rate);
    // Clears any earlier error, so that the check in the loop speaks for alGenSources alone.
    alGetError();

    in.slots.resize(stimmen);
    for (auto& slot : in.slots)
    {
        alGenSources(1, &slot.quelle);
        if (alGetError() != AL_NO_ERROR)
        {
            // Schliesse deletes every source that is not 0; this one was never created, while
            // those of the earlier slots must go.
            slot.quelle = 0;
            in.Schliesse();
            return AUDIO_SPEICHER;
        }
    }
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alListenerf(AL_GAIN, 1.0f);
    // The master group has to be the first entry, as GetMasterGruppe returns the front of the
    // list.
    in.gruppen.emplace_back(new AudioGruppe(this, true));
    // One block of stereo frames, the target for mixes that nobody listens to.
    in.kratzpuffer.assign(2 * Innen::RENDER_BLOCK, 0.0f);
    // The silent output measures from here, so time spent before Init is not rendered.
    in.letzteZeit = std::chrono::steady_clock::now();
    in.initialisiert = true;
    return AUDIO_OK;
}

void AudioSystem::Innen::Aktiviere()
{
    // OpenAL calls act on the current context, and several systems can be alive at once, so each
    // entry point that touches OpenAL selects its own first.
    if (kontext && alcGetCurrentContext() != kontext)
        alcMakeContextCurrent(kontext);
}

void AudioSystem::Innen::Schliesse()
{
    if (kontext)
    {
        Aktiviere();
        // The order matters: voices end before their sources are deleted, and sources go before
        // the buffers, which cannot be deleted while attached. All of this needs the context to be
        // alive still.
        for (auto& slot : slots)
        {
            if (slot.belegt)
                Beende(slot, false);
            if (slot.quelle)
                alDeleteSources(1, &slot.quelle);
            for (ALuint p : slot.streamPuffer)
                if (p)
                    alDeleteBuffers(1, &p);
        }
        // Deleted directly rather than through Release, which would erase from the list while this
        // loop walks it.
        for (AudioKlang* k : klaenge)
        {
            if (k->puffer)
                alDeleteBuffers(1, &k->puffer);
            delete k;
        }
        // A context must not be current when it is destroyed.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(kontext);
    }
    else
    {
        // Buffers cannot exist without a context, so only the objects themselves are freed.
        for (AudioKlang* k : klaenge)
            delete k;
    }
    klaenge.clear();
    slots.clear();
    gruppen.clear();
    kontext = nullptr;
    // A device can be closed only after its contexts are gone. The pointers are then cleared, so a
    // second call, such as the destructor's after a failed Init, finds nothing to free.
    if (geraet)
        alcCloseDevice(geraet);
    geraet = nullptr;
    initialisiert = false;
}

int AudioSystem::GetMasterGruppe(AudioGruppe** gruppe)
{
    if (!gruppe)
        return AUDIO_PARAMETER;
    if (!innen->initialisiert)
        return AUDIO_NICHT_INITIALISIERT;
    *gruppe = innen->gruppen.front().get();
    return AUDIO_OK;
}

int AudioSystem::Set3DEinstellungen(float doppler, float distanzFaktor, float rolloff)
{
    if (!innen->initialisiert)
        return AUDIO_NICHT_INITIALISIERT;
    // Written as negated comparisons so that NaN is refused too.
    if (!(doppler >= 0) || !(distanzFaktor > 0) || !(rolloff >= 0))
        return AUDIO_PARAMETER;
    innen->Aktiviere();
    alDopplerFactor(doppler);
    // Positions arrive in game units; the speed of sound follows the units per metre.
    alSpeedOfSound(343.3f * distanzFaktor);
    // Remembered for voices that enter the scene later; Set3DAttribute reads it from here.
    innen->rolloff = rolloff;
    for (auto& slot : innen->slots)
    {
        ALint relativ = AL_TRUE;
        alGetSourcei(slot.quelle, AL_SOURCE_RELATIVE, &relativ);
        // Sources relative to the listener are left out, as their position stands for panning, not
        // distance.
        if (!relativ)
            alSourcef(slot.quelle, AL_ROLLOFF_FACTOR, rolloff);
    }
    return AUDIO_OK;
}

int AudioSystem::ErzeugeGruppe(const char*, AudioGruppe** gruppe)
{
    if (!gruppe)
        return AUDIO_PARAMETER;
    if (!innen->initialisiert)
        return AUDIO_NICHT_INITIALISIERT;
    // The list holds pointers, so groups handed out earlier keep their address when it grows.
    innen->gruppen.emplace_back(new AudioGruppe(this, false));
    *gruppe = innen->gruppen.back().get();
    return AUDIO_OK;
}

int AudioSystem::GetMischRate() const { return innen->rate; }

int AudioSystem::Update()
{
    Innen& in = *innen;
    if (!in.initialisiert)
        return AUDIO_NICHT_INITIALISIERT;
    in.Aktiviere();
    // Ended voices are reaped before the streams are refilled, so no work goes into a slot that is
    // about to be freed.
    for (auto& slot : in.slots)
        if (slot.belegt && in.IstBeendet(slot))
            in.Beende(slot, false);
    // The silent output fills its streams while rendering. In test mode only the streams are
    // filled here, and time moves on solely through Rendere.
    if (in.stumm && !in.testbetrieb)
        in.HoleZeitAuf();
    else
        in.FuelleStreams();
    return AUDIO_OK;
}

int AudioSystem::Rendere(float* ziel, int frames)
{
    Innen& in = *innen;
    if (!in.initialisiert)
        return AUDIO_NICHT_INITIALISIERT;
    // Zero frames are accepted and render nothing.
    if (!in.testbetrieb || !ziel || frames < 0)
        return AUDIO_PARAMETER;
    in.Aktiviere();
    in.RendereBloecke(ziel, frames);
    return AUDIO_OK;
}

void AudioSystem::Innen::HoleZeitAuf()
{
    // Without a device the mix still has to advance with the clock, or nothing would ever end. A long
    // gap (loading) is cut to one second, so the silent sounds lag rather than jump.
    const auto jetzt = std::chrono::steady_clock::now();
    const double sekunden = std::chrono::duration<double>(jetzt - letzteZeit).count();
    int64_t frames = static_cast<int64_t>(sekunden * rate);
    if (frames > rate)
    {
        // A gap of three seconds at 44100 Hz renders 44100 frames, and the other two seconds are
        // dropped by setting the clock to now.
        frames = rate;
        letzteZeit = jetzt;
    }
    else
    {
        // The clock advances only by the whole frames rendered, so the cut-off fraction counts
        // next time: 441.4 frames due render 441 and leave 0.4. Setting it to now would make the
        // mix fall behind a little with every call.
        letzteZeit += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(static_cast<double>(frames) / rate));
    }
    RendereBloecke(nullptr, frames);
}

void AudioSystem::Innen::RendereBloecke(float* ziel, int64_t frames)
{
    while (frames > 0)
    {
        // Short blocks let the streams be refilled in between, so that a long render does not
        // drain their queues, and they keep each call within the size of the scratch buffer.
        const int block = static_cast<int>(std::min<int64_t>(frames, RENDER_BLOCK));
        FuelleStreams();
        rendereSamples(geraet, ziel ? ziel : kratzpuffer.data(), block);
        // Two floats per stereo frame. Without a target every block overwrites the scratch buffer
        // from its start.
        if (ziel)
            ziel += 2 * block;
        frames -= block;
    }
}
