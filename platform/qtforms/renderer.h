// Inside the window user interface: the renderer keeps one window per shown
// form and one binding per control (its widget and what was last shown),
// re-reads the model into the widgets, and turns the person's keys and clicks
// into the model's user actions. What differs by kind of control is the
// kind's binder (binder.h); the person's input is input.cpp's.
#pragma once

#include <QLayout>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/forms/controls.h"

class TForm;
class QEventLoop;
class QAbstractButton;
class QAbstractItemModel;

namespace qtforms {

class Binder;
class Renderer;
class FormWindow;

struct Binding {
  TControl* control = nullptr;
  const Binder* binder = nullptr;  // what the control's kind does (binder.h)
  QPointer<QWidget> widget;
  QPointer<QWidget> client;  // holds the child controls (a ModelLayout), if any
  QPointer<QWidget> inner;   // the widget that takes focus and input, if not `widget`
  QPointer<QWidget> footer;  // grid views: the footer summaries
  QPointer<QWidget> bands;   // banded views: the band captions above the titles
  TWinControl* parent = nullptr;
  FormWindow* window = nullptr;
  QAbstractItemModel* model = nullptr;      // grids
  std::vector<QAbstractButton*> buttons;    // radio groups, navigators
  std::vector<std::string> items;           // items last shown (lists, combos, groups)
  std::string picture;                      // image bytes last shown
  int left = -1, top = -1, width = -1, height = -1, align = -1;
  TColor color = clDefault;  // colour and font last applied
  TFont font;
};

// Lays out the child controls of one container as the model places them:
// aligned controls first (top, bottom, left, right, client), then controls
// with a position and size of their own, then the rest in rows (a label
// beside the control after it, buttons side by side), as forms built in code
// without positions need. A tool bar puts the rest on one line; a row of
// fields (TRowPanel) puts all its controls side by side, its leading label as
// wide as the leading labels of the rows around it.
class ModelLayout : public QLayout {
 public:
  enum class Flow { Rows, Line, Fields };
  ModelLayout(QWidget* parent, Flow flow);
  ~ModelLayout() override;
  void AddControl(TControl* control, QWidget* widget);
  void RemoveControl(TControl* control);

  // A row of fields: the width its leading label asks for (0 without one),
  // and the width the rows around it give their leading labels.
  int LeadHint() const;
  void SetLead(int width);
  // False for a row of fields none of whose controls shows: it takes no room.
  bool TakesRoom() const;

  void addItem(QLayoutItem* item) override;
  int count() const override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;

 private:
  struct Item {
    TControl* control;
    QLayoutItem* item;
  };
  std::vector<const Item*> Shown() const;
  QSize Arrange(const QRect& rect, bool apply) const;
  QSize ArrangeFields(const std::vector<const Item*>& order, const QRect& rect, bool apply) const;
  std::vector<Item> items_;
  Flow flow_;
  bool horizontal_;
  int lead_ = 0;
};

class FormWindow : public QWidget {
 public:
  FormWindow(Renderer* renderer, TForm* form);
  // The form shown; nullptr once the window has left it (the form hidden or
  // freed): events still queued for the window then reach no form.
  TForm* Form() const { return form_; }
  void Detach() { form_ = nullptr; }
  QWidget* Client() const { return client_; }
  bool sized = false;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  Renderer* renderer_;
  TForm* form_;
  QWidget* client_;
};

class Renderer : public TControlObserver {
 public:
  Renderer();
  ~Renderer() override;

  void FormVisibleChanged(TForm& form, bool visible) override;
  void ControlDestroyed(TControl& control) override;

  // Re-reads the model into every window; ends modal loops whose form ended.
  void SyncAll();
  // After a user action reached the model: frees released forms, syncs.
  void AfterUserAction(TControl* source);
  void RunModal(TForm& form);
  void RunWhileFormsShown();

  FormWindow* WindowOf(const TForm* form) const;
  Binding* BindingOf(const TControl* control) const;
  // The control a widget (or one of its parents) shows.
  TControl* ControlOf(const QWidget* widget) const;

  // Runs a user action of `control` on the model, then AfterUserAction.
  // Exceptions stay out of Qt: the model routes its own to the application's
  // handler, anything else is reported on the standard error.
  template <class F>
  void Act(TControl* control, F&& action) {
    if (syncing_) return;
    ++acting_;
    try {
      action();
    } catch (const std::exception& e) {
      ReportFailure(e.what());
    } catch (...) {
      ReportFailure("falha desconhecida");
    }
    --acting_;
    AfterUserAction(control);
  }
  static void ReportFailure(const char* what);

  bool HandleKey(QWidget* target, class QKeyEvent* event);

 private:
  friend class FormWindow;
  void BuildChildren(Binding& parent);
  Binding& Create(TControl* control, Binding& parent);
  void Forget(TControl* control);
  void SyncWindow(FormWindow* window);
  void SyncControl(Binding& b);
  void SyncChildren(Binding& b);

  std::unordered_map<const TControl*, std::unique_ptr<Binding>> bindings_;
  std::unordered_map<const QWidget*, TControl*> controls_;
  std::unordered_map<const TForm*, FormWindow*> windows_;
  struct ModalLoop {
    TForm* form;
    QEventLoop* loop;
    int depth;  // user actions running when the loop started
  };
  std::vector<ModalLoop> modal_loops_;
  int acting_ = 0;
  QTimer timer_;
  QObject* filter_ = nullptr;
  bool syncing_ = false;
};

}  // namespace qtforms
