// Quarn_Audio.cpp -- start-up, shutdown and the channel and sample tables of the audio output.
#include "Klang/Quarn_Audio.h"

#include <cstdio>
#include <cstring>

#include "Konsole/Quarn_Konsole.h"

namespace
{
// Opens an audio device, lists its drivers, starts the output and keeps the channels and samples
// in two slot tables. A device arrives from the plugged-in source or from the caller, passes
// through the private Oeffne and becomes usable once Init has set initialisiert; creating,
// updating and destroying objects depend on that flag. The tables hold owning raw pointers, which
// they do not delete themselves. Beenden therefore deletes the objects through this helper, which
// empties the table straight afterwards so that no dangling pointer stays in an occupied slot.
template <class T> void LoescheAlle(TSlotVektor<T*>& tabelle)
{
    for (T* element : tabelle)
        delete element;
    tabelle.Leere();
}
}

// The text is handed over as an argument of the format, not as the format itself, so a percent
// sign in it does no harm.
void Quarn_Audio::MeldeFehler(const char* text, int code)
{
    gKonsole.Print("!%s", text);
    gKonsole.Print("!  Fehler %d: %s", code, AudioFehlertext(code));
}

void Quarn_Audio::LogFehler(const char* text, int code)
{
    gKonsole.Print("%s", text);
    gKonsole.Print("!  Fehler %d: %s", code, AudioFehlertext(code));
}

namespace
{
// Constant-initialised, so a Quarn_Audio built during static initialisation reads null here and
// not an undefined order's leftovers.
constinit Quarn_Audio::GeraeteQuelle gQuelle = nullptr;
}

// Only stores the source; an output that already exists picks it up at its next Oeffne().
void Quarn_Audio::SetGeraeteQuelle(GeraeteQuelle quelle) { gQuelle = quelle; }

Quarn_Audio::Quarn_Audio()
{
    if (gQuelle)
        Oeffne();
}

Quarn_Audio::Quarn_Audio(std::unique_ptr<Quarn_AudioGeraet> neu) { Oeffne(std::move(neu)); }

void Quarn_Audio::Oeffne()
{
    std::unique_ptr<Quarn_AudioGeraet> neu;
    // Without a source the code is preset to an error, so that case shares the failure path below.
    const int fehler = gQuelle ? gQuelle(&neu) : AUDIO_AUSGABE;
    // A source that answers AUDIO_OK but hands over no device counts as a failure as well and is
    // logged as AUDIO_INTERN.
    if (fehler != AUDIO_OK || !neu)
    {
        Beenden();
        treiber.clear();
        MeldeFehler("!Quarn_Audio::Quarn_Audio(): FMOD-Interface konnte nicht erstellt werden.",
                    fehler != AUDIO_OK ? fehler : AUDIO_INTERN);
        return;
    }
    Oeffne(std::move(neu));
}

void Quarn_Audio::Oeffne(std::unique_ptr<Quarn_AudioGeraet> neu)
{
    // Has to run before the new device is moved in: samples and channels were given the raw
    // pointer of the old device, and the assignment to geraet would destroy it under them.
    Beenden();
    // Beenden leaves the driver list alone, so it is emptied separately.
    treiber.clear();
    geraet = std::move(neu);
    if (!geraet)
        return;
    unsigned version = 0;
    // When this or a later check closes the device, geraet is null again and Init answers false.
    if (int fehler = geraet->GetVersion(&version))
    {
        MeldeFehler("!Quarn_Audio::Quarn_Audio(): Versionsabfrage gescheitert.", fehler);
        Beenden();
        return;
    }
    if (version < 0x44450)
    {
        MeldeFehler("!Quarn_Audio::Quarn_Audio(): Falsche FMOD-Version liegt neben der Exe.", 0);
        Beenden();
        return;
    }
    int anzahl = 0;
    if (int fehler = geraet->GetTreiberAnzahl(&anzahl))
    {
        MeldeFehler("Quarn_Audio::Quarn_Audio(): Verfügbare Audio-Treiber konnten nicht ermittelt werden", fehler);
        Beenden();
        return;
    }
    // No driver is not a reason to close: the device stays open with an empty list, even if
    // switching to the silent output fails.
    if (anzahl < 1)
    {
        gKonsole.Print("!Quarn_Audio::Quarn_Audio(): Keine Audio-Treiber verfügbar.");
        if (geraet->SetAusgabe(AUDIO_AUSGABE_STUMM) != AUDIO_OK)
            gKonsole.Print("! Quarn_Audio::Quarn_Audio(): Nicht einmal 'kein Sound' konnte initialisiert werden.");
    }
    treiber.reserve(anzahl > 0 ? anzahl : 0);
    for (int i = 0; i < anzahl; ++i)
    {
        Quarn_AudioTreiber eintrag;
        char name[256] = {};
        int fehler = geraet->GetTreiberInfo(i, name, sizeof name);
        if (fehler == AUDIO_OK)
        {
            eintrag.name = name;
            unsigned faehigkeiten = 0;
            int rate = 0;
            int modus = AUDIO_LAUTSPRECHER_STEREO;
            fehler = geraet->GetTreiberFaehigkeiten(i, &faehigkeiten, &rate, &modus);
            if (fehler == AUDIO_OK)
            {
                eintrag.faehigkeiten = faehigkeiten;
                eintrag.ausgabeRate = rate;
                eintrag.lautsprecherModus = modus;
                eintrag.gueltig = true;
            }
        }
        if (fehler != AUDIO_OK)
        {
            char text[160];
            std::snprintf(text, sizeof text,
                          "Quarn_Audio::Quarn_Audio(): Fähigkeiten-Prüfung bei Treiber %d fehlgeschlagen", i);
            MeldeFehler(text, fehler);
        }
        // A driver whose query failed is listed too, so the position in the list equals the driver
        // number: if driver 1 of 3 fails, driver 2 is still at index 2.
        treiber.push_back(eintrag);
    }
}

