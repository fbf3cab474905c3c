// The clipboard: one per process, holding text. In memory, unless a window
// renderer installs the desktop's clipboard: then text goes there too, and
// reading prefers the desktop's text.
#pragma once

#include <mutex>
#include <string>

class TSystemClipboard {
 public:
  virtual ~TSystemClipboard() = default;
  virtual void SetText(const std::string& text) = 0;
  // False when the desktop's clipboard holds no text.
  virtual bool GetText(std::string& text) = 0;
};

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
// Installs the desktop's clipboard (nullptr: memory only).
void SetSystemClipboard(TSystemClipboard* system);
