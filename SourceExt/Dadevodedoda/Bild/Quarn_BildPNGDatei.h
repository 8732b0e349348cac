// Quarn_BildPNGDatei.h -- the PNG reader on an open file, for the image file loader.
#pragma once

#include <cstdio>

class Quarn_Bild;

// Reads a PNG from the file's position to its end into the image, through a small buffer as it is decoded; the
// same answers, pixels and lines as Quarn_Bild::LadePNG on the file's bytes in memory.
bool LadePNGAusDatei(Quarn_Bild& bild, std::FILE* datei);
