// The process's clipboard.
#include "platform/forms/clipboard.h"

#include <atomic>

namespace {
// Writes change the copy in memory first and then the installed desktop clipboard; reads ask the
// desktop first and fall back to the copy when GetText returns false.
std::atomic<TSystemClipboard*> system_clipboard{nullptr};
}

void SetSystemClipboard(TSystemClipboard* system) { system_clipboard = system; }

std::string TClipboard::AsText() const {
  std::string text;
  if (TSystemClipboard* system = system_clipboard; system && system->GetText(text)) return text;
  std::lock_guard<std::mutex> lock(mutex_);
  return text_;
}

void TClipboard::SetAsText(const std::string& text) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    text_ = text;
    // Set even for an empty text, so the copy in memory tells an empty text from a cleared
    // clipboard.
    has_text_ = true;
  }
  // Called after the lock is released, so desktop code does not run under the mutex.
  if (TSystemClipboard* system = system_clipboard) system->SetText(text);
}

bool TClipboard::HasText() const {
  std::string text;
  if (TSystemClipboard* system = system_clipboard; system && system->GetText(text)) return true;
  std::lock_guard<std::mutex> lock(mutex_);
  return has_text_;
}

void TClipboard::Clear() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    text_.clear();
    has_text_ = false;
  }
  if (TSystemClipboard* system = system_clipboard) system->SetText(std::string());
}

TClipboard& Clipboard() {
  static TClipboard clipboard;
  return clipboard;
}
