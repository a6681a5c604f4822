#include "host/shell/instance_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <thread>
#include <utility>

namespace vemo::host {
namespace {

constexpr std::string_view kPresentLine = "present\n";
// A request is one short line written right after connecting; a peer that stalls longer than
// this is dropped rather than holding the window's loop.
constexpr timeval kRequestTimeout{0, 250'000};
constexpr auto kRetryPause = std::chrono::milliseconds(50);

std::string failure(std::string_view what, const std::string& path) {
  return std::string(what) + " " + path + ": " + std::strerror(errno);
}

// A folder this user owns and nobody else may enter, made when missing.
std::optional<std::string> privateFolder(const std::string& folder) {
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    return failure("cannot make the instance folder", folder);
  }
  struct stat facts {};
  if (lstat(folder.c_str(), &facts) != 0) return failure("cannot read the instance folder", folder);
  if (!S_ISDIR(facts.st_mode) || facts.st_uid != geteuid() || (facts.st_mode & 077) != 0) {
    return "the instance folder " + folder + " is not private to this user";
  }
  return std::nullopt;
}

std::optional<sockaddr_un> socketAddress(const std::string& path) {
  sockaddr_un address{};
  if (path.size() >= sizeof(address.sun_path)) return std::nullopt;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return address;
}

// Asks the holder to show itself; false while nobody listens on the socket yet.
bool forward(const sockaddr_un& address) {
  const int connection = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (connection < 0) return false;
  bool sent = connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
              send(connection, kPresentLine.data(), kPresentLine.size(), MSG_NOSIGNAL) ==
                  static_cast<ssize_t>(kPresentLine.size());
  close(connection);
  return sent;
}

bool fromThisUser(int connection) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
         peer.uid == geteuid();
}

std::string readLine(int connection) {
  setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &kRequestTimeout, sizeof kRequestTimeout);
  std::string line;
  char buffer[16];
  while (line.size() <= kPresentLine.size()) {
    const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    line.append(buffer, static_cast<std::size_t>(got));
    if (line.find('\n') != std::string::npos) break;
  }
  return line;
}

}  // namespace

std::variant<InstanceLock, Forwarded, std::string> InstanceLock::claim(
    const std::string& folder, std::chrono::milliseconds patience) {
  if (auto refused = privateFolder(folder)) return *refused;
  const std::string lockPath = folder + "/instance.lock";
  const std::string socketPath = folder + "/instance.socket";
  const auto address = socketAddress(socketPath);
  if (!address) return "the instance socket path is too long: " + socketPath;

  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (;;) {
    const int lockFile = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFile < 0) return failure("cannot open the instance lock", lockPath);
    if (flock(lockFile, LOCK_EX | LOCK_NB) == 0) {
      // Whatever socket file is there belongs to a holder that is gone.
      unlink(socketPath.c_str());
      const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
      if (listener >= 0 &&
          bind(listener, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0 &&
          listen(listener, 8) == 0) {
        return InstanceLock(lockFile, listener, socketPath);
      }
      std::string error = failure("cannot listen on", socketPath);
      if (listener >= 0) close(listener);
      close(lockFile);
      return error;
    }
    const bool held = errno == EWOULDBLOCK;
    close(lockFile);
    if (!held) return failure("cannot lock", lockPath);
    if (forward(*address)) return Forwarded{};
    if (std::chrono::steady_clock::now() >= deadline) {
      return "another process holds " + lockPath + " and does not answer";
    }
    std::this_thread::sleep_for(kRetryPause);
  }
}

std::optional<InstanceRequest> InstanceLock::takeRequest() {
  for (;;) {
    const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return std::nullopt;  // EAGAIN: nobody waits
    }
    const bool present = fromThisUser(connection) && readLine(connection) == kPresentLine;
    close(connection);
    if (present) return InstanceRequest::kPresent;
  }
}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept
    : lockFile_(std::exchange(other.lockFile_, -1)),
      listener_(std::exchange(other.listener_, -1)),
      socketPath_(std::move(other.socketPath_)) {}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
  if (this != &other) {
    release();
    lockFile_ = std::exchange(other.lockFile_, -1);
    listener_ = std::exchange(other.listener_, -1);
    socketPath_ = std::move(other.socketPath_);
  }
  return *this;
}

InstanceLock::~InstanceLock() { release(); }

void InstanceLock::release() {
  if (listener_ >= 0) {
    close(listener_);
    // Only while the lock is still held, so a successor's socket is never removed.
    unlink(socketPath_.c_str());
  }
  if (lockFile_ >= 0) close(lockFile_);
  listener_ = lockFile_ = -1;
}

}  // namespace vemo::host
