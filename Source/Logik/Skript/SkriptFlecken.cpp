// SkriptFlecken.cpp -- the decals of the tile map as scripts place, change and remove them.
#include <string>
#include <type_traits>

#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Inhalte/TileVerwaltung.h"
#include "Skript/LevelKontingent.h"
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
    if (!welt || !daten || !SkriptKontingent::Erlaube(SkriptKontingent::Art::Fleck, welt->zeit.jetzt) ||
        !LevelKontingent::Einlass(*welt, {LevelKontingent::Art::Fleck}))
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

// What a script holds for a decal: its world and slot, as the id it came from names it; never the record's address,
// which moves when the decal table grows. It reaches the record in that slot while the world is the current one
// and the slot is taken. Counted by the engine.
class FleckGriff
{
public:
    FleckGriff(uint64_t welt, uint32_t id) : welt(welt), id(id) {}
    void AddRef() { ++zaehler; }
    void Release()
    {
        if (--zaehler == 0)
            delete this;
    }
    Fleck* Ziel() const
    {
        Welt* w = AktWelt();
        return w && w->laufNummer == welt && w->karte.flecken.IstBelegt(id) ? &w->karte.flecken[id] : nullptr;
    }

private:
    uint64_t welt;
    uint32_t id;
    int zaehler = 1;
};
void FleckAddRef(FleckGriff* g) { g->AddRef(); }
void FleckRelease(FleckGriff* g) { g->Release(); }

FleckGriff* GetFleck(uint32_t id)
{
    Welt* welt = AktWelt();
    return welt && welt->karte.flecken.IstBelegt(id) ? new FleckGriff(welt->laufNummer, id) : nullptr;
}

// The properties are accessors: a decal that has gone reads the neutral value and takes no writes.
template <auto Feld> using FeldTyp = std::remove_cvref_t<decltype(std::declval<Fleck&>().*Feld)>;
template <auto Feld>
using FeldParameter = std::conditional_t<std::is_class_v<FeldTyp<Feld>>, const FeldTyp<Feld>&, FeldTyp<Feld>>;
template <auto Feld> FeldTyp<Feld> LiesFeld(FleckGriff* g)
{
    const Fleck* f = g->Ziel();
    return f ? f->*Feld : FeldTyp<Feld>{};
}
template <auto Feld> void SchreibeFeld(FeldParameter<Feld> wert, FleckGriff* g)
{
    if (Fleck* f = g->Ziel())
        f->*Feld = wert;
}
template <auto Feld> void RegistriereFeld(const char* typ, const char* name)
{
    const std::string t(typ), n(name);
    const std::string parameter = std::is_class_v<FeldTyp<Feld>> ? "const " + t + "& in" : t;
    Methode<&LiesFeld<Feld>>("Fleck", (t + " get_" + n + "() property").c_str());
    Methode<&SchreibeFeld<Feld>>("Fleck", ("void set_" + n + "( " + parameter + ") property").c_str());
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
    SkriptVerwaltung::RegistriereKlasse(typ, 0, asOBJ_REF);
    SkriptVerwaltung::RegistriereKlassenverhalten(typ, asBEHAVE_ADDREF, "void f()", asFUNCTION(FleckAddRef));
    SkriptVerwaltung::RegistriereKlassenverhalten(typ, asBEHAVE_RELEASE, "void f()", asFUNCTION(FleckRelease));
    RegistriereFeld<&Fleck::px>("float", "px");
    RegistriereFeld<&Fleck::py>("float", "py");
    RegistriereFeld<&Fleck::rot>("float", "rot");
    RegistriereFeld<&Fleck::br>("float", "br");
    RegistriereFeld<&Fleck::ho>("float", "ho");
    RegistriereFeld<&Fleck::farbe>("TAlphaFarbe", "farbe");
    Global<&AddFleck>(
        "uint AddFleck( uint Sorte, const TVektor& in Position, float SkalX, float SkalY, const TAlphaFarbe& in "
        "Farbe, float Winkel)");
    Global<&GetFleck>("Fleck@ GetFleck( uint Id)");
    Global<&EntferneFleck>("void EntferneFleck( uint Id)");
}
}
