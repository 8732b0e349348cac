// Zerstoerung.cpp -- tile damage at a point, explosions queued as timed events, and applying them.
#include "Welt/Zerstoerung.h"
#include "Skript/SkriptHuelle.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <angelscript.h>

#include "Inhalte/TileVerwaltung.h"
#include "Kern/Geometrie.h"
#include "Kern/Zufall.h"
#include "Konsole/Quarn_Konsole.h"
#include "Objekte/MonsterObjekt.h"
#include "Skript/SkriptVerwaltung.h"
#include "Ton/SoundUntermalung.h"
#include "Welt/Welt.h"

using namespace AngelScript;

namespace Logik
{
namespace
{
constexpr uint32_t KeinTeam = 0xFFFFFFFFu;
// The blast travels at 10 tiles per second.
constexpr float SekundenProTile = 0.1f;
constexpr int ExplosionsOpferFuerErrungenschaft = 15;

// Cell coordinates of any position, also of creatures standing outside the map.
int64_t ZellIndex(float v)
{
    const double z = std::floor(double(v));
    // NaN and positions beyond any map share one index that no cell has.
    return z > -1e15 && z < 1e15 ? int64_t(z) : std::numeric_limits<int64_t>::min();
}

struct Richtung
{
    float winkel;
    float distanz;
};

Richtung RichtungVon(const TVektor& zentrum, float x, float y, float dz)
{
    if (x == zentrum.x && y == zentrum.y)
        return {0.0f, 0.01f};
    const float dx = x - zentrum.x, dy = y - zentrum.y;
    return {std::atan2(dy, dx), std::sqrt(dx * dx + dy * dy + dz * dz)};
}

// The cone factor, or a negative value outside the cone.
float KegelFaktor(float winkel, const ExplosionsKegel& kegel)
{
    const float c = std::fabs(WinkelDiff(winkel, kegel.richtung));
    if (!(c <= kegel.aussen))
        return -1.0f;
    // Inside the inner angle the blast is whole. The fade below would otherwise still cut the last hundredth
    // of a radian when the two angles (nearly) coincide: the all-round cone (0, pi, pi) that scripts use
    // would spare whatever lies exactly behind its direction.
    if (c <= kegel.innen)
        return 1.0f;
    const float breite = kegel.aussen - kegel.innen > 0.01f ? kegel.aussen - kegel.innen : 0.01f;
    return std::min((kegel.aussen - c) / breite, 1.0f);
}
}

namespace
{
// The tile's destroy script, now (the caller has passed the gate of the level's runs): whether the tile reacted.
bool LaufeZerstoerSkript(asIScriptFunction* funktion, uint32_t x, uint32_t y, uint32_t ebene, TVektor richtung,
                         float tileSchaden, SkriptGriff* taeter, uint32_t tile)
{
    asIScriptContext* kontext = SkriptVerwaltung::GibKontext();
    int lauf = asERROR;
    if (kontext->Prepare(funktion) >= 0 && kontext->SetArgDWord(0, x) >= 0 && kontext->SetArgDWord(1, y) >= 0 &&
        kontext->SetArgDWord(2, ebene) >= 0 && kontext->SetArgObject(3, &richtung) >= 0 &&
        kontext->SetArgFloat(4, tileSchaden) >= 0 && kontext->SetArgObject(5, taeter) >= 0)
        lauf = SkriptVerwaltung::Fuehre(kontext);
    const bool reagiert = lauf == asEXECUTION_FINISHED && kontext->GetReturnDWord() != SchadenReaktion_Stein;
    // A script switched off after it failed or was stopped at a bound leaves its tile as it is, quietly.
    if (lauf != asEXECUTION_FINISHED && lauf != SkriptVerwaltung::LaufAbgeschaltet)
        gKonsole.Print("Ausführung des ZerstörSkripts für Tile %d gescheitert.", int(tile));
    SkriptVerwaltung::GibKontextFrei(kontext);
    return reagiert;
}
}

bool Zerstoerung::BeschaedigeTile(float winkel, MonsterObjekt* taeter, const TVektor& p, float objektSchaden,
                                  float tileSchaden, unsigned art)
{
    if (!welt || !welt->karte.IstInnen(p.x, p.y))
        return false;
    TVektor richtung(std::cos(winkel), std::sin(winkel), 0.0f);
    const uint32_t flag = art == 0 ? zerstoerbar : durchMonster;
    const uint32_t x = uint32_t(p.x), y = uint32_t(p.y);
    bool ergebnis = false;
    for (uint32_t ebene = 4; ebene < 8 && gTileVerwaltung; ++ebene)
    {
        // An index without a definition reads as the empty tile.
        const uint32_t t = gTileVerwaltung->KartenIndex(welt->karte.GetZelle(x, y).tile[ebene]);
        const TileDaten* daten = gTileVerwaltung->GetTile(t);
        if (!daten || !(daten->flags & flag))
            continue;
        if (asIScriptFunction* funktion = daten->machKaputt)
        {
            // The script changes the map itself when the tile is to change. A hit that waits for its turn leaves the
            // tile standing for now; more hits of it meanwhile are one, and it is made only while the cell still
            // holds what was hit. It keeps the attacker's handle, which reads as gone if the attacker is gone by then.
            Karte& karte = welt->karte;
            const uint32_t feld = karte.GetZelle(x, y).tile[ebene];
            const auto nochDa = [&karte, x, y, ebene, feld] {
                return x < karte.breite && y < karte.hoehe && karte.GetZelle(x, y).tile[ebene] == feld;
            };
            if (welt->skriptTor
                    .Laufe({funktion,
                            SkriptTor::Art::Ereignis,
                            {&karte, (uint64_t(x) << 36) | (uint64_t(y) << 4) | ebene}},
                           nochDa,
                           [funktion, x, y, ebene, richtung, tileSchaden, t,
                            wer = GriffHalter(SkriptNatives::GriffVon(taeter))] {
                               return LaufeZerstoerSkript(funktion, x, y, ebene, richtung, tileSchaden, wer.Get(), t);
                           })
                    .value_or(false))
                ergebnis = true;
        }
        else
        {
            welt->karte.GetZelle(x, y).tile[ebene] = 0;
            if (folgen.tileGeaendert)
                folgen.tileGeaendert(x, y);
            ergebnis = true;
        }
    }
    if (art == 1)
    {
        std::vector<MonsterObjekt*> monster;
        welt->SammleMonsterImKreis(0.0f, monster, p, KeinTeam, Objekt_ZerstoerbarDurchMonster);
        for (MonsterObjekt* m : monster)
            // A creature killed by an earlier one may already be gone.
            if (welt->GetObjekt(m->GetId()) == m && m->TestePunkt(p).Anteil < 1.0f)
                m->NimmSchaden(taeter, p, objektSchaden, richtung, 0, true);
    }
    return ergebnis;
}

bool Zerstoerung::HatEreignisInZelle(const TVektor& q) const
{
    const int64_t x = ZellIndex(q.x), y = ZellIndex(q.y);
    for (const ZerstoerEreignis& e : ereignisse)
        if (ZellIndex(e.position.x) == x && ZellIndex(e.position.y) == y)
            return true;
    return false;
}

bool Zerstoerung::IstFrei(const TVektor& zentrum, float winkel, float distanz, int ohneId) const
{
    Treffer t;
    welt->TesteStrecke(t, zentrum, TVektor(std::cos(winkel) * distanz, std::sin(winkel) * distanz, 0.0f), Explosion,
                       KeinTeam, ohneId, -1);
    return t.anteil >= 1.0f;
}

void Zerstoerung::ErstelleExplosion(const TVektor& P, float R, float schaden, float skal, unsigned team,
                                    MonsterObjekt* taeter, const ExplosionsKegel& kegel, int punkteSpieler)
{
    if (!welt || !(R > 0.0f) || !std::isfinite(R))
        return;
    const TZeit jetzt = welt->zeit.jetzt;
    ZerstoerEreignis vorlage;
    if (taeter)
    {
        vorlage.taeterId = taeter->GetId();
        vorlage.taeter = taeter;
        vorlage.taeterNummer = welt->GetRegistrierNummer(taeter->GetId());
        vorlage.taeterSpieler = taeter->GetPunkteZielSpieler();
    }
    else if (punkteSpieler >= 0 && punkteSpieler < 4)
        vorlage.taeterSpieler = punkteSpieler;
    auto Faktoren = [&](const Richtung& r, float& kf, float& af) {
        kf = KegelFaktor(r.winkel, kegel);
        af = std::min(1.0f - r.distanz * 0.5f / R, 1.0f);
        return kf >= 0.0f;
    };

    // Tile events on a half-tile grid from P - R; only the part over the map is walked, so a huge radius
    // costs no more than the map.
    const double n = std::floor(2.0 * double(R));
    const double N = 2.0 * n + 2.0;
    const double x0 = double(P.x) - double(R), y0 = double(P.y) - double(R);
    const double w = double(welt->karte.breite), h = double(welt->karte.hoehe);
    // One step of slack on each side; the test against the map below decides on the float positions.
    const int64_t ixVon = int64_t(std::clamp(std::floor(-x0 * 2.0) - 1.0, 0.0, N));
    const int64_t ixBis = int64_t(std::clamp(std::ceil((w - x0) * 2.0) + 1.0, 0.0, N));
    const int64_t iyVon = int64_t(std::clamp(std::floor(-y0 * 2.0) - 1.0, 0.0, N));
    const int64_t iyBis = int64_t(std::clamp(std::ceil((h - y0) * 2.0) + 1.0, 0.0, N));
    for (int64_t iy = iyVon; iy < iyBis; ++iy)
        for (int64_t ix = ixVon; ix < ixBis; ++ix)
        {
            const TVektor q(P.x - R + float(ix) * 0.5f, P.y - R + float(iy) * 0.5f, 0.0f);
            if (!welt->karte.IstInnen(q.x, q.y))
                continue;
            const Richtung r = RichtungVon(P, q.x, q.y, -P.z);
            float kf = 0.0f, af = 0.0f;
            if (r.distanz > R || !Faktoren(r, kf, af) || HatEreignisInZelle(q) || !IstFrei(P, r.winkel, r.distanz, -1))
                continue;
            ZerstoerEreignis e = vorlage;
            e.position = TVektor(float(uint32_t(q.x)) + 0.5f, float(uint32_t(q.y)) + 0.5f, 0.0f);
            e.zielId = -1;
            e.faellig = jetzt + TZeit::AusSekunden(r.distanz * SekundenProTile);
            e.winkel = r.winkel;
            e.wucht = kf * af * skal;
            e.schaden = kf * af * schaden;
            ereignisse.Einfuegen(e);
        }

    std::vector<MonsterObjekt*> kandidaten;
    welt->SammleMonsterImKreis(R, kandidaten, P, KeinTeam, 0xFFFFFFFFu);
    float summe = 0.0f;
    for (MonsterObjekt* m : kandidaten)
    {
        if (team < 32 && m->team == team)
            continue;
        const TVektor& mp = m->GetPosition();
        const Richtung r = RichtungVon(P, mp.x, mp.y, mp.z - P.z);
        float kf = 0.0f, af = 0.0f;
        if (!Faktoren(r, kf, af) || !IstFrei(P, r.winkel, r.distanz, m->GetId()))
            continue;
        ZerstoerEreignis e = vorlage;
        e.position = mp;
        e.zielId = m->GetId();
        e.faellig = jetzt + TZeit::AusSekunden(r.distanz * SekundenProTile);
        e.winkel = r.winkel;
        e.wucht = kf * af * skal;
        e.schaden = std::min(kf * af * schaden, m->MaxGesundheit);
        summe += e.schaden;
        ereignisse.Einfuegen(e);
    }
    schadensVorrat += std::min(summe, 2.0f * schaden);

    if (folgen.druckwelle)
        folgen.druckwelle(P, R, skal, kegel);
}

void Zerstoerung::MachExplosion(const TVektor& P, float R, float schaden, float skal, unsigned team,
                                MonsterObjekt* taeter, const ExplosionsKegel& kegel, int punkteSpieler)
{
    if (!welt)
        return;
    ErstelleExplosion(P, R, schaden, skal, team, taeter, kegel, punkteSpieler);

    const uint32_t n = Zufall() % (R > 3.0f ? 3u : 2u);
    gSoundUntermalung.SpieleAb(R <= 1.5f || n == 0 ? 0 : int(n), 1.0f, false);

    auto Effekt = [&](const char* name) { return folgen.starteEffekt ? folgen.starteEffekt(name, P.x, P.y) : -1; };
    const TVektor licht(P.x, P.y, P.z + 0.8f);
    if (R >= 2.0f)
    {
        for (const char* name : {"exploGross", "exploGrossFunken", "exploGrossMetall", "druckwelle"})
            Effekt(name);
        if (folgen.starteLicht)
            folgen.starteLicht(7.0f, licht, TFarbe(1.0f, 0.8f, 0.2f), 0.4f, true);
        welt->AddBildGewackel(5.0f);
    }
    else
    {
        Effekt("exploKlein");
        Effekt("exploKleinFunken");
        const int welle = Effekt("druckwelle");
        if (folgen.passeEffektAn)
            folgen.passeEffektAn(welle, TVektor(0.6f, 0.6f, 1.0f), TAlphaFarbe(1.0f, 1.0f, 1.0f, 0.5f));
        if (folgen.starteLicht)
            folgen.starteLicht(4.0f, licht, TFarbe(0.8f, 0.4f, 0.1f), 0.3f, true);
    }
    Effekt("schmExploFleck");
}

void Zerstoerung::Bewege()
{
    if (!welt)
        return;
    bool gesehen = false;
    // Tile scripts and creatures hit here may set off new explosions: the table can grow (and move) while
    // it is walked, so each event is copied out and the capacity read afresh.
    for (uint32_t i = 0; i < ereignisse.GetKapazitaet(); ++i)
    {
        if (!ereignisse.IstBelegt(i))
            continue;
        gesehen = true;
        if (ereignisse[i].faellig > welt->zeit.jetzt)
            continue;
        const ZerstoerEreignis e = ereignisse[i];
        Wende(e);
        // Freed only now: a blast set off by this event still finds its cell taken.
        ereignisse.Entferne(i);
    }
    if (!gesehen)
        explosionsOpfer = 0;
}

void Zerstoerung::Wende(const ZerstoerEreignis& e)
{
    // The attacker as queued; when it is gone (or its id now names another object) its player scores.
    BasisObjekt* taeter = nullptr;
    BasisObjekt* unterId = welt->GetObjekt(e.taeterId);
    if (e.taeterId != -1 && unterId &&
        (!e.taeter || (e.taeter == unterId && e.taeterNummer == welt->GetRegistrierNummer(e.taeterId))))
        taeter = unterId;
    else if (e.taeterSpieler >= 0 && e.taeterSpieler < 4)
        taeter = welt->spieler[size_t(e.taeterSpieler)];
    if (e.zielId == -1)
    {
        BeschaedigeTile(e.winkel, dynamic_cast<MonsterObjekt*>(taeter), e.position, e.schaden, e.wucht, 0);
        return;
    }
    auto* ziel = dynamic_cast<MonsterObjekt*>(welt->GetObjekt(e.zielId));
    if (!ziel)
        return;
    // A player who died after his shot (waiting to come back in a deathmatch) has no object now: a stand-in
    // that carries his number takes the blame, so that the kill and the score are still his. It is made only for
    // a victim that is still there, and leaves the world with this event.
    BasisObjekt* stellvertreter = nullptr;
    if (!taeter && e.taeterSpieler >= 0 && e.taeterSpieler < 4)
    {
        stellvertreter = new BasisObjekt(welt, 0);
        stellvertreter->SetPosition(e.position);
        stellvertreter->SetPunkteZielSpieler(e.taeterSpieler);
        taeter = stellvertreter;
    }
    struct Aufraeumen
    {
        Welt* welt;
        BasisObjekt* objekt;
        ~Aufraeumen()
        {
            if (objekt)
                welt->Vernichte(objekt);
        }
    } aufraeumen{welt, stellvertreter};
    const uint64_t nummer = welt->GetRegistrierNummer(e.zielId);
    const float menge = e.schaden < schadensVorrat ? e.schaden : schadensVorrat;
    const TVektor stoss(std::cos(e.winkel) * e.wucht, std::sin(e.winkel) * e.wucht, 0.0f);
    const SchadenReaktion reaktion = ziel->NimmSchaden(taeter, ziel->GetPosition(), menge, stoss, 2, true);
    if (reaktion > SchadenReaktion_UnbeschadetGrenze)
        schadensVorrat -= menge;
    // A creature that deleted itself on the hit is not counted: its health can no longer be read.
    if (welt->GetRegistrierNummer(e.zielId) == nummer && ziel->Gesundheit <= 0.0f)
    {
        ++explosionsOpfer;
        if (explosionsOpfer == ExplosionsOpferFuerErrungenschaft && folgen.gibErrungenschaft)
            folgen.gibErrungenschaft("skill07");
    }
}
}
