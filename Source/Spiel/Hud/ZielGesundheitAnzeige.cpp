// ZielGesundheitAnzeige.cpp -- showing, following, drawing and saving the monster health bar.
#include "Hud/ZielGesundheitAnzeige.h"

#include <algorithm>
#include <numbers>

#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Hud/HudHilfe.h"
#include "Hud/SpielerAnzeige.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Kern/Quarn_Zeit.h"
#include "Logik.h"
#include "Objekte/MonsterObjekt.h"
#include "Objekte/ObjektDef.h"
#include "Schrift/Quarn_Font3D.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "SpielAtlas.h"
#include "Sprache/Quarn_Lokalisierung.h"
#include "Welt/Welt.h"
#include "Zeichnen/WurmRenderer.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Spiel
{
namespace
{
const TZeit Vorzeit = TZeit::AusSekunden(-100.0f);
// Room kept between a caption and the ring around it (or the screen's edge).
constexpr float BeschriftungsRand = 8.0f;
// The lost part of the ring: a dark track that stays plainly apart from the bright remaining part, also over a
// red screen, where a half-strength ring in the same colour looked full.
constexpr float VerlorenHell = 0.12f, VerlorenDeckung = 0.9f;
// How long the caption stands over the monster's figure and in the ring's middle once the bar is seen, and its
// fades in and out: the player learns the name, then the ring alone tells how the fight goes.
constexpr float NamensDauer = 5.0f, NamensEinblenden = 0.3f, NamensAusblenden = 1.0f;
// Its size against the caption font's own, and its height over the figure's edge, in tiles.
constexpr float NamensGroesse = 0.7f, NamensAbstand = 0.3f;
// Its dark rim in pixels.
constexpr float NamensRand = 2.0f;
// A caption broken onto two lines is taken when it may be written this much larger than on one.
constexpr float ZweiZeilenGewinn = 1.15f;

// The caption's strength for the seconds the bar was seen: whole, then fading out until NamensDauer.
float NamensStaerke(float gesehen) { return Klemme01((NamensDauer - gesehen) / NamensAusblenden); }

bool HatBild(const Logik::AnimZustand& bild)
{
    return bild.sequenz &&
           !(Logik::gGrafikVerwaltung && bild.sequenz == &Logik::gGrafikVerwaltung->GetStandardSequenz());
}

// One line, or two broken at the blank that leaves the shorter longer line, whichever may be written larger in
// the width; the factor on the font's current size that keeps every line inside it (at most 1).
struct Zeilen
{
    std::string oben, unten;
    float faktor = 1.0f;
};

Zeilen BrichUm(const Quarn_Font3D& schrift, const std::string& text, float platz)
{
    Zeilen z{text, {}, 1.0f};
    const float ganz = schrift.GetTextBreite(text.c_str());
    if (ganz <= platz || platz <= 0.0f)
        return z;
    z.faktor = platz / ganz;
    float besteBreite = ganz;
    size_t besteStelle = std::string::npos;
    for (size_t i = text.find(' '); i != std::string::npos; i = text.find(' ', i + 1))
    {
        const float breite = std::max(schrift.GetTextBreite(text.substr(0, i).c_str()),
                                      schrift.GetTextBreite(text.substr(i + 1).c_str()));
        if (breite < besteBreite)
        {
            besteBreite = breite;
            besteStelle = i;
        }
    }
    const float zweiFaktor = std::min(platz / besteBreite, 1.0f);
    if (besteStelle != std::string::npos && zweiFaktor >= z.faktor * ZweiZeilenGewinn)
        z = {text.substr(0, besteStelle), text.substr(besteStelle + 1), zweiFaktor};
    return z;
}
}

ZielGesundheitAnzeige::ZielGesundheitAnzeige() : def(HudDefinition()) { Zuruecksetzen(); }

void ZielGesundheitAnzeige::Zuruecksetzen()
{
    text.clear();
    bild.SetAnim(nullptr, Logik::AnimZustand::SCHLEIFE);
    monsterId = KeinMonster;
    monsterZeiger = nullptr;
    monsterNummer = 0;
    monsterWeg = false;
    zielGesundheit = gezeigteGesundheit = 0.0f;
    maxGesundheit = 100.0f;
    aenderZeit = gesundheitZeit = Vorzeit;
    gesehen = 0.0f;
}

void ZielGesundheitAnzeige::ZeigeGesundheit(const Logik::Welt* welt, const Logik::MonsterObjekt* monster,
                                            const std::string& neuerText, bool weiss, float skal)
{
    aenderZeit = welt ? welt->zeit.jetzt : TZeit();
    gesundheitZeit = aenderZeit + Vorzeit;
    if (!monster)
    {
        monsterId = KeinMonster;
        monsterZeiger = nullptr;
        bild.SetAnim(nullptr, Logik::AnimZustand::SCHLEIFE);
        text.clear();
        return;
    }
    const Logik::ObjektDef* bildDef = nullptr;
    if (neuerText.rfind("gfx_", 0) == 0 && Logik::gGrafikVerwaltung)
    {
        bildDef = Logik::gGrafikVerwaltung->GetObjektDef(neuerText.substr(4));
        if (bildDef == &Logik::gGrafikVerwaltung->GetStandardObjektDef())
            bildDef = nullptr;
    }
    if (bildDef)
        // The caption stays as it was; it is not drawn while there is a picture.
        bild.SetAnim(bildDef->GetSequenz("anim"), Logik::AnimZustand::SCHLEIFE);
    else
    {
        text = Quarn_Lokalisierung::Uebersetze(neuerText.c_str());
        bild.SetAnim(nullptr, Logik::AnimZustand::SCHLEIFE);
    }
    monsterId = uint32_t(monster->GetId());
    monsterZeiger = monster;
    monsterNummer = welt ? welt->GetRegistrierNummer(monster->GetId()) : 0;
    monsterWeg = false;
    gesehen = 0.0f;
    alsWeisser = weiss;
    gezeigteGesundheit = 0.0f;
    zielGesundheit = monster->GetGesundheit();
    maxGesundheit = monster->GetMaxGesundheit();
    grossSkal = skal;
}

const Logik::MonsterObjekt* ZielGesundheitAnzeige::FindeMonster(const Logik::Welt& welt)
{
    if (monsterId == KeinMonster || monsterWeg)
        return nullptr;
    const Logik::BasisObjekt* o = welt.GetObjekt(int(monsterId));
    const uint64_t nummer = welt.GetRegistrierNummer(int(monsterId));
    if (o && (!monsterZeiger || (o == monsterZeiger && nummer == monsterNummer)))
    {
        monsterZeiger = o;
        monsterNummer = nummer;
        return o->AlsMonster();
    }
    if (monsterZeiger)
        monsterWeg = true;
    return nullptr;
}

float ZielGesundheitAnzeige::Staerke(const Logik::Welt& welt, const Logik::MonsterObjekt* monster, bool sichtbar) const
{
    const float a = Klemme01((welt.zeit.jetzt - aenderZeit).Sekunden());
    return monster && sichtbar ? a : 1.0f - a;
}

float ZielGesundheitAnzeige::Staerke(const Logik::Welt& welt, bool sichtbar)
{
    return Staerke(welt, FindeMonster(welt), sichtbar);
}

void ZielGesundheitAnzeige::Zeichne(const Logik::Welt* welt, bool sichtbar)
{
    bild.Bewege(gGlobaleZeit.letzterSchritt);
    if (!welt)
        return;
    const Logik::MonsterObjekt* m = FindeMonster(*welt);
    const TZeit jetzt = welt->zeit.jetzt;
    const float a = Staerke(*welt, m, sichtbar);
    if (a <= 0.0f)
        return;
    if (m)
    {
        maxGesundheit = m->GetMaxGesundheit();
        if (m->GetGesundheit() != zielGesundheit)
        {
            zielGesundheit = m->GetGesundheit();
            gesundheitZeit = jetzt;
        }
    }
    if (m && sichtbar)
        gesehen += welt->zeit.letzterSchritt.Sekunden();
    const float schritt = welt->zeit.letzterSchritt.Sekunden() * maxGesundheit;
    gezeigteGesundheit = std::clamp(zielGesundheit, gezeigteGesundheit - schritt, gezeigteGesundheit + schritt);

    constexpr float Grad = std::numbers::pi_v<float> / 180.0f;
    const TVektor abstand = def->GetVektor("gesundAbstand"), hinten = def->GetVektor("gesundHintenOffset");
    const TVektor grafikVersatz = def->GetVektor("gesundGrafikOffset");
    const float luecke = def->GetFloat("gesundExtraLuecke", 2.0f), segment = def->GetFloat("gesundExtraSegment", 10.0f);
    const float start = def->GetFloat("gesundWinkelStart", 0.0f) * Grad;
    // The angle of a player's ring with five armour segments.
    const float spanne = (def->GetFloat("gesundWinkelBreite", 0.0f) + 5.0f * (segment + luecke)) * Grad;
    // Layout heights count up from the bottom of the screen.
    const float h = BildschirmHoehe();
    const TVektor mitte(abstand.x, h - abstand.y, 0.0f);
    const TAlphaFarbe farbe(1.0f, 1.0f, 1.0f, a);

    if (SpielAtlas)
    {
        SpielAtlas->liste.zentriert = true;
        SpielAtlas->ZeichneGrafik(GrafikHinten, TVektor(abstand.x + hinten.x, h - (abstand.y + hinten.y), 0.0f), farbe,
                                  0.0f, 0.0f, 0.0f);
    }
    Quarn_ZeichenAtlas* grafikAtlas = Logik::gGrafikVerwaltung ? Logik::gGrafikVerwaltung->farbAtlas.get() : nullptr;
    Quarn_Font3D* schrift = Logik::gPartikelSchrift.get();
    if (HatBild(bild))
    {
        const int32_t grafik = bild.GetGrafik();
        if (grafikAtlas && grafik >= 0)
        {
            const bool warZentriert = grafikAtlas->liste.zentriert;
            grafikAtlas->liste.zentriert = true;
            grafikAtlas->ZeichneGrafik(uint32_t(grafik), mitte, farbe,
                                       float(grafikAtlas->GetGrafikBreite(uint32_t(grafik))) * grossSkal,
                                       float(grafikAtlas->GetGrafikHoehe(uint32_t(grafik))) * grossSkal, 0.0f);
            grafikAtlas->liste.zentriert = warZentriert;
        }
    }
    else if (schrift && NamensStaerke(gesehen) > 0.0f)
    {
        // Centred inside the ring, which stands close to the left edge at every screen size: a boss's name ("The
        // drowned one") is wider than the ring's inside at the font's own size and would run over the ring and lose
        // its first letters at the edge. Such a caption is broken onto two lines where that lets it be larger, and
        // written at the size that keeps it inside.
        const float x = abstand.x + grafikVersatz.x, y = h - (abstand.y + grafikVersatz.y);
        const float innen = def->GetFloat("gesundRadius", 0.0f);
        const float platz = 2.0f * std::min(innen - BeschriftungsRand, x - BeschriftungsRand);
        const TAlphaFarbe namensFarbe(1.0f, 1.0f, 1.0f, a * NamensStaerke(gesehen));
        StelleSchrift(*schrift, schrift->zeilenhoehe, namensFarbe, Quarn_Font3D::MITTE_H, Quarn_Font3D::MITTE_V);
        const Zeilen z = BrichUm(*schrift, text, platz);
        const float groesse = schrift->zeilenhoehe * z.faktor;
        StelleSchrift(*schrift, groesse, namensFarbe, Quarn_Font3D::MITTE_H, Quarn_Font3D::MITTE_V);
        if (z.unten.empty())
            schrift->SchreibeAusgerichtet(x, y, z.oben.c_str());
        else
        {
            schrift->SchreibeAusgerichtet(x, y - 0.5f * groesse, z.oben.c_str());
            schrift->SchreibeAusgerichtet(x, y + 0.5f * groesse, z.unten.c_str());
        }
    }

    const uint32_t ring = alsWeisser ? GrafikWeiss : GrafikNormal;
    const float radius = def->GetFloat("gesundRadius", 0.0f), dicke = def->GetFloat("gesundDicke", 0.0f);
    const TVektor skalierung(1.0f, -1.0f, 0.0f);
    SpielerAnzeige::ZeichneBogen(mitte, skalierung, ring,
                                 TAlphaFarbe(VerlorenHell, VerlorenHell, VerlorenHell, a * VerlorenDeckung), radius,
                                 dicke, start, spanne, 1.0f);
    if (maxGesundheit > 0.0f)
        SpielerAnzeige::ZeichneBogen(mitte, skalierung, ring, farbe, radius, dicke, start, spanne,
                                     gezeigteGesundheit / maxGesundheit);

    if (SpielAtlas)
    {
        SpielAtlas->Zeichne();
        SpielAtlas->liste.zentriert = false;
    }
    if (grafikAtlas)
        grafikAtlas->Zeichne();
    if (Logik::gGrafikVerwaltung && Logik::gGrafikVerwaltung->wurmRenderer)
        Logik::gGrafikVerwaltung->wurmRenderer->Zeichne();
    if (schrift)
        schrift->Zeichne();
}

void ZielGesundheitAnzeige::ZeichneNamen(const Logik::Welt& welt, const Logik::ZeichenDurchgang& ansicht, bool sichtbar)
{
    const Logik::MonsterObjekt* m = FindeMonster(welt);
    Quarn_Font3D* schrift = Logik::gPartikelSchrift.get();
    if (!m || !sichtbar || !schrift || text.empty() || HatBild(bild) || gesehen >= NamensDauer)
        return;
    const float a = std::min(Klemme01(gesehen / NamensEinblenden), NamensStaerke(gesehen)) * Staerke(welt, m, sichtbar);
    if (a <= 0.0f)
        return;
    const TVektor& p = m->GetPosition();
    const float x = ansicht.BildschirmX(p.x);
    const float y = ansicht.BildschirmY(p.y - m->GetKollisionsRadius() - NamensAbstand);
    StelleSchrift(*schrift, schrift->zeilenhoehe * NamensGroesse, TAlphaFarbe(1.0f, 1.0f, 1.0f, a),
                  Quarn_Font3D::MITTE_H, Quarn_Font3D::UNTEN);
    SchreibeMitRand(*schrift, x, y, text.c_str(), NamensRand);
    schrift->Zeichne();
}

void ZielGesundheitAnzeige::Speichere(TSpeicher& speicher) const
{
    TSegmentSchreiber schreiber(speicher, Kennung, Version);
    schreiber << monsterId << text << gezeigteGesundheit << zielGesundheit << maxGesundheit << aenderZeit
              << gesundheitZeit << alsWeisser;
    bild.Speichere(speicher);
    schreiber << grossSkal;
    schreiber.Ende();
}

void ZielGesundheitAnzeige::Lade(TSpeicher& speicher)
{
    // Read into a copy: a segment that breaks off leaves the live bar untouched.
    ZielGesundheitAnzeige neu = *this;
    TSegmentLeser leser(speicher);
    const uint32_t version = leser.Init(Kennung, Version);
    leser >> neu.monsterId >> neu.text >> neu.gezeigteGesundheit >> neu.zielGesundheit >> neu.maxGesundheit >>
        neu.aenderZeit >> neu.gesundheitZeit;
    if (version >= 257)
    {
        leser >> neu.alsWeisser;
        neu.bild.Lade(speicher);
    }
    if (version >= 258)
        leser >> neu.grossSkal;
    leser.Ende();
    neu.monsterZeiger = nullptr;
    neu.monsterNummer = 0;
    neu.monsterWeg = false;
    neu.gesehen = 0.0f;
    *this = neu;
}
}
