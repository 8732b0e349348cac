// KartenAuswahl.cpp -- building the multiplayer pages' map choice.
#include "Menus/KartenAuswahl.h"

#include <algorithm>

#include "Modi/ModusHilfe.h"
#include "TextFormat.h"

namespace Spiel
{
std::string KartenName(const std::string& datei)
{
    return datei.size() < 4 ? datei : datei.substr(0, datei.size() - 4);
}

Gui::Auswahl* NeueKartenAuswahl(const std::string& praefix, bool zufall, int32_t karte, size_t& anzahlKarten)
{
    auto* auswahl = new Gui::Auswahl();
    auswahl->AddOption(Text("TXT_DEATHMATCHSTART_KARTE_ZUFALL"));
    const std::vector<std::string> level = ListeModusLevel(praefix);
    for (const std::string& datei : level)
        auswahl->AddOption(Text(KartenName(datei)));
    anzahlKarten = level.size();
    // A negative index names no map: the random one.
    auswahl->SetAuswahl(zufall ? 0u : unsigned(std::max<int64_t>(int64_t(karte) + 1, 0)));
    return auswahl;
}
}
