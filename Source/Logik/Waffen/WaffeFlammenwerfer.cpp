// WaffeFlammenwerfer.cpp -- the flamethrower's stream, blast and looping sound.
#include "Waffen/WaffeFlammenwerfer.h"

#include <cmath>

#include "Geschosse/FlammenwerferSchussObjekt.h"
#include "Kern/Zufall.h"
#include "Objekte/DefWerte.h"
#include "Objekte/EffektNachName.h"
#include "Objekte/MonsterObjekt.h"
#include "Ton/SoundUntermalung.h"
#include "Welt/Welt.h"

namespace Logik
{
namespace
{
// Sound-table slot of "explo.ogg".
constexpr int ExploSlot = 0;
}

WaffeFlammenwerfer::~WaffeFlammenwerfer()
{
    if (flammenSound.IstAktiv())
        flammenSound.Stopp();
}

void WaffeFlammenwerfer::Bewege(MonsterObjekt* traeger, const TVektor* ziel, uint32_t flags)
{
    BasisWaffe::Bewege(traeger, ziel, flags);
    Welt* welt = traeger ? traeger->GetWelt() : nullptr;
    // While not ready a playing flame sound goes on: between two flames the loop is not interrupted.
    if (!welt || !KannSchiessen(traeger))
        return;
    const TZeit jetzt = Jetzt(traeger);
    const TZeit ladeDauer = Zeit("ladeDauer");
    if ((flags & Gedrueckt) && ladeDauer.ticks > 0 && jetzt >= naechsterSchuss + ladeDauer)
        Stoss(traeger);
    if (!(flags & Gehalten))
    {
        // Asked every frame the weapon is ready and not fired: a handle whose sound is over must not be stopped
        // again, the device answers that with an error.
        if (flammenSound.IstAktiv())
            flammenSound.Stopp();
        return;
    }
    const TVektor m = GetMuendung(traeger);
    const float a = BegrenzeZielWinkel(traeger, ziel, m) + ZufallM11() * Zahl("streuung");
    const TVektor v = TVektor(std::cos(a), std::sin(a), 0.0f) * Zahl("startTempo");
    new FlammenwerferSchussObjekt(welt, GeschossStufe(), StartHinter(m, v, 0.2f), v, traeger);
    naechsterSchuss = NaechsterSchuss(naechsterSchuss, jetzt, Zeit("schussAbstand"));
    --Muni;
    traeger->MachAktivitaet(5.0f);
    // An empty weapon returns before its release branch from now on, so a loop started here could never be
    // stopped: the last round stops it, or does not start it on a fresh press.
    if (Muni == 0)
    {
        if (flammenSound.IstAktiv())
            flammenSound.Stopp();
    }
    else if (!flammenSound.IstAktiv())
        flammenSound = gSoundUntermalung.SpieleSoundVariante("flammenwerfer.ogg", 1, 1.0f, true);
}

void WaffeFlammenwerfer::Stoss(MonsterObjekt* traeger)
{
    Welt* welt = traeger->GetWelt();
    const float breite = Zahl("ladeBreite"), schubs = Zahl("ladeSchubs");
    const float w0 = traeger->GetWinkel();
    const TVektor& p = traeger->GetPosition();
    const uint32_t n = DefAnzahl(breite * 20.0f + 0.5f);
    for (uint32_t i = 0; i < n; ++i)
    {
        const float a = ((2.0f * float(i) + 1.0f) / float(n) - 1.0f) * breite + w0;
        const float tempo = 2.0f * (2.5f + ZufallXY(0.0f, 1.0f));
        const TVektor richtung(std::cos(a), std::sin(a), 0.0f);
        const TVektor q = p + richtung * 0.7f;
        StarteEffektNachName(welt->partikelWelt, "flamme_frickel", 1, q.x, q.y, a, richtung * tempo);
        StarteEffektNachName(welt->partikelWelt, "flamme_welle", 1, q.x, q.y, a, richtung * tempo);
    }
    welt->zerstoerung.ErstelleExplosion(p, Zahl("ladeRadius"), Zahl("ladeSchaden"), schubs, traeger->team, traeger,
                                        ExplosionsKegel{w0, 0.7f * breite, breite});
    traeger->SpieleSoundEffekt(ExploSlot);
    traeger->MachAktivitaet(20.0f);
    traeger->SetTempo(traeger->GetTempo() - TVektor(std::cos(w0), std::sin(w0), 0.0f) * schubs);
}
}
