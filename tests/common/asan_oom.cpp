// Linked into the test programs of the sanitizer build. The tests of what the program does when memory
// runs out limit the address space and expect a refused allocation to come back as a null pointer or
// std::bad_alloc, as it does in the release build. AddressSanitizer's throwing operator new ends the
// process with an out-of-memory report instead. Here the throwing forms take their memory from the
// sanitizer's own non-throwing forms, which watch it as before and, told that they may, answer a
// refusal with null; that becomes the standard's std::bad_alloc. Nothing changes while allocations
// succeed.
#include <cstddef>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }

void* operator new(std::size_t n) {
    if (void* p = ::operator new(n, std::nothrow)) return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t n) {
    if (void* p = ::operator new[](n, std::nothrow)) return p;
    throw std::bad_alloc();
}

void* operator new(std::size_t n, std::align_val_t a) {
    if (void* p = ::operator new(n, a, std::nothrow)) return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t n, std::align_val_t a) {
    if (void* p = ::operator new[](n, a, std::nothrow)) return p;
    throw std::bad_alloc();
}
#endif