Quarn_Audio::~Quarn_Audio()
{
    Beenden();
    // Beenden has emptied the tables but kept their capacity; the assignment releases the memory
    // blocks.
    kanaele = {};
    samples = {};
    treiber.clear();
}

bool Quarn_Audio::Init(int, int)
{
    // A second call after a success answers false and changes nothing. After a failure the flag is
    // still unset and the device is kept.
    if (!geraet || initialisiert)
        return false;
    gKonsole.PrintDebug("Audio wird initialisiert.");
    // Without any driver the output is the silent one chosen at construction; it mixes in stereo.
    Quarn_AudioTreiber erster;
    if (!treiber.empty())
        erster = treiber.front();
    else
        gKonsole.Print("?Quarn_Audio::Init(): Kein Audio-Treiber vorhanden, die Ausgabe bleibt stumm.");

    if (int fehler = geraet->SetLautsprecherModus(erster.lautsprecherModus))
    {
        MeldeFehler("Quarn_Audio::Init(): Lautsprechermodus konnte nicht gesetzt werden!", fehler);
        return false;
    }
    if (erster.faehigkeiten & AUDIO_FAEHIGKEIT_EMULIERT)
    {
        gKonsole.Print("?Quarn_Audio::Init(): Hardware-Beschleunigung abgeschaltet. Das wird echt mies klingen.");
        geraet->SetPuffer(1024, 10);
    }
    // Matches part of the first driver's name. If the mix format is refused, that is logged and
    // the start goes on.
    if (erster.name.find("SigmaTel") != std::string::npos)
    {
        gKonsole.Print("?Quarn_Audio::Init(): FMOD sagt, dieser Audio-Treiber wäre verbugt. Mal schauen.");
        if (int fehler = geraet->SetMischFormat(48000, AUDIO_FORMAT_FLOAT32, 0, 0, AUDIO_RESAMPLER_LINEAR))
            MeldeFehler("? Quarn_Audio::Init(): Initialisieren des Treiber-Bug-Workarounds gescheitert.", fehler);
    }
    int fehler = geraet->Init(100);
    // Only this code gets a second attempt, in stereo; other errors end the start at once.
    if (fehler == AUDIO_LAUTSPRECHER_MODUS)
    {
        gKonsole.Print("?Quarn_Audio::Init(): Vom Benutzer eingestellte Lautsprecherkonfiguration wird von der "
                       "Hardware nicht unterstützt.");
        gKonsole.Print("? Quarn_Audio::Init(): Zurückfallen auf langweiliges Stereo.");
        if (int f = geraet->SetLautsprecherModus(AUDIO_LAUTSPRECHER_STEREO))
        {
            MeldeFehler("Quarn_Audio::Init(): Festlegen der Lautsprecherkonfiguration gescheitert.", f);
            return false;
        }
        if (int f = geraet->Init(100))
        {
            MeldeFehler("Quarn_Audio::Init(): Neu-Initialisierung gescheitert.", f);
            return false;
        }
    }
    else if (fehler != AUDIO_OK)
    {
        MeldeFehler("Quarn_Audio::Init(): Initialisieren von FMOD::System gescheitert!", fehler);
        return false;
    }
    Quarn_AudioGruppe* master = nullptr;
    if (int f = geraet->GetMasterGruppe(&master))
    {
        MeldeFehler("Quarn_Audio::Init(): Erstellen des Master-Kanals schlug fehl.", f);
        return false;
    }
    // The table is empty at this point, because ErzeugeKanal refuses to work before Init, so the
    // master group gets the lowest slot, 0.
    kanaele.Einfuegen(new Quarn_AudioKanal(geraet.get(), master));
    geraet->Set3DEinstellungen(1.0f, 1.0f, 0.5f);
    initialisiert = true;
    return true;
}

