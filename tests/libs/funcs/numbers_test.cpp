#include <gtest/gtest.h>

#include "platform/result.h"

namespace vexo {
namespace {

TEST(Result, CarriesTheFailureText) {
  const Result<int> inner = Fail("code {}", 7);
  const Result<> outer = Fail(inner);
  EXPECT_EQ(outer.error(), "code 7");
}

}  // namespace
}  // namespace vexo
