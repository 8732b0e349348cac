void f()
{
  int x = null * null;
}
