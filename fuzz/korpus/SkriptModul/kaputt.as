void kaputt( {
  int x = ;
  TVektor v(1,2
}
