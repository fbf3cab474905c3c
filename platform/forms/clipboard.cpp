// The process's clipboard.
#include "platform/forms/clipboard.h"

std::string TClipboard::AsText() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return text_;
}

void TClipboard::SetAsText(const std::string& text) {
  std::lock_guard<std::mutex> lock(mutex_);
  text_ = text;
  has_text_ = true;
}

bool TClipboard::HasText() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return has_text_;
}

void TClipboard::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  text_.clear();
  has_text_ = false;
}

TClipboard& Clipboard() {
  static TClipboard clipboard;
  return clipboard;
}
