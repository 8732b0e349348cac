// Quarn_KonsolenEingabe.h -- the on-screen console's input line: editing keys, history and completion.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Quarn_Glyphenmass;
class Quarn_KonsolenZeilen;

class Quarn_KonsolenEingabe
{
public:
    // Key codes (scan codes) the input line acts on.
    enum Taste : uint32_t
    {
        TasteRueck = 14,
        TasteTab = 15,
        TasteEnter = 28,
        TasteZifferEnter = 156,
        TasteHoch = 200,
        TasteBildHoch = 201,
        TasteLinks = 203,
        TasteRechts = 205,
        TasteRunter = 208,
        TasteBildRunter = 209,
        TasteEntf = 211,
    };

    // Acts on a press of one of the keys above and reports it handled; releases and other keys are not.
    // Enter logs and runs the line; the paging keys and Enter move the view of the line store.
    bool DrueckeTaste(uint32_t code, bool gedrueckt, Quarn_KonsolenZeilen& zeilen);
    // Inserts a typed character the font can show (or a space) and completes the word before the cursor
    // with the first command name (first word) or variable name (later words) it begins.
    bool Tippe(uint32_t codepunkt, const Quarn_Glyphenmass& font);

    std::string eingabe; // UTF-8 bytes
    size_t cursor = 0;   // byte index, at most eingabe.size()
    std::vector<std::string> historie;
    size_t historienPos = 0; // historie.size() while a new line is edited
    std::string gemerkt;     // the line being edited when the user went up into the history

private:
    void Vervollstaendige();
};
