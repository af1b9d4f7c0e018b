// fontconfig keeps its configuration and pattern caches for the life of the process and never
// frees them; under LeakSanitizer they show as a fixed set of leaks at exit, the same after one
// watermark or thousands. Only allocations made inside fontconfig are excused.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
