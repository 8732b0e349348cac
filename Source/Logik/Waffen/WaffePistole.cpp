// WaffePistole.cpp -- the pistol's salvos, bursts, shots and aim laser.
#include "Waffen/WaffePistole.h"

#include <algorithm>
#include <cmath>

#include "Kern/Zufall.h"
#include "Objekte/DefWerte.h"
#include "Objekte/EffektNachName.h"
#include "Objekte/MonsterObjekt.h"
#include "Waffen/SchiesseStrahl.h"
#include "Welt/Welt.h"

namespace Logik
{
namespace
{
// Sound-table slot of "knarre.ogg".
constexpr int KnarreSlot = 3;
}

// Fires hitscan shots in salvos that run on across calls. Bewege fires a salvo's first shot at
// once, keeps the rest in schuesseUebrig and works it off as each burst time comes, then points
// the laser. Schiesse does a single shot: it rolls damage and spread, traces the ray and adds fear
// to a creature it hit. Ammunition is neither checked nor taken here.
void WaffePistole::Bewege(MonsterObjekt* traeger, const TVektor* ziel, uint32_t flags)
{
    BasisWaffe::Bewege(traeger, ziel, flags);
    if (!traeger)
        return;
    const TZeit jetzt = Jetzt(traeger);
    if (DrueckenOderHalten(traeger, flags, naechsteSalve, naechsteHalteSalve))
    {
        Schiesse(traeger, ziel);
        // A salvo is at least its first shot: a count of 0 would leave a burst that never ends.
        schuesseUebrig = int32_t(std::max(DefAnzahl(Zahl("anzSchuesse")), 1u)) - 1;
        const TZeit salve = Zeit("salveAbstand");
        naechsterSalvenSchuss = jetzt + Zeit("schussAbstand");
        naechsteSalve = jetzt + salve;
        naechsteHalteSalve = HalteZeit(jetzt, salve);
    }
    // With a shot interval of 0 the second shot falls into the call that started the salvo: a
    // count of 3 then fires two shots now and the third in the next call.
    if (schuesseUebrig != 0 && jetzt >= naechsterSalvenSchuss)
    {
        Schiesse(traeger, ziel);
        --schuesseUebrig;
        naechsterSalvenSchuss = jetzt + Zeit("schussAbstand");
    }
    laser.Richte(traeger, GetMuendung(traeger), Zahl("ziellaser") > 0.0f);
}

void WaffePistole::Schiesse(MonsterObjekt* traeger, const TVektor* ziel)
{
    Welt* welt = traeger->GetWelt();
    if (!welt)
        return;
    const float streuung = Zahl("streuung"), schadenMax = Zahl("schadenMax"), schadenMin = Zahl("schadenMin");
    const float schubs = Zahl("schubsStaerke"), angst = Zahl("angst");
    const float schaden = schadenMin + (schadenMax - schadenMin) * ZufallXY(0.0f, 1.0f);
    const TVektor m = GetMuendung(traeger);
    const float a = BegrenzeZielWinkel(traeger, ziel, m) + ZufallM11() * streuung;
    // The ray is 20 units long and r.anteil is a fraction of it: 0.25 puts the hit 5 units from
    // the muzzle.
    const TVektor v(20.0f * std::cos(a), 20.0f * std::sin(a), 0.0f);

    StarteEffektNachName(welt->partikelWelt, "muendungsfeuer1", 1, m.x, m.y, a, traeger->GetTempo());
    StarteMuendungsLicht(1.5f, traeger, TFarbe(0.7f, 0.55f, 0.35f), 0.1f);
    const Treffer r = SchiesseStrahl(traeger, m, v, schaden, schubs, -1, StilAusDef(def));
    if (angst > 0.0f)
    {
        // Played wherever the ray ends, even without a hit; only the fear below needs a creature.
        StarteEffektNachName(welt->partikelWelt, "pistoleTrefferAngst", 1, m.x + v.x * r.anteil, m.y + v.y * r.anteil,
                             0.0f, r.normale);
        if (MonsterObjekt* getroffen = r.anteil < 1.0f && r.objekt ? r.objekt->AlsMonster() : nullptr)
            getroffen->AddFurcht(TVektor(angst * std::cos(a), angst * std::sin(a), angst));
    }
    traeger->SpieleSoundEffekt(KnarreSlot);
    traeger->MachAktivitaet(10.0f);
}
}
