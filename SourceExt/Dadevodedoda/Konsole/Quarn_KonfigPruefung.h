// Quarn_KonfigPruefung.h -- a saved setting judged again once the part of the game it belongs to knows what it can use.
#pragma once

class Quarn_KonsolenVariable;

// Judges the variable's value with its `pruefer`, which the part of the game that reads it sets once it has learnt
// what it can use (the languages with texts, the desktop's size): a value it cannot use is refused with the settings
// reader's line, the setting goes back to its default, and the settings file as read is kept beside it at the next
// save.
void PruefeKonfig(Quarn_KonsolenVariable& variable);
