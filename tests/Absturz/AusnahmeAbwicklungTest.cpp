// AusnahmeAbwicklungTest.cpp -- the stack walker's library must not take over the unwinding of C++ exceptions.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <string>

// Programs that link the crash report also depend on libunwind, which exports the same _Unwind_* functions as
// libgcc_s. Whichever comes first serves every throw, and libunwind's versions made a throw ten times slower.
TEST(AusnahmeAbwicklung, WuerfeLaufenUeberLibgcc)
{
    void* funktion = dlsym(RTLD_DEFAULT, "_Unwind_RaiseException");
    ASSERT_NE(funktion, nullptr);
    Dl_info info{};
    ASSERT_NE(dladdr(funktion, &info), 0);
    EXPECT_NE(std::string(info.dli_fname).find("libgcc_s"), std::string::npos) << info.dli_fname;
}
