// Quarn_ShaderKonstantenTabelle.cpp -- storage and handle look-ups of the constant table.
#include "Shading/Quarn_ShaderKonstantenTabelle.h"

// Keeps all constants in one flat vector whose indices serve as handles, with a list of top-level
// handles and a child list in each entry. Fuege appends and links an entry, the two look-ups check
// a handle's range before indexing, and Leere ends the use of all earlier handles.
ShaderKonstantenTabelle::Handle ShaderKonstantenTabelle::GetKonstante(Handle eltern, unsigned index) const
{
    if (eltern == kKein)
        return index < oben.size() ? oben[index] : kKein;
    if (eltern < 0 || size_t(eltern) >= eintraege.size())
        return kKein;
    const std::vector<Handle>& kinder = eintraege[size_t(eltern)].kinder;
    return index < kinder.size() ? kinder[index] : kKein;
}

bool ShaderKonstantenTabelle::GetBeschreibung(Handle h, ShaderKonstantenBeschreibung* ziel, unsigned& anzahl) const
{
    if (h < 0 || size_t(h) >= eintraege.size())
    {
        anzahl = 0;
        return false;
    }
    if (anzahl > 0 && ziel)
        ziel[0] = eintraege[size_t(h)].beschreibung;
    // Set even when ziel is null or anzahl came in as 0, so a caller can ask for the count alone.
    anzahl = 1;
    return true;
}

ShaderKonstantenTabelle::Handle ShaderKonstantenTabelle::Fuege(Handle eltern, ShaderKonstantenBeschreibung b)
{
    const Handle h = Handle(eintraege.size());
    eintraege.push_back({std::move(b), {}});
    if (eltern == kKein)
        oben.push_back(h);
    else if (eltern >= 0 && size_t(eltern) < eintraege.size())
        eintraege[size_t(eltern)].kinder.push_back(h);
    return h;
}

void ShaderKonstantenTabelle::Leere()
{
    eintraege.clear();
    oben.clear();
}
