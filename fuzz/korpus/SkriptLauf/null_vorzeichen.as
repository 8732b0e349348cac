void f()
{
  MachExplosion(TVektor(4, 4, 0), 2, 30, 1, FindeMonster("zombie"));
  ErstelleExplosion(TVektor(4, 4, 0), 1, 10, 1,-null);
}
