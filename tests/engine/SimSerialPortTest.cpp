// Serial devices of the simulated engine: real terminals through termios. A
// pseudo-terminal stands in for the camera's serial line: the test reads from its
// master what the engine's serial device wrote to the slave.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "support/SdkTestSupport.h"
#include "vesk/engine/IMeetingGroup.h"
#include "vesk/engine/IOvDeviceService.h"

namespace {

using namespace OvRoomCore;
using vesktest::Engine;
using vesktest::EngineCalls;
using vesktest::PumpUiQueue;
using vesktest::QuietGroupListener;

// Each poll in PseudoTerminal::Read waits up to this long, so a byte that never arrives makes the
// test wait up to 20 seconds before failing.
constexpr int kReadTimeoutMs = 20000;  // generous: the bytes are there long before
// These nine bytes must come out of the terminal exactly as written, and the engine's call log
// shows them as space-separated upper-case hex.
const std::vector<uint8_t> kViscaPanTiltUp = {0x81, 0x01, 0x06, 0x01, 0x18, 0x18, 0x03, 0x01, 0xFF};

// Writes each added or removed serial device as "added <kind> <id>" or "removed <kind> <id>", with
// the kind as its integer value. Status changes are ignored.
class SerialListener : public IOvSerialEvent {
 public:
  void OnDeviceAdded(DeviceKind kind, const char* id) override { heard.push_back(Line("added", kind, id)); }
  void OnDeviceRemoved(DeviceKind kind, const char* id) override { heard.push_back(Line("removed", kind, id)); }
  void OnDeviceStatusChanged(DeviceKind, const char*, int32_t, int32_t) override {}

  std::vector<std::string> heard;

 private:
  static std::string Line(const char* what, DeviceKind kind, const char* id) {
    return std::string(what) + " " + std::to_string(static_cast<int32_t>(kind)) + " " + id;
  }
};

// A pseudo-terminal pair: the master stays here, the slave's path goes to the engine.
class PseudoTerminal {
 public:
  // Opens the master, grants and unlocks the slave, and takes the slave's path. If any step fails
  // the path stays empty, which SetUp rejects before a test runs.
  PseudoTerminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    const char* name = ptsname(master_);
    if (name) slavePath_ = name;
    // A non-blocking master lets EmptyReadError return at once with an errno, where a blocking
    // read would wait for data.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  }
  ~PseudoTerminal() {
    if (master_ >= 0) close(master_);
  }

  const std::string& slavePath() const { return slavePath_; }

  // Reads until `count` bytes came or the line stays silent for the timeout.
  std::vector<uint8_t> Read(size_t count) {
    std::vector<uint8_t> bytes;
    uint8_t chunk[64];
    // Stops after a silent poll or a failed read, so the result can be shorter than count. A whole
    // chunk is appended at a time, so it can also be longer if more bytes were waiting.
    while (bytes.size() < count) {
      pollfd ready{master_, POLLIN, 0};
      if (poll(&ready, 1, kReadTimeoutMs) <= 0) break;
      const ssize_t got = read(master_, chunk, sizeof chunk);
      if (got <= 0) break;
      bytes.insert(bytes.end(), chunk, chunk + got);
    }
    return bytes;
  }
  // errno of a read that finds nothing (EAGAIN while a slave is open, EIO once the
  // last slave descriptor was closed).
  int EmptyReadError() {
    uint8_t byte;
    // A read that returns data or zero gives 0, so only a failing read produces an errno.
    return read(master_, &byte, 1) < 0 ? errno : 0;
  }

