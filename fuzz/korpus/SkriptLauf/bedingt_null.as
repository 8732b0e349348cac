void f()
{
  int x = -(true ? null : null);
}
