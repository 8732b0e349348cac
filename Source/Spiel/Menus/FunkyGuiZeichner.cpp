// FunkyGuiZeichner.cpp -- the menu renderer's resources, its frame, clip areas and page backgrounds.
#include "Menus/FunkyGuiZeichner.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "Bild/Quarn_Bild.h"
#include "Grafik/Quarn_Renderziel.h"
#include "Grafik/Quarn_Screen3D.h"
#include "Grafik/Quarn_Textur.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Grafik/ZeichenKontextZugang.h"
#include "GuiOberflaeche.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Inhalte/PartikelVerwaltung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Kern/Quarn_Zeit.h"
#include "Kern/Zufall.h"
#include "Konsole/Quarn_Konsole.h"
#include "Logik.h"
#include "Menus/BasisMenu.h"
#include "Menus/MenuAnimation.h"
#include "Partikel/PartikelWelt.h"
#include "Schrift/Quarn_Font3D.h"
#include "Zeichnen/BildEffektVerwaltung.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Spiel
{
namespace
{
constexpr uint32_t AtlasSeite = 2048;
constexpr uint32_t PartikelAtlasSeite = 64;
constexpr unsigned SpriteReserve = 1024;
constexpr float RandAbstand = 10.0f;
// A caption written in a box keeps three quarters of its size free at each end: written edge to edge it touched the
// box's frame, and the focus marks covered its first and last letters; the room also keeps rounding from pushing the
// last character onto a new line. Of the box, this share is written in.
constexpr float TextRandJeGroesse = 1.5f;
constexpr float TextAnteil = 0.98f;

// Rectangles of "GuiGrafik.png" by graphic id, in the order they are added after the pictures.
struct Rechteck
{
    uint32_t id, x, y, breite, hoehe;
};
constexpr Rechteck GuiRechtecke[] = {
    {0, 0, 0, 16, 16},        {1, 50, 0, 100, 150},   {2, 150, 0, 50, 150},     {3, 200, 0, 100, 150},
    {4, 300, 0, 100, 100},    {5, 400, 0, 50, 100},   {6, 450, 0, 100, 100},    {7, 300, 100, 100, 50},
    {8, 400, 100, 50, 50},    {9, 450, 100, 100, 50}, {10, 300, 150, 100, 100}, {11, 400, 150, 50, 100},
    {12, 450, 150, 100, 100},
};
constexpr Rechteck GuiRechteckeHinten[] = {
    {30, 600, 0, 50, 50}, {31, 650, 0, 50, 50}, {32, 700, 0, 50, 50}, {36, 560, 10, 16, 16},
    {33, 760, 3, 10, 24}, {34, 770, 3, 20, 24}, {35, 790, 3, 10, 24},
};
struct Datei
{
    uint32_t id;
    const char* name;
};
// Largest first, ahead of the small rectangles: the background and the silhouette side by side at the top leave
// room for everything else beside and below them within the upper half of the atlas, whose texture then stops
// there (half the texture memory of a full atlas).
constexpr Datei GuiDateien[] = {
    {13, "GuiHintergrund.png"},
    {16, "GuiSilhHauptmenu.png"},
    {14, "GuiFWLogoKlein.png"},
    {15, "GuiFWPortal.png"},
};

float Jetzt() { return gGlobaleZeit.jetzt.Sekunden(); }

// The graphics a particle of the effect or of its follow-up effects can show; 0 is shown without frames.
void SammleGrafiken(const char* name, std::set<uint32_t>& grafiken)
{
    const TSlotVektor<Partikeleffektdefinition>& store = Logik::PartikelVerwaltung::GetStore();
    std::set<int32_t> gesehen;
    grafiken.insert(0);
    for (int32_t id = Logik::PartikelVerwaltung::FindeDefinition(name);
         id >= 0 && store.IstBelegt(uint32_t(id)) && gesehen.insert(id).second; id = store[uint32_t(id)].mFolgeEffekt)
        for (const int32_t bild : store[uint32_t(id)].mAnimFrames)
            grafiken.insert(uint32_t(bild));
}

std::unique_ptr<Logik::PartikelWelt> StarteEffekt(const char* name)
{
    auto welt = std::make_unique<Logik::PartikelWelt>(nullptr, gGlobaleZeit);
    const int32_t id = Logik::PartikelVerwaltung::FindeDefinition(name);
    if (id >= 0)
        welt->StarteEffekt(uint32_t(id), 0.0f, 0.0f, 0.0f, TVektor());
    return welt;
}

// -1 without the picture-effect manager or for a file that does not load (the manager has said why).
int32_t BildEffektIndex(const char* datei)
{
    Logik::BildEffektVerwaltung* v = Logik::gBildEffektVerwaltung;
    return v ? v->GetEffektIndex(Logik::gDatenVerzeichnis + datei) : -1;
}

// Names the stretch of the frame drawn from here on, for the per-pass timings of the benchmarks.
void Abschnitt(const char* name)
{
    if (Quarn_ZeichenKontext* kontext = GetZeichenKontext())
        kontext->Abschnitt(name);
}

// One step of the particles, drawn over what the current viewport holds: zoom 1, the origin in its middle.
void ZeichnePartikel(Logik::PartikelWelt& partikel, Quarn_ZeichenAtlas& atlas)
{
    partikel.Bewege();
    Logik::GrafikVerwaltung* grafik = Logik::gGrafikVerwaltung;
    if (!grafik || !grafik->farbAtlas)
        return;
    const Logik::ZeichenDurchgang durchgang(1.0f, Logik::ZeichenDurchgang::UEBERLAGE, TVektor());
    partikel.ZeichnePartikel(durchgang, &atlas);
    atlas.Zeichne();
}
}

FunkyGuiZeichner::FunkyGuiZeichner()
    : atlas(AtlasSeite, 0u, SpriteReserve, SpriteReserve), schrift(Logik::gSchriftKlein), rausch(16),
      kompositionsZeichner(1), fremdZeichner(1), partikelAtlas(PartikelAtlasSeite, 0u, SpriteReserve, SpriteReserve)
{
    LadeGrafiken(atlas);
    // Once its texture has them, the atlas lets its pixels go and reads the pictures again when the device
    // loses the texture.
    atlas.SetNeuaufbau([this](Quarn_Bild& bild) { return ZeichneGrafikenNeu(bild); });
    guiEffekt = BildEffektIndex("Gui.effekt");
    glanzZeit = MenuAnimation::NaechsterGlanz(gGlobaleZeit.jetzt, Zufall());

    Quarn_Bild rauschBild(16, 16, PXFMT_A8R8G8B8, 1);
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 16; ++x)
        {
            const uint32_t r = Zufall() & 0xFF, g = Zufall() & 0xFF, b = Zufall() & 0xFF;
            reinterpret_cast<uint32_t*>(rauschBild.pixel + size_t(y) * rauschBild.pitch)[x] =
                0xFF000000u | r << 16 | g << 8 | b;
        }
    rausch.AddGrafik(0, rauschBild, 0, 0, 16, 16);
    rauschEffekt = BildEffektIndex("Rausch.effekt");

    // The ash lies under the pages, the fire over them; both run for the renderer's whole life.
    asche = StarteEffekt("gui_asche");
    feuer = StarteEffekt("gui_feuer");
}

