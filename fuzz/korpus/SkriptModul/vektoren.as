float f_obj_1( float zeit )
{
  TVektor pos( 2, 3, 0);
  TVektor ziel = pos + Richtung( zeit) * 4;
  ziel.Transform( TMatrix3x3());
  if ( ( ziel - pos).Laenge() > 1)
    Konsole.LogDebug( "weit");
  return 0.5f;
}
