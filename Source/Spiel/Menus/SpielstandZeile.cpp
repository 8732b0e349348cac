// SpielstandZeile.cpp -- reading the head of every save game for the list, and the list's time text.
#include "Menus/SpielstandZeile.h"

#include <algorithm>
#include <cstdio>

#include "Kern/Quarn_Ausnahme.h"
#include "Modi/KampagneModus.h"
#include "Profil/ProfilVerwaltung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSpeicher.h"
#include "TextFormat.h"

namespace Spiel
{
namespace
{
// The first save-game version that begins with the level's name, and the first whose head holds the time played in
// the level (the older ones hold only the world's own clock, which a level-end page never shows).
constexpr uint32_t VersionMitLevelName = 258;
constexpr uint32_t VersionMitSpielzeit = 268;

constexpr uint32_t ListenPuffer = 512;
}

void LiesSpielstandKopf(TSpeicher& inhalt, SpielstandZeile& zeile)
{
    TSegmentLeser leser(inhalt);
    const uint32_t version = leser.Init(KampagneModus::SpielstandKennung, 0xFFFFFFFFu);
    if (version < VersionMitLevelName)
        zeile.levelName = "unbekannt";
    else
    {
        uint32_t levelNr = 0;
        std::string name;
        TZeit weltZeit;
        leser >> levelNr >> name >> weltZeit;
        zeile.levelName = Text(name);
        if (version >= VersionMitSpielzeit)
        {
            uint32_t sekunden = 0;
            leser >> sekunden;
            zeile.spielzeit = TZeit(int64_t(sekunden) * gZeitFrequenz);
            zeile.mitSpielzeit = true;
        }
    }
    // Only the head is wanted; the rest of the segment is left unread and unchecked.
    leser.Ueberspringe();
}

void LiesSpielstaende(std::vector<SpielstandZeile>& zeilen)
{
    if (Logik::Profil* profil = Logik::AktuellesProfil())
        for (const Logik::SpielstandEintrag& eintrag : profil->ListeSpielstaende())
        {
            SpielstandZeile& zeile = zeilen.emplace_back();
            zeile.name = eintrag.name;
            zeile.zeitstempel = uint64_t(eintrag.zeit);
            zeile.nummer = eintrag.nummer;
            zeile.kaputt = eintrag.kaputt;
            // Everything here may meet a damaged or foreign file: the whole parse is guarded, and the readers
            // are bounded by the buffer.
            try
            {
                TSpeicher inhalt(ListenPuffer);
                profil->LadeSpielstand(zeile.name, inhalt);
                LiesSpielstandKopf(inhalt, zeile);
            }
            catch (const Quarn_Ausnahme&)
            {
                // The reader's message is for the log (where the unpacking already put it), not for the player.
                zeile.unlesbar = true;
                zeile.levelName = Text("TXT_SPIELSTAND_BESCHAEDIGT");
                zeile.spielzeit = TZeit();
            }
        }
    const auto eintrag = [](const SpielstandZeile& z) {
        return Logik::SpielstandEintrag{z.name, Logik::SpielstandEintrag::Benannt, int64_t(z.zeitstempel), z.nummer,
                                         z.kaputt};
    };
    std::stable_sort(zeilen.begin(), zeilen.end(), [&](const SpielstandZeile& a, const SpielstandZeile& b) {
        return Logik::IstNeuer(eintrag(a), eintrag(b));
    });
}

std::string SpielstandAnzeigeName(const std::string& name)
{
    // The profile's own slots carry a storage name no player chose; the list names them in his language.
    const struct
    {
        const char* vorsilbe;
        const char* schluessel;
    } slots[] = {{"_quicksave", "TXT_SPIELSTAND_SCHNELL"}, {"_autosave", "TXT_SPIELSTAND_AUTO"}};
    for (const auto& slot : slots)
    {
        const size_t n = std::char_traits<char>::length(slot.vorsilbe);
        if (name.size() == n + 1 && name.compare(0, n, slot.vorsilbe) == 0 && name[n] >= '0' && name[n] <= '9')
            return FormatiereUebersetzt(slot.schluessel, unsigned(name[n] - '0') + 1u);
    }
    return name;
}

std::string SpielstandZeitText(const SpielstandZeile& zeile)
{
    if (zeile.unlesbar || !zeile.mitSpielzeit)
        return zeile.levelName;
    const float t = float(zeile.spielzeit.ticks) * gZeitFrequenzRezF;
    // Negative or absurd times of a damaged file show as 0.
    const float sekunden = t >= 0.0f && t < 4.0e9f ? t : 0.0f;
    char text[64];
    std::snprintf(text, sizeof text, " - %u:%02u", unsigned(sekunden * 0.016666668f), unsigned(sekunden) % 60u);
    return zeile.levelName + text;
}
}
