void welt()
{
  SammleObjekte(TVektor(4, 4, 0), 3);
  for (uint i = 0; i < GetSammelObjektAnzahl(); ++i)
    if (GetSammelObjekt(i) !is null)
      GetSammelObjekt(i).SetWinkel(i);
  SammleMonster(TVektor(0, 0, 0), TVektor(8, 8, 0), 1, 0xFFFFFFFF);
  SetVerfeindet(2, 5, false);
  SetTile(2, 3, 4, GetTile(2, 3, 4) + 1);
  KopiereKarte(0, 0, 4, 4, 4, 4);
  VerschiebeKarte(2, 2, 4, 4, -1, 2);
  AktualisiereWegenetz(TVektor(0, 0, 0), TVektor(3, 3, 0));
  AddZiel(TVektor(1, 2, 0), TVektor(2, 2, 0), TAlphaFarbe(1, 0, 0, 1), 2.0f, "hier");
  AddZiel(FindeObjekt(1), TVektor(1, 1, 0), TAlphaFarbe(1, 1, 1, 1));
  AddZielPfeil(TVektor(5, 5, 0), 3, 0.5f, TAlphaFarbe(1, 1, 1, 1));
  EntferneZiel(0);
  EntferneAlleZiele();
  AddBildGewackel(GetZeit() + GetZeitDiff());
  FokusKamera(1, GetKameraFokus(), 2);
  WechsleWelt(3, true);
  OeffneDialog(UebersetzeText("laden"));
  ZeigeGesundheit(FindeMonster(1), "Boss", true);
}
