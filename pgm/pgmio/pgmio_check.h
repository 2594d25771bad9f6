#ifndef PGMIO_CHECK_H
#define PGMIO_CHECK_H

#include <cstdio>
#include <cstdlib>

// Preconditions of the key library: a broken one is a programming error of the caller. They
// stay on in every build type, because a check that vanished in release builds would let a bad
// pointer or key size reach the cipher code.
namespace PGMIO_CHECK_NS {
[[noreturn]] inline void fail(const char* text, const char* file, int line, const char* function) {
  std::fprintf(stderr, "%s:%d: %s: Assertion `%s' failed.\n", file, line, function, text);
  std::fflush(stderr);
  std::abort();
}
}  // namespace PGMIO_CHECK_NS

#define PGMIO_REQUIRE(condition, text)                                          \
  do {                                                                          \
    if (!(condition)) PGMIO_CHECK_NS::fail(text, __FILE__, __LINE__, __func__); \
  } while (false)

#endif
