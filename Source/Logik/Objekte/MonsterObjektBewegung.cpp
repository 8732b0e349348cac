// MonsterObjektBewegung.cpp -- a creature's movement probes against walls, creatures and the map border, and
// what the ground under it does: step sounds, the ground's script and harmful ground.
#include <cmath>
#include <utility>
#include <vector>

#include <angelscript.h>

#include "Inhalte/GrafikVerwaltung.h"
#include "Inhalte/TileVerwaltung.h"
#include "Konsole/Quarn_Konsole.h"
#include "Objekte/MonsterObjekt.h"
#include "Objekte/ObjektDef.h"
#include "Objekte/ObjektSkript.h"
#include "Skript/SkriptHuelle.h"
#include "Skript/SkriptVerwaltung.h"
#include "Welt/Welt.h"

using namespace AngelScript;

namespace Logik
{
namespace
{
constexpr int AnzahlSonden = 9;

// The nine probe directions, -120 to +120 degrees around the motion in steps of 30, as cosine and sine.
struct SondenWinkel
{
    float c[AnzahlSonden], s[AnzahlSonden];
    SondenWinkel()
    {
        for (int i = 0; i < AnzahlSonden; ++i)
        {
            const float a = float(i) * 3.14159265f / 6.0f - 2.0f * 3.14159265f / 3.0f;
            c[i] = std::cos(a);
            s[i] = std::sin(a);
        }
    }
};
const SondenWinkel sonden;

const BodenDaten* Boden(int32_t typ)
{
    if (!gTileVerwaltung || typ < 0 || size_t(typ) >= gTileVerwaltung->boeden.size())
        return nullptr;
    return &gTileVerwaltung->boeden[size_t(typ)];
}

// Whether any ground type harms: most levels have none, and then the damage probes cannot find one.
bool SchadetIrgendeinBoden()
{
    if (!gTileVerwaltung)
        return false;
    for (const BodenDaten& b : gTileVerwaltung->boeden)
        if (b.schadenMenge != 0.0f)
            return true;
    return false;
}
}

void MonsterObjekt::BewegeMitKollision(const TZeit& delta, bool mitReaktion, bool ohneKarte)
{
    const float s = delta.Sekunden();
    if (std::fabs(Tempo.x * s) < 1e-6f && std::fabs(Tempo.y * s) < 1e-6f)
        return;
    const TVektor p = Tempo * (LaufKollRadius / Tempo.Laenge());

    // The list is borrowed from one kept between calls, so that a crowd's moves allocate none each; a move nested
    // in StoesstAn finds it taken and fills a fresh one.
    thread_local std::vector<MonsterObjekt*> puffer;
    std::vector<MonsterObjekt*> nachbarn = std::move(puffer);
    nachbarn.clear();
    const Karte* karte = welt ? &welt->karte : nullptr;
    if (welt)
        welt->SammleMonsterImKreis(LaufKollRadius, nachbarn, position, 0xFFFFFFFFu, Objekt_KollidiertMitWesen);

    TVektor summe(0.0f, 0.0f, 0.0f);
    for (int i = 0; i < AnzahlSonden; ++i)
    {
        const TVektor o(p.x * sonden.c[i] - p.y * sonden.s[i], p.x * sonden.s[i] + p.y * sonden.c[i], p.z);
        const TVektor sonde = position + o;
        if (!ohneKarte && karte && !karte->IstInnen(sonde.x, sonde.y))
        {
            summe -= o;
            continue;
        }
        bool blockiert = karte && gTileVerwaltung && gTileVerwaltung->TestePunkt(*karte, sonde, blockiertLauf) != 0;
        for (size_t n = 0; !blockiert && n < nachbarn.size(); ++n)
        {
            const MonsterObjekt* m = nachbarn[n];
            if (m == this || m->GetVater() == this)
                continue;
            blockiert = m->TestePunkt(sonde).IstKontakt();
        }
        if (blockiert && (!mitReaktion || StoesstAn(sonde)))
            summe -= o;
    }
    puffer = std::move(nachbarn);

    if (summe.LaengeQuad() > 0.0f)
    {
        const TVektor n = summe * (1.0f / summe.Laenge());
        const float d = std::min(n * Tempo, 0.0f);
        Tempo -= n * (1.1f * d);
    }

    if (ohneKarte || !karte)
        return;
    const TVektor schritt = Tempo * s;
    const float r = LaufKollRadius;
    const float breite = float(karte->breite), hoehe = float(karte->hoehe);
    if (Tempo.x < 0.0f && position.x + schritt.x < r)
        Tempo.x = 0.0f;
    if (Tempo.y < 0.0f && position.y + schritt.y < r)
        Tempo.y = 0.0f;
    if (Tempo.x > 0.0f && position.x + schritt.x > breite - r)
        Tempo.x = 0.0f;
    if (Tempo.y > 0.0f && position.y + schritt.y > hoehe - r)
        Tempo.y = 0.0f;
}

void MonsterObjekt::WirkeTileEffekte(bool mitSchrittSound)
{
    if (Gesundheit <= 0.0f || !welt)
        return;
    const TZeit jetzt = welt->zeit.jetzt;
    const float s = welt->zeit.letzterSchritt.Sekunden();
    SchrittWeg += Tempo.Laenge() * s;
    const Karte& karte = welt->karte;

    if (const BodenDaten* b = Boden(karte.GetBodenTyp(position)))
    {
        if (mitSchrittSound && !b->schrittSound.empty() && SchrittWeg > b->schrittAbstand)
        {
            const float laut = SpielDefs ? SpielDefs->GetFloat("schrittSoundLaut", 0.5f) : 0.5f;
            SpieleSound(b->schrittSound, unsigned(std::max(b->schrittAnzahl, 0)), laut);
            SchrittWeg = 0.0f;
        }
        if (b->bodenBeitritt)
        {
            // Its run came from the line in this frame: the pause it answered begins there.
            if (!std::exchange(bodenSkriptAusDerReihe, false) && jetzt >= BodenSkriptZeit)
                FuehreBodenSkriptAus(jetzt, b->bodenBeitritt);
        }
        else
            BodenSkriptZeit = TZeit();
    }
    else
        BodenSkriptZeit = TZeit();

    // The script may have killed the creature or moved it; the damage probes use the position as it is now.
    if (!SchadetIrgendeinBoden())
        return;
    const float r = 0.7f * LaufKollRadius;
    const TVektor punkte[5] = {position, position - TVektor(r, 0, 0), position + TVektor(r, 0, 0),
                               position - TVektor(0, r, 0), position + TVektor(0, r, 0)};
    for (const TVektor& punkt : punkte)
    {
        if (!karte.IstInnen(punkt.x, punkt.y))
            continue;
        const BodenDaten* g = Boden(karte.GetBodenTyp(punkt));
        if (g && g->schadenMenge != 0.0f)
            NimmSchaden(nullptr, punkt, g->schadenMenge * 0.2f * s, TVektor(0, 0, 0), unsigned(g->schadenArt), false);
    }
}

void MonsterObjekt::FuehreBodenSkriptAus(const TZeit& jetzt, asIScriptFunction* funktion)
{
    // Due until it has run: while it waits it asks again each frame, kept once; the entry holds the function.
    welt->skriptTor.Laufe({funktion, SkriptTor::Art::Wiederkehrend, {this, 1}},
                          SkriptTor::Lebt(SkriptNatives::GriffVon(this)), [this, funktion, jetzt] {
                              const bool ausDerReihe = welt->skriptTor.AusDerReihe();
                              bodenSkriptAusDerReihe = ausDerReihe;
                              LaufeBodenSkript(ausDerReihe ? welt->zeit.jetzt : jetzt, funktion);
                          });
}

void MonsterObjekt::LaufeBodenSkript(const TZeit& jetzt, asIScriptFunction* funktion)
{
    asIScriptContext* kontext = SkriptVerwaltung::GibKontext();
    float verzoegerung = 1000000.0f;
    int ergebnis = asERROR;
    if (kontext->Prepare(funktion) >= 0 && kontext->SetArgObject(0, SkriptNatives::GriffVon(this)) >= 0)
        ergebnis = SkriptVerwaltung::Fuehre(kontext);
    if (ergebnis == asEXECUTION_FINISHED || ergebnis == asEXECUTION_ABORTED)
        verzoegerung = ergebnis == asEXECUTION_FINISHED ? kontext->GetReturnFloat() : 0.0f;
    // A script switched off after it failed or was stopped at a bound is skipped quietly.
    else if (ergebnis != SkriptVerwaltung::LaufAbgeschaltet)
        gKonsole.Print("Ausführung des Objekt-Skripts von Objekt %d gescheitert.", id);
    SkriptVerwaltung::GibKontextFrei(kontext);
    BodenSkriptZeit = jetzt + SkriptSekundenAlsTicks(verzoegerung);
}
}
