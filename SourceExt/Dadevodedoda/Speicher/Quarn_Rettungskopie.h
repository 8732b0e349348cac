// Quarn_Rettungskopie.h -- the bytes of a file that could not be read, kept until a copy of them is written
// beside it: the file is replaced only after that copy exists.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class Quarn_Rettungskopie
{
public:
    // Writes bytes under the copy's name; false when it failed.
    using Schreiber = std::function<bool(const void* daten, size_t groesse)>;

    void Behalte(const uint8_t* daten, size_t groesse);
    bool Offen() const { return offen; }

    // When a copy is pending: writes it and logs "<was> als \"<kopieName>\" aufbewahrt.", or logs that the
    // original stays unchanged. False only when the pending copy could not be written, so
    // the caller must not replace the original.
    bool Sichere(const Schreiber& schreibe, const char* kopieName, const char* originalName, const char* was);

private:
    std::vector<uint8_t> bytes;
    bool offen = false;
};
