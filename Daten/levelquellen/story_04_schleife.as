// story_04_schleife.as -- the tram loop's persistent script: the east gate leads on once the worm boss is dead.
// Over the level-end page the shop opens: money found is spent on the weapons before the next level.
MonsterObjekt@ boss = FindeMonster("boss");
TriggerObjekt@ ausgang = FindeTrigger("ausgang");
if ((boss is null || boss.GetGesundheit() <= 0.0f) && ausgang !is null && ausgang.IstSpielerDrin())
{
    WechsleWelt(5);
    OeffneDialog("waffen");
    return 1000.0f;
}
return 0.25f;
