// The window user interface (qt_ui.h): the Qt application object, message
// dialogs, the desktop clipboard, and the renderer's forms.
#include "platform/qtforms/qt_ui.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPushButton>

#include <cstdlib>
#include <vector>

#include "platform/forms/clipboard.h"
#include "platform/forms/forms.h"
#include "platform/qtforms/binder.h"
#include "platform/qtforms/renderer.h"

namespace {

// Connects the model's user interface to Qt. The constructor makes sure an application object
// exists, creates the renderer and registers the desktop clipboard; the destructor unregisters it.
// Message dialogs are built here directly, while running, finding and refreshing form windows is
// passed on to the renderer.
QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

void EnsureApplication() {
  if (QApplication::instance()) return;
  // Static because QApplication keeps referring to argc and argv for as long as it lives.
  static int argc = 1;
  static char name[] = "quillet";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);  // lives as long as the process
}

class DesktopClipboard : public TSystemClipboard {
 public:
  void SetText(const std::string& text) override { QApplication::clipboard()->setText(Q(text)); }
  bool GetText(std::string& text) override {
    QString t = QApplication::clipboard()->text();
    // No text, which includes a clipboard holding only other data, returns false and leaves the
    // caller's string as it was.
    if (t.isEmpty()) return false;
    text = t.toUtf8().toStdString();
    return true;
  }
};

DesktopClipboard desktop_clipboard;

}  // namespace

bool WindowsAvailable() {
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as absent.
    if (value && *value) return true;
  }
  return false;
}

QtUserInterface::QtUserInterface() {
  // Must come first: widgets and the clipboard need the application object.
  EnsureApplication();
  renderer_ = std::make_unique<qtforms::Renderer>();
  SetSystemClipboard(&desktop_clipboard);
}

// The body runs before the members are destroyed, so the clipboard is unregistered while the
// renderer still exists.
QtUserInterface::~QtUserInterface() { SetSystemClipboard(nullptr); }

int QtUserInterface::ShowMessageDialog(const MessageRequest& request) {
  QMessageBox box;
  box.setWindowTitle(Q(request.title));
  box.setText(Q(request.text));
  switch (request.type) {
    case mtWarning: box.setIcon(QMessageBox::Warning); break;
    case mtError: box.setIcon(QMessageBox::Critical); break;
    case mtInformation: box.setIcon(QMessageBox::Information); break;
    case mtConfirmation: box.setIcon(QMessageBox::Question); break;
    case mtCustom: break;
  }
  std::vector<std::pair<QPushButton*, TMsgDlgBtn>> buttons;
  // A request without buttons still gets OK.
  TMsgDlgButtons offered = request.buttons.Empty() ? TMsgDlgButtons(mbOK) : request.buttons;
  // Walks the enumeration by value, so buttons are added in its order, not the caller's. All share
  // one role, and the pairs kept here map the clicked one back to its result.
  for (int b = mbYes; b <= mbHelp; ++b) {
    auto button = static_cast<TMsgDlgBtn>(b);
    if (!offered.Contains(button)) continue;
    QPushButton* push = box.addButton(Q(ButtonCaption(button)), QMessageBox::ActionRole);
    push->setObjectName(Q("Button" + std::to_string(b)));
    buttons.push_back({push, button});
    if (button == request.default_button) box.setDefaultButton(push);
    if (button == request.cancel_button) box.setEscapeButton(push);
  }
  box.exec();
  for (auto& [push, button] : buttons)
    if (box.clickedButton() == push) return ButtonResult(button);
  // Reached when the box closed without one of these buttons being clicked; it counts as the
  // cancel button.
  return ButtonResult(request.cancel_button);
}

void QtUserInterface::RunModal(TForm& form) { renderer_->RunModal(form); }

void QtUserInterface::RunModelessForms() { renderer_->RunWhileFormsShown(); }

void* QtUserInterface::WindowOf(const TForm& form) const { return renderer_->WindowOf(&form); }

void* QtUserInterface::WidgetOf(const TControl& control) const {
  qtforms::Binding* b = renderer_->BindingOf(&control);
  // A control without a binding has no widget and gives nullptr.
  return b ? b->binder->ShownWidget(*b) : nullptr;
}

void QtUserInterface::Sync() { renderer_->SyncAll(); }

bool QtUserInterface::SaveImage(const TForm& form, const std::string& png_path) const {
  qtforms::FormWindow* window = renderer_->WindowOf(&form);
  // False covers both a form without a window and a picture that could not be written.
  if (!window) return false;
  return window->grab().save(Q(png_path), "PNG");
}
