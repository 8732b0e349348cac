// ArcadePauseMenu.h -- the arcade survival mode's pause page: continue, restart the map, or leave to the start page.
#pragma once

#include "Menus/BasisMenu.h"

namespace Spiel
{
class ArcadeSurvivalModus;

class ArcadePauseMenu : public BasisMenu
{
public:
    // The mode is not owned; the page uses it only in its buttons.
    explicit ArcadePauseMenu(ArcadeSurvivalModus* modus);

    void Weiter();
    // Starts the map anew; a level that cannot be read any more leads to the start page.
    void Neustart();
    void ZurueckZumStart();

    ArcadeSurvivalModus* modus;
};
}
