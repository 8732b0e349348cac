// SkriptFlecken.cpp -- the decals of the tile map as scripts place, change and remove them.
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Inhalte/TileVerwaltung.h"
#include "Skript/SkriptHelfer.h"
#include "Skript/SkriptKontingent.h"
#include "Skript/SkriptNatives.h"
#include "Welt/Welt.h"

using namespace AngelScript;

namespace Logik
{
namespace
{
using namespace SkriptNatives;

// The size of the kind's graphic in the tile atlas, else the rectangle the kind cuts from its picture.
void GrafikGroesse(const FleckDaten& daten, float& breite, float& hoehe)
{
    const Quarn_ZeichenAtlas* atlas = gTileVerwaltung->GetAtlas(0);
    if (atlas && atlas->GetGrafikBreite(daten.grafik) > 0)
    {
        breite = float(atlas->GetGrafikBreite(daten.grafik));
        hoehe = float(atlas->GetGrafikHoehe(daten.grafik));
        return;
    }
    breite = float(daten.br);
    hoehe = float(daten.ho);
}

uint32_t AddFleck(uint32_t sorte, const TVektor& position, float skalX, float skalY, const TAlphaFarbe& farbe,
                  float winkel)
{
    Welt* welt = AktWelt();
    const FleckDaten* daten = gTileVerwaltung ? gTileVerwaltung->GetFleckDaten(sorte) : nullptr;
    // Decals stay with the map and go into every save: a script laying them each frame would fill both.
    if (!welt || !daten || !SkriptKontingent::Erlaube(SkriptKontingent::Art::Fleck, welt->zeit.jetzt))
        return 0xFFFFFFFFu;
    Fleck fleck;
    fleck.sorte = sorte;
    fleck.grafik = daten->grafik;
    fleck.px = position.x;
    fleck.py = position.y;
    fleck.rot = winkel;
    float breite = 0.0f, hoehe = 0.0f;
    GrafikGroesse(*daten, breite, hoehe);
    fleck.br = breite * skalX;
    fleck.ho = hoehe * skalY;
    fleck.farbe = farbe;
    return welt->karte.flecken.Einfuegen(fleck);
}

Fleck* GetFleck(uint32_t id)
{
    Welt* welt = AktWelt();
    return welt && welt->karte.flecken.IstBelegt(id) ? &welt->karte.flecken[id] : nullptr;
}

void EntferneFleck(uint32_t id)
{
    if (Welt* welt = AktWelt())
        welt->karte.flecken.Entferne(id);
}
}

void SkriptHelfer::RegistriereFlecken()
{
    const char* typ = "Fleck";
    SkriptVerwaltung::RegistriereKlasse(typ, 0, RefTypFlags);
    SkriptVerwaltung::RegistriereKlassenvariable(typ, "float px", asOFFSET(Fleck, px));
    SkriptVerwaltung::RegistriereKlassenvariable(typ, "float py", asOFFSET(Fleck, py));
    SkriptVerwaltung::RegistriereKlassenvariable(typ, "float rot", asOFFSET(Fleck, rot));
    SkriptVerwaltung::RegistriereKlassenvariable(typ, "float br", asOFFSET(Fleck, br));
    SkriptVerwaltung::RegistriereKlassenvariable(typ, "float ho", asOFFSET(Fleck, ho));
    SkriptVerwaltung::RegistriereKlassenvariable(typ, "TAlphaFarbe farbe", asOFFSET(Fleck, farbe));
    Global("uint AddFleck( uint Sorte, const TVektor& in Position, float SkalX, float SkalY, const TAlphaFarbe& in "
           "Farbe, float Winkel)",
           asFUNCTION(AddFleck));
    Global("Fleck@ GetFleck( uint Id)", asFUNCTION(GetFleck));
    Global("void EntferneFleck( uint Id)", asFUNCTION(EntferneFleck));
}
}
