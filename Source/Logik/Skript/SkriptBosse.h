// SkriptBosse.h -- the chain segment's own script methods and its downcast.
#pragma once

namespace Logik
{
// After the type "WurmSegmentObjekt" is registered: its own methods and the global CastZuWurmSegment.
void RegistriereWurmSegmentSkript();
}
