// AudioGruppe.h -- a group of voices with a common volume, owned by its audio system.
#pragma once

class AudioSystem;

class AudioGruppe
{
public:
    // The master group's volume is the listener's gain; any other group scales its voices.
    int SetLautstaerke(float lautstaerke);
    // Stops every voice of the group (for the master group: every voice).
    int Stopp();

    float GetLautstaerke() const { return lautstaerke; }
    bool IstMaster() const { return master; }
    AudioSystem* GetSystem() const { return system; }

private:
    friend class AudioSystem;
    AudioGruppe(AudioSystem* system, bool master) : system(system), master(master) {}

    AudioSystem* system;
    bool master;
    float lautstaerke = 1.0f;
};
