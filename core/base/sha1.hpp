#pragma once
// SHA-1 (FIPS 180-4), computed synchronously in the core.
//
// Used for body etags, which must match Git's blob ids; it is not used for anything secret.
//
//   Sha1 h;
//   h.update("abc");
//   h.hexDigest() == "a9993e364706816aba3e25717850c26c9cd0d89d"
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vemo {

class Sha1 {
 public:
  Sha1();
  void update(std::string_view bytes);
  // Finishes the digest; the object must not be updated afterwards.
  std::array<std::uint8_t, 20> digest();
  std::string hexDigest();

 private:
  void block(const std::uint8_t* p);

  std::array<std::uint32_t, 5> h_;
  std::array<std::uint8_t, 64> buffer_{};
  std::size_t buffered_ = 0;
  std::uint64_t length_ = 0;
};

}  // namespace vemo