void FunkyGuiZeichner::FuellePartikelAtlas()
{
    Logik::GrafikVerwaltung* grafik = Logik::gGrafikVerwaltung;
    if (partikelAtlasGefuellt || !grafik || !grafik->farbAtlas)
        return;
    partikelAtlasGefuellt = true;
    std::set<uint32_t> grafiken;
    SammleGrafiken("gui_asche", grafiken);
    SammleGrafiken("gui_feuer", grafiken);
    Quarn_ZeichenAtlas& quelle = *grafik->farbAtlas;
    // Pixels read from the atlas file for the copy go again: the game reads them once a world draws.
    const bool ausDatei = quelle.PixelInDatei();
    for (const uint32_t id : grafiken)
        if (quelle.IstGrafik(id))
        {
            const TBereich bereich = quelle.GetGrafikdaten(id);
            partikelAtlas.AddGrafik(id, bereich, 0, 0, bereich.breite, bereich.hoehe);
        }
    if (ausDatei)
        quelle.LegePixelAb();
}

FunkyGuiZeichner::~FunkyGuiZeichner() { GibKompositionFrei(); }

void FunkyGuiZeichner::LadeGrafiken(Quarn_GfxAtlas& ziel)
{
    Quarn_Bild gui;
    if (!gui.LadeBildAusDatei(Logik::gDatenVerzeichnis + "GuiGrafik.png"))
        QUARN_WIRF("Gui-Grafik nicht gefunden", "Spiel::FunkyGuiZeichner::FunkyGuiZeichner");
    // A missing picture is logged by the atlas and stays an empty graphic, which draws nothing.
    for (const Datei& d : GuiDateien)
        ziel.AddGrafikAusDatei(d.id, Logik::gDatenVerzeichnis + d.name);
    for (const Rechteck& r : GuiRechtecke)
        ziel.AddGrafik(r.id, gui, r.x, r.y, r.breite, r.hoehe);
    for (const Rechteck& r : GuiRechteckeHinten)
        ziel.AddGrafik(r.id, gui, r.x, r.y, r.breite, r.hoehe);
}

