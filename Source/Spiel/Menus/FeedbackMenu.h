// FeedbackMenu.h -- the invitation to get in touch: four links handed to the desktop, and back.
#pragma once

#include "Menus/BasisMenu.h"

namespace Spiel
{
// Opened over the main menu, which is operable again once this page hides. The links leave the page open.
class FeedbackMenu : public BasisMenu
{
public:
    FeedbackMenu();

    void OeffneHomepage();
    void OeffneMail();
    void OeffneFacebook();
    void OeffneGooglePlus();
};
}
