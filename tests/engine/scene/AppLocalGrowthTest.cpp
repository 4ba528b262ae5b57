#include <gtest/gtest.h>

#include <array>

#include "engine/scene/App.h"

namespace md {
namespace {

// Values are made on first read, so a later first read grows the store under earlier ones.
static inline AppLocal<int> first{7};
static inline std::array<AppLocal<int>, 64> later{};

TEST(AppLocal, AReferenceToAValueStaysGoodWhileLaterValuesAreMade) {
    App app{AppConfig{}};
    App::Scope scope(app);
    int& held = first.Get();
    for (AppLocal<int>& value : later) value.Get() = 1;
    held = 8;
    EXPECT_EQ(first.Get(), 8);
}

}  // namespace
}  // namespace md
