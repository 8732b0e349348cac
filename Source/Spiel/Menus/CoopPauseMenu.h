// CoopPauseMenu.h -- the cooperative survival mode's pause page: the players ranked by points, continue, or leave
// to the co-op start page.
#pragma once

#include "Menus/BasisMenu.h"

namespace Spiel
{
class MultiSurvivalModus;

class CoopPauseMenu : public BasisMenu
{
public:
    // The mode is not owned; the page uses it only while it is built and in its buttons.
    explicit CoopPauseMenu(MultiSurvivalModus* modus);

    void Weiter();
    // The start page with the mode's settings; the mode ends at once.
    void ZurueckZumStart();

    MultiSurvivalModus* modus;
};
}
