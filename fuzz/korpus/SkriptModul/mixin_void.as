mixin class M
{
  void g() {}
}
class C : M {}
void f()
{
  C c;
  int y = c.g() >> 1;
}
