// TextEingabeMenu.h -- the question for one line of text, with OK and cancel.
#pragma once

#include <boost/signals2/signal.hpp>
#include <memory>
#include <string>

#include "GuiEingabeZeile.h"
#include "Menus/BasisMenu.h"

namespace Spiel
{
// Answers once through `ergebnis`: (true, the text) for OK or Enter in the line, (false, "") for cancel or
// Escape. The line takes at most 30 characters, and of ASCII only letters, digits, blanks and '_'.
class TextEingabeMenu : public BasisMenu
{
public:
    using Signal = boost::signals2::signal<void(bool, const std::string&)>;

    // The prompt is shown as it is.
    TextEingabeMenu(const std::string& frage, const std::string& anfangsText);
    ~TextEingabeMenu() override;

    void Ok();
    void Abbrechen();

    Gui::EingabeZeile* zeile = nullptr;
    std::unique_ptr<Signal> ergebnis;

private:
    void Antworte(bool ok, const std::string& text);
};
}
