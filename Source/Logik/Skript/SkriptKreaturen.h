// SkriptKreaturen.h -- the own script methods of the creature classes that scripts steer directly.
#pragma once

namespace Logik::SkriptKreaturen
{
// Each registers the type's own methods in its place among the object types; the casts and shared sets come
// with the type. The lookups and downcasts stand with the others of their kind.
void SpielerMethoden(const char* typ);
void MenschMethoden(const char* typ);
}
