// Quarn_GeraeteBuffer.cpp -- upload and release shared by vertex and index buffers.
#include "Grafik/Quarn_GeraeteBuffer.h"

#include <cstdlib>

#include "Grafik/Quarn_ZeichenKontext.h"
#include "Kern/Quarn_Ausnahme.h"

// Writes data into the device buffer while the object is on the device, skipping the upload
// otherwise; destruction gives back the device buffer first, then the malloc'ed CPU copy.
Quarn_GeraeteBuffer::~Quarn_GeraeteBuffer()
{
    Freigeben();
    std::free(kopie);
}

void Quarn_GeraeteBuffer::Hochladen(const void* daten, uint32_t bytes, const char* fehler, const char* funktion)
{
    if (zustand != AufGeraet)
        return;
    if (kontext.Geraet().SchreibeBuffer(geraetBuffer, daten, bytes, (flags & FLAG_DYNAMISCH) != 0) !=
        GeraetErgebnis::Ok)
        QUARN_INTERNER_FEHLER(fehler, funktion);
}
