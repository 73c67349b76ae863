#pragma once

// What a fuzz target asserts of the code it drives: a broken rule prints the
// rule and aborts, which libFuzzer reports as a crash with its input, and
// the replay test as a failure.

#include <cstdio>
#include <cstdlib>

#define VK_FUZZ_CHECK(condition, ...)                                                  \
  do {                                                                                 \
    if (!(condition)) {                                                                \
      std::fprintf(stderr, "%s:%d: broken: %s: ", __FILE__, __LINE__, #condition);    \
      std::fprintf(stderr, __VA_ARGS__);                                               \
      std::fputc('\n', stderr);                                                        \
      std::abort();                                                                    \
    }                                                                                  \
  } while (0)
