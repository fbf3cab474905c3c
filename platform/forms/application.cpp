// The application object: exception routing, released forms, the current
// application and the nesting of event handlers.
#include "platform/forms/application.h"

#include <algorithm>
#include <atomic>

#include "platform/forms/dialogs.h"
#include "platform/forms/forms.h"

namespace {
thread_local TApplication* current_application = nullptr;
// How many event handlers (or export bodies) are running on this thread inside
// the innermost message loop; 0 means the loop itself is dispatching.
thread_local int event_depth = 0;
std::atomic<uintptr_t> next_handle{0x1000};

class DepthGuard {
 public:
  DepthGuard() { ++event_depth; }
  ~DepthGuard() { --event_depth; }
};
}  // namespace

TApplication::TApplication(TComponent* owner) : TComponent(owner) {}

TApplication::~TApplication() {
  // Released forms nobody owns would be lost: free them; owned ones go with their owner.
  while (!releases_.empty()) {
    TForm* form = releases_.back();
    releases_.pop_back();
    form->released_by_ = nullptr;
    if (!form->Owner()) delete form;
  }
  if (current_application == this) current_application = nullptr;
}

void TApplication::CreateHandle() {
  if (!handle_) handle_ = next_handle.fetch_add(4);
}

void TApplication::HandleException(TComponent* sender, Exception& e) {
  if (dynamic_cast<EAbort*>(&e)) return;
  if (!OnException) {
    ShowException(e);
    return;
  }
  try {
    OnException(sender, e);
  } catch (const EUserInterfaceScriptError&) {
    throw;
  } catch (EAbort&) {
  } catch (Exception& again) {
    ShowException(again);
  } catch (const std::exception& again) {
    ShowException(Exception(again.what()));
  }
}

void TApplication::ShowException(const Exception& e) {
  std::string text = e.Message;
  // As the original: a message that does not end in a full stop gets one.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  MessageRequest request;
  request.kind = DialogKind::ShowException;
  request.text = text;
  request.title = title_;
  request.type = mtError;
  request.buttons = mbOK;
  request.default_button = mbOK;
  request.cancel_button = mbOK;
  GetUserInterface()->ShowMessageDialog(request);
}

void TApplication::ProcessMessages() {
  // One at a time: freeing a form may free others of the queue (they leave it
  // themselves). Forms still in a modal loop wait until the loop is over.
  for (;;) {
    auto it = std::find_if(releases_.begin(), releases_.end(),
                           [](TForm* form) { return !form->Modal(); });
    if (it == releases_.end()) break;
    TForm* form = *it;
    releases_.erase(it);
    form->released_by_ = nullptr;
    delete form;
  }
}

void TApplication::QueueRelease(TForm* form) {
  if (form->released_by_) return;
  form->released_by_ = this;
  releases_.push_back(form);
}

void TApplication::ForgetRelease(TForm* form) {
  releases_.erase(std::remove(releases_.begin(), releases_.end(), form), releases_.end());
  form->released_by_ = nullptr;
}

int TApplication::MessageBox(const std::string& text, const std::string& caption,
                             unsigned flags) {
  return ShowMessageBox(text, caption, flags);
}

bool TApplication::Invoke(TComponent* sender, const std::function<void()>& handler) {
  if (event_depth > 0) {
    DepthGuard nested;
    handler();
    return true;
  }
  if (!EventScope) return InvokeOutermost(sender, handler);
  bool ok = false;
  EventScope([&] {
    TMessageLoopScope outermost;  // the scope's own depth does not make the event nested
    ok = InvokeOutermost(sender, handler);
  });
  return ok;
}

bool TApplication::InvokeOutermost(TComponent* sender, const std::function<void()>& handler) {
  bool ok = true;
  {
    DepthGuard outermost;
    try {
      handler();
    } catch (const EUserInterfaceScriptError&) {
      throw;
    } catch (Exception& e) {
      ok = false;
      HandleException(sender, e);
    } catch (const std::exception& e) {
      ok = false;
      Exception wrapped(e.what());
      HandleException(sender, wrapped);
    }
  }
  // The event is over: the modal loop looks at its form, released forms go.
  if (TForm* modal = TForm::CurrentModalForm()) modal->CheckModalEnd();
  ProcessMessages();
  return ok;
}

TApplication* ProcessApplication() {
  static TApplication* process_application = [] {
    auto* app = new TApplication(nullptr);
    app->SetName("Application");
    return app;
  }();
  return process_application;
}

TApplication* Application() {
  return current_application ? current_application : ProcessApplication();
}

TApplication* ApplicationOf(const TComponent* component) {
  for (const TComponent* c = component; c; c = c->Owner())
    if (auto* app = dynamic_cast<const TApplication*>(c)) return const_cast<TApplication*>(app);
  return Application();
}

bool InvokeEvent(TComponent* sender, const std::function<void()>& handler) {
  return ApplicationOf(sender)->Invoke(sender, handler);
}

TApplicationScope::TApplicationScope(TApplication* app)
    : previous_(current_application), previous_depth_(event_depth) {
  current_application = app;
  ++event_depth;
}

TApplicationScope::~TApplicationScope() {
  current_application = previous_;
  event_depth = previous_depth_;
}

TMessageLoopScope::TMessageLoopScope() : previous_depth_(event_depth) { event_depth = 0; }

TMessageLoopScope::~TMessageLoopScope() { event_depth = previous_depth_; }
