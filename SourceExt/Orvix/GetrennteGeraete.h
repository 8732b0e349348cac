// GetrennteGeraete.h -- devices unplugged while running, remembered by name and physical path, so that a
// returning device gets its device back, and with it its id and, in multi-device mode, its player.
#pragma once

#include <string>
#include <vector>

#include "Device.h"

namespace Orvix
{

class GetrennteGeraete
{
public:
    void Merke(Device* geraet, std::string name, std::string pfad);
    // The unplugged device of that kind, name and path, which leaves the memory; null when none matches.
    Device* NimmZurueck(Device::Kind art, const std::string& name, const std::string& pfad);

private:
    struct Eintrag
    {
        Device* geraet;
        std::string name;
        std::string pfad;
    };
    std::vector<Eintrag> eintraege;
};

} // namespace Orvix
