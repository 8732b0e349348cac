// Quarn_PixelShader.h -- a pixel shader on the device; survives device resets.
#pragma once

#include "Shading/Quarn_GeraeteShader.h"

class Quarn_PixelShader : public Quarn_GeraeteShader
{
public:
    explicit Quarn_PixelShader(Quarn_ZeichenKontext& kontext) : Quarn_GeraeteShader(kontext, true) {}
};
