// Mesa's llvmpipe leaks two small blocks from its JIT code on the first draw into an image; the stack
// ends in generated code, so no suppression can name it. This executable only drives the GL device;
// the recording-device tests keep leak checking for everything else in the render module.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
