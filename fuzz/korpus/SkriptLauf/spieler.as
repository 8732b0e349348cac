void spieler()
{
  SpielerObjekt@ s = GetSpieler();
  GibWaffe(3, true);
  GibWaffe(s, 0xFFFFFFFF, true);
  GibMuni(s, 2, 0xFFFFFFFF);
  GibMuni(0xFFFFFFFF, 7);
  GibMuni(9, 1);
  HatMuni(GetSpieler(3), 1);
  GibTaschenlampe(GetSpieler(7), true);
  SetSpielerFloat(0xFFFFFFFF, "a.b", 1);
  SetSpielerFloat("a..b.", sqrt(-1.0f));
  GetSpielerFloat("");
  s.SetAktWaffe(0xFFFFFFFF);
  s.SetModus(0xFFFFFFFF);
  CastZuSpieler(FindeObjekt("zombie"));
}
void geraeusch()
{
  GeraeuschKomponente@ g = AddGeraeuschKomp(FindeObjekt("kiste"));
  g.SetSoundDatei("../../nirgends");
  g.SetLautstaerke(sqrt(-1.0f));
  g.SetMaxEntfernung(-1);
  g.SetFrequenz(1e30f);
  GetGeraeuschKomp("kiste", 0xFFFFFFFF);
  AendereEffekt(0xFFFFFFFF);
  StarteEffekt("x1", 0xFFFFFFFF, 0, 0, 0, TVektor(0, 0, 0));
}
