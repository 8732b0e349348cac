funcdef void F();
void v() {}
void f()
{
  F@ h = v;
  int y = h() & 1;
}