 private:
  int master_ = -1;
  std::string slavePath_;
};

class SimSerialPortTest : public testing::Test {
 protected:
  // Clearing the call log first means EngineCalls sees only this test's calls. The listener is
  // subscribed before any port is added, so the "added" event of AddSlave reaches it.
  void SetUp() override {
    Engine(R"({"cmd":"clearCalls"})");
    group_ = CreateMeetingGroup(nullptr, &groupListener_);
    service_ = group_->GetDeviceService();
    service_->Subscribe(kDeviceSerial, &listener_);
    ASSERT_FALSE(terminal_.slavePath().empty());
  }
  // clearResults drops results scripted with ScriptEngine, such as the -5 for Write, so they
  // cannot affect the next test. The final pump delivers whatever notifications are still queued.
  void TearDown() override {
    service_->Unsubscribe(kDeviceSerial, &listener_);
    group_->ShutDown();
    Engine(R"({"cmd":"clearResults"})");
    PumpUiQueue();
  }

  // Returns the engine's JSON answer as text, which is {"ok":true} when the port is accepted.
  std::string AddSlave() { return Engine(R"({"cmd":"addSerialPort","path":")" + terminal_.slavePath() + "\"}"); }
  // Looks the device up by its slave path. The cast is made only when the device reports the
  // serial kind, otherwise null comes back.
  IOvSerial* Slave() {
    IOvDevice* device = service_->GetDevice(kDeviceSerial, terminal_.slavePath().c_str());
    return device && device->GetKind() == kDeviceSerial ? static_cast<IOvSerial*>(device) : nullptr;
  }

  QuietGroupListener groupListener_;
  vesksdk::IMeetingGroup* group_ = nullptr;
  IOvDeviceService* service_ = nullptr;
  SerialListener listener_;
  PseudoTerminal terminal_;
};

// The device id is the full slave path and the name is the text after its last '/'. The new port
// is the last entry of the enumeration, and its "added" event is queued, reaching the listener
// only when the UI queue is pumped.
TEST_F(SimSerialPortTest, AddedPortIsListedAndReported) {
  ASSERT_EQ(AddSlave(), R"({"ok":true})");
  IOvSerial* serial = Slave();
  ASSERT_NE(serial, nullptr);
  EXPECT_EQ(serial->GetDeviceId(), terminal_.slavePath());
  const std::string path = terminal_.slavePath();
  EXPECT_EQ(serial->GetName(), path.substr(path.rfind('/') + 1));
  EXPECT_TRUE(serial->IsAvailable());
  EXPECT_TRUE(serial->IsSynchronous());

  IOvDeviceCollection* serials = service_->EnumDevices(kDeviceSerial);
  ASSERT_NE(serials, nullptr);
  ASSERT_GT(serials->GetCount(), 0u);
  EXPECT_EQ(serials->GetDevice(serials->GetCount() - 1), serial);

  EXPECT_TRUE(listener_.heard.empty());
  PumpUiQueue();
  // 6 is kDeviceSerial as an integer, written by SerialListener.
  EXPECT_EQ(listener_.heard, std::vector<std::string>{"added 6 " + path});
}

// Write returns the number of bytes it wrote, the master receives them unchanged, and the call log
// records the port path with the bytes as hex text.
TEST_F(SimSerialPortTest, WrittenViscaBytesArriveUnchanged) {
  ASSERT_EQ(AddSlave(), R"({"ok":true})");
  IOvSerial* serial = Slave();
  ASSERT_NE(serial, nullptr);
  EXPECT_EQ(serial->Write(kViscaPanTiltUp.data(), static_cast<uint32_t>(kViscaPanTiltUp.size())), 9);
  EXPECT_EQ(terminal_.Read(kViscaPanTiltUp.size()), kViscaPanTiltUp);
  EXPECT_EQ(EngineCalls("Serial", "Write"),
            std::vector<std::string>{"[\"" + terminal_.slavePath() + "\",\"81 01 06 01 18 18 03 01 FF\"]"});

  // Bytes that a cooked terminal would translate (newline, carriage return, ^C, ^S).
  const std::vector<uint8_t> control = {0x0A, 0x0D, 0x03, 0x13, 0x7F, 0x00};
  // Getting these back unchanged shows that the port settings translate none of them.
  EXPECT_EQ(serial->Write(control.data(), static_cast<uint32_t>(control.size())), 6);
  EXPECT_EQ(terminal_.Read(control.size()), control);
}

