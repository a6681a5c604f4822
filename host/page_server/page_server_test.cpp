/*
 * Runs a real page server on the loopback address and checks its raw answers over plain sockets.
 * The fixture starts the server and runs it in a second thread, while the test thread sends
 * request text through `exchange` and reads until the connection closes. Teardown has to stop the
 * server before it joins, since the thread ends only when `run` returns. The port conflict test
 * needs no such thread: a started server holds its port before `run` is called.
 */
#include "host/page_server/page_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <thread>

#include "host/assets/testdata/fixture_assets.hpp"
#include "host/policy/content_security_policy.hpp"

namespace vemo::host {
namespace {

// Sends `request` as is and reads the whole answer (the server closes every connection).
std::string exchange(std::uint16_t port, std::string_view request) {
  FileDescriptor fd(::socket(AF_INET, SOCK_STREAM, 0));
  // Ten seconds without data make `recv` fail, so a connection that stays open ends in a failed
  // expectation and not in a test that hangs.
  timeval timeout{10, 0};
  ::setsockopt(fd.get(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  if (::connect(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return {};
  ::send(fd.get(), request.data(), request.size(), MSG_NOSIGNAL);
  std::string answer;
  char buffer[4096];
  // `recv` gives 0 once the peer has closed and -1 on an error or timeout; both end the loop and
  // keep what arrived so far.
  for (ssize_t n; (n = ::recv(fd.get(), buffer, sizeof buffer, 0)) > 0;) {
    answer.append(buffer, static_cast<std::size_t>(n));
  }
  return answer;
}

std::string body(const std::string& answer) {
  const auto end = answer.find("\r\n\r\n");
  return end == std::string::npos ? std::string() : answer.substr(end + 4);
}

class PageServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Port 0 lets the system pick a free port, which `port()` then reports. The 4096-byte head
    // limit is what the 8000-character requests below exceed.
    PageServerStart started =
        PageServer::start(fixtureAssets(), {.port = 0, .maxHeadBytes = 4096,
                                            .readTimeout = std::chrono::milliseconds(2000)});
    ASSERT_TRUE(started.server) << started.error;
    server_ = std::move(started.server);
    serving_ = std::thread([this] { server_->run(); });
  }
  void TearDown() override {
    // When the start failed, SetUp returned before creating the thread, and joining a thread that
    // was never started would throw.
    if (!server_) return;
    server_->stop();
    serving_.join();
  }
  std::uint16_t port() const { return server_->port(); }

  std::unique_ptr<PageServer> server_;
  std::thread serving_;
};

TEST_F(PageServerTest, ServesTheDocumentWithItsPolicy) {
  const std::string answer =
      exchange(port(), "GET /index.html HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  EXPECT_TRUE(answer.starts_with("HTTP/1.1 200 OK\r\n")) << answer;
  EXPECT_NE(answer.find("\r\nContent-Type: text/html; charset=utf-8\r\n"), std::string::npos);
  EXPECT_NE(answer.find("\r\nContent-Security-Policy: " + contentSecurityPolicy() + "\r\n"),
            std::string::npos);
  // `decompress` gives an optional, so this also fails when the fixture asset does not decode.
  EXPECT_EQ(body(answer), decompress(*fixtureAssets().find("/index.html")));
}

TEST_F(PageServerTest, AnswersEveryKindOfRequestAndKeepsServing) {
  const struct {
    std::string request;
    std::string_view statusLine;
  } cases[] = {
      {"GET /assets/index-AbCd1234.js HTTP/1.1\r\n\r\n", "HTTP/1.1 200 OK"},
      {"HEAD /brand/icon-32.png HTTP/1.1\r\n\r\n", "HTTP/1.1 200 OK"},
      {"GET /missing.js HTTP/1.1\r\n\r\n", "HTTP/1.1 404 Not Found"},
      {"POST /index.html HTTP/1.1\r\nContent-Length: 5\r\n\r\nhello", "HTTP/1.1 404 Not Found"},
      {"garbage\r\n\r\n", "HTTP/1.1 400 Bad Request"},
      {"GET /" + std::string(8000, 'a') + " HTTP/1.1\r\n\r\n",
       "HTTP/1.1 431 Request Header Fields Too Large"},
      {"GET / HTTP/1.1\r\n" + std::string(8000, 'x'), "HTTP/1.1 431 Request Header Fields Too Large"},
  };
  // The cases share one server, each on a new connection, so a request that brought the server
  // down would fail the ones after it.
  for (const auto& c : cases) {
    const std::string answer = exchange(port(), c.request);
    EXPECT_TRUE(answer.starts_with(std::string(c.statusLine) + "\r\n"))
        << c.request.substr(0, 40) << " → " << answer.substr(0, 60);
  }
  EXPECT_EQ(body(exchange(port(), "HEAD /index.html HTTP/1.1\r\n\r\n")), "");
}

TEST_F(PageServerTest, AClientThatSendsNothingHoldsNoOneUp) {
  // Stays connected and silent until the test ends. The server's read timeout of 2000 ms is well
  // under the ten seconds `exchange` waits.
  FileDescriptor idle(::socket(AF_INET, SOCK_STREAM, 0));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port());
  ASSERT_EQ(::connect(idle.get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  EXPECT_TRUE(exchange(port(), "GET / HTTP/1.1\r\n\r\n").starts_with("HTTP/1.1 200 OK\r\n"));
}

TEST(PageServer, RefusesAPortInUse) {
  PageServerStart first = PageServer::start(fixtureAssets(), {});
  ASSERT_TRUE(first.server) << first.error;
  // `first` is still in scope and holds the port, so this bind has to fail.
  PageServerStart second = PageServer::start(fixtureAssets(), {.port = first.server->port()});
  EXPECT_FALSE(second.server);
  EXPECT_TRUE(second.error.starts_with("cannot bind 127.0.0.1:")) << second.error;
}

}  // namespace
}  // namespace vemo::host
