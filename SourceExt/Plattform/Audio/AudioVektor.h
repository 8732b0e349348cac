// AudioVektor.h -- a position or velocity handed to the audio layer.
#pragma once

struct AudioVektor
{
    float x = 0;
    float y = 0;
    float z = 0;
};
