// CyborgObjekt.cpp -- the cyborg's construction, hostility, damage, death, walls, drawing and record.
#include "Kreaturen/CyborgObjekt.h"

#include <cmath>

#include "Inhalte/GrafikVerwaltung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Kern/Zufall.h"
#include "Kreaturen/KreaturHilfe.h"
#include "Objekte/DefWerte.h"
#include "Objekte/ObjektDef.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Waffen/Strahl.h"
#include "Welt/Welt.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Logik
{
using namespace Kreatur;

namespace
{
// Builds the cyborg from its definition, takes orders about its enemy and guard point, applies
// hits, draws it and keeps its record. The orders only change state number, enemy, guard point and
// path; the next Bewege acts on them. NimmSchaden lowers Gesundheit, and Bewege stops early once
// that is zero or less. Zeichne takes the beam from the eye position and ray that BewegeAuge
// computes in each update, so neither is in the record. Speichere and Lade must handle the same
// fields in the same order.
constexpr uint32_t IMP = SegmentKennung("IMP ");
constexpr const char* Funktion = "Logik::CyborgObjekt::Lade";
}

CyborgObjekt::CyborgObjekt(Welt* welt)
    : MonsterObjekt(welt, Objekt_IstLebendig | Objekt_KollidiertMitSchuss | Objekt_KannBrennen), abstand(this),
      rudel(this)
{
    def = ObjektDefNachName("cyborg");
    MaxGesundheit = Gesundheit = Wert(def, "gesundheit");
    team = 1;
    LaufKollRadius = Wert(def, "laufKollRadius");
    form.SetzeKreis(Wert(def, "kollRadius"));
    // Long ago, so that the first hit sounds and bleeds.
    letzterSchmerz = letztesBlut = TZeit::AusSekunden(-100.0f);
    anim.SetAnim(Sequenz(def, "stehen"), AnimZustand::SCHLEIFE);
}

void CyborgObjekt::SetAggressiv(unsigned feindId)
{
    // A larger id would turn negative as an int, so it counts as no enemy. Without a creature
    // behind the id only the enemy is cleared and the state stays; a chase then falls back to
    // WACHE in Verfolge.
    BasisObjekt* o = welt && feindId <= 0x7FFFFFFFu ? welt->GetObjekt(int(feindId)) : nullptr;
    if (o && o->AlsMonster())
    {
        feind.Setze(o);
        zustand = JAGEN;
    }
    else
        feind.Leere();
}

void CyborgObjekt::SetFriedlich()
{
    feind.Leere();
    zustand = WACHE;
}

bool CyborgObjekt::IstAggressiv() const { return feind.IstGesetzt(); }

void CyborgObjekt::SetZiel(const TVektor& laufZielPos)
{
    zielPunkt = laufZielPos;
    weg = Weg();
    // Wache asks for a path only while this is 0 or 1, so 1 makes it plan toward the new point at
    // its next update.
    weg.zustand = 1;
}

bool CyborgObjekt::StoesstAn(const TVektor& punkt)
{
    if (welt)
        welt->zerstoerung.BeschaedigeTile(std::atan2(punkt.y - position.y, punkt.x - position.x), this, punkt, 20.0f,
                                          4.0f, 1);
    return true;
}

SchadenReaktion CyborgObjekt::NimmSchaden(BasisObjekt* taeter, const TVektor&, float menge, const TVektor& richtung,
                                          unsigned, bool mitBluten)
{
    if (IstTotGemeldet())
        return SchadenReaktion_Stein;
    const TZeit jetzt = Jetzt(welt);
    const float k = Trefferfaktor(winkel, richtung);
    Gesundheit -= menge * k;
    // The time moves only when the sound plays, so steady fire sounds about twice a second.
    if (jetzt - letzterSchmerz > TZeit::AusSekunden(0.5f))
    {
        SpieleSound("cyborg_pain.ogg", 1, 1.0f);
        letzterSchmerz = jetzt;
    }
    if (Gesundheit <= 0.0f)
    {
        Sterbe(*this, taeter, 500);
        StarteEffekt(welt, "schmCyborg", 1, position, winkel, Tempo);
        SpieleSound("cyborg_die.ogg", 1, 1.0f);
    }
    // Blood hangs on the pain time, not on the hit itself. After pain and blood at 10.0 s, a hit
    // at 10.3 s leaves both times equal and draws none; one at 10.6 s renews the pain time and
    // bleeds again.
    if (letzterSchmerz - letztesBlut > TZeit::AusSekunden(0.2f) && mitBluten)
    {
        letztesBlut = letzterSchmerz;
        const uint32_t n = DefAnzahl(k * 3.0f);
        for (uint32_t i = 0; i < n; ++i)
        {
            // Each spray scales x and y by separate factors from 0.5 to 1.5, so the drops fan out
            // around the hit direction.
            const float rx = 0.5f + ZufallXY(0.0f, 1.0f);
            const float ry = 0.5f + ZufallXY(0.0f, 1.0f);
            StarteEffekt(welt, "schmBlut1", 3, position, 0.0f,
                         TVektor(0.2f * richtung.x * rx, 0.2f * richtung.y * ry, 0.2f * richtung.z));
        }
    }
    return SchadenReaktion_Blut;
}

void CyborgObjekt::Zeichne(ZeichenDurchgang& d)
{
    if (d.art == ZeichenDurchgang::UEBERLAGE)
    {
        if (gGrafikVerwaltung)
            ZeichneStrahl(d, gGrafikVerwaltung->farbAtlas.get(), "strahl_duenn", augePosition, augeStrahl,
                          TAlphaFarbe(1.0f, 64.0f / 255.0f, 48.0f / 255.0f, 64.0f / 255.0f), 0.4f);
        return;
    }
    if (IstImBild(*this, d))
        anim.Zeichne(d, position, TAlphaFarbe(1, 1, 1, 1), winkel, 1.0f, 1.0f);
}

void CyborgObjekt::Speichere(TSpeicher& speicher, bool mitZustand) const
{
    TSegmentSchreiber schreiber(speicher, IMP, Version);
    MonsterObjekt::Speichere(speicher, mitZustand);
    if (mitZustand)
    {
        schreiber << zustand << feind.GetRecordId() << suchZeit << scanZeit << zustandsZeit << schussZeit << zielPunkt
                  << feindSichtbar << zuletztGesehen << augeWinkel << augeZielWinkel << letzterSchmerz << letztesBlut
                  << schrittZeit;
        weg.Speichere(speicher);
        anim.Speichere(speicher);
    }
    schreiber.Ende();
}

void CyborgObjekt::Lade(TSpeicher& speicher, bool mitZustand)
{
    TSegmentLeser leser(speicher);
    const uint32_t version = leser.Init(IMP, Version);
    MonsterObjekt::Lade(speicher, mitZustand);
    PruefeKreaturRecord(*this, Funktion);
    if (mitZustand)
    {
        // State and enemy go into locals first, so neither member changes unless the checks below
        // pass.
        uint32_t neuZustand = 0, feindId = 0;
        leser >> neuZustand >> feindId >> suchZeit >> scanZeit >> zustandsZeit >> schussZeit >> zielPunkt >>
            feindSichtbar >> zuletztGesehen >> augeWinkel >> augeZielWinkel >> letzterSchmerz >> letztesBlut;
        // Records before 257 end their fields at letzterSchmerz and letztesBlut; reading one more
        // value would shift everything after it.
        if (version >= 257)
            leser >> schrittZeit;
        weg.Lade(speicher);
        anim.Lade(speicher);
        // ERHOLEN is the highest state, so 12 or more throws here.
        if (neuZustand > ERHOLEN)
            QUARN_MELDE_UND_WIRF("Kreatur - ungültiger Zustand im Record.", Funktion);
        // The two eye angles travel as a vector so that the check for points covers them too.
        PruefeRecordVektoren({zielPunkt, zuletztGesehen, TVektor(augeWinkel, augeZielWinkel, 0)}, Funktion);
        for (const TVektor& p : weg.punkte)
            PruefeRecordVektoren({p}, Funktion);
        zustand = neuZustand;
        feind.SetzeId(int32_t(feindId));
    }
    leser.Ende();
}
}
