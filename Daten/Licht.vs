// Licht.vs -- one quad per light over the ground it reaches; everything the pixels need is carried along.
$rein float3 reinPosition;
$rein float3 reinWelt;
$rein float3 reinLicht;
$rein float3 reinAchse;
$rein float3 reinFarbe;
$rein float3 reinKegel;
$rein float2 reinSchirm;
$rein float2 reinAtlas;
$raus float4 vsPosition;
$raus float3 psWelt;
$raus float3 psLicht;
$raus float3 psAchse;
$raus float3 psFarbe;
$raus float3 psKegel;
$raus float2 psSchirm;
$raus float2 psAtlas;

$main()
{
    vsPosition = float4( reinPosition, 1.0f);
    psWelt = reinWelt;
    psLicht = reinLicht;
    psAchse = reinAchse;
    psFarbe = reinFarbe;
    psKegel = reinKegel;
    // Both pictures are render targets: v comes 1 at the top.
    psSchirm = TEXKOORD_RT( reinSchirm);
    psAtlas = TEXKOORD_RT( reinAtlas);
}
