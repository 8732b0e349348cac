// Quarn_NullAudioGeraet.cpp -- the audio device without sound: bookkeeping of groups, sounds and voices.
#include "Klang/Quarn_NullAudioGeraet.h"

#include <algorithm>
#include <cstring>

namespace
{
// Keeps groups, sounds and voice slots in vectors without playing anything, so a caller can run
// and its effects can be looked at. The operations begin with Rufe, which may answer an injected
// code before any state changes; those on a voice go through MitStimme, which also resolves the
// handle. A handle fits only while its generation equals that of its slot, and Beende raises that
// number. Init must come before groups, sounds and playback. Als converts between the interface's
// opaque pointers and the structs here, so only pointers made by this device may come in.
template <class T, class Z> T* Als(Z* zeiger) { return reinterpret_cast<T*>(zeiger); }

// Frees the slot; the next generation keeps old handles away from a new sound.
void Beende(Quarn_NullAudioGeraet::Stimme& s)
{
    // Taken before the reset, which would put the generation back to 0 and let old handles fit
    // again. A slot at generation 3 comes out free at 4.
    const uint32_t generation = s.generation + 1;
    s = Quarn_NullAudioGeraet::Stimme();
    s.generation = generation;
}
}

int Quarn_NullAudioGeraet::Rufe(const char* name)
{
    // Recorded before the failure lookup, so failed calls appear in the list too.
    aufrufe.emplace_back(name);
    auto it = fehler.find(name);
    if (it == fehler.end())
        return AUDIO_OK;
    // Without a count the failure repeats on each call. With a count of 2 the first two calls
    // fail, and the third finds 0 and succeeds.
    if (auto anzahl = fehlerAnzahl.find(name); anzahl != fehlerAnzahl.end())
    {
        if (anzahl->second == 0)
            return AUDIO_OK;
        --anzahl->second;
    }
    return it->second;
}

Quarn_NullAudioGeraet::Stimme* Quarn_NullAudioGeraet::GetStimme(const Quarn_AudioStimme& stimme)
{
    // The slot is checked before it is used as an index; before Init there are no slots, so no
    // handle passes.
    if (stimme.geraet != GetNummer() || stimme.slot >= stimmen.size())
        return nullptr;
    Stimme& s = stimmen[stimme.slot];
    // The generation turns away handles of ended or replaced voices. The klang test turns away
    // numbers that fit a free slot, such as generation 0 right after Init.
    return s.klang && s.generation == stimme.generation ? &s : nullptr;
}

template <class Op> int Quarn_NullAudioGeraet::MitStimme(const char* name, const Quarn_AudioStimme& stimme, Op op)
{
    // An injected code wins over a bad handle, because the handle has not been looked at yet.
    if (int code = Rufe(name))
        return code;
    Stimme* s = GetStimme(stimme);
    if (!s)
        return AUDIO_UNGUELTIGER_HANDLE;
    op(*s);
    return AUDIO_OK;
}

int Quarn_NullAudioGeraet::GetVersion(unsigned* v)
{
    if (int code = Rufe("GetVersion"))
        return code;
    *v = version;
    return AUDIO_OK;
}

int Quarn_NullAudioGeraet::GetTreiberAnzahl(int* anzahl)
{
    if (int code = Rufe("GetTreiberAnzahl"))
        return code;
    *anzahl = int(treiber.size());
    return AUDIO_OK;
}

int Quarn_NullAudioGeraet::GetTreiberInfo(int nr, char* name, int laenge)
{
    if (int code = Rufe("GetTreiberInfo"))
        return code;
    if (nr < 0 || nr >= int(treiber.size()) || !name || laenge < 1)
        return AUDIO_PARAMETER;
    // One byte is kept for the closing zero: with laenge 3 the name "Null" becomes "Nu", and with
    // laenge 1 only the zero is written.
    const size_t kopie = std::min(treiber[nr].name.size(), size_t(laenge - 1));
    std::memcpy(name, treiber[nr].name.data(), kopie);
    name[kopie] = 0;
    return AUDIO_OK;
}

int Quarn_NullAudioGeraet::GetTreiberFaehigkeiten(int nr, unsigned* faehigkeiten, int* rate, int* modus)
{
    if (int code = Rufe("GetTreiberFaehigkeiten"))
        return code;
    if (nr < 0 || nr >= int(treiber.size()))
        return AUDIO_PARAMETER;
    *faehigkeiten = treiber[nr].faehigkeiten;
    *rate = treiber[nr].rate;
    *modus = treiber[nr].lautsprecherModus;
    return AUDIO_OK;
}

int Quarn_NullAudioGeraet::SetAusgabe(int art)
{
    if (int code = Rufe("SetAusgabe"))
        return code;
    ausgabe = art;
    return AUDIO_OK;
}

int Quarn_NullAudioGeraet::SetLautsprecherModus(int modus)
{
    if (int code = Rufe("SetLautsprecherModus"))
        return code;
    lautsprecherModus = modus;
    return AUDIO_OK;
}

