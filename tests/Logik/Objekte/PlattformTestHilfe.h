// PlattformTestHilfe.h -- a moving platform as a level makes one and a script hangs it on a carrier, and what rides on
// it as the carrier sees it.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "Kern/Geometrie.h"
#include "Objekte/BasisObjekt.h"
#include "Objekte/KomponentenHelfer.h"
#include "Objekte/ObjektEigenschaften.h"

namespace plattformtest
{
// A plain object on the carrier's place with the carry-along component, its area set through the editor's entries as
// the level tool sets them, hung on the carrier as the scripts' HaengeAn hangs it (which asks PruefeVater first).
inline Logik::BasisObjekt* HaengePlattformAn(Logik::BasisObjekt& traeger, float breite, float hoehe)
{
    auto* q = new Logik::BasisObjekt(traeger.GetWelt());
    q->SetPosition(traeger.GetPosition());
    q->AddKomponente(Logik::KomponentenHelfer::ErstelleKomponente("MitbewegungKomponente"), -1);
    q->SetEigenschaft(Logik::ObjektFloatEigenschaft("K!0 Bereichbreite", q, breite));
    q->SetEigenschaft(Logik::ObjektFloatEigenschaft("K!0 Bereichhöhe", q, hoehe));
    EXPECT_EQ(q->PruefeVater(&traeger), Logik::BasisObjekt::Anhang::Erlaubt);
    q->SetVater(&traeger);
    EXPECT_EQ(q->GetVater(), &traeger);
    return q;
}

// Where o stands and how it is turned in the carrier's frame: x, y and the angle in z.
inline TVektor ImTraeger(const Logik::BasisObjekt& traeger, const Logik::BasisObjekt& o)
{
    const float w = traeger.GetWinkel(), c = std::cos(w), s = std::sin(w);
    const TVektor d = o.GetPosition() - traeger.GetPosition();
    return TVektor(d.x * c + d.y * s, d.y * c - d.x * s, WinkelDiff(w, o.GetWinkel()));
}

// What rides keeps its place and turn on the carrier, to the rounding of many small steps.
inline void ErwarteStarr(const TVektor& vorher, const TVektor& jetzt, const char* was)
{
    EXPECT_NEAR(jetzt.x, vorher.x, 1e-3f) << was;
    EXPECT_NEAR(jetzt.y, vorher.y, 1e-3f) << was;
    EXPECT_NEAR(jetzt.z, vorher.z, 1e-3f) << was;
}
}
