// Halloween.cpp -- the seasonal event's date window, timers, light factor, pumpkin spawns and head offsets.
#include "Welt/Halloween.h"

#include <algorithm>
#include <cmath>

#include "Bild/Quarn_GfxAtlas.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Inhalte/AnimSequenz.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Inhalte/TileVerwaltung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Kern/Quarn_Zeit.h"
#include "Kern/Zufall.h"
#include "Konsole/Quarn_Konsole.h"
#include "Objekte/BasisObjekt.h"
#include "Objekte/ObjektDef.h"
#include "Objekte/ObjekteHelfer.h"
#include "Profil/ProfilOptionen.h"
#include "Ton/SoundUntermalung.h"
#include "Welt/Welt.h"

namespace Logik
{
// Runs the seasonal effects from two countdowns kept in gHalloween. HalloweenStarte arms them, and
// HalloweenBewege counts them down while IstHalloween holds, playing a sound when lachZeit runs
// out and trying to place a pumpkin once kuerbisZeit is negative. HalloweenLichtFaktor derives the
// dimming from the negative part of lachZeit. IstHalloween caches its answer and, the first time
// it is true, has the head offsets measured from the relief graphics.
HalloweenZustand gHalloween;

namespace
{
TZeit Sekunden(float s) { return TZeit::AusSekunden(s); }

uint32_t KartenTile(uint32_t index) { return gTileVerwaltung ? gTileVerwaltung->KartenIndex(index) : index; }

// Ground in one of the layers 0-3 and nothing in 4-7.
bool IstFrei(const Zelle& z)
{
    bool boden = false;
    for (uint32_t e = 0; e < 4; ++e)
        boden = boden || KartenTile(z.tile[e]) != 0;
    for (uint32_t e = 4; e < 8; ++e)
        if (KartenTile(z.tile[e]) != 0)
            return false;
    return boden;
}

// Clamps before the cast, since converting a negative float to an unsigned integer is undefined.
uint32_t ZellGrenze(float v, float max) { return uint32_t(std::clamp(v, 0.0f, max)); }

void VersucheKuerbis(Welt& welt)
{
    const float w = float(welt.karte.breite), h = float(welt.karte.hoehe);
    // A draw of 0 lands at 0.1 of the height, a draw of 32767 at 0.9.
    const float y = h * (0.1f + float(Zufall()) * 0.000024414807f);
    const float x = w * (0.1f + float(Zufall()) * 0.000024414807f);
    // The upper bounds are exclusive: x = 20.7 gives 19 and 22, so columns 19 to 21 are tested.
    const uint32_t x0 = ZellGrenze(x - 1.5f, w), x1 = ZellGrenze(x + 1.5f, w);
    const uint32_t y0 = ZellGrenze(y - 1.5f, h), y1 = ZellGrenze(y + 1.5f, h);
    // An empty area (a map without cells) is no free place.
    if (x0 >= x1 || y0 >= y1)
        return;
    // One occupied cell gives up the attempt without rearming kuerbisZeit, so the next step tries
    // another place.
    for (uint32_t cy = y0; cy < y1; ++cy)
        for (uint32_t cx = x0; cx < x1; ++cx)
            if (!IstFrei(welt.karte.GetZelle(cx, cy)))
                return;
    const float winkel = float(Zufall()) * 0.00019175345f;
    BasisObjekt* kuerbis = nullptr;
    try
    {
        kuerbis = gHalloween.erzeugeKuerbis ? gHalloween.erzeugeKuerbis(welt)
                                            : ObjekteHelfer::ErstelleObjekt("KuerbisObjekt", &welt);
    }
    catch (const Quarn_Ausnahme& e)
    {
        gKonsole.Print("!%s", e.meldung.c_str());
    }
    if (kuerbis)
    {
        kuerbis->SetPosition(TVektor(x, y, 0.0f));
        kuerbis->SetWinkel(winkel);
    }
    // Also reached when creation failed, so an error is not repeated on every step. A draw of 0
    // gives 10 seconds, 32767 about 100.
    gHalloween.kuerbisZeit = Sekunden(float(Zufall()) * 0.0027466659f + 10.0f);
}

// The highest point (largest red x alpha of the relief) of each frame, in tiles from the graphic's centre.
void MissKoepfe(Quarn_GfxAtlas& relief, const ObjektDef& def)
{
    for (const auto& [name, sequenz] : def.sequenzen)
    {
        if (!sequenz)
            continue;
        for (const AnimSequenz::Frame& frame : sequenz->frames)
        {
            // kopfVersatz must already have its size here, as ids beyond it are skipped.
            if (frame.grafik < 0 || size_t(frame.grafik) >= gHalloween.kopfVersatz.size())
                continue;
            const TBereich b = relief.GetGrafikdaten(uint32_t(frame.grafik));
            float best = 0.0f;
            int bx = -1, by = -1;
            for (uint32_t py = 0; py < b.hoehe; ++py)
                for (uint32_t px = 0; px < b.breite; ++px)
                {
                    const TAlphaFarbe c = b.GetPixel(int(px), int(py));
                    // Strictly greater, so the first pixel in row order wins a tie, and a frame
                    // without any red x alpha keeps bx at -1 and gets a zero offset.
                    if (c.r * c.a > best)
                    {
                        best = c.r * c.a;
                        bx = int(px);
                        by = int(py);
                    }
                }
            // With 64 pixels to a tile, column 96 of a graphic 128 wide lies 0.5 tiles right of
            // the centre.
            gHalloween.kopfVersatz[size_t(frame.grafik)] =
                bx < 0 ? TVektor(0, 0, 0)
                       : TVektor((float(bx) - float(b.breite) / 2.0f) / 64.0f,
                                 (float(by) - float(b.hoehe) / 2.0f) / 64.0f, 0.0f);
        }
    }
}
}

bool IstHalloweenZeit(std::time_t zeit)
{
    std::tm lokal{};
    if (!localtime_r(&zeit, &lokal))
        return false;
    // tm_mon counts from 0, so 9 is October and 10 is November.
    return (lokal.tm_mon == 9 && lokal.tm_mday >= 29) || (lokal.tm_mon == 10 && lokal.tm_mday <= 9);
}

bool IstHalloweenZeit()
{
    return IstHalloweenZeit(gHalloween.systemZeit ? gHalloween.systemZeit() : std::time(nullptr));
}

bool IstHalloween()
{
    // A changed option or date takes effect only once the engine clock has moved on.
    if (gHalloween.halloweenStand != gGlobaleZeit.jetzt)
    {
        gHalloween.halloweenStand = gGlobaleZeit.jetzt;
        gHalloween.halloweenAktiv = IstHalloweenZeit() && GetKonfigHalloween();
        if (gHalloween.halloweenAktiv && !gHalloween.kuerbisKoepfeBereit)
            BereiteKuerbiskoepfeVor();
    }
    return gHalloween.halloweenAktiv;
}

float HalloweenLichtFaktor()
{
    const float t = gHalloween.lachZeit.Sekunden();
    if (t >= 0.0f || !IstHalloween())
        return 1.0f;
    // Full light fades to 0 within the first third of a second, stays there until t is about
    // -9.67, and is back at 1 at -10. At t = -0.1 the factor is 0.7.
    return std::max({-29.0f - 3.0f * t, 1.0f + 3.0f * t, 0.0f});
}

void HalloweenStarte(bool mitKuerbissen)
{
    gHalloween.lachZeit = Sekunden(float(Zufall()) * 0.0057985168f + 10.0f);
    // 1e8 seconds is more than three years.
    gHalloween.kuerbisZeit = mitKuerbissen ? Sekunden(float(Zufall()) * 0.0027466659f + 10.0f) : Sekunden(1e8f);
}

void HalloweenBewege(TZeit schritt)
{
    const bool an = IstHalloween();
    if (an)
    {
        const TZeit vorher = gHalloween.lachZeit;
        gHalloween.lachZeit -= schritt;
        // Tests the crossing, not the sign, so the sound starts once per countdown although
        // lachZeit stays negative for the next 10 seconds.
        if (vorher.ticks > 0 && gHalloween.lachZeit.ticks <= 0)
            gSoundUntermalung.SpieleSound("gelaechter.ogg", SoundUntermalung::Krach, 1.0f, false);
    }
    // Rearming below -10 also keeps HalloweenLichtFaktor from rising above 1. The new wait is 60
    // seconds for a draw of 0 and about 300 for 32767.
    if (gHalloween.lachZeit < Sekunden(-10.0f))
        gHalloween.lachZeit = Sekunden(float(Zufall()) * 0.0073244423f + 60.0f);
    if (!an)
        return;
    gHalloween.kuerbisZeit -= schritt;
    // The timer stays negative until an attempt finds a free place, which means one attempt per
    // step.
    if (gHalloween.kuerbisZeit.ticks < 0 && aktuelleWelt)
        VersucheKuerbis(*aktuelleWelt);
}

void BereiteKuerbiskoepfeVor()
{
    gHalloween.kuerbisKoepfeBereit = true;
    GrafikVerwaltung* gv = gGrafikVerwaltung;
    if (!gv)
        return;
    const AnimSequenz* kopf = gv->GetObjektDef("kuerbkopf")->FindeSequenz("anim");
    gHalloween.kuerbisKopfAnim.SetAnim(kopf ? kopf : &gv->GetStandardSequenz(), AnimZustand::SCHLEIFE);
    gHalloween.kuerbisKopfAnim.geschwindigkeit = 1.0f;
    gHalloween.kuerbisKopfAnim.Bewege(TZeit(0));
    // Graphic ids are sparse: the table spans every slot of the colour atlas.
    gHalloween.kopfVersatz.assign(gv->farbAtlas ? gv->farbAtlas->grafiken.GetKapazitaet() : 0, TVektor(0, 0, 0));
    // Without a relief atlas every offset stays zero, the centre of the graphic.
    if (!gv->reliefAtlas)
        return;
    for (const char* name : {"zombie", "zombie2"})
        MissKoepfe(*gv->reliefAtlas, *gv->GetObjektDef(name));
}
}
