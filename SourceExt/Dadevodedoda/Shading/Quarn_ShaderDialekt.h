// Quarn_ShaderDialekt.h -- the engine's shader dialect ($rein, $raus, $main()) translated to plain HLSL.
#pragma once

#include <string>
#include <vector>

#include "Speicher/TSpeicher.h"

// One "#define name value" line put in front of a source.
struct Quarn_ShaderDefine
{
    const char* name;
    const char* wert;
};
using Quarn_ShaderDefines = std::vector<Quarn_ShaderDefine>;

// Translates a zero-terminated dialect source: the prelude and the defines in front, preprocessed, the
// declarations removed and $main() replaced by the entry point's head with its semantics. The result holds the
// text and one zero byte, which its size counts. Preprocessor messages are only logged. deklarationen, when
// given, receives the collected declarations, inputs first.
void UebersetzeShaderDialekt(TSpeicher& ergebnis, const char* quelle, const Quarn_ShaderDefines& defines,
                             bool pixelShader, std::vector<std::string>* deklarationen = nullptr);

// Whether a declaration is words (qualifiers, type, name) followed only by "[n]" groups. The compiler crashes
// on some malformed entry point parameters instead of reporting them, so nothing else reaches it.
bool IstVollstaendigeDeklaration(const std::string& deklaration);

// The fixed text in front of every source.
extern const char* const kShaderPrelude;
