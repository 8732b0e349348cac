// Quarn_Rettungskopie.cpp -- keeping an unreadable file's bytes and writing them before it is replaced.
#include "Speicher/Quarn_Rettungskopie.h"

#include "Konsole/Quarn_Konsole.h"

// Holds a file's bytes from Behalte until Sichere has written them. The flag offen, not the byte
// count, marks a pending copy, so an empty file counts too.
void Quarn_Rettungskopie::Behalte(const uint8_t* daten, size_t groesse)
{
    bytes.assign(daten, daten + groesse);
    offen = true;
}

bool Quarn_Rettungskopie::Sichere(const Schreiber& schreibe, const char* kopieName, const char* originalName,
                                  const char* was)
{
    if (!offen)
        return true;
    // A failure leaves bytes and offen untouched, so a later call tries again.
    if (!schreibe(bytes.data(), bytes.size()))
    {
        gKonsole.Print("!Schreiben von \"%s\" gescheitert; \"%s\" bleibt unverändert.", kopieName, originalName);
        return false;
    }
    gKonsole.Print("%s als \"%s\" aufbewahrt.", was, kopieName);
    bytes.clear();
    bytes.shrink_to_fit();
    offen = false;
    return true;
}
