// Debug builds run under LeakSanitizer. System libraries that SDL, fontconfig and Mesa load keep a few
// blocks until the process ends; these are not ours, so a plain run of the debug game stays quiet.
// (The tests read the same list from tests/lsan.supp.)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:libX11.so\nleak:libLLVM\nleak:swrast_dri.so\nleak:libEGL_mesa.so\n"
           "leak:libfontconfig.so\n";
}
