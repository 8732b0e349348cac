// story_02_steinbruch.as -- the quarry's persistent script: the way out at the arena's foot opens with the boss dead.
// Over the level-end page the shop opens: money found is spent on the weapons before the next level.
MonsterObjekt@ boss = FindeMonster("boss");
TriggerObjekt@ ausgang = FindeTrigger("ausgang");
if ((boss is null || boss.GetGesundheit() <= 0.0f) && ausgang !is null && ausgang.IstSpielerDrin())
{
    WechsleWelt(3);
    OeffneDialog("waffen");
    return 1000.0f;
}
return 0.25f;
