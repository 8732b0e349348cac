// BasisWaffe.cpp -- the weapon base: its construction and the level and definition of every update.
#include "Objekte/BasisWaffe.h"

#include <cmath>

#include "Objekte/DefWerte.h"
#include "Objekte/MonsterObjekt.h"
#include "Profil/ProfilVerwaltung.h"
#include "Welt/Welt.h"

namespace Logik
{
BasisWaffe::BasisWaffe(const std::string& name, const std::string& stufenSchluessel)
    : stufenSchluessel(stufenSchluessel), defName(name)
{
    const char letztes = name.empty() ? '\0' : name.back();
    Stufe = letztes >= '0' && letztes <= '9' ? letztes - '0' : 0;
}

void BasisWaffe::Bewege(MonsterObjekt*, const TVektor*, uint32_t)
{
    if (stufenSchluessel.empty())
    {
        if (!def)
            def = ObjektDefNachName(defName);
        return;
    }
    const Profil* profil = AktuellesProfil();
    const float wert = profil ? profil->GetFloat(stufenSchluessel, 0.0f) : 0.0f;
    // Floored and range-checked first: a negative, NaN or huge level from the profile reads as 0.
    const double stufe = std::floor(double(wert));
    Stufe = stufe >= 0.0 && stufe < 2147483647.0 ? int32_t(stufe) : 0;
    def = ObjektDefNachName(defName + char('0' + Stufe));
}

TZeit BasisWaffe::Jetzt(const MonsterObjekt* traeger)
{
    const Welt* welt = traeger ? traeger->GetWelt() : nullptr;
    return welt ? welt->zeit.jetzt : TZeit();
}
}
