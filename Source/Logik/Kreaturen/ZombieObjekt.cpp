// ZombieObjekt.cpp -- the zombie's construction and look, hostility, damage, death, walls and drawing.
#include "Kreaturen/ZombieObjekt.h"

#include <cmath>

#include "Inhalte/GrafikVerwaltung.h"
#include "Kern/Zufall.h"
#include "Kreaturen/FilmAnbindung.h"
#include "Kreaturen/KreaturHilfe.h"
#include "Kreaturen/ZumboObjekt.h"
#include "Objekte/DefWerte.h"
#include "Objekte/ObjektDef.h"
#include "Profil/Errungenschaft.h"
#include "Welt/Halloween.h"
#include "Welt/VektorDrehung.h"
#include "Welt/Welt.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Logik
{
using namespace Kreatur;

// Gives the zombie its random look and handles how it turns hostile, takes hits, dies, breaks
// walls and is drawn. The target reference and the state are changed together, so a hunt begins
// only with a target that is set. A hit passes through health, pain, push and blood before death
// is decided, because the death effects depend on the blood state. The variant bit drawn with the
// look later selects the death effects as well.
ZombieObjekt::ZombieObjekt(Welt* welt) : MonsterObjekt(welt, 0), abstand(this), rudel(this), blut(this)
{
    def = ObjektDefNachName("zombie");
    WendeObjektDefAn();
    team = 1;
    if (welt)
        naechsteSuche = welt->zeit.jetzt + ZufallsDauer(1.0f, 3.0f);
    // Must follow WendeObjektDefAn, which may have exchanged def for the other look.
    anim.SetAnim(Sequenz(def, "stehen"), AnimZustand::SCHLEIFE);
    // Counted from world time 0: a zombie made late in a level groans on its first update.
    naechsterIdleSound = ZufallsDauer(1.0f, 10.0f);
}

void ZombieObjekt::WendeObjektDefAn()
{
    const std::string alt = DefString(def, "alternativDef", "");
    // Drawn even when there is no alternative definition, so the bit can be 1 with def unchanged;
    // Stirb still picks its effects by it.
    variante = Zufall() & 1u;
    if (!alt.empty() && variante == 1)
        def = ObjektDefNachName(alt);
    farbe = ZufallsFarbe(def);
    // One factor for size, health and radius, so a larger zombie is also tougher. With skalZufall
    // 0.1 and a draw of 0.5 it is 1.05, and a health of 20 becomes 21. Read after the switch, so
    // the values belong to the chosen definition.
    const float f = 1.0f + ZufallM11() * Wert(def, "skalZufall");
    skalierung = Wert(def, "skalierung") * f;
    MaxGesundheit = Gesundheit = Wert(def, "gesundheit") * f;
    LaufKollRadius = Wert(def, "kollRadius") * f;
    form.SetzeKreis(LaufKollRadius);
}

void ZombieObjekt::KopiereVon(const BasisObjekt& quelle)
{
    MonsterObjekt::KopiereVon(quelle);
    const auto* z = dynamic_cast<const ZombieObjekt*>(&quelle);
    if (!z)
        return;
    zustand = z->zustand;
    ziel = z->ziel;
    naechsterIdleSound = z->naechsterIdleSound;
    naechsteSuche = z->naechsteSuche;
    naechsteIdleEntscheidung = z->naechsteIdleEntscheidung;
    heim = z->heim;
    letzterSchmerz = z->letzterSchmerz;
    letzterSchlag = z->letzterSchlag;
    anim = z->anim;
    variante = z->variante;
    farbe = z->farbe;
    skalierung = z->skalierung;
    aktionsZeit = z->aktionsZeit;
    getroffen = z->getroffen;
}

void ZombieObjekt::SetAggressiv(unsigned feindId)
{
    ziel.Setze(welt, feindId);
    // An id that leaves the reference unset sends the zombie back to idle instead of hunting
    // nothing.
    zustand = ziel.IstGesetzt() ? JAGD : IDLE;
}

void ZombieObjekt::SetFriedlich()
{
    ziel.Leere();
    zustand = IDLE;
}

bool ZombieObjekt::IstAggressiv() const { return ziel.IstGesetzt(); }

void ZombieObjekt::SetZiel(const TVektor& laufZielPos) { heim = laufZielPos; }

SchadenReaktion ZombieObjekt::NimmSchaden(BasisObjekt* taeter, const TVektor&, float menge, const TVektor& richtung,
                                          unsigned art, bool mitBluten)
{
    if (zustand == TOT || Gesundheit <= 0.0f || IstTotGemeldet())
        return SchadenReaktion_Stein;
    const TZeit jetzt = Jetzt(welt);
    // Depends on the angle between facing and hit, and scales damage, push and blood alike.
    const float k = Trefferfaktor(winkel, richtung);
    Gesundheit -= k * menge;
    // Sound and flinch come at most every half second under rapid fire; the damage above counts
    // for every hit.
    if (jetzt - letzterSchmerz > TZeit::AusSekunden(0.5f))
    {
        SpieleSound("zombiehit1.ogg", 4, 1.0f);
        // Relies on the enum order: idle, fear and hunt may be interrupted by the flinch, while
        // leap, slam and recovery keep their animation.
        if (zustand <= JAGD)
            SpieleEinmal(anim, Sequenz(def, Zufall() % 2 ? "schmerz2" : "schmerz1"));
        letzterSchmerz = jetzt;
    }
    Schubse(Tempo, richtung, menge, k * Wert(def, "schubsStaerke"));
    // Before the death check, since Stirb asks blut whether the body has burst.
    blut.NimmSchaden(richtung, art, mitBluten, k * menge);
    if (Gesundheit <= 0.0f)
        Stirb(taeter, richtung, art);
    else if (zustand == IDLE && taeter && taeter->AlsMonster())
        SetAggressiv(unsigned(taeter->GetId()));
    return SchadenReaktion_Blut;
}

void ZombieObjekt::Stirb(BasisObjekt* taeter, const TVektor& richtung, unsigned art)
{
    // Set first, so a further hit arriving during the death handling is turned away at the top of
    // NimmSchaden.
    zustand = TOT;
    Sterbe(*this, taeter, 40);
    if (!welt)
        return;
    const bool zumbo = dynamic_cast<const ZumboObjekt*>(this) != nullptr;
    // A burst body gets neither the corpse effect nor the eight pieces.
    if (blut.todesZustand != BlutHelfer::GEPLATZT)
    {
        const char* paar[2] = {"schmZombie1", "schmZombie2"};
        if (zumbo)
            paar[0] = "schmZumbo1", paar[1] = "schmZumbo2";
        else if (variante == 1)
            paar[0] = "schmZombie3", paar[1] = "schmZombie4";
        // Negative when the hit runs against the facing, so it came from the front: facing (1, 0)
        // with a push of (-1, 0) gives -1 and the first effect of the pair.
        const bool vorn = std::cos(winkel) * richtung.x + std::sin(winkel) * richtung.y < 0.0f;
        SkaliereEffekt(StarteEffekt(welt, vorn ? paar[0] : paar[1], 1, position, winkel, Tempo), skalierung, farbe);
        for (int i = 0; i < 8; ++i)
        {
            // Each piece flies at twice the body's speed plus its own random part, and its angle
            // is taken from that sum so it points along its flight.
            const float vx = 2.0f * Tempo.x + ZufallM11();
            const float vy = 2.0f * Tempo.y + ZufallM11();
            StarteEffekt(welt, "schmLeiche1", 9, position, std::atan2(vy, vx), TVektor(vx, vy, 2.0f * Tempo.z));
        }
    }
    if (art == Schaden_Gift)
    {
        const float tote = LiesFilmVariable(*welt, "lvl.saeuretot") + 1.0f;
        SetzeFilmVariable(*welt, "lvl.saeuretot", tote);
        // Tested for exactly 5, so the sixth and later poison deaths do not ask for it again.
        if (tote == 5.0f)
            GibErrungenschaft("skill08");
    }
    if (IstHalloween() && !zumbo)
    {
        Partikeleffekt* wolke = StarteEffekt(welt, "holzwolke", 1, position, winkel, Tempo * 5.0f);
        if (wolke)
        {
            wolke->SetFarbSkalierung(TAlphaFarbe(1.0f, 0.6f, 0.2f, 1.0f));
            wolke->SetGroesseSkalierung(TVektor(0.4f, 0.4f, 0.4f));
            wolke->SetZeitSkalierung(2.0f);
        }
        for (int i = 0; i < 3; ++i)
            StarteEffekt(welt, "schmKuerbMatsch", 1, position, winkel, Tempo * 5.0f);
        for (int i = 0; i < 4; ++i)
            StarteEffekt(welt, "schmKuerbis1", 2, position, winkel, Tempo * 2.0f);
    }
}

bool ZombieObjekt::StoesstAn(const TVektor& punkt)
{
    if (zustand != JAGD || !welt)
        return true;
    const TVektor d = punkt - position;
    // Strikes the tile in the direction from the zombie's centre to the contact point. Only when
    // the call reports success does the zombie recoil and show an attack; a contact 0.3 away takes
    // 1.5 off its speed toward the wall.
    if (welt->zerstoerung.BeschaedigeTile(std::atan2(d.y, d.x), this, punkt, 20.0f, 4.0f, 1))
    {
        Tempo -= d * 5.0f;
        SpieleEinmal(anim, Sequenz(def, Zufall() % 2 ? "angriff2" : "angriff1"));
    }
    return true;
}

void ZombieObjekt::Zeichne(ZeichenDurchgang& d)
{
    if (!IstImBild(*this, d))
        return;
    anim.Zeichne(d, position, farbe, winkel, skalierung, skalierung);
    if (!IstHalloween() || dynamic_cast<const ZumboObjekt*>(this) || !gHalloween.kuerbisKoepfeBereit)
        return;
    // The head offset is looked up by the graphic now showing, so the pumpkin follows the
    // animation; a graphic without an entry gets no pumpkin.
    const int32_t grafik = anim.GetGrafik();
    if (grafik < 0 || size_t(grafik) >= gHalloween.kopfVersatz.size())
        return;
    const TVektor& versatz = gHalloween.kopfVersatz[size_t(grafik)];
    // The offset is stored for an unturned body and is turned with the zombie; the height is taken
    // straight from the table.
    const TVektor v = DreheVektor(versatz, winkel);
    gHalloween.kuerbisKopfAnim.Zeichne(d, TVektor(position.x + v.x, position.y + v.y, position.z + versatz.z), farbe,
                                       winkel, skalierung, skalierung);
}
}
