#include "host/shell/instance_lock.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace vemo::host {
namespace {

using namespace std::chrono_literals;

class InstanceFolder : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/vemo-instance-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    folder = root_ + "/com.plume.calendar";
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  // Connects and writes `text` as another start would, without the claim's protocol.
  void send(std::string_view text) {
    const int connection = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = folder + "/instance.socket";
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    ASSERT_EQ(connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(write(connection, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(connection);
  }

  std::string folder;

 private:
  std::string root_;
};

TEST_F(InstanceFolder, TheFirstClaimHoldsAndALaterOneAsksItToPresent) {
  auto first = InstanceLock::claim(folder);
  ASSERT_TRUE(std::holds_alternative<InstanceLock>(first)) << std::get<std::string>(first);
  auto& holder = std::get<InstanceLock>(first);
  EXPECT_EQ(holder.takeRequest(), std::nullopt);

  // flock belongs to the open file, so a second claim in this process meets the lock as a
  // second process would.
  EXPECT_TRUE(std::holds_alternative<Forwarded>(InstanceLock::claim(folder, 0ms)));
  EXPECT_EQ(holder.takeRequest(), InstanceRequest::kPresent);
  EXPECT_EQ(holder.takeRequest(), std::nullopt);

  struct stat facts {};
  ASSERT_EQ(stat(folder.c_str(), &facts), 0);
  EXPECT_EQ(facts.st_mode & 0777, 0700u);
}

TEST_F(InstanceFolder, OtherTextIsDroppedAndTheNextRequestStillCounts) {
  auto claim = InstanceLock::claim(folder);
  auto& holder = std::get<InstanceLock>(claim);
  send("open /etc/passwd\n");
  send("present");          // no end of line: not a whole request
  send("present\nmore\n");  // more than the line
  EXPECT_EQ(holder.takeRequest(), std::nullopt);
  send("present\n");
  EXPECT_EQ(holder.takeRequest(), InstanceRequest::kPresent);
}

TEST_F(InstanceFolder, AHolderThatEndedLeavesTheLockAndItsStaleSocketToTheNext) {
  {
    auto claim = InstanceLock::claim(folder);
    ASSERT_TRUE(std::holds_alternative<InstanceLock>(claim));
  }
  // A killed holder leaves its socket file behind; nothing listens there.
  std::ofstream(folder + "/instance.socket") << "stale";
  auto next = InstanceLock::claim(folder);
  ASSERT_TRUE(std::holds_alternative<InstanceLock>(next)) << std::get<std::string>(next);
  EXPECT_TRUE(std::holds_alternative<Forwarded>(InstanceLock::claim(folder, 0ms)));
  EXPECT_EQ(std::get<InstanceLock>(next).takeRequest(), InstanceRequest::kPresent);
}

TEST_F(InstanceFolder, AFolderOthersMayEnterIsRefused) {
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  auto claim = InstanceLock::claim(folder);
  ASSERT_TRUE(std::holds_alternative<std::string>(claim));
  EXPECT_NE(std::get<std::string>(claim).find("not private"), std::string::npos);
}

TEST_F(InstanceFolder, AHolderThatNeverListensIsGivenUpOnAfterThePatience) {
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  // The lock held by an open file of this process, with no socket: a holder still starting.
  const int lockFile = open((folder + "/instance.lock").c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_EQ(flock(lockFile, LOCK_EX | LOCK_NB), 0);
  auto claim = InstanceLock::claim(folder, 120ms);
  close(lockFile);
  ASSERT_TRUE(std::holds_alternative<std::string>(claim));
  EXPECT_NE(std::get<std::string>(claim).find("does not answer"), std::string::npos);
}

}  // namespace
}  // namespace vemo::host
