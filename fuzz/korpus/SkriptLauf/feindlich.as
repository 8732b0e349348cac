void nullen()
{
  HaengeAn(null, FindeObjekt(0));
}
void zahlen()
{
  float nan = sqrt(-1.0f);
  GetTile(0xFFFFFFFF, 0, 9);
  SetTile(0, 0xFFFFFFFF, 0, 5);
  KopiereKarte(0xFFFFFFF0, 0, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0);
  VerschiebeKarte(0, 0, 0xFFFFFFFF, 0xFFFFFFFF, -2147483647, 2147483647);
  AktualisiereWegenetz(TVektor(nan, -1e30f, 0), TVektor(1e30f, nan, 0));
  AddBildGewackel(nan);
  SammleObjekte(TVektor(nan, 0, 0), nan);
  GetSammelObjekt(1000);
  GetKind(FindeObjekt(1), 0xFFFFFFFF);
  EntferneZiel(0xFFFFFFFF);
  StoppeEffekt(0xFFFFFFFF);
  ErstelleObjekt("Gibtsnicht", TVektor(nan, nan, nan), nan);
}
void schleife()
{
  while (true) ErstelleObjekt("Basis", TVektor(1, 1, 0), 0);
}
int tief(int n) { return tief(n + 1) + 1; }
void rekursion() { tief(0); }
