// story_01_garten.as -- the garden's persistent script: the gate at the east end leads on.
// Over the level-end page the shop opens: money found is spent on the weapons before the next level.
TriggerObjekt@ ausgang = FindeTrigger("ausgang");
if (ausgang !is null && ausgang.IstSpielerDrin())
{
    WechsleWelt(2);
    OeffneDialog("waffen");
    return 1000.0f;
}
return 0.25f;
