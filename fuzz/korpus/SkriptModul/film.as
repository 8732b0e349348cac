void intro_Start0()
{
  array<float> werte = { 1, 2, 3 };
  float auto = 0;
  for ( uint i = 0; i < werte.length(); i++)
    auto += werte[i];
  string s = "summe " + auto ;
  Konsole.Log( s + "\n");
}
void intro_BeiSignal0( const string signal)
{
  if ( signal == "weiter")
    Konsole.LogDebug( signal);
}
