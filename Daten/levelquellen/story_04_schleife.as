// story_04_schleife.as -- the tram loop's persistent script: the east gate leads on once the worm boss is dead.
MonsterObjekt@ boss = FindeMonster("boss");
TriggerObjekt@ ausgang = FindeTrigger("ausgang");
if ((boss is null || boss.GetGesundheit() <= 0.0f) && ausgang !is null && ausgang.IstSpielerDrin())
{
    WechsleWelt(5);
    return 1000.0f;
}
return 0.25f;
