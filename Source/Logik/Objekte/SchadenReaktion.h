// SchadenReaktion.h -- how a material answers damage; tile scripts and creatures return one of these.
#pragma once

namespace Logik
{
enum SchadenReaktion : int
{
    SchadenReaktion_Stein = 0,
    // Reactions above this one count as a hit that hurt.
    SchadenReaktion_UnbeschadetGrenze = 1,
    SchadenReaktion_Blut = 2,
    SchadenReaktion_Holz = 3,
    SchadenReaktion_Glas = 4,
    SchadenReaktion_Metall = 5,
};
}