bool FunkyGuiZeichner::ZeichneGrafikenNeu(Quarn_Bild& bild) const
{
    // The pictures are read again into an atlas of their own; they must land where the first reading put them.
    Quarn_GfxAtlas neu(AtlasSeite);
    try
    {
        LadeGrafiken(neu);
    }
    catch (const Quarn_Ausnahme& a)
    {
        gKonsole.Print("!Spiel::FunkyGuiZeichner: Menügrafiken nicht wieder lesbar: %s", a.meldung.c_str());
        return false;
    }
    bool gleich = neu.bild.breite == bild.breite && neu.bild.hoehe == bild.hoehe;
    for (auto it = atlas.grafiken.begin(); gleich && it != atlas.grafiken.end(); ++it)
    {
        const Quarn_GfxAtlas::Eintrag* e = neu.GetEintrag(it.GetIndex());
        gleich = e && e->x == it->x && e->y == it->y && e->breite == it->breite && e->hoehe == it->hoehe;
    }
    if (!gleich)
    {
        gKonsole.Print("!Spiel::FunkyGuiZeichner: Menügrafiken haben sich seit dem Start geändert, sie bleiben leer.");
        return false;
    }
    neu.bild.Kopiere(bild);
    return true;
}

TAlphaFarbe FunkyGuiZeichner::TextFarbe(bool aktiv)
{
    return aktiv ? TAlphaFarbe(0.8667f, 0.8667f, 1.0f, 1.0f) : TAlphaFarbe(0.5333f, 0.5333f, 0.5333f, 0.8784f);
}

void FunkyGuiZeichner::ZeichneGrafik(uint32_t id, float x, float y, float breite, float hoehe, const TAlphaFarbe& farbe,
                                     float winkel)
{
    atlas.ZeichneGrafik(id, TVektor(x - ursprung.x, y - ursprung.y, 0.5f), farbe, breite, hoehe, winkel);
}

void FunkyGuiZeichner::Leere()
{
    atlas.Zeichne();
    if (schrift)
        schrift->Zeichne();
}

void FunkyGuiZeichner::SetzeClip(const TVektor& neuerUrsprung, const TVektor& groesse)
{
    ursprung = neuerUrsprung;
    if (Quarn_ZeichenKontext* kontext = GetZeichenKontext())
        kontext->SetRenderBereich(unsigned(std::lround(neuerUrsprung.x)), unsigned(std::lround(neuerUrsprung.y)),
                                  unsigned(std::lround(groesse.x)), unsigned(std::lround(groesse.y)));
}

