// story_00_hof.as -- the yard's persistent script: the exit ends the level once the player reaches it.
TriggerObjekt@ ausgang = FindeTrigger("ausgang");
if (ausgang !is null && ausgang.IstSpielerDrin())
{
    WechsleWelt(1);
    return 1000.0f;
}
return 0.25f;
