// The tests' main: runs without a display or a sound card, and knows where the repository's
// content and the bake's output are, unless the environment says otherwise.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__) || (defined(__has_feature) && __has_feature(address_sanitizer))
// The software GL driver keeps a few allocations for the life of the process. It is loaded
// here for good, so that its frames can be named, and what it keeps is not reported.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libgallium\nleak:libLLVM\nleak:libEGL_mesa\nleak:libglapi\n";
}
#define MORROWDEEP_KEEP_GL_DRIVER 1
#endif

int main(int argc, char** argv) {
#ifdef MORROWDEEP_KEEP_GL_DRIVER
    for (const char* library : {"libEGL_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(library, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
#endif
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("MORROWDEEP_CONTENT", MORROWDEEP_SOURCE_CONTENT, 0);
    setenv("MORROWDEEP_BAKED", MORROWDEEP_BAKED_CONTENT, 0);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
