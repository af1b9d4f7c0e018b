// Test entry: glog writes its files to the temporary folder, never to the console, so
// test output stays readable; tests read log lines through LogCapture.
#include <glog/logging.h>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  FLAGS_logtostderr = false;
  FLAGS_stderrthreshold = google::GLOG_FATAL;
  google::InitGoogleLogging(argv[0]);
  return RUN_ALL_TESTS();
}