void FunkyGuiZeichner::BeginneFrame()
{
    knopfSchriften.clear();
    atlas.liste.instanzen.clear();
    atlas.liste.zentriert = false;
    oberflaeche = nullptr;
    clips.clear();
    ursprung = TVektor();
    kompositionAktiv = PruefeKomposition();
    if (kompositionAktiv)
    {
        Quarn_ZeichenKontext* kontext = GetZeichenKontext();
        kontext->SetRenderZiel(kompositionsZiel);
        kontext->SetRenderBereich(0, 0, unsigned(kompositionBreite), unsigned(kompositionHoehe));
    }
    schrift = Logik::gSchriftKlein;

    const float t = Jetzt();
    const float w = float(gScreen.modus.breite), h = float(gScreen.modus.hoehe);
    ZeichneRauschen(t);
    const TAlphaFarbe weiss(1.0f, 1.0f, 1.0f, 1.0f);
    if (const float pb = float(atlas.GetGrafikBreite(GRAFIK_HINTERGRUND)); pb > 0.0f)
    {
        const float hb = float(atlas.GetGrafikHoehe(GRAFIK_HINTERGRUND)) * w / pb;
        ZeichneGrafik(GRAFIK_HINTERGRUND, 0.0f, h - hb, w, hb, weiss);
    }
    if (const float ph = float(atlas.GetGrafikHoehe(GRAFIK_SILHOUETTE)); ph > 0.0f)
    {
        const float hs = 0.8f * h;
        const float ws = float(atlas.GetGrafikBreite(GRAFIK_SILHOUETTE)) * hs / ph;
        ZeichneGrafik(GRAFIK_SILHOUETTE, 0.7f * w - ws + 0.02f * w * std::sin(0.2f * t), h - hs, ws, hs, weiss);
    }
    Abschnitt("Hintergrund");
    Leere();
    // The ash lies under the pages. Its graphics are copied at its first frame, not while the game starts.
    Abschnitt("Asche");
    FuellePartikelAtlas();
    ZeichnePartikel(*asche, partikelAtlas);
    Abschnitt("Seiten");
}

void FunkyGuiZeichner::ZeichneRauschen(float t)
{
    Quarn_ZeichenKontext* kontext = kompositionAktiv ? GetZeichenKontext() : nullptr;
    if (!kontext)
        return;
    // Where no noise comes (its effect did not load) the composition is dark rather than the last frame's; where
    // it comes, it covers every pixel.
    Logik::BildEffektVerwaltung* effekte = Logik::gBildEffektVerwaltung;
    if (!kontext->Sparsam() || !effekte || rauschEffekt < 0 || !effekte->DecktAusgabe(rauschEffekt))
        kontext->Leeren(1, TAlphaFarbe(0.02f, 0.02f, 0.03f, 1.0f));
    if (!effekte || rauschEffekt < 0)
        return;
    // The texture keeps no copy of its pixels; one the device gave up is made again from the atlas's image.
    if (!rausch.textur || rausch.BrauchtNeueTextur())
        rausch.ErzeugeTextur();
    effekte->WendeAn(rauschEffekt, {rausch.textur}, Logik::Sichtfenster{kompositionsZiel, 0, 0, 0, 0},
                     {{"gZeit", {0.3f * t, 1.0f, 0.0f, 1.0f}}});
    // The sprites after it draw into the whole composition again.
    kontext->SetRenderZiel(kompositionsZiel);
    kontext->SetRenderBereich(0, 0, unsigned(kompositionBreite), unsigned(kompositionHoehe));
}

