TMatrix4x4 Pose( float w, const TVektor &in t)
{
  TMatrix4x4 m;
  m.a1 = cos( w); m.a2 = -sin( w); m.a4 = t.x;
  m.b1 = sin( w); m.b2 = cos( w);  m.b4 = t.y;
  TMatrix4x4 i = m;
  i.InvertSchnell();
  return i * m;
}
