// SkriptMonsterWerte.h -- the creature fields the script interface reads and writes, in one place.
#pragma once

#include "Objekte/MonsterObjekt.h"

// The creature base's fields are plain members; scripts reach them through these natives, which take the
// object last. Everything else of the interface that needs a creature's team goes through GetTeam too.
namespace Logik::SkriptMonsterWerte
{
inline float GetGesundheit(MonsterObjekt* m) { return m->Gesundheit; }
// Stored as given: no clamping and no death.
inline void SetGesundheit(float wert, MonsterObjekt* m) { m->Gesundheit = wert; }
inline float GetMaxGesundheit(MonsterObjekt* m) { return m->MaxGesundheit; }
// The health stays.
inline void SetMaxGesundheit(float wert, MonsterObjekt* m) { m->MaxGesundheit = wert; }
inline unsigned GetTeam(const MonsterObjekt* m) { return m->team; }
inline void SetTeam(unsigned team, MonsterObjekt* m) { m->team = team; }
}
