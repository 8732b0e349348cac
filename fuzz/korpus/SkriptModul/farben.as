TAlphaFarbe Licht( float t)
{
  TFarbe f( 0xFF8040);
  f *= 0.5f + 0.5f * sin( t);
  TAlphaFarbe a( f);
  a.a = min( 1, max( 0, t));
  return a.Begrenzen();
}
