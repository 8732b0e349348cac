// BasisWaffe.cpp -- the weapon base: level and definition of every update, muzzle, aim correction, muzzle light.
#include "Waffen/BasisWaffe.h"

#include <algorithm>
#include <cmath>

#include "Kern/Geometrie.h"
#include "Objekte/DefWerte.h"
#include "Objekte/MonsterObjekt.h"
#include "Objekte/ObjektDef.h"
#include "Objekte/SpielerObjekt.h"
#include "Objekte/Takt.h"
#include "Profil/ProfilOptionen.h"
#include "Profil/ProfilVerwaltung.h"
#include "Waffen/StarteLicht.h"
#include "Welt/Welt.h"

namespace Logik
{
// Keeps a weapon's level and definition current and gives the derived weapons the shared
// arithmetic of muzzle, timing and aim. Until the first Bewege there is no definition, and the
// level is just the last digit of the name: "pistole_2" starts at 2, "pistole_" at 0. After that
// Zahl, Zeit and Farbe read whatever definition the latest Bewege stored, so a derived class has
// to run the base part before it reads its values. The static helpers keep no state; the due times
// they compare or return belong to the caller.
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
        // A fixed weapon keeps the definition it found; the lookup repeats only while the pointer
        // is still null.
        if (!def)
            def = ObjektDefNachName(defName);
        return;
    }
    // Level and definition are fetched anew on each update, so a level changed in the profile
    // counts from the next one. Without a profile the level is 0.
    const Profil* profil = AktuellesProfil();
    const float wert = profil ? profil->GetFloat(stufenSchluessel, 0.0f) : 0.0f;
    // Floored and range-checked first: a negative, NaN or huge level from the profile reads as 0.
    const double stufe = std::floor(double(wert));
    Stufe = stufe >= 0.0 && stufe < 2147483647.0 ? int32_t(stufe) : 0;
    // Level 2 turns the prefix "pistole_" into "pistole_2".
    def = ObjektDefNachName(defName + char('0' + Stufe));
}

TVektor BasisWaffe::GetMuendung(const MonsterObjekt* traeger) const
{
    const TVektor& p = traeger->GetPosition();
    // Rotates the offsets by the facing: at angle 0 muendungVor points along +x and muendungSeite
    // along +y, at a quarter turn along +y and -x.
    const float c = std::cos(traeger->GetWinkel()), s = std::sin(traeger->GetWinkel());
    return TVektor(p.x + muendungVor * c - muendungSeite * s, p.y + muendungVor * s + muendungSeite * c,
                   p.z + muendungHoehe);
}

void BasisWaffe::StarteMuendungsLicht(float radius, MonsterObjekt* traeger, const TFarbe& farbe, float sekunden) const
{
    const TVektor m = GetMuendung(traeger);
    StarteLicht(traeger->GetWelt(), radius, TVektor(m.x, m.y, 0.6f), farbe, sekunden, false);
}

TZeit BasisWaffe::Jetzt(const MonsterObjekt* traeger)
{
    const Welt* welt = traeger ? traeger->GetWelt() : nullptr;
    return welt ? welt->zeit.jetzt : TZeit();
}

bool BasisWaffe::Autofeuer(const MonsterObjekt* traeger)
{
    const auto* spieler = dynamic_cast<const SpielerObjekt*>(traeger);
    return spieler && GetKonfigAutofeuer(spieler->GetSpielerIndex());
}

TZeit BasisWaffe::HalteZeit(TZeit jetzt, TZeit abstand)
{
    // Truncated toward zero like the product of the original double arithmetic; kept inside the tick range.
    const double ticks = std::clamp(1.33 * double(abstand.ticks), -9.2e18, 9.2e18);
    return jetzt + TZeit(int64_t(ticks));
}

TZeit BasisWaffe::NaechsterSchuss(TZeit faellig, TZeit jetzt, TZeit abstand)
{
    return NaechsterTakt(faellig, jetzt, abstand);
}

bool BasisWaffe::DrueckenOderHalten(const MonsterObjekt* traeger, uint32_t flags, TZeit gedrueckt, TZeit gehalten)
{
    const TZeit jetzt = Jetzt(traeger);
    // With gedrueckt at 100 and gehalten at 133, a new press at 110 fires, while a held control
    // waits until 133.
    return ((flags & Gedrueckt) && jetzt >= gedrueckt) ||
           ((flags & Gehalten) && Autofeuer(traeger) && jetzt >= gehalten);
}

TVektor BasisWaffe::StartHinter(const TVektor& muendung, const TVektor& tempo, float abstand)
{
    const float laenge = tempo.Laenge();
    // Written as a negated comparison so that a NaN length also ends here, before the division.
    if (!(laenge > 0.0f))
        return muendung;
    // A velocity of (3, 4, 0) and a distance of 0.5 give f = 0.1, so the start moves by (-0.3,
    // -0.4).
    const float f = abstand / laenge;
    return TVektor(muendung.x - tempo.x * f, muendung.y - tempo.y * f, muendung.z);
}

float BasisWaffe::Zahl(const std::string& name, float standard) const { return DefZahl(def, name, standard); }

TZeit BasisWaffe::Zeit(const std::string& name) const { return def ? def->GetZeit(name) : TZeit(); }

TAlphaFarbe BasisWaffe::Farbe(const std::string& name, const TAlphaFarbe& standard) const
{
    return def ? def->GetFarbe(name, standard) : standard;
}

float BegrenzeZielWinkel(const MonsterObjekt* traeger, const TVektor* ziel, const TVektor& muendung)
{
    const TVektor t = ziel ? traeger->GetPosition() + *ziel : traeger->GetPosition();
    const float gewollt = std::atan2(t.y - muendung.y, t.x - muendung.x);
    const float w = traeger->GetWinkel();
    // An aim that is no number (a broken input) leaves the facing unbent.
    float d = WinkelDiff(w, gewollt);
    // std::clamp would pass a NaN through, so this test has to come before it.
    if (!std::isfinite(d))
        d = 0.0f;
    // Facing 1.0 with a wanted angle of 1.3 gives 1.1; a wanted 1.05 is reached in full.
    return w + std::clamp(d, -0.1f, 0.1f);
}
}
