// Shared test fixture for the forms tests: a scripted user interface
// installed for each test, a private application object, and a small form
// type that counts its destruction.
#pragma once

#include <gtest/gtest.h>

#include "platform/forms/application.h"
#include "platform/forms/forms.h"
#include "platform/forms/scripted_ui.h"
#include "platform/forms/std_controls.h"

// A form that reports its destruction to a counter.
class CountedForm : public TForm {
 public:
  CountedForm(TComponent* owner, int* destroyed) : TForm(owner), destroyed_(destroyed) {}
  ~CountedForm() override {
    if (destroyed_) ++*destroyed_;
  }

 private:
  int* destroyed_;
};

class FormsTest : public ::testing::Test {
 protected:
  FormsTest() : ui_scope_(&ui) {}
  void TearDown() override {
    EXPECT_EQ(0, ui.PendingAnswers()) << "dialog answers left unused";
    EXPECT_EQ(0, ui.PendingScripts()) << "modal scripts left unused";
  }

  // A form owned by the test's application, with OnCreate already run.
  template <class T = TForm, class... Args>
  T* MakeForm(const std::string& name, Args&&... args) {
    T* form = new T(&app, std::forward<Args>(args)...);
    form->SetName(name);
    form->AfterConstruction();
    return form;
  }

  template <class T>
  T* Add(TWinControl* parent, const std::string& name) {
    T* c = new T(parent->ParentForm() ? static_cast<TComponent*>(parent->ParentForm()) : parent);
    c->SetName(name);
    c->SetParent(parent);
    return c;
  }

  ScriptedUserInterface ui;
  TUserInterfaceScope ui_scope_;
  TApplication app;
};
