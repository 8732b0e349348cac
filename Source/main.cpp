// main.cpp -- the tellwick executable: everything happens in the application library.
#include "Einstieg.h"

int main() { return Spiel::Einstieg(); }
