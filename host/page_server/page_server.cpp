/*
 * Serves an asset table over loopback with one accepting loop and a detached thread per admitted
 * connection. start() makes the listening socket and a wake pipe; run() polls both, and accept()
 * takes a slot in active_ before it launches serveConnection, which gives the slot back when done.
 * mutex_ guards active_, and idle_ signals when it reaches zero, which is what run() and the
 * destructor wait for. stop() only writes to the pipe, so the loop notices it from inside poll.
 */
#include "host/page_server/page_server.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>
#include <thread>

#include "host/page_server/page_response.hpp"

namespace vemo::host {

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  // Without this test, self-assignment would close the descriptor and then keep its stale number.
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.release();
  }
  return *this;
}

FileDescriptor::~FileDescriptor() {
  if (fd_ >= 0) ::close(fd_);
}

namespace {

std::string systemError(const std::string& what) { return what + ": " + std::strerror(errno); }

void setTimeouts(int fd, std::chrono::milliseconds timeout) {
  timeval tv{};
  tv.tv_sec = static_cast<time_t>(timeout.count() / 1000);
  // The remainder becomes microseconds, which must stay below one million: 1500 ms gives 1 s and
  // 500000 us. A total of zero would mean no timeout at all.
  tv.tv_usec = static_cast<suseconds_t>((timeout.count() % 1000) * 1000);
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
}

void sendAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL turns a write to a closed peer into an error return; otherwise SIGPIPE would by
    // default end the whole process. A send may also take only part of the bytes, hence the loop.
    const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return;  // the client went away or stalled past the timeout
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
}

// Ends the connection so the response is not lost: closing a socket with unread request
// bytes in it makes the kernel send a reset, which can discard the response at the client.
void finish(int fd) {
  ::shutdown(fd, SHUT_WR);
  setTimeouts(fd, std::chrono::milliseconds(500));
  char sink[4096];
  // Draining ends when the client closes, when a read waits longer than the 500 ms set above, or
  // after 256 KiB, so a client that keeps sending cannot hold the thread forever.
  for (std::size_t drained = 0; drained < 256 * 1024;) {
    const ssize_t n = ::recv(fd, sink, sizeof sink, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    drained += static_cast<std::size_t>(n);
  }
}

}  // namespace

PageServerStart PageServer::start(const AssetTable& table, PageServerOptions options) {
  // Descriptors are owned from the moment they exist, so the early error returns below close
  // whatever was opened.
  FileDescriptor listener(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!listener) return {nullptr, systemError("cannot create a socket")};
  const int yes = 1;
  ::setsockopt(listener.get(), SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);

  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(options.port);
  if (::bind(listener.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    return {nullptr, systemError("cannot bind 127.0.0.1:" + std::to_string(options.port))};
  }
  if (::listen(listener.get(), SOMAXCONN) != 0) return {nullptr, systemError("cannot listen")};
  // With port 0 the kernel picks the port at bind; getsockname overwrites `address` with the real
  // one, which is what port() later reports.
  socklen_t length = sizeof address;
  if (::getsockname(listener.get(), reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    return {nullptr, systemError("cannot read the bound port")};
  }

  int pipeFds[2];
  // Non-blocking, so that stop() returns even when the pipe is full.
  if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) return {nullptr, systemError("cannot make a pipe")};
  FileDescriptor wakeRead(pipeFds[0]);
  FileDescriptor wakeWrite(pipeFds[1]);
  return {std::unique_ptr<PageServer>(new PageServer(table, options, std::move(listener),
                                                     std::move(wakeRead), std::move(wakeWrite),
                                                     ntohs(address.sin_port))),
          {}};
}

PageServer::PageServer(const AssetTable& table, PageServerOptions options,
                       FileDescriptor listener, FileDescriptor wakeRead, FileDescriptor wakeWrite,
                       std::uint16_t port)
    : table_(table),
      options_(options),
      listener_(std::move(listener)),
      wakeRead_(std::move(wakeRead)),
      wakeWrite_(std::move(wakeWrite)),
      port_(port) {}

PageServer::~PageServer() {
  // Connection threads use this object; never outlive them, even if run() was never called.
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return active_ == 0; });
}

void PageServer::stop() {
  const char byte = 1;
  // A full pipe already holds a wake-up; nothing else can fail here that matters.
  [[maybe_unused]] const ssize_t written = ::write(wakeWrite_.get(), &byte, 1);
}

void PageServer::run() {
  pollfd fds[2] = {{listener_.get(), POLLIN, 0}, {wakeRead_.get(), POLLIN, 0}};
  for (;;) {
    const int ready = ::poll(fds, 2, -1);
    if (ready < 0) {
      if (errno == EINTR) continue;
      break;
    }
    // The wake-up is checked first, so stopping wins over a waiting client. The byte is never read
    // back, so a stop() made before run() still ends it at once.
    if (fds[1].revents != 0) break;
    if (fds[0].revents & POLLIN) accept();
  }
  std::unique_lock lock(mutex_);
  // This thread accepts nothing more, so active_ can only fall while it waits.
  idle_.wait(lock, [this] { return active_ == 0; });
}

void PageServer::accept() {
  FileDescriptor connection(::accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC));
  if (!connection) return;  // the client gave up before we got to it, or out of descriptors
  setTimeouts(connection.get(), options_.readTimeout);
  bool full = false;
  {
    std::lock_guard lock(mutex_);
    full = active_ >= options_.maxConnections;
    // Counted here and not in the new thread: run() could otherwise see zero and return while a
    // thread just launched had yet to count itself.
    if (!full) ++active_;
  }
  if (full) {
    sendAll(connection.get(), serializeResponse(errorResponse(503)));
    return;
  }
  try {
    std::thread([this, c = std::move(connection)]() mutable { serveConnection(std::move(c)); })
        .detach();
  } catch (const std::system_error&) {
    // No thread to be had: this connection is dropped (closed by its owner), the server lives.
    std::lock_guard lock(mutex_);
    --active_;
  }
}

void PageServer::serveConnection(FileDescriptor connection) {
  std::string received;
  std::optional<std::size_t> headEnd;
  char buffer[4096];
  // The size is tested between reads, so the buffer can pass the limit by less than one 4096-byte
  // read.
  while (!(headEnd = requestHeadEnd(received)) && received.size() < options_.maxHeadBytes) {
    const ssize_t n = ::recv(connection.get(), buffer, sizeof buffer, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // closed, failed, or idle past the timeout
    received.append(buffer, static_cast<std::size_t>(n));
  }

  std::optional<HttpResponse> response;
  // A head ending exactly at the limit is accepted. One ending beyond it falls to the 431 branch,
  // since `received` is then larger than the limit as well. A client that leaves before either
  // point gets no response, just a close.
  if (headEnd && *headEnd <= options_.maxHeadBytes) {
    const std::optional<RequestHead> head = parseRequestHead(received.substr(0, *headEnd));
    response = head ? respondToRequest(table_, *head) : errorResponse(400);
  } else if (received.size() >= options_.maxHeadBytes) {
    response = errorResponse(431);
  }
  if (response) {
    sendAll(connection.get(), serializeResponse(*response));
    finish(connection.get());
  }
  // Closed before the slot is returned, so when active_ reaches zero no connection thread still
  // holds a socket.
  connection = FileDescriptor();

  std::lock_guard lock(mutex_);
  // Notifying under the mutex keeps a waiter from waking and destroying idle_ while notify_all is
  // still using it.
  if (--active_ == 0) idle_.notify_all();
}

}  // namespace vemo::host
