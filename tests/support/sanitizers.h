// Whether this build runs under AddressSanitizer. Its shadow memory and the
// quarantine that keeps freed blocks back make resident-memory figures say
// nothing about the code: a test skips its memory bounds there and keeps
// every other check.
#pragma once

namespace palvenor::testing {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

} // namespace palvenor::testing