int Quarn_NullAudioGeraet::SetPuffer(unsigned, int) { return Rufe("SetPuffer"); }

int Quarn_NullAudioGeraet::SetMischFormat(int, int, int, int, int) { return Rufe("SetMischFormat"); }

int Quarn_NullAudioGeraet::Init(int anzahl)
{
    if (int code = Rufe("Init"))
        return code;
    // geschlossen stays set after Schliesse, so a closed device cannot be initialised again.
    if (initialisiert || geschlossen)
        return AUDIO_SCHON_INITIALISIERT;
    if (anzahl < 1)
        return AUDIO_PARAMETER;
    initialisiert = true;
    // The number of slots is fixed from here on; SpieleAb reuses slots and never adds one.
    stimmen.assign(size_t(anzahl), Stimme{});
    // The master group has to be the first entry, since GetMasterGruppe, SpieleAb, SetGruppe and
    // StoppeGruppe reach it through front().
    gruppen.push_back(std::make_unique<Gruppe>());
    return AUDIO_OK;
}

int Quarn_NullAudioGeraet::GetMasterGruppe(Quarn_AudioGruppe** gruppe)
{
    if (int code = Rufe("GetMasterGruppe"))
        return code;
    if (!initialisiert)
        return AUDIO_NICHT_INITIALISIERT;
    *gruppe = Als<Quarn_AudioGruppe>(gruppen.front().get());
    return AUDIO_OK;
}

int Quarn_NullAudioGeraet::Set3DEinstellungen(float, float, float roll)
{
    if (int code = Rufe("Set3DEinstellungen"))
        return code;
    rolloff = roll;
    return AUDIO_OK;
}

int Quarn_NullAudioGeraet::ErzeugeGruppe(Quarn_AudioGruppe** gruppe)
{
    if (int code = Rufe("ErzeugeGruppe"))
        return code;
    if (!initialisiert)
        return AUDIO_NICHT_INITIALISIERT;
    // Held by unique_ptr so that the group keeps its address when the vector grows; callers hold
    // the raw pointer.
    gruppen.push_back(std::make_unique<Gruppe>());
    *gruppe = Als<Quarn_AudioGruppe>(gruppen.back().get());
    return AUDIO_OK;
}

int Quarn_NullAudioGeraet::ErzeugeKlang(const char* pfad, unsigned modus, Quarn_AudioKlang** klang)
{
    if (int code = Rufe("ErzeugeKlang"))
        return code;
    if (!initialisiert)
        return AUDIO_NICHT_INITIALISIERT;
    // The file is never opened, so a path that does not exist succeeds as well. pfad must not be
    // null, because a std::string is built from it.
    klaenge.push_back(std::make_unique<Klang>(Klang{pfad, modus}));
    *klang = Als<Quarn_AudioKlang>(klaenge.back().get());
    return AUDIO_OK;
}

int Quarn_NullAudioGeraet::SpieleAb(Quarn_AudioKlang* klang, bool pausiert, Quarn_AudioStimme* stimme)
{
    if (int code = Rufe("SpieleAb"))
        return code;
    if (!initialisiert)
        return AUDIO_NICHT_INITIALISIERT;
    if (!klang)
        return AUDIO_PARAMETER;
    // A free slot, else the slot after the last one taken: with sounds started in order, the oldest.
    auto frei = std::find_if(stimmen.begin(), stimmen.end(), [](const Stimme& s) { return !s.klang; });
    // With four busy slots and slot 3 taken last, (3 + 1) % 4 gives slot 0. A free slot is
    // preferred wherever it lies.
    const size_t slot = frei != stimmen.end() ? size_t(frei - stimmen.begin()) : (letzterSlot + 1) % stimmen.size();
    letzterSlot = slot;
    Stimme& s = stimmen[slot];
    // Must come before the fields are set, because it clears them. On a busy slot it also makes
    // the replaced voice's handle invalid; a slot used for the first time goes from generation 0
    // to 1.
    Beende(s);
    s.klang = Als<Klang>(klang);
    s.gruppe = gruppen.front().get();
    s.pausiert = pausiert;
    *stimme = Quarn_AudioStimme{GetNummer(), uint32_t(slot), s.generation};
    return AUDIO_OK;
}

// No time passes here: positions stay where they are and no voice runs out by itself.
int Quarn_NullAudioGeraet::Update() { return Rufe("Update"); }

int Quarn_NullAudioGeraet::Schliesse()
{
    if (int code = Rufe("Schliesse"))
        return code;
    // Ending the voices raises their generations, so handles from before the shutdown no longer
    // fit.
    for (Stimme& s : stimmen)
        Beende(s);
    initialisiert = false;
    geschlossen = true;
    return AUDIO_OK;
}

