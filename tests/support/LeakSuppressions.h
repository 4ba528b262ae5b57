// Leak-check suppressions for a test binary that opens GL windows: Mesa and the libraries under
// it keep allocations until the process ends. Include once in a .cpp of the binary.
#pragma once

extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\n"
           "leak:libgallium\n"
           "leak:libLLVM\n"
           "leak:libEGL_mesa\n"
           "leak:libglapi\n"
           "leak:libGLdispatch\n"
           "leak:libEGL.so\n";
}
