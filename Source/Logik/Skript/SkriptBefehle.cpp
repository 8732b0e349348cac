// SkriptBefehle.cpp -- "obj", "zoom" and "zerstoerung".
#include "Skript/SkriptBefehle.h"

#include <chrono>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <numbers>
#include <thread>
#include <typeinfo>

#include "Kern/Zufall.h"
#include "Konsole/Quarn_Konsole.h"
#include "Konsole/Quarn_KonsolenArgumente.h"
#include "Konsole/Quarn_KonsolenBefehl.h"
#include "Objekte/BasisObjekt.h"
#include "Welt/Welt.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Logik
{
namespace
{
// The class as the run-time type information names it, readable.
std::string KlassenName(const BasisObjekt& objekt)
{
    // The raw name is in the compiler's mangled form and serves as the fallback below.
    const char* roh = typeid(objekt).name();
    int status = 0;
    // The demangler allocates its result with malloc, so it must go back through std::free and not
    // delete. The returned string is copied before that happens.
    const std::unique_ptr<char, void (*)(void*)> lesbar(abi::__cxa_demangle(roh, nullptr, nullptr, &status), std::free);
    return status == 0 && lesbar ? lesbar.get() : roh;
}
}

void Konsolenbefehl_obj(const std::string&)
{
    const Welt* welt = aktuelleWelt;
    if (!welt)
        return;
    const TSlotVektor<BasisObjekt*>& objekte = welt->GetObjekte();
    for (auto it = objekte.begin(); it != objekte.end(); ++it)
    {
        const BasisObjekt& o = **it;
        // The slot index is printed as the object's ID, so the number can be matched with the ids
        // that scripts use.
        gKonsole.Print("ID %04d - %s - PosX %.1f, PosY %.1f - \"%s\"", int(it.GetIndex()), KlassenName(o).c_str(),
                       double(o.GetPosition().x), double(o.GetPosition().y), o.GetEigename().c_str());
    }
}

void Konsolenbefehl_zoom(const std::string& argumente)
{
    const Quarn_KonsolenArgumente args(argumente);
    // Anything but exactly one number prints the usage line and leaves the camera alone.
    if (args.Anzahl() != 1 || !args.IstZahl(0))
    {
        gKonsole.Print("Benutzung: zoom <skalierungsfaktor>");
        return;
    }
    Welt* welt = aktuelleWelt;
    // Without a world or a first player the command ends silently.
    const BasisObjekt* spieler = welt ? welt->spieler[0] : nullptr;
    if (spieler)
        welt->signale.FokusKamera(unsigned(spieler->GetId()), TVektor(0.0f, 0.0f, 0.0f), args.GetZahl(0));
}

void Konsolenbefehl_zerstoerung(const std::string&)
{
    Welt* welt = aktuelleWelt;
    if (!welt)
        return;
    const Karte& karte = welt->karte;
    for (uint32_t y = 0; y < karte.hoehe; ++y)
        for (uint32_t x = 0; x < karte.breite; ++x)
        {
            // Scales the random number to an angle in radians: 16384 gives pi, half a turn.
            const float winkel = float(Zufall()) * 2.0f * std::numbers::pi_v<float> / 32768.0f;
            // Half a tile is added to hit the centre: tile (3, 7) is struck at (3.5, 7.5).
            welt->zerstoerung.BeschaedigeTile(winkel, nullptr, TVektor(float(x) + 0.5f, float(y) + 0.5f, 0.0f), 100.0f,
                                              5.0f, 0);
        }
    // The pause is lifted for the steps below, except while a globalerFilm is set; then it stays
    // as it was.
    if (!welt->globalerFilm && welt->zeit.pausiert)
        welt->zeit.pausiert = false;
    const ZeichenDurchgang ansicht(0.5f, ZeichenDurchgang::FARBE,
                                   TVektor(float(karte.breite) / 2.0f, float(karte.hoehe) / 2.0f, 0.0f));
    // Converts 0.02 s through the game's ticks into whole milliseconds, about 20.
    const auto pause = std::chrono::milliseconds(int64_t(TZeit::AusSekunden(0.02f).ticks * 1000 / gZeitFrequenz));
    // The loop sleeps on the calling thread, so the command blocks it for around two seconds or
    // more.
    for (int i = 0; i < 100; ++i)
    {
        std::this_thread::sleep_for(pause);
        welt->Bewege(ansicht);
    }
    // The world ends up paused even if it was running before the command.
    welt->zeit.pausiert = true;
}

void RegistriereSkriptBefehle()
{
    // Local statics are built on the first call only and live until the program ends, so the
    // console can go on using the commands.
    static Quarn_KonsolenBefehl obj("obj", Konsolenbefehl_obj);
    static Quarn_KonsolenBefehl zoom("zoom", Konsolenbefehl_zoom);
    static Quarn_KonsolenBefehl zerstoerung("zerstoerung", Konsolenbefehl_zerstoerung);
}
}
