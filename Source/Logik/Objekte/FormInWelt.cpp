// FormInWelt.cpp -- between world coordinates and a hit shape's own frame.
#include "Objekte/FormInWelt.h"

#include <cmath>

#include "Objekte/KollisionsForm.h"

namespace Logik
{
namespace
{
// v turned by the angle whose cosine and sine are given, about z.
TVektor Drehe(float x, float y, float c, float s) { return TVektor(x * c - y * s, x * s + y * c, 0.0f); }

// Turns a result from the shape's frame back by the full angle. Only the normal needs it, and
// without a contact it is left as it is.
FormKontakt InDieWelt(FormKontakt k, float c, float s)
{
    if (k.IstKontakt())
        k.Normale = Drehe(k.Normale.x, k.Normale.y, c, s);
    return k;
}
}

FormKontakt TesteFormPunkt(const KollisionsForm& form, const TVektor& position, float winkel, const TVektor& punkt)
{
    const float c = std::cos(winkel), s = std::sin(winkel);
    // The negated sine turns the other way, into the shape's frame: at an angle of 90 degrees, a
    // point one unit along +y from the position becomes (1, 0).
    const TVektor p = Drehe(punkt.x - position.x, punkt.y - position.y, c, -s);
    return InDieWelt(form.TestePunkt(p.x, p.y), c, s);
}

FormKontakt TesteFormKreis(const KollisionsForm& form, const TVektor& position, float winkel, const TVektor& mitte,
                           float radius)
{
    const float c = std::cos(winkel), s = std::sin(winkel);
    const TVektor m = Drehe(mitte.x - position.x, mitte.y - position.y, c, -s);
    // The radius goes in unchanged, because turning and shifting keep lengths.
    return InDieWelt(form.TesteKreis(m.x, m.y, radius), c, s);
}

FormKontakt TesteFormStrecke(const KollisionsForm& form, const TVektor& position, float winkel, const TVektor& start,
                             const TVektor& weg)
{
    const float c = std::cos(winkel), s = std::sin(winkel);
    const TVektor a = Drehe(start.x - position.x, start.y - position.y, c, -s);
    // The path is a difference, not a place, so it is turned but not shifted by the position.
    const TVektor w = Drehe(weg.x, weg.y, c, -s);
    return InDieWelt(form.TesteStrecke(a.x, a.y, w.x, w.y), c, s);
}
}
