// Quarn_VertexShader.h -- a vertex shader on the device; survives device resets.
#pragma once

#include "Shading/Quarn_GeraeteShader.h"

class Quarn_VertexShader : public Quarn_GeraeteShader
{
public:
    explicit Quarn_VertexShader(Quarn_ZeichenKontext& kontext) : Quarn_GeraeteShader(kontext, false) {}
};
