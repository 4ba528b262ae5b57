// The tests' main: runs without a display or a sound card, and knows where the repository's
// content and the bake's output are, unless the environment says otherwise.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("MORROWDEEP_CONTENT", MORROWDEEP_SOURCE_CONTENT, 0);
    setenv("MORROWDEEP_BAKED", MORROWDEEP_BAKED_CONTENT, 0);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
