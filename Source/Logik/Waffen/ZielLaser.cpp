// ZielLaser.cpp -- the aim laser: how far it reaches and how it is drawn.
#include "Waffen/ZielLaser.h"

#include <algorithm>
#include <cmath>

#include "Inhalte/GrafikVerwaltung.h"
#include "Objekte/MonsterObjekt.h"
#include "Waffen/Strahl.h"
#include "Welt/Welt.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Logik
{
// Richte traces a line from the muzzle and keeps the part up to the hit in start and vektor, which
// Zeichne later draws without tracing again.
void ZielLaser::Richte(const MonsterObjekt* traeger, const TVektor& muendung, bool neuAn)
{
    an = neuAn;
    if (!an)
        return;
    const float w = traeger->GetWinkel();
    const TVektor weit(20.0f * std::cos(w), 20.0f * std::sin(w), 0.0f);
    Treffer t;
    if (const Welt* welt = traeger->GetWelt())
        welt->TesteStrecke(t, muendung, weit, Schuss, traeger->team, -1, -1);
    start = muendung;
    // A hit at fraction 0.25 leaves a 5-tile beam; a fraction above 1 is cut to the full 20 tiles.
    vektor = weit * std::min(t.anteil, 1.0f);
}

void ZielLaser::Zeichne(ZeichenDurchgang& durchgang) const
{
    // The negated comparison also rejects a NaN length.
    if (durchgang.art != ZeichenDurchgang::UEBERLAGE || !an || !(vektor.LaengeQuad() > 0.0001f) || !gGrafikVerwaltung)
        return;
    ZeichneStrahl(durchgang, gGrafikVerwaltung->farbAtlas.get(), "strahl_duenn", start, vektor,
                  TAlphaFarbe(0x40FF4030u), 1.0f);
}
}
