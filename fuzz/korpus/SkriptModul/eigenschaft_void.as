class C
{
  int get_w() property { return 1; }
  void set_w(int) property {}
}
void f()
{
  C c;
  int y = (c.w = 1) | 1;
}