int Quarn_NullAudioGeraet::SetGruppenLautstaerke(Quarn_AudioGruppe* gruppe, float lautstaerke)
{
    if (int code = Rufe("SetGruppenLautstaerke"))
        return code;
    Als<Gruppe>(gruppe)->lautstaerke = lautstaerke;
    return AUDIO_OK;
}

int Quarn_NullAudioGeraet::StoppeGruppe(Quarn_AudioGruppe* gruppe)
{
    if (int code = Rufe("StoppeGruppe"))
        return code;
    // Stopping the master group ends the voices of all groups. front() needs an entry, so Init
    // must have run.
    const bool master = Als<Gruppe>(gruppe) == gruppen.front().get();
    for (Stimme& s : stimmen)
        if (s.klang && (master || s.gruppe == Als<Gruppe>(gruppe)))
            Beende(s);
    return AUDIO_OK;
}

int Quarn_NullAudioGeraet::SetKlangModus(Quarn_AudioKlang* klang, unsigned modus)
{
    if (int code = Rufe("SetKlangModus"))
        return code;
    Als<Klang>(klang)->modus = modus;
    return AUDIO_OK;
}

int Quarn_NullAudioGeraet::GibKlangFrei(Quarn_AudioKlang* klang)
{
    if (int code = Rufe("GibKlangFrei"))
        return code;
    // Voices go first, as their klang pointers would dangle once the sound is erased below.
    for (Stimme& s : stimmen)
        if (s.klang == Als<Klang>(klang))
            Beende(s);
    std::erase_if(klaenge, [&](const std::unique_ptr<Klang>& k) { return k.get() == Als<Klang>(klang); });
    return AUDIO_OK;
}

int Quarn_NullAudioGeraet::SetGruppe(const Quarn_AudioStimme& stimme, Quarn_AudioGruppe* gruppe)
{
    // A null group means the master group; Quarn_AudioSample::SpieleAb passes null when it has no
    // channel.
    return MitStimme("SetGruppe", stimme,
                     [&](Stimme& s) { s.gruppe = gruppe ? Als<Gruppe>(gruppe) : gruppen.front().get(); });
}

int Quarn_NullAudioGeraet::SetLautstaerke(const Quarn_AudioStimme& stimme, float lautstaerke)
{
    // Stored as given; the clamp to 0..1 is done by Quarn_AudioSound::SetLautstaerke.
    return MitStimme("SetLautstaerke", stimme, [&](Stimme& s) { s.lautstaerke = lautstaerke; });
}

int Quarn_NullAudioGeraet::SetPausiert(const Quarn_AudioStimme& stimme, bool pausiert)
{
    return MitStimme("SetPausiert", stimme, [&](Stimme& s) { s.pausiert = pausiert; });
}

int Quarn_NullAudioGeraet::GetPausiert(const Quarn_AudioStimme& stimme, bool* pausiert)
{
    return MitStimme("GetPausiert", stimme, [&](Stimme& s) { *pausiert = s.pausiert; });
}

int Quarn_NullAudioGeraet::IstAktiv(const Quarn_AudioStimme& stimme, bool* spielt)
{
    // The empty operation leaves just the handle check, so a paused voice counts as active too. An
    // injected failure yields false along with its code.
    const int code = MitStimme("IstAktiv", stimme, [](Stimme&) {});
    *spielt = code == AUDIO_OK;
    return code;
}

int Quarn_NullAudioGeraet::Stopp(const Quarn_AudioStimme& stimme)
{
    // A second stop with the same handle answers AUDIO_UNGUELTIGER_HANDLE, since the generation
    // has moved on.
    return MitStimme("Stopp", stimme, [&](Stimme& s) { Beende(s); });
}

int Quarn_NullAudioGeraet::GetPosition(const Quarn_AudioStimme& stimme, unsigned* millisekunden)
{
    // Gives back what SetPosition stored last, or 0 for a voice that was never moved.
    return MitStimme("GetPosition", stimme, [&](Stimme& s) { *millisekunden = s.position; });
}

int Quarn_NullAudioGeraet::SetPosition(const Quarn_AudioStimme& stimme, unsigned millisekunden)
{
    return MitStimme("SetPosition", stimme, [&](Stimme& s) { s.position = millisekunden; });
}

int Quarn_NullAudioGeraet::SetFrequenz(const Quarn_AudioStimme& stimme, float hz)
{
    return MitStimme("SetFrequenz", stimme, [&](Stimme& s) { s.frequenz = hz; });
}

int Quarn_NullAudioGeraet::SetPan(const Quarn_AudioStimme& stimme, float pan)
{
    return MitStimme("SetPan", stimme, [&](Stimme& s) { s.pan = pan; });
}

int Quarn_NullAudioGeraet::Set3DAttribute(const Quarn_AudioStimme& stimme, const TVektor& position, const TVektor&)
{
    // Only the position is kept; the velocity is dropped.
    return MitStimme("Set3DAttribute", stimme, [&](Stimme& s) { s.ort = position; });
}
