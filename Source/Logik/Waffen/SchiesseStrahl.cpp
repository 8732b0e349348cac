// SchiesseStrahl.cpp -- instant-hit shots: segment test, damage, hit effects and the trail of particle pieces.
#include "Waffen/SchiesseStrahl.h"

#include <algorithm>
#include <cmath>

#include "Inhalte/PartikelVerwaltung.h"
#include "Objekte/DefWerte.h"
#include "Objekte/EffektNachName.h"
#include "Objekte/MonsterObjekt.h"
#include "Objekte/ObjektDef.h"
#include "Partikel/PartikelWelt.h"
#include "Welt/Welt.h"

namespace Logik
{
namespace
{
// Resolves a shot within a single call: the segment test finds the hit, the damage goes to a
// creature or to the tiles, and particles show the impact and the path. StilAusDef turns a
// weapon's definition into the look that SchiesseStrahl passes on unchanged to ErzeugeSchussweg.
// That function cuts the path into equal pieces and starts up to three effects for each through
// StarteStueck. Damage comes before the effects, because the creature's reaction decides which hit
// effect is shown.
constexpr uint32_t KeinTeam = 0xFFFFFFFFu;
constexpr const char* ZerrNamen[3] = {"schussweg_zerr0", "schussweg_zerr1", "schussweg_zerr2"};

// Starts one trail piece whose definition exists, delayed and scaled; null when the definition is missing.
Partikeleffekt* StarteStueck(PartikelWelt& pw, int32_t definition, float x, float y, float winkel, float verzoegerung)
{
    // The sign has to be tested before the cast below, which would turn a negative index into a
    // huge one.
    if (definition < 0)
        return nullptr;
    const uint32_t id = pw.StarteEffekt(uint32_t(definition), x, y, winkel, TVektor(0, 0, 0));
    Partikeleffekt* e = pw.GetEffekt(id);
    if (e)
    {
        // Start and last emission move together, so the last emission doesn't lie before the
        // delayed start.
        e->start += TZeit::AusSekunden(verzoegerung);
        e->letzteEmission = e->start;
    }
    return e;
}
}

SchusswegStil StilAusDef(const ObjektDef* def)
{
    SchusswegStil stil;
    // The cap keeps the index inside the three entries of ZerrNamen.
    stil.effektIndex = std::min(DefAnzahl(DefZahl(def, "effektIndex")), 2u);
    stil.schussGroesse = DefZahl(def, "schussGroesse", 1.0f);
    stil.zerrGroesse = DefZahl(def, "zerrGroesse", 1.0f);
    // GetFarbe is a member call and needs a definition; without one the white defaults of the
    // struct stay.
    if (def)
    {
        stil.schussFarbe = def->GetFarbe("schussFarbe", TAlphaFarbe(1, 1, 1, 1));
        stil.zerrFarbe = def->GetFarbe("zerrFarbe", TAlphaFarbe(1, 1, 1, 1));
    }
    return stil;
}

Treffer SchiesseStrahl(BasisObjekt* schuetze, const TVektor& start, const TVektor& vektor, float schaden, float schubs,
                       int32_t skipId, const SchusswegStil& stil)
{
    Treffer ergebnis;
    Welt* welt = schuetze ? schuetze->GetWelt() : nullptr;
    const float laenge = vektor.Laenge();
    // The squared limit 0.0001 is a length of 0.01. The negated comparison also rejects NaN, and
    // the division by laenge below relies on this check.
    if (!welt || !(vektor.LaengeQuad() >= 0.0001f) || !std::isfinite(laenge))
        return ergebnis;

    // Half a tile behind the muzzle, so that a creature pressed against it is hit too.
    const TVektor h = vektor * (0.5f / laenge);
    const TVektor s = start - h;
    // Lengthened by the same h that moved the start back, so the segment still ends at start +
    // vektor: a shot of 10 tiles tests 10.5.
    const TVektor v = vektor + h;
    const float a = std::atan2(vektor.y, vektor.x);
    MonsterObjekt* monster = schuetze->AlsMonster();
    // A shooter that is no creature has no team of its own and tests with KeinTeam.
    const unsigned team = monster ? monster->team : KeinTeam;

    Treffer r;
    welt->TesteStrecke(r, s, v, Schuss, team, skipId, -1);
    // Limited to 1 so that p can't lie beyond the end of the segment; exactly 1 counts as a miss.
    const float t = std::min(r.anteil, 1.0f);
    const TVektor p = s + v * t;
    if (t < 1.0f)
    {
        const float normalenWinkel = std::atan2(r.normale.y, r.normale.x);
        const char* effekt = "trefferWand";
        if (MonsterObjekt* ziel = r.objekt ? r.objekt->AlsMonster() : nullptr)
        {
            // Id and registration number are taken before the damage, since the creature may
            // remove itself in NimmSchaden and ziel must not be dereferenced afterwards. The later
            // check compares the pointer and the number, so a newcomer under the same id isn't
            // mistaken for the creature that was hit.
            const int zielId = ziel->GetId();
            const uint64_t nummer = welt->GetRegistrierNummer(zielId);
            const TVektor stoss(schubs * std::cos(a), schubs * std::sin(a), 0.0f);
            if (ziel->NimmSchaden(schuetze, p, schaden, stoss, Schaden_Schuss, true) >
                SchadenReaktion_UnbeschadetGrenze)
                effekt = "trefferMonster";
            // A creature that removed itself on the hit is reported as no object.
            if (welt->GetObjekt(zielId) != ziel || welt->GetRegistrierNummer(zielId) != nummer)
                r.objekt = nullptr;
        }
        else
            welt->zerstoerung.BeschaedigeTile(a, monster, p, schaden, 4.0f * schubs, 0);
        StarteEffektNachName(welt->partikelWelt, effekt, 1, p.x, p.y, normalenWinkel, r.normale);
    }
    // Runs for a miss too, and starts at the muzzle instead of the displaced s.
    ErzeugeSchussweg(welt, start, p, stil);

    ergebnis = r;
    // For a shot of 10 tiles hit at t = 0.4, the hit lies 0.4 x 10.5 = 4.2 tiles from s, which
    // gives 0.42.
    ergebnis.anteil = t < 1.0f ? t * v.Laenge() / laenge : 1.0f;
    return ergebnis;
}

void ErzeugeSchussweg(Welt* welt, const TVektor& start, const TVektor& ende, const SchusswegStil& stil)
{
    if (!welt)
        return;
    // Looked up on every trail: after a reload of the definitions the names still find the right ones.
    const int32_t spur = PartikelVerwaltung::FindeDefinition("schussweg");
    // Limited again because a caller can fill a style without StilAusDef.
    const int32_t zerr = PartikelVerwaltung::FindeDefinition(ZerrNamen[std::min(stil.effektIndex, 2u)]);
    const int32_t leucht = PartikelVerwaltung::FindeDefinition("schussweg_leucht");

    const TVektor d = ende - start;
    const float laenge = d.Laenge();
    const float winkel = std::atan2(d.y, d.x);
    // A trail width of 0 or less has no pieces to count: it is one piece.
    const uint32_t n = std::max(stil.schussGroesse > 0.0f ? DefAnzahl(laenge / stil.schussGroesse + 0.5f) : 1u, 1u);
    // The pieces stretch or shrink to fill the path exactly: 3.6 tiles at width 1 become 4 pieces
    // of 0.9.
    const float stueck = laenge / float(n);
    PartikelWelt& pw = welt->partikelWelt;
    for (uint32_t i = 0; i < n; ++i)
    {
        // The middle of each piece: with 4 pieces 0.125, 0.375, 0.625 and 0.875 of the way.
        const float anteil = (float(i) + 0.5f) / float(n);
        const float x = start.x + d.x * anteil, y = start.y + d.y * anteil;
        const float f = 1.0f - 0.05f * float(i);
        const float verzoegerung = 0.005f + 0.01f * float(i);
        if (Partikeleffekt* e = StarteStueck(pw, spur, x, y, winkel, verzoegerung))
        {
            // The x scale is the piece's length, so neighbours meet without gaps; y and z carry
            // the trail's width.
            e->groesseSkalierung = TVektor(stueck, stil.schussGroesse, stil.schussGroesse);
            e->farbSkalierung = stil.schussFarbe * f;
            e->zeitSkalierung = stil.zeitSkalierung;
        }
        if (Partikeleffekt* e = StarteStueck(pw, leucht, x, y, winkel, verzoegerung))
        {
            e->groesseSkalierung = TVektor(stueck, stil.zerrGroesse, stil.zerrGroesse);
            e->farbSkalierung = TAlphaFarbe(1.0f, 1.0f, 1.0f, f * stil.zerrFarbe.a);
        }
        if (Partikeleffekt* e = StarteStueck(pw, zerr, x, y, winkel, verzoegerung))
        {
            e->groesseSkalierung = TVektor(stueck, stil.zerrGroesse, stil.zerrGroesse);
            e->farbSkalierung = TAlphaFarbe(1.0f, 1.0f, 1.0f, f * stil.zerrFarbe.a);
            e->zeitSkalierung = stil.zeitSkalierung;
        }
    }
}
}