void FunkyGuiZeichner::BeginneSeite(Gui::Basis& element, const TVektor& p, const TVektor& s)
{
    Leere();
    const float w = float(gScreen.modus.breite), h = float(gScreen.modus.hoehe);
    const float x = std::clamp(p.x, 0.0f, w), y = std::clamp(p.y, 0.0f, h);
    const TVektor neuerUrsprung(x, y, p.z);
    const TVektor groesse(std::clamp(s.x, 0.0f, w - x), std::clamp(s.y, 0.0f, h - y), s.z);
    clips.push_back({neuerUrsprung, groesse, &element});
    SetzeClip(neuerUrsprung, groesse);
}

void FunkyGuiZeichner::BeendeSeite(Gui::Basis&)
{
    Leere();
    if (!clips.empty())
        clips.pop_back();
    if (!clips.empty())
        SetzeClip(clips.back().ursprung, clips.back().groesse);
    else
        SetzeClip(TVektor(), TVektor(float(gScreen.modus.breite), float(gScreen.modus.hoehe), 0.0f));
}

void FunkyGuiZeichner::ZeichneElement(Gui::Basis& element)
{
    if (dynamic_cast<BasisMenu*>(&element))
        ZeichneSeitenHintergrund(element);
    else if (auto* surface = dynamic_cast<Gui::Oberflaeche*>(&element))
        Surface(*surface);
}

void FunkyGuiZeichner::Surface(Gui::Oberflaeche& neu)
{
    oberflaeche = &neu;
    if (neu.letzteEingabe != letzteEingabe)
    {
        letzteEingabe = neu.letzteEingabe;
        glanzZeit = MenuAnimation::NaechsterGlanz(letzteEingabe, Zufall());
    }
}

void FunkyGuiZeichner::ZeichneSeitenHintergrund(Gui::Basis& seite)
{
    if (static_cast<BasisMenu&>(seite).aussehen != BasisMenu::AussehenDialog)
        return;
    const TZeit jetzt = gGlobaleZeit.jetzt;
    const float d = MenuAnimation::WechselDauer(seite);
    float a = std::clamp((jetzt - seite.zeigZeit).Sekunden() / d, 0.0f, 1.0f);
    if (!seite.IstSichtbar())
        a *= 1.0f - std::clamp((jetzt - seite.versteckZeit).Sekunden() / d, 0.0f, 1.0f);
    if (a <= 0.0f)
        return;
    const TVektor p = seite.GetAbsolutePosition();
    ZeichneRahmen(p.x - RandAbstand, p.y - RandAbstand, seite.groesse.x + 2.0f * RandAbstand,
                  seite.groesse.y + 2.0f * RandAbstand, TAlphaFarbe(0.05f, 0.05f, 0.05f, a));
}

