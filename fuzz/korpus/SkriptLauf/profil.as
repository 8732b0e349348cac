uint zaehler = GetGeld();
void profil()
{
  SetWaffenstufe(3, 9);
  SetPistoleGolden(GetPistoleGolden() | 255);
  SetRuestungPraesenz(31);
  GibGeld(6000);
  SetProfilFloat("lvl.tuer", GetProfilFloat("lvl.tuer") + 1);
  GibErrungenschaft("skill01");
  uint e = StarteEffekt("funken", 1, 2, 0, TVektor(0, 0, 0));
  if (GetEffekt(e) !is null) GetEffekt(e).SetWinkel(1);
  StoppeEffekt(e);
  MachExplosion(TVektor(4, 4, 0), 2, 30, 1, FindeMonster("zombie"));
  ErstelleExplosion(TVektor(4, 4, 0), 1, 10, 1, null);
  SetWeltUmlicht(GetWeltUmlicht() * 0.5f);
  uint f = AddFleck(0, TVektor(1, 1, 0), 1, 1, TAlphaFarbe(1, 1, 1, 1), 0);
  if (GetFleck(f) !is null) GetFleck(f).px = 2;
  EntferneFleck(f);
  SpieleKrach("tuer.ogg");
  SpieleKrach("schritt1.ogg", 3);
  SpieleMusik("wald", true);
  SpieleMusik("");
}
