// story_03_hof.as -- the farm's persistent script: the road east leads on once the beetle boss is dead.
// Over the level-end page the shop opens: money found is spent on the weapons before the next level.
MonsterObjekt@ boss = FindeMonster("boss");
TriggerObjekt@ ausgang = FindeTrigger("ausgang");
if ((boss is null || boss.GetGesundheit() <= 0.0f) && ausgang !is null && ausgang.IstSpielerDrin())
{
    WechsleWelt(4);
    OeffneDialog("waffen");
    return 1000.0f;
}
return 0.25f;
