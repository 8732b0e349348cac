// story_02_steinbruch.as -- the quarry's persistent script: the way out at the arena's foot opens with the boss dead.
MonsterObjekt@ boss = FindeMonster("boss");
TriggerObjekt@ ausgang = FindeTrigger("ausgang");
if ((boss is null || boss.GetGesundheit() <= 0.0f) && ausgang !is null && ausgang.IstSpielerDrin())
{
    WechsleWelt(3);
    return 1000.0f;
}
return 0.25f;
