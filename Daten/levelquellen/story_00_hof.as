// story_00_hof.as -- the yard's persistent script: the exit ends the level once the player reaches it. Over the
// level-end page the shop opens, and over that the question how the player wants to walk.
TriggerObjekt@ ausgang = FindeTrigger("ausgang");
if (ausgang !is null && ausgang.IstSpielerDrin())
{
    WechsleWelt(1);
    OeffneDialog("waffen");
    OeffneDialog("steuerabfrage");
    return 1000.0f;
}
return 0.25f;
