interface I
{
  void g();
}
void f(I@ i)
{
  int y = i.g() << 1;
}
