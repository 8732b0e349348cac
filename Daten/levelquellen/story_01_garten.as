// story_01_garten.as -- the garden's persistent script: the gate at the east end leads on.
TriggerObjekt@ ausgang = FindeTrigger("ausgang");
if (ausgang !is null && ausgang.IstSpielerDrin())
{
    WechsleWelt(2);
    return 1000.0f;
}
return 0.25f;
