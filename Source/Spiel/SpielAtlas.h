// SpielAtlas.h -- the application's sprite atlas: cursors, HUD parts and weapon symbols by number.
#pragma once

class Quarn_ZeichenAtlas;

namespace Spiel
{
// Created by the application (initial size 0, flags 0) and filled by Datenlader::LiesGrafikenEin;
// null before and after. Not owned here.
extern Quarn_ZeichenAtlas* SpielAtlas;
}
