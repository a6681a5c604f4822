#pragma once
// A loopback HTTP/1.1 server for an asset table, for browser tests that load the page without
// the window (POSIX sockets).
//
//   PageServerStart started = PageServer::start(pageAssets(), {.port = 0});
//   if (!started.server) die(started.error);
//   std::thread serving([&] { started.server->run(); });
//   … http://127.0.0.1:<started.server->port()>/index.html …
//   started.server->stop();  // from any thread, or a signal handler
//   serving.join();
//
// It binds 127.0.0.1 only. Each connection gets its own short-lived thread (browsers open
// several and may leave some idle), reads one request head of bounded size under a read
// timeout, gets one response from respondToRequest and is closed, so no client can hold the
// server or make it buffer without bound.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "host/assets/asset_table.hpp"

namespace vemo::host {

// Closes the descriptor it owns.
class FileDescriptor {
 public:
  FileDescriptor() = default;
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept;
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor();

  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }
  explicit operator bool() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

struct PageServerOptions {
  std::uint16_t port = 0;  // 0: any free port
  std::size_t maxHeadBytes = 16 * 1024;
  std::chrono::milliseconds readTimeout{5000};
  std::size_t maxConnections = 64;  // beyond this a connection gets 503 at once
};

class PageServer;

struct PageServerStart {
  std::unique_ptr<PageServer> server;
  std::string error;  // "cannot bind 127.0.0.1:8080: Address already in use"
};

class PageServer {
 public:
  // Binds and listens; serving starts with run().
  static PageServerStart start(const AssetTable& table, PageServerOptions options);

  ~PageServer();
  PageServer(const PageServer&) = delete;
  PageServer& operator=(const PageServer&) = delete;

  std::uint16_t port() const { return port_; }

  // Accepts connections until stop(), then waits for the open ones to finish.
  void run();

  // Async-signal-safe: one write to the server's wake pipe.
  void stop();

 private:
  PageServer(const AssetTable& table, PageServerOptions options, FileDescriptor listener,
             FileDescriptor wakeRead, FileDescriptor wakeWrite, std::uint16_t port);
  void serveConnection(FileDescriptor connection);
  void accept();

  const AssetTable& table_;
  PageServerOptions options_;
  FileDescriptor listener_;
  FileDescriptor wakeRead_;
  FileDescriptor wakeWrite_;
  std::uint16_t port_;

  std::mutex mutex_;
  std::condition_variable idle_;
  std::size_t active_ = 0;
};

}  // namespace vemo::host
