// The test programs' main: GoogleTest's, except that a run whose every test was skipped (none
// passed, none failed) ends with the code ctest reads as "skipped" instead of looking like a
// run that tested something.
#include <gtest/gtest.h>

namespace {
constexpr int kSaltada = 77;   // SKIP_RETURN_CODE of every test program in tests/CMakeLists.txt
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const int r = RUN_ALL_TESTS();
    const ::testing::UnitTest& u = *::testing::UnitTest::GetInstance();
    if (r == 0 && u.successful_test_count() == 0 && u.skipped_test_count() > 0 && u.failed_test_count() == 0)
        return kSaltada;
    return r;
}
