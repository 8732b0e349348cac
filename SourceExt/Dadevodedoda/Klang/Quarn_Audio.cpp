// Quarn_Audio.cpp -- start-up, shutdown and the channel and sample tables of the audio output.
#include "Klang/Quarn_Audio.h"

#include <cstdio>
#include <cstring>

#include "AudioSystem.h"
#include "Konsole/Quarn_Konsole.h"

namespace
{
template <class T> void LoescheAlle(TSlotVektor<T*>& tabelle)
{
    for (T* element : tabelle)
        delete element;
    tabelle.Leere();
}
}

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

Quarn_Audio::Quarn_Audio()
{
    if (int fehler = AudioSystem::Erzeuge(&system))
    {
        MeldeFehler("!Quarn_Audio::Quarn_Audio(): FMOD-Interface konnte nicht erstellt werden.", fehler);
        system = nullptr;
        return;
    }
    unsigned version = 0;
    if (int fehler = system->GetVersion(&version))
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
    if (int fehler = system->GetTreiberAnzahl(&anzahl))
    {
        MeldeFehler("Quarn_Audio::Quarn_Audio(): Verfügbare Audio-Treiber konnten nicht ermittelt werden", fehler);
        Beenden();
        return;
    }
    if (anzahl < 1)
    {
        gKonsole.Print("!Quarn_Audio::Quarn_Audio(): Keine Audio-Treiber verfügbar.");
        if (system->SetAusgabe(AUDIO_AUSGABE_STUMM) != AUDIO_OK)
            gKonsole.Print("! Quarn_Audio::Quarn_Audio(): Nicht einmal 'kein Sound' konnte initialisiert werden.");
    }
    treiber.reserve(anzahl > 0 ? anzahl : 0);
    for (int i = 0; i < anzahl; ++i)
    {
        Quarn_AudioTreiber eintrag;
        char name[256] = {};
        int fehler = system->GetTreiberInfo(i, name, sizeof name);
        if (fehler == AUDIO_OK)
        {
            eintrag.name = name;
            unsigned faehigkeiten = 0;
            int rate = 0;
            int modus = AUDIO_LAUTSPRECHER_STEREO;
            fehler = system->GetTreiberFaehigkeiten(i, &faehigkeiten, &rate, &modus);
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
        treiber.push_back(eintrag);
    }
}

Quarn_Audio::~Quarn_Audio()
{
    Beenden();
    kanaele = {};
    samples = {};
    treiber.clear();
}

bool Quarn_Audio::Init(int, int)
{
    if (!system || initialisiert)
        return false;
    gKonsole.PrintDebug("Audio wird initialisiert.");
    // Without any driver the output is the silent one chosen at construction; it mixes in stereo.
    Quarn_AudioTreiber erster;
    if (!treiber.empty())
        erster = treiber.front();
    else
        gKonsole.Print("?Quarn_Audio::Init(): Kein Audio-Treiber vorhanden, die Ausgabe bleibt stumm.");

    if (int fehler = system->SetLautsprecherModus(erster.lautsprecherModus))
    {
        MeldeFehler("Quarn_Audio::Init(): Lautsprechermodus konnte nicht gesetzt werden!", fehler);
        return false;
    }
    if (erster.faehigkeiten & AUDIO_FAEHIGKEIT_EMULIERT)
    {
        gKonsole.Print("?Quarn_Audio::Init(): Hardware-Beschleunigung abgeschaltet. Das wird echt mies klingen.");
        system->SetPuffer(1024, 10);
    }
    if (erster.name.find("SigmaTel") != std::string::npos)
    {
        gKonsole.Print("?Quarn_Audio::Init(): FMOD sagt, dieser Audio-Treiber wäre verbugt. Mal schauen.");
        if (int fehler = system->SetMischFormat(48000, AUDIO_FORMAT_FLOAT32, 0, 0, AUDIO_RESAMPLER_LINEAR))
            MeldeFehler("? Quarn_Audio::Init(): Initialisieren des Treiber-Bug-Workarounds gescheitert.", fehler);
    }
    int fehler = system->Init(100, 0, nullptr);
    if (fehler == AUDIO_LAUTSPRECHER_MODUS)
    {
        gKonsole.Print("?Quarn_Audio::Init(): Vom Benutzer eingestellte Lautsprecherkonfiguration wird von der "
                       "Hardware nicht unterstützt.");
        gKonsole.Print("? Quarn_Audio::Init(): Zurückfallen auf langweiliges Stereo.");
        if (int f = system->SetLautsprecherModus(AUDIO_LAUTSPRECHER_STEREO))
        {
            MeldeFehler("Quarn_Audio::Init(): Festlegen der Lautsprecherkonfiguration gescheitert.", f);
            return false;
        }
        if (int f = system->Init(100, 0, nullptr))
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
    AudioGruppe* master = nullptr;
    if (int f = system->GetMasterGruppe(&master))
    {
        MeldeFehler("Quarn_Audio::Init(): Erstellen des Master-Kanals schlug fehl.", f);
        return false;
    }
    kanaele.Einfuegen(new Quarn_AudioKanal(system, master));
    system->Set3DEinstellungen(1.0f, 1.0f, 0.5f);
    initialisiert = true;
    return true;
}

void Quarn_Audio::Beenden()
{
    if (!system)
        return;
    gKonsole.PrintDebug("Audio wird geschlossen.");
    LoescheAlle(samples);
    LoescheAlle(kanaele);
    if (int fehler = system->Release())
        MeldeFehler("Quarn_Audio::Beenden(): Schliessen von FMOD schlug fehl.", fehler);
    initialisiert = false;
    system = nullptr;
}

void Quarn_Audio::Arbeiten()
{
    if (!initialisiert)
        return;
    if (int fehler = system->Update())
        MeldeFehler("Quarn_Audio::Arbeiten(): FMOD::System::update() schlug fehl.", fehler);
}

Quarn_AudioKanal* Quarn_Audio::ErzeugeKanal()
{
    if (!initialisiert)
        return nullptr;
    AudioGruppe* gruppe = nullptr;
    if (int fehler = system->ErzeugeGruppe(nullptr, &gruppe))
    {
        MeldeFehler("Quarn_Audio::ErzeugeKanal(): Erzeugen eines Kanals fehlgeschlagen.", fehler);
        return nullptr;
    }
    auto* kanal = new Quarn_AudioKanal(system, gruppe);
    kanaele.Einfuegen(kanal);
    return kanal;
}

int Quarn_Audio::ErzeugeSample(const std::filesystem::path& pfad, bool stream, bool komprimiert)
{
    const std::string name = pfad.string();
    int fehler = AUDIO_NICHT_INITIALISIERT;
    if (initialisiert)
    {
        unsigned modus = AUDIO_MODUS_OHNE_TAGS | AUDIO_MODUS_SOFTWARE | AUDIO_MODUS_3D;
        if (stream)
            modus |= AUDIO_MODUS_STREAM;
        if (komprimiert)
            modus |= AUDIO_MODUS_KOMPRIMIERT;
        AudioKlang* klang = nullptr;
        fehler = system->ErzeugeKlang(name.c_str(), modus, nullptr, &klang);
        if (fehler == AUDIO_OK)
        {
            auto* sample = new Quarn_AudioSample(system);
            sample->SetKlang(klang);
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
    if (id == -1 || !initialisiert || !GetSample(id))
        return;
    delete samples[static_cast<uint32_t>(id)];
    samples.Entferne(static_cast<uint32_t>(id));
}
