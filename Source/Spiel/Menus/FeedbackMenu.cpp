// FeedbackMenu.cpp -- the feedback page's rows and its links.
#include "Menus/FeedbackMenu.h"

#include <algorithm>

#include "Grafik/Quarn_Screen3D.h"
#include "GuiLayout.h"
#include "Logik.h"
#include "Menus/MenuDienste.h"

namespace Spiel
{
// Builds the whole page in the constructor: an opening text, one row with a text and a picture
// button for each entry of a local table, then the way back. A click runs the entry's member
// function, which hands one fixed address to the shell service.
FeedbackMenu::FeedbackMenu()
{
    // On a 1920 x 1080 screen the 60 % gives 1152 by 648, and the lower bound lifts the height to
    // 720.
    SetzeFesteGroesse(std::max(0.6f * float(gScreen.modus.breite), 800.0f),
                      std::max(0.6f * float(gScreen.modus.hoehe), 720.0f));
    aussehen = AussehenDialog;
    SetzeLayout(Gui::Layout::VERTIKAL);
    AddKind(NeuerText("TXT_FEEDBACK_STARTTEXT", 0));

    struct Link
    {
        const char* text;
        const char* knopf;
        const char* bild;
        void (FeedbackMenu::*oeffne)();
    };
    const Link links[] = {
        {"TXT_FEEDBACK_WEBTEXT", "TXT_FEEDBACK_WEBBUTTON", "logo_web.png", &FeedbackMenu::OeffneHomepage},
        {"TXT_FEEDBACK_MAILTEXT", "TXT_FEEDBACK_MAILBUTTON", "logo_email.png", &FeedbackMenu::OeffneMail},
        {"TXT_FEEDBACK_FACEBOOKTEXT", "TXT_FEEDBACK_FACEBOOKBUTTON", "logo_facebook.png",
         &FeedbackMenu::OeffneFacebook},
        {"TXT_FEEDBACK_GPLUSTEXT", "TXT_FEEDBACK_GPLUSBUTTON", "logo_GooglePlus.png", &FeedbackMenu::OeffneGooglePlus},
    };
    for (const Link& link : links)
    {
        Gui::Seite* zeile = NeueZeile(Gui::Layout::HORIZONTAL);
        zeile->thema.Set<float>("elmAbstand.y", 0.0f);
        AddKind(zeile);
        zeile->AddKind(NeuerText(link.text, Gui::Text::FESTE_HOEHE));
        // The member pointer is captured by value, since the table is a local that is gone by the
        // time a button is clicked.
        Gui::Button* knopf = NeuerKnopf(link.knopf, [this, o = link.oeffne] { (this->*o)(); });
        knopf->SetBild(Gui::BildQuelle(Logik::gDatenVerzeichnis + link.bild));
        zeile->AddKind(knopf);
        // Found by its function rather than its position, so the initial focus survives a
        // reordering of the table.
        if (link.oeffne == &FeedbackMenu::OeffneFacebook)
            knopf->Fokussiere();
    }
    AddKind(NeuerAbstand(0.0f, 1.0f, true));
    AddKind(NeuerKnopf(
        "TXT_MENU_ZURUECK", [this] { Schliessen(); }, Gui::TASTE_ZURUECK));
}

void FeedbackMenu::OeffneHomepage() { Dienste().oeffneMitShell(Adressen::Homepage); }

void FeedbackMenu::OeffneMail() { Dienste().oeffneMitShell(Adressen::Mail); }

void FeedbackMenu::OeffneFacebook() { Dienste().oeffneMitShell(Adressen::Facebook); }

void FeedbackMenu::OeffneGooglePlus() { Dienste().oeffneMitShell(Adressen::GooglePlus); }
}
