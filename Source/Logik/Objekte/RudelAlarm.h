// RudelAlarm.h -- pack alert: a hostile creature wakes the calm creatures of its team that can see it.
#pragma once

#include "Kern/TZeit.h"

namespace Logik
{
class MonsterObjekt;

// The creature calls Bewege with its enemy's id every frame; the alert runs at random intervals. Not saved.
class RudelAlarm
{
public:
    explicit RudelAlarm(MonsterObjekt* besitzer) : besitzer(besitzer) {}

    // Nothing for feindId -1. Bosses are never woken: their hostility is steered by their scripts.
    void Bewege(unsigned feindId);

    MonsterObjekt* besitzer;
    // 0 until the first call.
    TZeit naechsterLauf;
};

// The five bosses, known by their registered class names ("Boss1Objekt", "BossWurmObjekt" ...).
bool IstBoss(const MonsterObjekt* monster);
}
