// BildDatei.cpp -- fuzz target: a picture file opened by its path, as the game opens every picture: the format told
// by its first bytes, a PNG decoded as it streams through the reader's 64 KiB buffer (refilled, chunks skipped by
// seeking), anything else read whole. The same bytes read from memory are the plain twin: both ways must give the
// same answer and the same pixels. Its corpus holds files beyond the buffer, and its length limit lets them grow.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "Bild/Quarn_Bild.h"
#include "FuzzEingabe.h"
#include "FuzzOrdner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    static const uint8_t png[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    if (groesse > (1u << 20))
        return 0;
    const std::filesystem::path pfad = SchreibeFuzzDatei("bild", daten, groesse);
    Quarn_Bild ausDatei;
    const bool dateiOk = ausDatei.LadeBildAusDatei(pfad);
    // The twin: a PNG from memory, every other format as the file path reads it too.
    TSpeicher speicher;
    LadeFuzzEingabe(speicher, daten, groesse, 1u << 20);
    Quarn_Bild ausSpeicher;
    bool speicherOk = false;
    if (groesse >= 8 && std::memcmp(daten, png, 8) == 0)
        speicherOk = ausSpeicher.LadePNG(speicher);
    else if (groesse >= 4 && (std::memcmp(daten, "DDS ", 4) == 0 || std::memcmp(daten, "MJLP", 4) == 0))
        speicherOk = ausSpeicher.LadeDDS(speicher);
    if (dateiOk != speicherOk)
        __builtin_trap();
    if (!dateiOk || !ausDatei.pixel)
        return 0;
    if (ausDatei.breite != ausSpeicher.breite || ausDatei.hoehe != ausSpeicher.hoehe ||
        ausDatei.format != ausSpeicher.format || ausDatei.pitch != ausSpeicher.pitch || !ausSpeicher.pixel)
        __builtin_trap();
    const uint64_t bytes = Quarn_Bild::GetDatenGroesse(ausDatei.format, ausDatei.breite, ausDatei.hoehe);
    if (std::memcmp(ausDatei.pixel, ausSpeicher.pixel, size_t(bytes)) != 0)
        __builtin_trap();
    return 0;
}
