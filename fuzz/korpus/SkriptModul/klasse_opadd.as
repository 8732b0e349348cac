class A
{
  void opAdd(int) {}
}
void f()
{
  A a;
  int y = (a + 1) | 2;
}
