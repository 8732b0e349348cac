// Quarn_Programm.cpp -- a program copies what the draw calls need of its input and shaders.
#include "Quarn_Programm.h"

#include "Quarn_PixelShader.h"
#include "Quarn_VertexEingabe.h"
#include "Quarn_VertexShader.h"

// Copies stream layout and device handles once, so that drawing need not follow the three
// pointers. Later changes to the input or the shaders do not reach these copies. A null input or
// shader is accepted and leaves its values at 0.
Quarn_Programm::Quarn_Programm(Quarn_ZeichenKontext& k, Quarn_VertexEingabe* e, Quarn_VertexShader* vs,
                               Quarn_PixelShader* ps)
    : Quarn_BasisObjekt(k, 0), eingabe(e), vertexShader(vs), pixelShader(ps)
{
    if (e)
    {
        streamAnzahl = e->streamAnzahl;
        instanzStreams = e->instanzStreams;
        for (unsigned i = 0; i < 4; ++i)
            strides[i] = e->strides[i];
        geraetDeklaration = e->geraetDeklaration;
    }
    geraetVertexShader = vs ? vs->geraetShader : 0;
    geraetPixelShader = ps ? ps->geraetShader : 0;
    zustand = AufGeraet;
}
