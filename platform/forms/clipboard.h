// The clipboard: one per process, in memory, holding text. Tests read it;
// a renderer may mirror it to the desktop's clipboard later.
#pragma once

#include <mutex>
#include <string>

class TClipboard {
 public:
  std::string AsText() const;
  void SetAsText(const std::string& text);
  bool HasText() const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::string text_;
  bool has_text_ = false;
};

TClipboard& Clipboard();
