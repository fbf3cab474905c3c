// TOpenDialog: the file the user picks to be read. The dialog itself is the
// installed user interface's (ShowOpenDialog); this component only keeps the
// filter and the chosen name, as the system's code sets and reads them.
#pragma once

#include <string>

#include "platform/rtl/component.h"

// The system's open-file dialog: `filter` as the system writes it
// ("Descrição|*.pdf|..."), `file_name` the file chosen.
struct OpenDialogRequest {
  std::string title;
  std::string filter;
  std::string file_name;
};

// A user interface that offers the open-file dialog derives from this too;
// with any other interface installed the dialog is refused.
class OpenDialogProvider {
 public:
  virtual ~OpenDialogProvider() = default;
  // OK answers true, with request.file_name the file chosen.
  virtual bool ShowOpenDialog(OpenDialogRequest& request) = 0;
};

class TOpenDialog : public TComponent {
 public:
  using TComponent::TComponent;

  const std::string& Filter() const { return filter_; }
  void SetFilter(const std::string& filter) { filter_ = filter; }
  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& title) { title_ = title; }
  const std::string& FileName() const { return file_name_; }
  void SetFileName(const std::string& file_name) { file_name_ = file_name; }

  // Shows the dialog; true (and FileName set) when the user chose a file.
  bool Execute();

 private:
  std::string filter_, title_, file_name_;
};
