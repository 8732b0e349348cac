// Brand.cpp -- fires as area effects with flames, sound and light; creatures and tiles set on fire.
#include "Objekte/Brand.h"

#include <cmath>

#include "Inhalte/TileVerwaltung.h"
#include "Kern/Zufall.h"
#include "Levelobjekte/LichtObjekt.h"
#include "Levelobjekte/WirkObjekt.h"
#include "Objekte/BasisKomponente.h"
#include "Objekte/KomponentenHelfer.h"
#include "Objekte/MonsterObjekt.h"
#include "Objekte/ObjektEigenschaften.h"
#include "Objekte/PartikelKomponente.h"
#include "Ton/SoundUntermalung.h"
#include "Welt/Welt.h"

namespace Logik
{
namespace
{
// The crackling comes from the positional sound component, set up through its editor entries so that the
// fire does not depend on its class; while that class is not registered, fires burn silently.
void AddFeuerGeraeusch(WirkObjekt& feuer)
{
    if (!KomponentenHelfer::KenntKlasse("GeraeuschKomponente"))
        return;
    BasisKomponente* geraeusch = KomponentenHelfer::ErstelleKomponente("GeraeuschKomponente");
    feuer.AddKomponente(geraeusch, -1);
    // One of two recordings is drawn per fire, so neighbouring fires need not sound alike.
    const ObjektStringEigenschaft datei("Sounddatei", &feuer, Zufall() % 2 ? "feuer_mittel.ogg" : "feuer_klein.ogg",
                                        false);
    geraeusch->SetEigenschaft(datei);
    const ObjektFloatEigenschaft entfernung("Max. Entfernung", &feuer, 4.0f);
    geraeusch->SetEigenschaft(entfernung);
}
}

WirkObjekt* ErzeugeBrand(Welt* welt, BasisObjekt* verursacher, float schaden, const TVektor& punkt, float radius,
                         TZeit dauer, TZeit zeitAbstand)
{
    // The world owns a fire and its light; without one nobody would.
    if (!welt)
        return nullptr;
    auto* feuer = new WirkObjekt(welt, punkt, dauer, zeitAbstand, radius);
    feuer->SetVerursacher(verursacher, schaden);

    auto* flammen = new PartikelKomponente;
    flammen->StoppeEffekt();
    flammen->effekt = "monsterbrand";
    feuer->AddKomponente(flammen, -1);
    AddFeuerGeraeusch(*feuer);

    auto* licht = new LichtObjekt(welt);
    licht->SetPosition(feuer->GetPosition());
    licht->SetFarbe(TFarbe(0.7f, 0.5f, 0.2f));
    licht->SetRadius(2.0f);
    licht->hoehe = 0.6f;
    licht->animTyp = LichtObjekt::WABERND;
    // The light hangs on the fire, not on what burns. When ZuendeObjektAn then attaches the fire
    // to a creature, the chain is creature, fire, light.
    licht->SetVater(feuer);

    gSoundUntermalung.SpieleSound("entzuenden.ogg", SoundUntermalung::Krach, 1.0f, false);
    return feuer;
}

void ZuendeObjektAn(BasisObjekt* verursacher, MonsterObjekt* ziel, float schaden, TZeit dauer, float radius,
                    TZeit zeitAbstand)
{
    // The world is checked here because ErzeugeBrand returns null without one, and the fire is
    // used below without a further test.
    if (!ziel || !ziel->GetWelt() || !(ziel->GetFlags() & Objekt_KannBrennen))
        return;
    const float b = float(Zufall()) * 6.2831855f / 32767.0f;
    // The fright has length 5 in the plane at a random angle, plus a fixed 5 upward.
    ziel->AddFurcht(TVektor(5.0f * std::cos(b), 5.0f * std::sin(b), 5.0f));
    WirkObjekt* feuer =
        ErzeugeBrand(ziel->GetWelt(), verursacher, schaden, ziel->GetPosition(), radius, dauer, zeitAbstand);
    feuer->SetVater(ziel);
}

WirkObjekt* ZuendeTileAn(Welt* welt, BasisObjekt* verursacher, uint32_t x, uint32_t y, TZeit dauer, float schaden,
                         float radius, TZeit zeitAbstand)
{
    // The coordinates must be inside the map before GetZelle is called; being unsigned, they need
    // only the upper bound.
    if (!welt || !gTileVerwaltung || x >= welt->karte.breite || y >= welt->karte.hoehe)
        return nullptr;
    const Zelle& zelle = welt->karte.GetZelle(x, y);
    bool brennbar = false;
    // One burnable tile on any layer is enough, and the search stops at the first. A tile number
    // of 0 is skipped as an empty layer.
    for (uint32_t e = 0; e < Karte::EbenenAnzahl && !brennbar; ++e)
    {
        const TileDaten* t = zelle.tile[e] ? gTileVerwaltung->GetTile(zelle.tile[e]) : nullptr;
        brennbar = t && (t->flags & kannBrennen);
    }
    if (!brennbar)
        return nullptr;

    const float r1 = ZufallXY(0.0f, 1.0f), r2 = ZufallXY(0.0f, 1.0f);
    // Both coordinates land between 0.3 and 0.7 of the cell, so cell 4 gives 4.3 to 4.7. Points in
    // adjacent cells are thus at least 0.6 apart, squared 0.36, and the 0.3 limit below does not
    // mistake a tile fire next door for one here. Within a cell the squared distance reaches at
    // most 0.32, so a second fire can start only from nearly opposite corners.
    const TVektor p(float(x) + 0.3f + 0.4f * r1, float(y) + 0.3f + 0.4f * r2, 0.0f);
    for (BasisObjekt* o : welt->GetObjekte())
        if (auto* brand = dynamic_cast<WirkObjekt*>(o); brand && (brand->GetPosition() - p).LaengeQuad() < 0.3f)
            return brand;

    WirkObjekt* feuer = ErzeugeBrand(welt, verursacher, schaden, p, radius, dauer, zeitAbstand);
    // The time handed over with the cell is 30 percent of the burning time: 3 seconds for a fire
    // of 10.
    feuer->SetTileZiel(x, y, TZeit::AusSekunden(0.3f * dauer.Sekunden()));
    return feuer;
}
}
