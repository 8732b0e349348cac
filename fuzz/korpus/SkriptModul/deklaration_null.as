int g = 1;
int h = null--;
class C
{
  int x = ~(true ? null : null);
}
