// GuiEingabeZeile.cpp -- editing at character boundaries, typing mode and the two signals.
#include "GuiEingabeZeile.h"

#include "GuiOberflaeche.h"
#include "GuiRenderer.h"
#include "GuiTasteEreignis.h"
#include "GuiUnicodeEreignis.h"
#include "GuiUtf8Zeichen.h"
#include "Kern/Quarn_Zeit.h"
#include "Kern/Utf8.h"

namespace Gui
{
namespace
{
// Edits a short UTF-8 text by characters, while the string itself is indexed by bytes; ByteStelle
// translates between the two. Taste moves the cursor, deletes, and enters or leaves typing mode
// through the surface's focus lock, and Unicode inserts. Each change of the text updates
// zeichenAnzahl and aenderungsZeit and emits aenderungsSignal, through SetText or directly in
// Unicode.
bool Erlaubt(uint32_t c)
{
    return c >= 128 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
           c == '_';
}
}

EingabeZeile::EingabeZeile(const std::string& anfangsText)
{
    dehnung = TVektor(0.5f, 0.0f, 0.0f);
    SetText(anfangsText.substr(0, Utf8Vorwaerts(anfangsText, 0, size_t(maxZeichen))));
    // SetText only pulls a cursor back that lies too far right, so it is put behind the text here.
    cursor = zeichenAnzahl;
}

void EingabeZeile::Zeichne(Renderer& renderer) { renderer.ZeichneEingabeZeile(*this); }

size_t EingabeZeile::ByteStelle(int zeichen) const { return Utf8Vorwaerts(text, 0, size_t(zeichen < 0 ? 0 : zeichen)); }

void EingabeZeile::SetText(const std::string& neu)
{
    if (neu == text)
        return;
    text = neu;
    zeichenAnzahl = int(ZaehleUtf8Zeichen(text));
    if (cursor > zeichenAnzahl)
        cursor = zeichenAnzahl;
    aenderungsZeit = gGlobaleZeit.jetzt;
    aenderungsSignal(text);
}

void EingabeZeile::Loesche(int erstes, int anzahl)
{
    if (erstes < 0 || anzahl <= 0 || erstes >= zeichenAnzahl)
        return;
    // A cursor inside the removed range drops to its start, one behind it shifts left. Removing 2
    // characters from 1 on turns cursor 2 into 1 and cursor 5 into 3.
    if (cursor > erstes)
        cursor = cursor < erstes + anzahl ? erstes : cursor - anzahl;
    const size_t von = ByteStelle(erstes);
    const size_t bis = Utf8Vorwaerts(text, von, size_t(anzahl));
    // The edit is made on a copy, because SetText compares with text and would otherwise see no
    // difference and emit nothing.
    std::string rest = text;
    rest.erase(von, bis - von);
    SetText(rest);
}

void EingabeZeile::Taste(TasteEreignis& ereignis)
{
    const bool druck = ereignis.IstGedrueckt();
    switch (ereignis.taste)
    {
    case TASTE_MAUS1:
        if (druck && oberflaeche)
            oberflaeche->SetFokusSperre(true);
        ereignis.SetBehandelt();
        break;
    case TASTE_BESTAETIGEN:
        ereignis.SetBehandelt();
        if (druck)
        {
            if (oberflaeche)
                oberflaeche->LoeseFokusSperre();
            bestaetigungsSignal(text);
        }
        break;
    case TASTE_ZURUECK:
        // Without typing mode the key stays free for a back button.
        if (!oberflaeche || !oberflaeche->fokusSperre)
            break;
        ereignis.SetBehandelt();
        if (druck)
            oberflaeche->LoeseFokusSperre();
        break;
    case TASTE_LINKS:
        // At the start of the text the key stays unhandled, so the surface can end typing mode and
        // move the focus with it.
        if (cursor <= 0)
            break;
        if (druck)
            --cursor;
        ereignis.SetBehandelt();
        break;
    case TASTE_RECHTS:
        if (cursor >= zeichenAnzahl)
            break;
        if (druck)
            ++cursor;
        ereignis.SetBehandelt();
        break;
    case TASTE_LOESCHEN_VOR:
        if (cursor <= 0)
            break;
        if (druck)
        {
            // With the modifier everything before the cursor goes, otherwise one character.
            if (ereignis.modifikator)
                Loesche(0, cursor);
            else
                Loesche(cursor - 1, 1);
        }
        ereignis.SetBehandelt();
        break;
    case TASTE_LOESCHEN_NACH:
        if (cursor >= zeichenAnzahl)
            break;
        if (druck)
            Loesche(cursor, ereignis.modifikator ? zeichenAnzahl - cursor : 1);
        ereignis.SetBehandelt();
        break;
    default: break;
    }
}

void EingabeZeile::Unicode(UnicodeEreignis& ereignis)
{
    const uint32_t c = ereignis.zeichen;
    // The length limit applies to typing, and control characters up to 31 are refused even when
    // the input is unrestricted.
    if (zeichenAnzahl >= maxZeichen || c <= 31 || (eingeschraenkt && !Erlaubt(c)))
        return;
    const std::string bytes = KodiereUtf8(c);
    if (bytes.empty())
        return;
    // The insertion needs the old cursor, so the cursor advances only afterwards.
    text.insert(ByteStelle(cursor), bytes);
    ++zeichenAnzahl;
    ++cursor;
    aenderungsZeit = gGlobaleZeit.jetzt;
    aenderungsSignal(text);
    ereignis.SetBehandelt();
}

void EingabeZeile::SetVater(VaterBasis* neuerVater, Oberflaeche* neueOberflaeche)
{
    Basis::SetVater(neuerVater, neueOberflaeche);
    // A page that opens with a focused input line starts in typing mode.
    if (oberflaeche && fokus)
        oberflaeche->SetFokusSperre(true);
}
}
