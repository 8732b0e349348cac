class C
{
  void opIndex(int) {}
}
void f()
{
  C c;
  int y = c[0] ^ 1;
}