void FunkyGuiZeichner::BeendeFrame()
{
    Leere();
    const float w = float(gScreen.modus.breite), h = float(gScreen.modus.hoehe);
    // The fire lies over the pages, wherever the last page left the clip area.
    clips.clear();
    SetzeClip(TVektor(), TVektor(w, h, 0.0f));
    Abschnitt("Feuer");
    FuellePartikelAtlas();
    ZeichnePartikel(*feuer, partikelAtlas);

    const TZeit jetzt = gGlobaleZeit.jetzt;
    const float t = jetzt.Sekunden();
    deckkraft = oberflaeche ? MenuAnimation::Deckkraft(*oberflaeche, jetzt) : 1.0f;
    const MenuAnimation::GlanzParameter glanz = MenuAnimation::Glanz((jetzt - glanzZeit).Sekunden(), t, deckkraft);
    const float o = glanz.deckkraft;

    if (Quarn_ZeichenKontext* kontext = kompositionAktiv ? GetZeichenKontext() : nullptr)
    {
        // The GUI effect puts the picture (and the idle glow in it) onto the screen with the GUI's opacity, so that
        // the menus fade over whatever the game drew. Without the effect the composition goes there as it is.
        // The long way, the effect makes an opaque picture of its own, which then goes onto the screen.
        Logik::BildEffektVerwaltung* effekte = Logik::gBildEffektVerwaltung;
        const bool mitEffekt = effekte && effekte->Zeichenbar(guiEffekt);
        Quarn_TexturAtlas* bild = &komposition;
        if (mitEffekt && !kontext->Sparsam() &&
            (effektZiel || (effektZiel = ErzeugeBild(effektBild, kompositionBreite, kompositionHoehe))))
        {
            effekte->WendeAn(guiEffekt, {komposition.textur}, Logik::Sichtfenster{effektZiel, 0, 0, 0, 0},
                             {{"gAugenParam", {glanz.x, glanz.y, 1.0f, 1.0f}}});
            bild = &effektBild;
        }
        kontext->SetRenderZiel(nullptr);
        if (mitEffekt && bild == &komposition)
            effekte->WendeAn(guiEffekt, {komposition.textur}, Logik::Sichtfenster{},
                             {{"gAugenParam", {glanz.x, glanz.y, o, 1.0f}}});
        else
        {
            Quarn_GrafikListe liste(bild, 1);
            liste.AddGrafik(0, TVektor(0.0f, 0.0f, 0.5f), TAlphaFarbe(1.0f, 1.0f, 1.0f, o), w, h, 0.0f);
            kompositionsZeichner.Vorbereiten(liste);
            kompositionsZeichner.ZeichneListe(liste);
        }
    }
    kompositionAktiv = false;

    const TAlphaFarbe farbe(1.0f, 1.0f, 1.0f, o);
    atlas.liste.zentriert = true;
    ZeichneGrafik(GRAFIK_PORTAL, 0.0512f * w + 20.0f, (h - 20.0f) - 0.012f * w, 0.024f * w, 0.024f * w, farbe, t);
    atlas.liste.zentriert = false;
    if (const float pb = float(atlas.GetGrafikBreite(GRAFIK_LOGO_KLEIN)); pb > 0.0f)
    {
        const float hl = float(atlas.GetGrafikHoehe(GRAFIK_LOGO_KLEIN)) * 0.08f * w / pb;
        ZeichneGrafik(GRAFIK_LOGO_KLEIN, 20.0f, (h - 20.0f) - hl, 0.08f * w, hl, farbe);
    }
    SchreibeText(w - 10.0f, h - 10.0f, 0.0f, 0.0f, "V1." + std::to_string(BuildNummer), farbe, 0.5f * Schriftgroesse(),
                 Quarn_Font3D::RECHTS, Quarn_Font3D::UNTEN);
    Leere();

    if ((jetzt - glanzZeit).Sekunden() > 5.0f || o < 0.01f)
        glanzZeit = MenuAnimation::NaechsterGlanz(jetzt, Zufall());
}

bool FunkyGuiZeichner::PruefeKomposition()
{
    Quarn_ZeichenKontext* kontext = GetZeichenKontext();
    const int w = gScreen.modus.breite, h = gScreen.modus.hoehe;
    if (!kontext || w <= 0 || h <= 0)
        return false;
    // A texture the device gave up (a reset) is made again here, so the atlas never rebuilds it from its
    // empty image behind the target's back.
    const auto bereit = [](Quarn_TexturAtlas& bild) {
        if (bild.textur && bild.textur->zustand != Quarn_BasisObjekt::AufGeraet)
            bild.textur->Benutzen();
        return bild.textur && bild.textur->zustand == Quarn_BasisObjekt::AufGeraet;
    };
    // The GUI effect's own picture, for drawing the long way, is made when it is first needed.
    if (bereit(komposition) && kompositionsZiel && (!effektZiel || bereit(effektBild)) && w == kompositionBreite &&
        h == kompositionHoehe)
        return true;
    GibKompositionFrei();
    kompositionsZiel = ErzeugeBild(komposition, w, h);
    if (!kompositionsZiel)
        return false;
    kompositionBreite = w;
    kompositionHoehe = h;
    return true;
}

