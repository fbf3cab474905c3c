// Reading a prepared page: items by name and their text.
#include "platform/reports/prepared_report.h"

// Joins an item's lines with newlines between them, and finds a page's items by exact name in page
// order.
std::string TQRPreparedItem::JoinedText() const {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += lines[i];
  }
  return text;
}

// Gives the first match; the pointer leads into `items` and holds only while that is unchanged.
const TQRPreparedItem* TQRPreparedPage::Find(const std::string& name) const {
  for (const TQRPreparedItem& item : items)
    if (item.name == name) return &item;
  return nullptr;
}

std::vector<const TQRPreparedItem*> TQRPreparedPage::FindAll(const std::string& name) const {
  std::vector<const TQRPreparedItem*> found;
  for (const TQRPreparedItem& item : items)
    if (item.name == name) found.push_back(&item);
  return found;
}
