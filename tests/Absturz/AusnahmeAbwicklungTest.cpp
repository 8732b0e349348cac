// AusnahmeAbwicklungTest.cpp -- the stack walker's library must not take over the unwinding of C++ exceptions.
#include <gtest/gtest.h>

#include <link.h>
#include <string>
#include <vector>

// Programs that link the crash report also depend on libunwind, which exports the same _Unwind_* functions as
// libgcc_s. The first of the two in load order serves every throw (a sanitizer's interceptor forwards to it),
// and libunwind's versions made a throw ten times slower.
TEST(AusnahmeAbwicklung, LibgccWirdVorLibunwindGeladen)
{
    std::vector<std::string> namen;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* daten) {
            static_cast<std::vector<std::string>*>(daten)->push_back(info->dlpi_name ? info->dlpi_name : "");
            return 0;
        },
        &namen);
    const auto stelle = [&](const char* teil) {
        for (size_t i = 0; i < namen.size(); ++i)
            if (namen[i].find(teil) != std::string::npos)
                return i;
        return namen.size();
    };
    ASSERT_LT(stelle("libunwind.so"), namen.size()) << "the test program must link the crash report";
    EXPECT_LT(stelle("libgcc_s.so"), stelle("libunwind.so"));
}
