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
  SetProfilFloat("wert", b.Wert() | 2);
}
