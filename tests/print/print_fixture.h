// What the printer tests share: a scripted user interface installed for
// each test, a sink that keeps the jobs it receives, a scratch folder, and a
// byte notation for expected printer streams ("<ESC>E", "<0F>").
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/forms/scripted_ui.h"
#include "platform/print/print_sinks.h"
#include "platform/print/rdprint.h"

class RecordingSink : public PrintSink {
 public:
  void Print(const PrintJob& job) override { jobs.push_back(job); }
  std::vector<PrintJob> jobs;
};

class PrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("quillet-print-" + std::to_string(getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    SetPreviewDirectory(dir.string());
    SetDefaultPrintSink(sink);
  }
  void TearDown() override {
    TRDprint any;
    any.Abortar();  // no report survives a test
    SetDefaultPrintSink(nullptr);
    SetPreviewDirectory("");
    EXPECT_EQ(0, ui.PendingAnswers()) << "dialog answers left unused";
    std::filesystem::remove_all(dir);
  }

  static std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  ScriptedUserInterface ui;
  TUserInterfaceScope ui_scope{&ui};
  std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>();
  std::filesystem::path dir;
};

// "<ESC>@  AB<CR><LF>" -> bytes; <XX> is a hex byte, names for the usual controls.
inline std::string Bytes(const std::string& notation) {
  static const std::pair<const char*, char> kNames[] = {
      {"ESC", 0x1B}, {"CR", 0x0D}, {"LF", 0x0A}, {"FF", 0x0C}, {"SI", 0x0F}, {"DC2", 0x12}};
  std::string out;
  for (size_t i = 0; i < notation.size(); ++i) {
    if (notation[i] != '<') {
      out += notation[i];
      continue;
    }
    size_t end = notation.find('>', i);
    std::string name = notation.substr(i + 1, end - i - 1);
    bool named = false;
    for (const auto& [n, byte] : kNames)
      if (name == n) {
        out += byte;
        named = true;
      }
    if (!named) out += static_cast<char>(std::stoi(name, nullptr, 16));
    i = end;
  }
  return out;
}

// Printable view of a byte stream for failure messages.
inline std::string ShowBytes(const std::string& bytes) {
  std::string out;
  char hex[8];
  for (unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      std::snprintf(hex, sizeof hex, "<%02X>", c);
      out += hex;
    }
  }
  return out;
}
