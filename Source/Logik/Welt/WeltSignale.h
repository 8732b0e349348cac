// WeltSignale.h -- the notifications from a level's scripts and objects to the game mode and the HUD.
#pragma once

#include <string>

#include <boost/signals2.hpp>

#include "Kern/TVektor.h"

namespace Logik
{
class BasisObjekt;
class MonsterObjekt;

// Emitted on the main thread only; an emit without connected slots does nothing. The modes connect after
// creating or loading a world; the connections end with the world.
class WeltSignale
{
public:
    // The answer of the last connected slot; (0, 0, 0) when none is connected.
    struct LetzterVektor
    {
        using result_type = TVektor;
        template <class It> TVektor operator()(It erster, It letzter) const
        {
            TVektor wert(0.0f, 0.0f, 0.0f);
            for (; erster != letzter; ++erster)
                wert = *erster;
            return wert;
        }
    };

    boost::signals2::signal<void(unsigned weltNr, bool ohneAbschlussDialog), boost::signals2::optional_last_value<void>,
                            int>
        WechsleWelt;
    boost::signals2::signal<void(), boost::signals2::optional_last_value<void>, int> MachSpielstand;
    boost::signals2::signal<void(unsigned objektId, const TVektor& position, float zoom),
                            boost::signals2::optional_last_value<void>, int>
        FokusKamera;
    boost::signals2::signal<TVektor(), LetzterVektor, int> GetKameraFokus;
    boost::signals2::signal<void(const std::string& name), boost::signals2::optional_last_value<void>, int>
        OeffneDialog;
    boost::signals2::signal<void(MonsterObjekt* opfer, BasisObjekt* taeter), boost::signals2::optional_last_value<void>,
                            int>
        MonsterGestorben;
    boost::signals2::signal<void(const MonsterObjekt* monster, const std::string& text, bool weiss, float groesse),
                            boost::signals2::optional_last_value<void>, int>
        ZeigeGesundheit;
    // An object's persistent script was stopped for good (a bound, a failure): a level that needed it to end may no
    // longer end.
    boost::signals2::signal<void(), boost::signals2::optional_last_value<void>, int> DauerSkriptGestoppt;
};
}