TEST_F(SimSerialPortTest, ScriptedWriteResultWritesNothing) {
  ASSERT_EQ(AddSlave(), R"({"ok":true})");
  // With Write scripted to -5, the call returns that value without touching the line. The master
  // then finds nothing to read while the slave is still open, which gives EAGAIN.
  vesktest::ScriptEngine("Serial", "Write", "-5");
  EXPECT_EQ(Slave()->Write(kViscaPanTiltUp.data(), static_cast<uint32_t>(kViscaPanTiltUp.size())), -5);
  EXPECT_EQ(terminal_.EmptyReadError(), EAGAIN);
}

// The "added" event is pumped and cleared first so that only the removal is heard.
// removeSerialPort answers at once, but the device stays listed until the queued removal is
// delivered; after that the lookup fails and the slave descriptor is closed.
TEST_F(SimSerialPortTest, RemovedPortIsClosedAndReported) {
  ASSERT_EQ(AddSlave(), R"({"ok":true})");
  PumpUiQueue();
  listener_.heard.clear();
  const std::string path = terminal_.slavePath();
  ASSERT_EQ(Engine(R"({"cmd":"removeSerialPort","path":")" + path + "\"}"), R"({"ok":true})");
  EXPECT_NE(Slave(), nullptr);  // still there until its removal is reported
  PumpUiQueue();
  EXPECT_EQ(listener_.heard, std::vector<std::string>{"removed 6 " + path});
  EXPECT_EQ(Slave(), nullptr);
  EXPECT_EQ(terminal_.EmptyReadError(), EIO);  // no slave descriptor is open any more
}

// Each refused command answers {"ok":false,...}. A regular file and a directory fail as
// non-character devices, /dev/null passes that check but is not a terminal, a missing path is no
// such port, and a path that is absent, empty or not a string fails before any file check.
TEST_F(SimSerialPortTest, OnlyTerminalsAreAccepted) {
  const struct {
    std::string command;
    std::string error;
  } cases[] = {
      {R"({"cmd":"addSerialPort","path":"/etc/hostname"})", "/etc/hostname: not a character device"},
      {R"({"cmd":"addSerialPort","path":"/dev/null"})", "/dev/null: not a terminal"},
      {R"({"cmd":"addSerialPort","path":"/tmp"})", "/tmp: not a character device"},
      {R"({"cmd":"addSerialPort","path":"/no/such/tty"})", "/no/such/tty: no such port"},
      {R"({"cmd":"addSerialPort","path":""})", "path must be a non-empty text"},
      {R"({"cmd":"addSerialPort","path":7})", "path must be a non-empty text"},
      {R"({"cmd":"addSerialPort"})", "path must be a non-empty text"},
      {R"({"cmd":"removeSerialPort","path":"/dev/ttyNotAdded"})", "no such serial port: /dev/ttyNotAdded"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    rapidjson::Document answer;
    answer.Parse(Engine(c.command).c_str());
    ASSERT_TRUE(answer.IsObject());
    EXPECT_FALSE(answer["ok"].GetBool());
    // rfind with position 0 finds the text only at the start, so this checks that the error begins
    // with the expected text and lets the engine add more after it.
    EXPECT_EQ(std::string(answer["error"].GetString()).rfind(c.error, 0), 0u) << answer["error"].GetString();
  }
  ASSERT_EQ(AddSlave(), R"({"ok":true})");
  rapidjson::Document again;
  // Adding a path that is already a port is refused, and the refusal reports no second device.
  again.Parse(AddSlave().c_str());
  EXPECT_FALSE(again["ok"].GetBool());
  PumpUiQueue();
  EXPECT_EQ(listener_.heard.size(), 1u);  // only the accepted port was reported
}

}  // namespace
