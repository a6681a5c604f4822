// vemo-page-server: serves the packed page on the loopback interface for browser tests.
//
//   vemo-page-server --port 0
//   listening on http://127.0.0.1:40513
//
// The line is printed (and flushed) once the socket listens, so a test can start the server,
// read one line and go. SIGTERM or SIGINT ends it. Exit status: 0 stopped, 1 cannot listen,
// 2 usage error.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include "host/assets/asset_table.hpp"
#include "host/page_server/page_server.hpp"

namespace {

int usage() {
  std::cerr << "usage: vemo-page-server --port N   (0 for any free port)\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || std::string(argv[1]) != "--port") return usage();
  const std::string portText = argv[2];
  if (portText.empty() || portText.size() > 5 ||
      portText.find_first_not_of("0123456789") != std::string::npos) {
    return usage();
  }
  const unsigned long port = std::stoul(portText);
  if (port > 65535) return usage();

  // Signals are taken by one waiting thread, so no handler runs inside the server's threads;
  // every thread started from here on inherits the blocked mask.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  vemo::host::PageServerStart started = vemo::host::PageServer::start(
      vemo::host::pageAssets(), {.port = static_cast<std::uint16_t>(port)});
  if (!started.server) {
    std::cerr << "vemo-page-server: " << started.error << "\n";
    return 1;
  }
  vemo::host::PageServer& server = *started.server;

  std::thread waiter([&server, &stopSignals] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.stop();
  });
  std::cout << "listening on http://127.0.0.1:" << server.port() << std::endl;
  server.run();
  waiter.join();
  return 0;
}
