// KampagneModusZeichnen.cpp -- the campaign's picture: the world through the lens effect greyed by player 1's
// health, the resume markers, the HUD, the films and the golden-gun celebration.
#include <algorithm>

#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Logik.h"
#include "Modi/KampagneModus.h"
#include "Modi/SpielDienste.h"
#include "Objekte/ObjektDef.h"
#include "Objekte/SpielerObjekt.h"
#include "Profil/ProfilOptionen.h"
#include "Schrift/Quarn_Font3D.h"
#include "SpielAtlas.h"
#include "Welt/Welt.h"
#include "Zeichnen/Renderer.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Spiel
{
void KampagneModus::Zeichne()
{
    // The game-over page stands alone: the faded HUD and the objectives' names would show through its picture.
    if (!welt || vorbeiSeite)
        return;
    const Logik::SpielerObjekt* spieler = Spieler1();
    // Grey comes with low health and with the markers' standstill; none without picture effects.
    float s = 1.0f;
    if (Logik::GetKonfigBildeffekt())
    {
        const Logik::ObjektDef* defs = Logik::SpielDefs;
        const float grauMin = defs ? defs->GetFloat("gesundGrauMin", 0.0f) : 0.0f;
        const float grauBreite = defs ? defs->GetFloat("gesundGrauBr", 0.0f) : 0.0f;
        const float h = spieler ? std::max(spieler->GetGesundheit(), 0.0f) : 0.0f;
        const float marker = fortsetzung.aktiv ? fortsetzung.GetZeitFaktor() : 1.0f;
        s = marker * std::clamp((h - grauMin) / std::max(grauBreite, 0.0001f), 0.0f, 1.0f);
    }
    effektParameter["gParam"] = {1.0f - s, 0.0f, 0.0f, 1.0f};

    const float zoom = kamera.zoom * kamera.bildSkalierung;
    if (Logik::gRenderer)
        Logik::gRenderer->Zeichne(welt, kamera.wackelZentrum, zoom, "Linse.effekt", effektParameter,
                                  Logik::Sichtfenster{});
    SpielDienste& d = Spieldienste();
    d.zeichneWeltFilme(*welt);
    Logik::ZeichenDurchgang durchgang(zoom, Logik::ZeichenDurchgang::FARBE, kamera.wackelZentrum);
    fortsetzung.Zeichne(durchgang);
    const bool ohneFilm = !d.filmLaeuft();
    zielGesundheit.ZeichneNamen(*welt, durchgang, ohneFilm);

    spielerAnzeige.Zeichne(0, spieler, true, false, ohneFilm);
    punkteAnzeige.Zeichne(welt->GetPunkteZaehler(0), true, ohneFilm);
    zielGesundheit.Zeichne(welt, ohneFilm);
    d.zeichneFilme();
    rodezizavi.Zeichne();

    if (SpielAtlas)
        SpielAtlas->Zeichne();
    for (Quarn_Font3D* schrift : {Logik::gSchriftKlein.get(), Logik::gSchriftMittel.get(), Logik::gSchriftGross.get()})
        if (schrift)
            schrift->Zeichne();
}
}
