// Bosskampf.h -- starting, watching and ending a boss fight of the world's honour tracker.
#pragma once

namespace Logik
{
class Welt;

// Starts or ends the world's boss fight; the same state again changes nothing. Ending it awards "skill02" when
// player 1 took no damage since the start and "skill03" when no weapon's ammunition fell below its mark.
void SetBosskampfModus(Welt& welt, bool an);
// Every world update while a fight runs: player 1's ammunition raises its marks; a fall marks the weapon for good.
void BewegeBosskampfEhre(Welt& welt);
}
