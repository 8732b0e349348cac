// Quarn_ShaderDialekt.h -- the engine's shader dialect ($rein, $raus, $main()) translated to plain HLSL.
#pragma once

#include <vector>

#include "TSpeicher.h"

// One "#define name value" line put in front of a source.
struct Quarn_ShaderDefine
{
    const char* name;
    const char* wert;
};
using Quarn_ShaderDefines = std::vector<Quarn_ShaderDefine>;

// Translates a zero-terminated dialect source: the prelude and the defines in front, preprocessed, the
// declarations removed and $main() replaced by the entry point's head with its semantics. The result holds the
// text and one zero byte, which its size counts. Preprocessor messages are only logged.
void UebersetzeShaderDialekt(TSpeicher& ergebnis, const char* quelle, const Quarn_ShaderDefines& defines,
                             bool pixelShader);

// The fixed text in front of every source.
extern const char* const kShaderPrelude;
