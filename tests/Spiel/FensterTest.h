// FensterTest.h -- a test run at each window size of its parameter, named by that size.
#pragma once

#include <gtest/gtest.h>

#include <string>

struct FensterGroesse
{
    int breite, hoehe;
};

class FensterTest : public ::testing::TestWithParam<FensterGroesse>
{
public:
    static std::string Name(const ::testing::TestParamInfo<FensterGroesse>& info)
    {
        return std::to_string(info.param.breite) + "x" + std::to_string(info.param.hoehe);
    }

protected:
    const int b = GetParam().breite, h = GetParam().hoehe;
};
