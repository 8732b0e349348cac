// Quarn_IndexBuffer.cpp -- creation and lazy re-creation of index buffers.
#include "Grafik/Quarn_IndexBuffer.h"

#include <cstdlib>
#include <cstring>

#include "Grafik/Quarn_ZeichenKontext.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Konsole/Quarn_Konsole.h"

// Keeps 16-bit index data both on the device and as a CPU block in kopie, so the device side can
// be dropped and rebuilt. The constructor creates the device buffer through Benutzen, uploads the
// initial data and then settles who owns the block. Later Benutzen calls do nothing more than the
// base class does until zustand is Freigegeben again; then they create a new buffer and refill it
// from kopie.
Quarn_IndexBuffer::Quarn_IndexBuffer(Quarn_ZeichenKontext& k, const void* daten, unsigned datenGroesse, int datenModus)
    : Quarn_GeraeteBuffer(k, 0, datenGroesse)
{
    if (groesse == 0)
        QUARN_INTERNER_FEHLER("Ungültige Buffergröße", "Quarn_IndexBuffer::Quarn_IndexBuffer");
    // Benutzen returns early in any other state. kopie is set further down, so the initial data is
    // uploaded once, by this constructor.
    zustand = Freigegeben;
    Benutzen();
    if (daten && groesse)
    {
        Hochladen(daten, groesse, "Schreiben der Initialdaten gescheitert", "Quarn_IndexBuffer::Quarn_IndexBuffer");
        if (datenModus == 1)
        {
            // Mode 1 adopts the caller's block as the CPU copy; clearing daten keeps the free at
            // the end from releasing it.
            kopie = static_cast<uint8_t*>(const_cast<void*>(daten));
            daten = nullptr;
        }
        else
        {
            kopie = static_cast<uint8_t*>(std::malloc(groesse));
            std::memcpy(kopie, daten, groesse);
        }
    }
    else if (groesse)
        kopie = static_cast<uint8_t*>(std::calloc(groesse, 1));
    if (datenModus == 1 && daten)
        std::free(const_cast<void*>(daten));
}

void Quarn_IndexBuffer::Benutzen()
{
    Quarn_BasisObjekt::Benutzen();
    if (zustand != Freigegeben)
        return;
    GeraetErgebnis e =
        ErzeugeMitPlatz([&] { return kontext.Geraet().ErzeugeIndexBuffer(groesse, format == 2, geraetBuffer); }, false);
    if (e != GeraetErgebnis::Ok)
    {
        gKonsole.Print("!Quarn_IndexBuffer::Quarn_IndexBuffer( %zd): Failed to create index buffer", size_t(groesse));
        QUARN_INTERNER_FEHLER("IndexBuffer creation failed", "Quarn_IndexBuffer::Benutzen");
        // zustand stays Freigegeben here, so the next Benutzen tries the creation again.
        geraetBuffer = 0;
        return;
    }
    zustand = AufGeraet;
    if (kopie)
        Hochladen(kopie, groesse, "Schreiben des Bufferinhalts gescheitert", "Quarn_IndexBuffer::Benutzen");
}
