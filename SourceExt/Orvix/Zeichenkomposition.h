// Zeichenkomposition.h -- composing a character with a pending dead key into one precomposed character.
#pragma once

namespace Orvix
{

// The combining mark a dead key's spacing form stands for: ^ U+0302, ` U+0300, ¨ U+0308,
// ´ U+0301, ¸ U+0327; any other unit is returned unchanged.
char16_t KombinierendeMarke(char16_t spacing);

// The precomposed form of base followed by mark, or 0 when Unicode has none.
char16_t Komponiere(char16_t basis, char16_t marke);

} // namespace Orvix
