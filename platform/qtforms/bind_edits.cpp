// Binders of the edits (binder.h): one-line edits (masks, passwords, the
// caret and selection kept with the model's) and memos. A press is the
// model's click; read-only follows the data link where there is one.
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>

#include "platform/forms/db_controls.h"
#include "platform/forms/std_controls.h"
#include "platform/qtforms/binder.h"
#include "platform/qtforms/look.h"
#include "platform/qtforms/qt_text.h"

namespace qtforms {
namespace {

class EditBinding : public Binder {
 public:
  bool IsField() const override { return true; }
  PressAction OnPress() const override { return PressAction::Click; }
};

class LineEditBinding : public EditBinding {
 public:
  void Create(Renderer& renderer, Binding& b, QWidget* parent) const override {
    TControl* c = b.control;
    Renderer* self = &renderer;
    auto* edit = new QLineEdit(parent);
    // Where the person puts the caret or selects becomes the model's selection.
    auto follow = [self, edit, c] {
      Binding* bound = self->BindingOf(c);  // none once the control is gone
      if (!bound || bound->widget != edit) return;
      auto* model = static_cast<TCustomEdit*>(c);
      const std::string text = model->EditText();
      if (edit->hasSelectedText()) {
        int from = CodePointIndex(text, edit->selectionStart());
        model->SetSelStart(from);
        model->SetSelLength(CodePointIndex(text, edit->selectionEnd()) - from);
      } else {
        model->SetSelStart(CodePointIndex(text, edit->cursorPosition()));
      }
    };
    QObject::connect(edit, &QLineEdit::cursorPositionChanged, edit, follow);
    QObject::connect(edit, &QLineEdit::selectionChanged, edit, follow);
    b.widget = edit;
  }

  void Sync(Renderer&, Binding& b) const override {
    TControl* c = b.control;
    auto* edit = static_cast<QLineEdit*>(b.widget.data());
    auto* model = static_cast<TCustomEdit*>(c);
    bool read_only = model->ReadOnly();
    if (auto* db = dynamic_cast<TDBEditControl<TCustomEdit>*>(c)) read_only = !db->CanModify();
    if (edit->isReadOnly() != read_only) edit->setReadOnly(read_only);
    // A read-only field of the default colour shows the window's colour, so
    // that it does not look as if it took typing.
    if (c->Color() == clDefault || c->Color() == clWindow) {
      QPalette palette = edit->palette();
      const QColor base = read_only ? palette.color(QPalette::Window) : QtColor(clWindow);
      if (palette.color(QPalette::Base) != base) {
        palette.setColor(QPalette::Base, base);
        edit->setPalette(palette);
      }
    }
    auto* plain = dynamic_cast<TEdit*>(c);
    QLineEdit::EchoMode echo = plain && plain->PasswordChar() ? QLineEdit::Password : QLineEdit::Normal;
    if (edit->echoMode() != echo) edit->setEchoMode(echo);
    if (model->MaxLength() > 0 && edit->maxLength() != model->MaxLength()) edit->setMaxLength(model->MaxLength());
    // The model's edit text, caret and selection; the widget's own signals
    // are quiet meanwhile, so only the person's clicks move the model's caret.
    QSignalBlocker quiet(edit);
    QString mask = model->Mask().Empty() ? QString() : Q(model->Mask().QtInputMask());
    if (edit->inputMask() != mask) edit->setInputMask(mask);
    QString text = Q(model->EditText());
    if (!mask.isEmpty()) text.replace(QChar(static_cast<char16_t>(model->Mask().Blank())), QChar(u' '));
    if (edit->text() != text && edit->displayText() != Q(model->EditText())) edit->setText(text);
    const int start = Utf16Index(model->EditText(), model->SelStart());
    const int end = Utf16Index(model->EditText(), model->SelStart() + model->SelLength());
    if (end > start) {
      if (edit->selectionStart() != start || edit->selectionEnd() != end) edit->setSelection(start, end - start);
    } else if (edit->hasSelectedText() || edit->cursorPosition() != start) {
      edit->deselect();
      edit->setCursorPosition(start);
    }
  }
};

// The memo's viewport takes the presses; the memo itself the focus and the look.
class MemoBinding : public EditBinding {
 public:
  void Create(Renderer&, Binding& b, QWidget* parent) const override {
    auto* memo = new QPlainTextEdit(parent);
    memo->setTabChangesFocus(false);
    b.widget = memo;
    b.inner = memo->viewport();
  }
  void Sync(Renderer&, Binding& b) const override {
    auto* memo = static_cast<QPlainTextEdit*>(b.widget.data());
    auto* model = static_cast<TMemo*>(b.control);
    bool read_only = model->ReadOnly();
    if (auto* db = dynamic_cast<TDBEditControl<TMemo>*>(b.control)) read_only = !db->CanModify();
    if (memo->isReadOnly() != read_only) memo->setReadOnly(read_only);
    QString text = Q(model->Text());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (memo->toPlainText() != text) {
      memo->setPlainText(text);
      memo->moveCursor(QTextCursor::End);
    }
  }
  QWidget* FocusWidget(const Binding& b) const override { return b.widget; }
  QWidget* LookWidget(const Binding& b) const override { return b.widget; }
};

const LineEditBinding kLineEdit{};
const MemoBinding kMemo{};

}  // namespace

const Binder& LineEditBinder() { return kLineEdit; }
const Binder& MemoBinder() { return kMemo; }

}  // namespace qtforms
