#pragma once

// How much memory the process holds: the heap in use, counted by the
// allocator that serves it, and the resident set.

#include <malloc.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VK_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VK_TEST_ASAN 1
#endif

#ifdef VK_TEST_ASAN
#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#else
// GCC's runtime exports the sanitizers' interface, but Debian ships its
// header with clang only.
extern "C" size_t __sanitizer_get_current_allocated_bytes(void);
#endif
#endif

namespace vk::test {

// Bytes the program has allocated and not freed. Under AddressSanitizer the
// C library's counts see nothing (its own allocator serves every block), so
// the sanitizer's are asked; a block it holds in quarantine after its free
// counts as freed.
inline size_t heapInUse() {
#ifdef VK_TEST_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

// The process's resident set in bytes, 0 when /proc cannot tell. Under
// AddressSanitizer it also holds the quarantine and the shadow memory, which
// fill up to their bounds over a long run, so it is reported, not judged.
inline size_t residentBytes() {
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return 0;
  return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace vk::test