Quarn_Renderziel* FunkyGuiZeichner::ErzeugeBild(Quarn_TexturAtlas& bild, int breite, int hoehe)
{
    Quarn_ZeichenKontext* kontext = GetZeichenKontext();
    Quarn_TexturVorgabedaten leer;
    bild.textur = kontext->ErzeugeTextur(unsigned(breite), unsigned(hoehe), 1,
                                         Quarn_BasisObjekt::FLAG_RENDERZIEL | Quarn_BasisObjekt::FLAG_FLUECHTIG, leer);
    if (!bild.textur)
        return nullptr;
    bild.dirty = false;
    Quarn_GfxAtlas::Eintrag eintrag;
    eintrag.breite = uint32_t(breite);
    eintrag.hoehe = uint32_t(hoehe);
    eintrag.du = eintrag.dv = 1.0f;
    bild.grafiken.SetzeAn(0, eintrag);
    Quarn_RenderzielBeschreibung beschreibung;
    beschreibung.farbAnzahl = 1;
    beschreibung.farbe[0] = bild.textur;
    beschreibung.breite = unsigned(breite);
    beschreibung.hoehe = unsigned(hoehe);
    return kontext->ErzeugeRenderziel(beschreibung);
}

void FunkyGuiZeichner::GibKompositionFrei()
{
    Quarn_ZeichenKontext* kontext = GetZeichenKontext();
    if (kontext)
    {
        // The targets first: they refer to the textures.
        kontext->VernichteObjekt(effektZiel);
        kontext->VernichteObjekt(effektBild.textur);
        kontext->VernichteObjekt(kompositionsZiel);
        kontext->VernichteObjekt(komposition.textur);
    }
    effektZiel = nullptr;
    effektBild.textur = nullptr;
    kompositionsZiel = nullptr;
    komposition.textur = nullptr;
    kompositionBreite = kompositionHoehe = 0;
}

float FunkyGuiZeichner::Schriftgroesse() const
{
    return schrift ? schrift->zeilenhoehe * (oberflaeche ? oberflaeche->skalierung : 1.0f) : 0.0f;
}

float FunkyGuiZeichner::EinpassGroesse(const std::string& text, float groesse, float breite) const
{
    if (!schrift || schrift->zeilenhoehe <= 0.0f || groesse <= 0.0f || breite <= 0.0f)
        return groesse;
    // The advances grow with the size: one measurement gives the factor.
    Quarn_Font3D& f = *schrift;
    f.SetSkalierung(groesse / f.zeilenhoehe);
    const float noetig = f.GetTextBreite(text.c_str());
    const float platz = std::max(TextAnteil * breite - TextRandJeGroesse * groesse, 0.5f * breite);
    return noetig > platz ? groesse * platz / noetig : groesse;
}

float FunkyGuiZeichner::KnopfBreiteFuer(Quarn_Font3D& f, const std::string& text, float groesse)
{
    if (f.zeilenhoehe <= 0.0f || groesse <= 0.0f)
        return 0.0f;
    // EinpassGroesse's room turned round: the width at which the text needs no smaller size.
    f.SetSkalierung(groesse / f.zeilenhoehe);
    return (f.GetTextBreite(text.c_str()) + TextRandJeGroesse * groesse) / TextAnteil;
}

void FunkyGuiZeichner::SchreibeText(float x, float y, float breite, float hoehe, const std::string& text,
                                    const TAlphaFarbe& farbe, float groesse, int ausrichtungH, int ausrichtungV)
{
    if (!schrift || text.empty() || schrift->zeilenhoehe <= 0.0f)
        return;
    Quarn_Font3D& f = *schrift;
    f.groesse = groesse;
    f.skalierung = groesse / f.zeilenhoehe;
    f.farbe = farbe;
    f.ausrichtungH = ausrichtungH;
    f.ausrichtungV = ausrichtungV;
    f.winkel = 0.0f;
    if (breite <= 0.0f && hoehe <= 0.0f)
        f.SchreibeAusgerichtet(x - ursprung.x, y - ursprung.y, text.c_str());
    else
        f.SchreibeInRechteck(x - ursprung.x, y - ursprung.y, breite, hoehe, "%s", text.c_str());
}
}
