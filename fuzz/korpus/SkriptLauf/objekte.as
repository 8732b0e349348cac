void objekte()
{
  BasisObjekt@ k = FindeObjekt("kiste");
  MonsterObjekt@ z = FindeMonster("zombie");
  BasisObjekt@ b = z;
  BasisObjekt@ n = ErstelleObjekt("Basis", "neu", TVektor(1, 1, 0), 0.5f);
  HaengeAn(n, k);
  HaengeAn("kiste", "zombie");
  KoppleAb("neu");
  k.SetFlag(Objekt_KannBrennen | Objekt_IstAllzeitAktiv, true);
  k.SetPosition(TVektor(3, 3, 0));
  k.SetEigename("truhe");
  z.SetGesundheit(-1);
  z.SetTeam(3);
  z.NimmSchaden(k, TVektor(1, 1, 0), 10, TVektor(1, 0, 0), 2, true);
  if (CastZuMonster(b) is z && GetKinderAnzahl(z) > 0)
    GetKind(z, 0).SetWinkel(1);
  PartikelKomponente@ p = AddPartikelKomp(k);
  p.SetEffekt("funken");
  GetPartikelKomp("truhe", 0).SetAktiv(false);
  AddZerstoertesObjekt(z);
  VernichteObjektSpaeter(n);
  VernichteObjekt("gibtsnicht");
  Konsole.Log(k.GetEigename() + GetPos("truhe").x);
}