// Samples and channels go first, then the device is closed and released, since the objects hold
// its raw pointer. A repeated call finds geraet null and returns.
void Quarn_Audio::Beenden()
{
    if (!geraet)
        return;
    gKonsole.PrintDebug("Audio wird geschlossen.");
    LoescheAlle(samples);
    LoescheAlle(kanaele);
    if (int fehler = geraet->Schliesse())
        MeldeFehler("Quarn_Audio::Beenden(): Schliessen von FMOD schlug fehl.", fehler);
    initialisiert = false;
    geraet.reset();
}

void Quarn_Audio::Arbeiten()
{
    if (!initialisiert)
        return;
    // A failing update is logged on each call and does not stop the output.
    if (int fehler = geraet->Update())
        MeldeFehler("Quarn_Audio::Arbeiten(): FMOD::System::update() schlug fehl.", fehler);
}

Quarn_AudioKanal* Quarn_Audio::ErzeugeKanal()
{
    if (!initialisiert)
        return nullptr;
    Quarn_AudioGruppe* gruppe = nullptr;
    if (int fehler = geraet->ErzeugeGruppe(&gruppe))
    {
        MeldeFehler("Quarn_Audio::ErzeugeKanal(): Erzeugen eines Kanals fehlgeschlagen.", fehler);
        return nullptr;
    }
    // The table owns the channel; the returned pointer is valid until Beenden and must not be
    // deleted by the caller.
    auto* kanal = new Quarn_AudioKanal(geraet.get(), gruppe);
    kanaele.Einfuegen(kanal);
    return kanal;
}

int Quarn_Audio::ErzeugeSample(const std::filesystem::path& pfad, bool stream, bool komprimiert)
{
    const std::string name = pfad.string();
    // Preset so that a call before Init falls through to the common error log with a fitting code.
    int fehler = AUDIO_NICHT_INITIALISIERT;
    if (initialisiert)
    {
        unsigned modus = AUDIO_MODUS_OHNE_TAGS | AUDIO_MODUS_SOFTWARE | AUDIO_MODUS_3D;
        if (stream)
            modus |= AUDIO_MODUS_STREAM;
        if (komprimiert)
            modus |= AUDIO_MODUS_KOMPRIMIERT;
        Quarn_AudioKlang* klang = nullptr;
        fehler = geraet->ErzeugeKlang(name.c_str(), modus, &klang);
        if (fehler == AUDIO_OK)
        {
            auto* sample = new Quarn_AudioSample(geraet.get());
            sample->SetKlang(klang);
            sample->SetBytes(geraet->KlangBytes(klang));
            // Ids are reused: with 0, 1 and 2 loaded, destroying 1 gives the next sample id 1, so
            // an id kept too long can name another sound.
            return static_cast<int>(samples.Einfuegen(sample));
        }
    }
    gKonsole.Print("!Quarn_AudioSample::Quarn_AudioSample(): Erstellen des Samples aus Datei %s fehlgeschlagen",
                   name.c_str());
    gKonsole.Print("!  Fehler %d: %s", fehler, AudioFehlertext(fehler));
    return -1;
}

Quarn_AudioSample* Quarn_Audio::GetSample(int id) const
{
    // An id past the table is caught by IstBelegt, which compares with the capacity before it
    // reads a bit.
    if (id < 0 || !samples.IstBelegt(static_cast<uint32_t>(id)))
        return nullptr;
    return samples[static_cast<uint32_t>(id)];
}

Quarn_AudioKanal* Quarn_Audio::GetKanal(int id) const
{
    if (id < 0 || !kanaele.IstBelegt(static_cast<uint32_t>(id)))
        return nullptr;
    return kanaele[static_cast<uint32_t>(id)];
}

void Quarn_Audio::VernichteSample(int id)
{
    // Unknown and already freed ids are ignored.
    if (id == -1 || !initialisiert || !GetSample(id))
        return;
    // Entferne frees only the slot holding the pointer, so the sample itself has to be deleted
    // first, while the pointer can still be read.
    delete samples[static_cast<uint32_t>(id)];
    samples.Entferne(static_cast<uint32_t>(id));
}
