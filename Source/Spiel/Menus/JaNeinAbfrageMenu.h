// JaNeinAbfrageMenu.h -- the yes/no question shown over the page that asks it.
#pragma once

#include <boost/signals2/signal.hpp>
#include <string>

#include "Menus/BasisMenu.h"

namespace Spiel
{
// The opener connects to `ergebnis` before showing the dialog. The answer is emitted once, before the dialog
// fades: true for yes, false for no. The left direction answers yes, back (Escape) answers no, Enter or a
// click answers with the focused button (yes at first).
class JaNeinAbfrageMenu : public BasisMenu
{
public:
    // The question is shown as it is; the captions are translation keys ("TXT_MENU_JA", "TXT_MENU_NEIN").
    JaNeinAbfrageMenu(const std::string& frage, const std::string& jaSchluessel, const std::string& neinSchluessel);

    void Ja();
    void Nein();

    boost::signals2::signal<void(bool)> ergebnis;

private:
    void Antworte(bool ja);
};
}
