// Quarn_VertexBuffer.cpp -- creation, lazy re-creation and rewriting of vertex buffers.
#include "Grafik/Quarn_VertexBuffer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "Grafik/Quarn_ZeichenKontext.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Konsole/Quarn_Konsole.h"

// Creates a vertex buffer on the device, fills it and keeps a CPU copy from which it can be
// rebuilt. The constructor and SchreibeInhalt both go through Benutzen, which creates the device
// buffer whenever the state is Freigegeben and refills it from the copy. A buffer with
// FLAG_FLUECHTIG has no copy and comes back without content.
Quarn_VertexBuffer::Quarn_VertexBuffer(Quarn_ZeichenKontext& k, unsigned g, unsigned f, const void* daten,
                                       unsigned datenGroesse, int datenModus)
    : Quarn_GeraeteBuffer(k, f, g ? g : datenGroesse)
{
    if (groesse == 0 || groesse < datenGroesse)
        QUARN_INTERNER_FEHLER("Ungültige Buffergröße", "Quarn_VertexBuffer::Quarn_VertexBuffer");
    if (!(flags & FLAG_DYNAMISCH) && datenGroesse != groesse)
    {
        gKonsole.Print("!Quarn_VertexBuffer::Quarn_VertexBuffer( %d, %d, ...): VertexBuffer ohne FLAG_DYNAMISCH kann "
                       "nachträglich nicht mehr beschrieben werden. Vorgabedaten müssen daher den Buffer vollständig "
                       "ausfüllen.",
                       int(groesse), int(flags));
        QUARN_INTERNER_FEHLER("Initialdaten müssen zum Buffer passen", "Quarn_VertexBuffer::Quarn_VertexBuffer");
    }
    // Never more than the buffer holds, whatever the size error above.
    const uint32_t kopierbar = daten ? std::min<uint32_t>(datenGroesse, groesse) : 0;

    // Benutzen creates the device buffer only in this state. The CPU copy is filled further down,
    // so the initial data are uploaded separately here.
    zustand = Freigegeben;
    Benutzen();
    if (kopierbar)
        Hochladen(daten, kopierbar, "Schreiben der Initialdaten gescheitert", "Quarn_VertexBuffer::Quarn_VertexBuffer");

    if (!(flags & FLAG_FLUECHTIG) && groesse > 0)
    {
        // A block is adopted only if it fills the buffer exactly, and clearing daten keeps it from
        // being freed below. A 100-byte block for a dynamic 256-byte buffer is copied into 256
        // zeroed bytes instead and then freed.
        if (datenModus == 1 && daten && datenGroesse == groesse)
        {
            kopie = static_cast<uint8_t*>(const_cast<void*>(daten));
            daten = nullptr;
        }
        else
        {
            kopie = static_cast<uint8_t*>(std::calloc(groesse, 1));
            if (kopierbar)
                std::memcpy(kopie, daten, kopierbar);
        }
    }
    if (datenModus == 1 && daten)
        std::free(const_cast<void*>(daten));
}

void Quarn_VertexBuffer::Benutzen()
{
    Quarn_BasisObjekt::Benutzen();
    if (zustand != Freigegeben)
        return;
    const bool dynamisch = (flags & FLAG_DYNAMISCH) != 0;
    GeraetErgebnis e =
        ErzeugeMitPlatz([&] { return kontext.Geraet().ErzeugeVertexBuffer(groesse, dynamisch, geraetBuffer); }, false);
    // On failure the state stays Freigegeben, so the next use tries the creation again.
    if (e != GeraetErgebnis::Ok)
    {
        gKonsole.Print("!Quarn_VertexBuffer::Quarn_VertexBuffer( %d): Failed to create vertex buffer", int(groesse));
        QUARN_INTERNER_FEHLER("VertexBuffer creation failed", "Quarn_VertexBuffer::Benutzen");
        geraetBuffer = 0;
        return;
    }
    zustand = AufGeraet;
    if (kopie)
        Hochladen(kopie, groesse, "Schreiben des Bufferinhalts gescheitert", "Quarn_VertexBuffer::Benutzen");
}

void Quarn_VertexBuffer::SchreibeInhalt(const void* daten, unsigned bytes, int datenModus)
{
    const bool erlaubt = (flags & FLAG_DYNAMISCH) != 0 && bytes <= groesse;
    if (!(flags & FLAG_DYNAMISCH))
        QUARN_INTERNER_FEHLER("Nachträgliches Ändern des Inhalts nur bei dynamischer Ressource möglich",
                              "Quarn_VertexBuffer::SchreibeInhalt");
    else if (bytes > groesse)
        QUARN_INTERNER_FEHLER("Neuer Inhalt zu groß für Buffer", "Quarn_VertexBuffer::SchreibeInhalt");
    // After either error nothing is written: a partial write would leave a half-updated buffer.
    if (erlaubt && daten && bytes)
    {
        // An evicted buffer is first re-created with its old copy, then the new bytes go over it.
        Benutzen();
        Hochladen(daten, bytes, "Schreiben des Bufferinhalts gescheitert", "Quarn_VertexBuffer::SchreibeInhalt");
        // Only the first bytes of the copy change; its tail keeps the earlier content and is
        // uploaded with it at the next re-creation.
        if (kopie)
            std::memcpy(kopie, daten, bytes);
    }
    // With mode 1 the block belongs to the buffer even when the write was refused, so it is freed
    // on every path.
    if (datenModus == 1)
        std::free(const_cast<void*>(daten));
}
