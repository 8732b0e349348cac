// TentakelShader.vs -- places the unit quad on a segment's four free corners and blends the corner colours.
// Corners 0 to 3 are the quad's (0, 0), (1, 0), (0, 1) and (1, 1): two lerps along and one across.
$rein float2 vertexPos;
$rein float4 instEcken01;
$rein float4 instEcken23;
$rein float4 instGrafik;
$rein float4 instFarbe0;
$rein float4 instFarbe1;
$rein float4 instFarbe2;
$rein float4 instFarbe3;
$raus float4 fragPos;
$raus float4 fragFarbe;
$raus float2 fragTex;
$raus float4 fragTexGrenz;
$raus float4 fragRotMatrix;

float4 gQuellGroesse;
float4 gZielGroesse;

$main()
{
    float2 vorne = lerp( instEcken01.xy, instEcken01.zw, vertexPos.x);
    float2 hinten = lerp( instEcken23.xy, instEcken23.zw, vertexPos.x);
    float2 p = lerp( vorne, hinten, vertexPos.y);
#if GRAFIK_DIRECTX == 9
    p += float2( -0.5f, 0.5f);
#endif
    // gZielGroesse.y is negative: pixel rows grow downwards, clip space upwards.
    fragPos = float4( p * gZielGroesse.xy * 2.0f + float2( -1.0f, 1.0f), 0.5f, 1.0f);
    fragFarbe = lerp( lerp( instFarbe0, instFarbe1, vertexPos.x), lerp( instFarbe2, instFarbe3, vertexPos.x), vertexPos.y);
    fragTex = ( instGrafik.xy + vertexPos * instGrafik.zw) * gQuellGroesse.xy;
    // The segment's own axes on screen (picture x along corners 0-1, picture y along 0-2), twice their mean length.
    float2 laengs = ( instEcken01.zw - instEcken01.xy) + ( instEcken23.zw - instEcken23.xy);
    float2 quer = ( instEcken23.xy - instEcken01.xy) + ( instEcken23.zw - instEcken01.zw);
    // Filtering stays inside the graphic: half a texel at full size, more as smaller mip levels are sampled
    // (up to 8 texels), so neighbours in the atlas never bleed into a small segment.
    float r = min( length( laengs) * 0.5f / instGrafik.z, length( quer) * 0.5f / instGrafik.w);
    r = exp2( floor( log2( max( r, 0.000001f))));
    float m = 0.5f / clamp( r, 1.0f / 16.0f, 1.0f);
    fragTexGrenz = float4( instGrafik.xy + MachV2( m), instGrafik.xy + instGrafik.zw - MachV2( m)) * gQuellGroesse.xyxy;
    fragRotMatrix = float4( laengs / max( length( laengs), 0.000001f), quer / max( length( quer), 0.000001f));
}
