// VektorTestHilfe.h -- comparing positions and directions within float rounding.
#pragma once

#include <gtest/gtest.h>

#include "Kern/TVektor.h"

inline void ErwarteNahe(const TVektor& v, float x, float y, float z = 0.0f)
{
    EXPECT_NEAR(v.x, x, 1e-5f);
    EXPECT_NEAR(v.y, y, 1e-5f);
    EXPECT_NEAR(v.z, z, 1e-5f);
}
