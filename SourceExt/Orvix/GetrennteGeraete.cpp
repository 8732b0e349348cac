// GetrennteGeraete.cpp -- the memory of unplugged devices.
#include "GetrennteGeraete.h"

#include <algorithm>

namespace Orvix
{

void GetrennteGeraete::Merke(Device* geraet, std::string name, std::string pfad)
{
    // Null is turned away here because NimmZurueck dereferences the device of an entry without a
    // check.
    if (geraet)
        eintraege.push_back({geraet, std::move(name), std::move(pfad)});
}

Device* GetrennteGeraete::NimmZurueck(Device::Kind art, const std::string& name, const std::string& pfad)
{
    auto it = std::find_if(eintraege.begin(), eintraege.end(), [&](const Eintrag& e) {
        return e.geraet->GetKind() == art && e.name == name && e.pfad == pfad;
    });
    if (it == eintraege.end())
        return nullptr;
    Device* geraet = it->geraet;
    // The pointer is copied out first, since erasing destroys the entry. Among equal entries the
    // one remembered first comes back first.
    eintraege.erase(it);
    return geraet;
}

} // namespace Orvix
