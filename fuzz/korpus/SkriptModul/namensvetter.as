class A
{
  void Wert() {}
}
class B
{
  int Wert() { return 4; }
}
void f()
{
  B b;
  int y = b.Wert() | 2;
}
