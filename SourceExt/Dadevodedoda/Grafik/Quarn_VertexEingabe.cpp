// Quarn_VertexEingabe.cpp -- channel layout, strides and the declaration of a vertex input.
#include "Grafik/Quarn_VertexEingabe.h"

#include <algorithm>

#include "Grafik/Quarn_ZeichenKontext.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Konsole/Quarn_Konsole.h"

namespace
{
// Collects the channels of a vertex input and turns each into one or more device elements, from
// which Beenden creates the declaration. AddKanal makes all its checks before it changes anything,
// so a refused channel leaves masks, strides and elements as they were. Channels are accepted only
// in the state Neu, and Beenden ends that state.
struct TypInfo
{
    unsigned bytes;
    unsigned elemente;
    GeraetElementTyp typ;
    // Byte distance between the rows of a matrix type; 0 for types with a single element.
    unsigned abstand;
};
// Indexed directly by the data type, so the order must match Quarn_VertexDatenTyp. Index 11,
// VDT_FLOAT3X4, gives 48 bytes as three Float4 rows 16 bytes apart.
constexpr TypInfo kTypen[] = {
    {4, 1, GeraetElementTyp::Float1, 0},   {8, 1, GeraetElementTyp::Float2, 0},   {12, 1, GeraetElementTyp::Float3, 0},
    {16, 1, GeraetElementTyp::Float4, 0},  {4, 1, GeraetElementTyp::UByte4, 0},   {4, 1, GeraetElementTyp::UByte4N, 0},
    {4, 1, GeraetElementTyp::Short2N, 0},  {8, 1, GeraetElementTyp::Short4N, 0},  {4, 1, GeraetElementTyp::Short2, 0},
    {8, 1, GeraetElementTyp::Short4, 0},   {36, 3, GeraetElementTyp::Float3, 12}, {48, 3, GeraetElementTyp::Float4, 16},
    {64, 4, GeraetElementTyp::Float4, 16},
};
} // namespace

Quarn_VertexEingabe::~Quarn_VertexEingabe()
{
    if (geraetDeklaration)
        kontext.Geraet().Freigeben(geraetDeklaration);
}

unsigned Quarn_VertexEingabe::AddKanal(unsigned stream, int datenTyp, unsigned offset, bool proInstanz)
{
    const char* funktion = "Quarn_VertexEingabe::AddKanal";
    if (kanalAnzahl >= MAX_KANAELE)
    {
        QUARN_INTERNER_FEHLER("Zuviele Vertexdaten-Kanäle", funktion);
        return 0;
    }
    // The context binds four streams; a type outside the table has no layout.
    if (stream >= MAX_STREAMS || datenTyp < 0 || datenTyp > VDT_FLOAT4X4 || zustand != Neu)
    {
        QUARN_INTERNER_FEHLER("Ungültiger Vertexdaten-Kanal", funktion);
        return 0;
    }
    const unsigned bit = 1u << stream;
    // The frequency is set per stream when drawing, so one stream cannot supply vertex and
    // instance data together.
    if ((benutzteStreams & bit) && ((instanzStreams & bit) != 0) != proInstanz)
    {
        QUARN_INTERNER_FEHLER("BufferIndex darf nicht gleichzeitig Vertex- und Instanzdaten liefern.", funktion);
        return 0;
    }
    const TypInfo& info = kTypen[datenTyp];
    // A matrix uses one element per row, and offsets and strides are stored in 16 bits.
    if (elementAnzahl + info.elemente > MAX_ELEMENTE || offset + info.bytes > 0xFFFF)
    {
        QUARN_INTERNER_FEHLER("Zuviele Vertexdaten-Kanäle", funktion);
        return 0;
    }
    benutzteStreams |= bit;
    if (proInstanz)
        instanzStreams |= bit;
    streamAnzahl = std::max(streamAnzahl, stream + 1);
    // The stride is the farthest end of any channel in the stream: a float3 at 0 and a ubyte4 at
    // 12 give 16.
    strides[stream] = uint16_t(std::max<unsigned>(strides[stream], offset + info.bytes));
    kanaele[kanalAnzahl++] = {stream, datenTyp, offset, proInstanz};

    const bool erstes = elementAnzahl == 0;
    // The Position element is left out of the TexKoord numbering. After a float3 as first channel,
    // a float4x4 gets TexKoord 0 to 3 and the next channel starts at 4.
    const unsigned basis = erstes ? 0 : elementAnzahl - 1;
    for (unsigned i = 0; i < info.elemente; ++i)
    {
        GeraetVertexElement& e = elemente[elementAnzahl++];
        e.stream = uint8_t(stream);
        e.typ = info.typ;
        e.offset = uint16_t(offset + i * info.abstand);
        e.nutzung = erstes ? GeraetElementNutzung::Position : GeraetElementNutzung::TexKoord;
        e.nutzungsIndex = uint8_t(basis + i);
    }
    return info.elemente;
}

void Quarn_VertexEingabe::Beenden()
{
    if (kontext.Geraet().ErzeugeVertexDeklaration(elemente, elementAnzahl, geraetDeklaration) != GeraetErgebnis::Ok)
    {
        geraetDeklaration = 0;
        gKonsole.Print("!Quarn_VertexEingabe::Beenden(): Failed to create vertex input declaration.");
        QUARN_INTERNER_FEHLER("Failed to create vertex input declaration.", "Quarn_VertexEingabe::Beenden");
    }
    // The state changes after a failure too, which closes the input to further channels; the
    // handle is 0 then and the destructor frees nothing.
    zustand = AufGeraet;
}
