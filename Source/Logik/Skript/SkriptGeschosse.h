// SkriptGeschosse.h -- the own script methods of the projectiles that scripts may steer.
#pragma once

namespace Logik::SkriptGeschosse
{
// Each in the type's place among the object types.
void LichtGranateMethoden(const char* typ);
void FlammenwerferSchussMethoden(const char* typ);
}
