// WaffeSMG.cpp -- the SMG's shots, tracers and aim laser.
#include "Waffen/WaffeSMG.h"

#include <cmath>

#include "Kern/Zufall.h"
#include "Objekte/Brand.h"
#include "Objekte/DefWerte.h"
#include "Objekte/EffektNachName.h"
#include "Objekte/MonsterObjekt.h"
#include "Waffen/SchiesseStrahl.h"
#include "Welt/Welt.h"

namespace Logik
{
namespace
{
// Sound-table slot of "smg.ogg".
constexpr int SmgSlot = 7;
}

// Fires at most one hitscan shot per call while held, paced by naechsterSchuss. The laser is
// pointed before the firing checks, so it follows the carrier even when no shot is due or the
// weapon is empty. The ammunition count decides whether a shot is a tracer, which changes the look
// of its trail and ignites a creature it hits.
void WaffeSMG::Bewege(MonsterObjekt* traeger, const TVektor* ziel, uint32_t flags)
{
    BasisWaffe::Bewege(traeger, ziel, flags);
    if (!traeger)
        return;
    const TZeit jetzt = Jetzt(traeger);
    laser.Richte(traeger, GetMuendung(traeger), Zahl("ziellaser") > 0.0f);
    Welt* welt = traeger->GetWelt();
    if (!welt || !KannSchiessen(traeger) || !(flags & Gehalten))
        return;

    const float schadenMin = Zahl("schadenMin"), schadenMax = Zahl("schadenMax");
    const float schaden = schadenMin + (schadenMax - schadenMin) * ZufallXY(0.0f, 1.0f);
    const TVektor m = GetMuendung(traeger);
    const float a = BegrenzeZielWinkel(traeger, ziel, m) + ZufallM11() * Zahl("streuung");
    const TVektor v(20.0f * std::cos(a), 20.0f * std::sin(a), 0.0f);
    StarteEffektNachName(welt->partikelWelt, "muendungsfeuer2", 1, m.x, m.y, a, traeger->GetTempo());
    StarteMuendungsLicht(2.0f, traeger, TFarbe(0.9f, 0.8f, 0.75f), 0.05f);

    const uint32_t leuchtAbstand = DefAnzahl(Zahl("leuchtmuni"));
    // With a spacing of 5 the shots fired at 30, 25 and 20 rounds are tracers. A spacing of 0
    // means no tracers and is tested first, since the remainder by 0 is undefined.
    const bool leuchtspur = leuchtAbstand != 0 && Muni % leuchtAbstand == 0;
    SchusswegStil stil = StilAusDef(def);
    // stil is a local value, so the scaling holds for this shot alone.
    if (leuchtspur)
    {
        const TAlphaFarbe s = Farbe("brandFarbeSkal", TAlphaFarbe(0, 0, 0, 1));
        const float g = Zahl("brandGrossSkal");
        stil.schussFarbe = TAlphaFarbe(stil.schussFarbe.r * s.r, stil.schussFarbe.g * s.g, stil.schussFarbe.b * s.b,
                                       stil.schussFarbe.a * s.a);
        stil.zerrFarbe.a *= s.a;
        stil.schussGroesse *= g;
        stil.zerrGroesse *= g;
    }
    else
        stil.zeitSkalierung = 0.5f;

    const Treffer r = SchiesseStrahl(traeger, m, v, schaden, Zahl("schubsStaerke"), -1, stil);
    if (MonsterObjekt* getroffen = leuchtspur && r.anteil < 1.0f && r.objekt ? r.objekt->AlsMonster() : nullptr)
        ZuendeObjektAn(traeger, getroffen, Zahl("brandschaden"), Zeit("branddauer"), 1.5f, TZeit::AusSekunden(0.5f));

    traeger->SpieleSoundEffekt(SmgSlot);
    naechsterSchuss = NaechsterSchuss(naechsterSchuss, jetzt, Zeit("schussAbstand"));
    // Taken only after the shot, because the tracer test reads the count that still includes this
    // round.
    --Muni;
    traeger->MachAktivitaet(10.0f);
}
}
