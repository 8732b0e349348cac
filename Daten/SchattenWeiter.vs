// SchattenWeiter.vs -- one quad per shadowed light over its rectangle of the shadow atlas.
$rein float3 reinPosition;
$rein float3 reinWelt;
$rein float4 reinAbbildung;
$rein float3 reinLicht;
$rein float4 reinInfo;
$rein float4 reinRechteck;
$raus float4 vsPosition;
$raus float3 psWelt;
$raus float4 psAbbildung;
$raus float3 psLicht;
$raus float4 psInfo;
$raus float4 psRechteck;

$main()
{
    vsPosition = float4( reinPosition, 1.0f);
    psWelt = reinWelt;
    psAbbildung = reinAbbildung;
    psLicht = reinLicht;
    psInfo = reinInfo;
    psRechteck = reinRechteck;
}
