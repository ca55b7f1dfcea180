/*
 * Opens a real system library and one that does not exist, and checks that a bound function can be
 * called and that errors name what is missing.
 */
#include <gtest/gtest.h>

#include "platform/core/SharedLibrary.h"

namespace cw {
namespace {

TEST(SharedLibrary, BindsFunctionsAndNamesWhatIsMissing) {
    std::string error;
    auto m = SharedLibrary::Open("libm.so.6", error);
    ASSERT_NE(m, nullptr) << error;
    double (*cosine)(double) = nullptr;
    ASSERT_TRUE(m->Bind(cosine, "cos", error)) << error;
    EXPECT_DOUBLE_EQ(cosine(0), 1.0);
    // A failed bind must also clear the pointer the first bind set.
    EXPECT_FALSE(m->Bind(cosine, "cw_no_such_function", error));
    EXPECT_EQ(cosine, nullptr);
    EXPECT_EQ(error, "cannot load libm.so.6: it has no cw_no_such_function");

    error.clear();
    EXPECT_EQ(SharedLibrary::Open("libcw-no-such-library.so.0", error), nullptr);
    EXPECT_EQ(error.rfind("cannot load libcw-no-such-library.so.0", 0), 0u) << error;
}

}  // namespace
}  // namespace cw
