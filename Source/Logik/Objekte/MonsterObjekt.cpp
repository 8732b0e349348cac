// MonsterObjekt.cpp -- the creature base: construction, damage and hooks, turning, death, difficulty, copies.
#include "Objekte/MonsterObjekt.h"

#include <algorithm>
#include <cmath>

#include "Kern/Geometrie.h"
#include "Objekte/FormInWelt.h"
#include "Objekte/ObjektDef.h"
#include "Objekte/ZahlGrenze.h"
#include "Welt/Welt.h"

namespace Logik
{
MonsterObjekt::MonsterObjekt(Welt* welt, unsigned flags) : BasisObjekt(welt, flags ? flags : StandardFlags)
{
    alsMonster = this;
}

void MonsterObjekt::KopiereVon(const BasisObjekt& quelle)
{
    BasisObjekt::KopiereVon(quelle);
    const auto* m = dynamic_cast<const MonsterObjekt*>(&quelle);
    if (!m)
        return;
    Tempo = m->Tempo;
    Gesundheit = m->Gesundheit;
    MaxGesundheit = m->MaxGesundheit;
    Furcht = m->Furcht;
    team = m->team;
    LaufKollRadius = m->LaufKollRadius;
    form = m->form;
    BodenSkriptZeit = m->BodenSkriptZeit;
    AufFeindsuche = m->AufFeindsuche;
    SterbeFilm = m->SterbeFilm;
    Aktivitaet = m->Aktivitaet;
}

bool MonsterObjekt::Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht)
{
    if (!BasisObjekt::Bewege(delta, ansicht))
        return false;
    Aktivitaet *= std::pow(0.2f, delta.Sekunden());
    return true;
}

void MonsterObjekt::SchwierigkeitGeaendert(const std::string&, const std::string&)
{
    // Without a maximum above 0 the share is undefined: health stays as it is. So does a living creature's health
    // the share would take to 0 or past what a float holds (a tiny health of a huge maximum): the difficulty
    // never kills nor brings NaN.
    if (!def || !ZahlGrenze::MaxGesundheit(MaxGesundheit) || !ZahlGrenze::Endlich(Gesundheit))
        return;
    const float anteil = Gesundheit / MaxGesundheit;
    const auto it = def->floats.find("gesundheit");
    if (it != def->floats.end() && ZahlGrenze::MaxGesundheit(it->second))
        MaxGesundheit = it->second;
    const float neu = MaxGesundheit * anteil;
    if (ZahlGrenze::Endlich(neu) && (neu > 0.0f || !(Gesundheit > 0.0f)))
        Gesundheit = neu;
}

SchadenReaktion MonsterObjekt::NimmSchaden(BasisObjekt*, const TVektor&, float menge, const TVektor&, unsigned, bool)
{
    if (Gesundheit <= 0.0f)
        return SchadenReaktion_Stein;
    Gesundheit -= menge;
    return SchadenReaktion_Blut;
}

void MonsterObjekt::SetAggressiv(unsigned) {}

void MonsterObjekt::SetFriedlich() {}

bool MonsterObjekt::IstAggressiv() const { return false; }

void MonsterObjekt::SetZiel(const TVektor&) {}

bool MonsterObjekt::StoesstAn(const TVektor&) { return true; }

FormKontakt MonsterObjekt::TesteStrecke(const TVektor& start, const TVektor& weg) const
{
    return TesteFormStrecke(form, position, winkel, start, weg);
}

FormKontakt MonsterObjekt::TestePunkt(const TVektor& punkt) const
{
    return TesteFormPunkt(form, position, winkel, punkt);
}

FormKontakt MonsterObjekt::TesteKreis(const TVektor& mitte, float radius) const
{
    return TesteFormKreis(form, position, winkel, mitte, radius);
}

float MonsterObjekt::DreheZu(float zielWinkel, float drehTempo, float sekunden)
{
    const float d = WinkelDiff(winkel, zielWinkel);
    const float schritt = drehTempo * sekunden;
    const float vorzeichen = d > 0.0f ? 1.0f : d < 0.0f ? -1.0f : 0.0f;
    SetWinkel(winkel + vorzeichen * std::min(schritt, std::fabs(d)));
    return d;
}

void MonsterObjekt::MeldeTod(BasisObjekt* taeter)
{
    // A creature destroyed before it died does not die any more.
    if (totGemeldet || IstVernichtet())
        return;
    totGemeldet = true;
    if (!welt)
        return;
    // The film's first step runs now; what it destroys (this one too) stays in memory for the signal below.
    if (!SterbeFilm.empty())
        welt->StarteFilm(SterbeFilm, false, 0);
    welt->signale.MonsterGestorben(this, taeter);
}

void MonsterObjekt::MachAktivitaet(float menge) { Aktivitaet = std::max(Aktivitaet, menge); }
}
