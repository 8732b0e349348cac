// AudioDatei.cpp -- fuzzes loading, streaming and playing of sound files through the audio layer.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "AudioSystem.h"
#include "FuzzOrdner.h"

// libsndfile 1.2.0 does not free its Vorbis state when a damaged OGG file fails to open.
extern "C" const char* __lsan_default_suppressions() { return "leak:vorbis_info_init\n"; }

namespace
{
// Built on the first call and kept for the whole process, so later inputs reuse one system and its
// state carries over between them.
AudioSystem* System()
{
    static AudioSystem* system = [] {
        // Must be set before Init opens a device; the final 0 keeps a value already present in the
        // environment.
        setenv("ALSOFT_DRIVERS", "null", 0);
        AudioSystem::SetTestbetrieb(true);
        AudioSystem* s = nullptr;
        AudioSystem::Erzeuge(&s);
        if (s->Init(8, 0, nullptr) != AUDIO_OK)
            std::abort();
        return s;
    }();
    return system;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    // The path is reused for each input, and "wb" truncates it, so no bytes of a longer
    // predecessor remain.
    static const std::string pfad = (FuzzOrdner() / "klang").string();
    AudioSystem* system = System();
    FILE* f = std::fopen(pfad.c_str(), "wb");
    if (!f)
        return 0;
    std::fwrite(daten, 1, groesse, f);
    std::fclose(f);
    // A file refused in the first mode is still tried as a looping stream.
    for (unsigned modus : {0u, AUDIO_MODUS_STREAM | AUDIO_MODUS_SCHLEIFE})
    {
        AudioKlang* klang = nullptr;
        if (system->ErzeugeKlang(pfad.c_str(), modus, nullptr, &klang) != AUDIO_OK)
            continue;
        AudioStimme stimme;
        if (system->SpieleAb(AUDIO_STIMME_FREI, klang, false, &stimme) == AUDIO_OK)
        {
            std::vector<float> puffer(2 * 1024);
            system->Rendere(puffer.data(), 1024);
            for (float wert : puffer)
                if (!std::isfinite(wert))
                    std::abort();
            // Seeking between two renders makes the second continue from a moved position.
            stimme.SetPosition(5, AUDIO_ZEIT_MS);
            system->Rendere(puffer.data(), 1024);
        }
        // Reached even when playback failed, since the sound exists by then.
        klang->Release();
    }
    std::remove(pfad.c_str());
    return 0;
}
