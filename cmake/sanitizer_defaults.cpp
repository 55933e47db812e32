// Linked into every program, so that the sanitizers behave alike under CTest, a debugger and a shell.
extern "C" {

const char* __asan_default_options() {
    return "handle_abort=1:detect_stack_use_after_return=0:malloc_context_size=16";
}

const char* __ubsan_default_options() {
    return "print_stacktrace=1";
}

const char* __lsan_default_options() {
    return "print_suppressions=0";
}

// Graphics drivers, the desktop bus and the font configuration keep their caches until the process ends.
const char* __lsan_default_suppressions() {
    return "leak:_dri.so\n"
           "leak:libEGL\n"
           "leak:libdbus\n"
           "leak:libfontconfig\n";
}

// The software renderer's drawing threads hand work to one another through code built without the sanitizer,
// which ThreadSanitizer cannot follow, so it takes the driver's own handovers for races.
const char* __tsan_default_suppressions() {
    return "race:_dri.so\n";
}
}
