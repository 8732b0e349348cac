// story_05_halle.as -- the hall's persistent script: with the final boss dead the way out ends the story (there
// is no level after this one).
MonsterObjekt@ boss = FindeMonster("boss");
TriggerObjekt@ ausgang = FindeTrigger("ausgang");
if ((boss is null || boss.GetGesundheit() <= 0.0f) && ausgang !is null && ausgang.IstSpielerDrin())
{
    WechsleWelt(6);
    return 1000.0f;
}
return 0.25f;
