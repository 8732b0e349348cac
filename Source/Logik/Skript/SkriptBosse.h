// SkriptBosse.h -- the chain segment's own script methods.
#pragma once

namespace Logik
{
// The own methods of the type "WurmSegmentObjekt", in its place among the object types.
void RegistriereWurmSegmentSkript(const char* typ);
}
