void f()
{
  int x = null++;
}
