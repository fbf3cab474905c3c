// `TApplication`: the application object (one per plug-in library, one for
// the host), its exception handler, the queue of released forms and the
// dispatch of event handlers. Event handlers run through `InvokeEvent`: an
// exception that leaves the outermost handler goes to the owning application's
// `HandleException` (EAbort silently dropped); nested handlers let it through.
// Drawing and the real message loop are left to the user-interface interface.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/rtl/component.h"
#include "platform/rtl/exceptions.h"

class TForm;

using TExceptionEvent = std::function<void(TComponent* sender, Exception& e)>;

class TApplication : public TComponent {
 public:
  explicit TApplication(TComponent* owner = nullptr);
  ~TApplication() override;

  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& v) { title_ = v; }

  // The window handle: 0 until CreateHandle().
  uintptr_t Handle() const { return handle_; }
  bool HandleAllocated() const { return handle_ != 0; }
  void CreateHandle();

  // Routes an exception that left an event handler: EAbort is dropped,
  // otherwise OnException when set, else ShowException. An exception raised by
  // OnException itself is shown by ShowException.
  void HandleException(TComponent* sender, Exception& e);
  // The error message through the user interface (mtError, one OK button).
  void ShowException(const Exception& e);
  TExceptionEvent OnException;

  // Frees the forms released since the last call (not those still in a modal loop).
  void ProcessMessages();
  // Windows-style message box through the user interface (MB_* flags, ID* result).
  int MessageBox(const std::string& text, const std::string& caption, unsigned flags = 0);

  void Terminate() { terminated_ = true; }
  bool Terminated() const { return terminated_; }

  // Creates a form owned by this application: `ref` is set before the form's
  // OnCreate runs (as the original's CreateForm does).
  template <class T, class... Args>
  T* CreateForm(T*& ref, Args&&... args) {
    ref = new T(this, std::forward<Args>(args)...);
    ref->AfterConstruction();
    return ref;
  }

  // Runs `handler` for `sender` (see the file header); false when it failed.
  bool Invoke(TComponent* sender, const std::function<void()>& handler);

  // Wraps each outermost event of this application's components, also those
  // of a form shown modelessly after the call that showed it returned: a
  // plug-in makes its own session and application current there.
  std::function<void(const std::function<void()>&)> EventScope;

 private:
  friend class TForm;
  void QueueRelease(TForm* form);
  void ForgetRelease(TForm* form);
  bool InvokeOutermost(TComponent* sender, const std::function<void()>& handler);

  std::string title_;
  uintptr_t handle_ = 0;
  bool terminated_ = false;
  std::vector<TForm*> releases_;
};

// The current application: the one of the running export (TApplicationScope),
// else the process's own.
TApplication* Application();
// The process's own application object (the host's).
TApplication* ProcessApplication();
// The application that owns `component` (walking owners), else Application().
TApplication* ApplicationOf(const TComponent* component);

// Makes `app` current while an export runs. The export's own code runs as
// code, not as an event: exceptions from handlers it fires reach it.
class TApplicationScope {
 public:
  explicit TApplicationScope(TApplication* app);
  ~TApplicationScope();
  TApplicationScope(const TApplicationScope&) = delete;
  TApplicationScope& operator=(const TApplicationScope&) = delete;

 private:
  TApplication* previous_;
  int previous_depth_;
};

// Runs an event handler of `sender` through its application.
bool InvokeEvent(TComponent* sender, const std::function<void()>& handler);

// A message loop (a modal form's) runs its events as outermost handlers again.
class TMessageLoopScope {
 public:
  TMessageLoopScope();
  ~TMessageLoopScope();
  TMessageLoopScope(const TMessageLoopScope&) = delete;
  TMessageLoopScope& operator=(const TMessageLoopScope&) = delete;

 private:
  int previous_depth_;
};

// An error of a scripted or test driver (a script that clicks a missing
// button, an unexpected dialog): never routed to an exception handler.
class EUserInterfaceScriptError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// A call the object's state forbids (focus on a hidden form, modal twice).
class EInvalidOperation : public Exception {
 public:
  using Exception::Exception;
};
