class B
{
  void opCall() {}
}
void f()
{
  B b;
  int y = b() | 1;
}
