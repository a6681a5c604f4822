#pragma once
// One running host per user where no session bus can say which process is the application: a
// lock file and a socket in a folder only this user may enter. The process that holds the lock
// opens the profile; a later start finds the lock held, asks the holder through the socket to
// bring its window forward, and ends without touching the profile.
//
//   auto claim = InstanceLock::claim(runtimeDir + "/com.plume.calendar");
//   if (auto* lock = std::get_if<InstanceLock>(&claim)) {
//     watch(lock->listener());                       // readable: a request may be waiting
//     while (auto request = lock->takeRequest()) present();
//   } else if (std::holds_alternative<Forwarded>(claim)) {
//     return 0;                                      // the running one was asked to show itself
//   } else {
//     fail(std::get<std::string>(claim));
//   }
//
// The lock is `flock` on `instance.lock` (released by the system when the holder ends, however
// it ends); a socket file left by a holder that was killed is replaced by the next holder. A
// request is the line "present" from a process of the same user; anything else is dropped.
#include <chrono>
#include <optional>
#include <string>
#include <variant>

namespace vemo::host {

// The later start told the running one to show itself.
struct Forwarded {};

// What a connection asked of the holder. One kind for now; a named type keeps the protocol
// readable where it is answered.
enum class InstanceRequest { kPresent };

class InstanceLock {
 public:
  // Takes the lock in `folder` (made with mode 0700 when missing; refused when it is not a
  // folder of this user's), or forwards to its holder. A holder that is still starting (lock
  // taken, socket not yet listening) is retried until `patience` runs out; a holder that ends
  // meanwhile leaves the lock to this process. Failures are one line of text.
  static std::variant<InstanceLock, Forwarded, std::string> claim(
      const std::string& folder,
      std::chrono::milliseconds patience = std::chrono::seconds(5));

  InstanceLock(InstanceLock&& other) noexcept;
  InstanceLock& operator=(InstanceLock&& other) noexcept;
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;
  // Removes the socket file and releases the lock.
  ~InstanceLock();

  // The listening socket, non-blocking: readable when a connection waits.
  int listener() const { return listener_; }

  // Accepts one waiting connection and reads its request; nullopt when none waits. A
  // connection from another user or with any other text is closed unanswered and skipped.
  std::optional<InstanceRequest> takeRequest();

 private:
  InstanceLock(int lockFile, int listener, std::string socketPath)
      : lockFile_(lockFile), listener_(listener), socketPath_(std::move(socketPath)) {}
  void release();

  int lockFile_ = -1;
  int listener_ = -1;
  std::string socketPath_;
};

}  // namespace vemo::host
