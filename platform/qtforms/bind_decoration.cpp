// Binders of the controls that only show something (binder.h): labels and
// data-aware texts, bevels, images, and graphic controls of no other kind
// (their caption as a label). None takes the focus.
#include <QFrame>
#include <QLabel>
#include <QPixmap>

#include "platform/forms/std_controls.h"
#include "platform/qtforms/binder.h"
#include "platform/qtforms/qt_text.h"

namespace qtforms {
namespace {

class Decoration : public Binder {
 public:
  bool TakesFocus() const override { return false; }
};

// A label, or any graphic control: its caption without the mnemonic mark.
class LabelBinding : public Decoration {
 public:
  void Create(Renderer&, Binding& b, QWidget* parent) const override { b.widget = new QLabel(parent); }
  void Sync(Renderer&, Binding& b) const override {
    auto* label = static_cast<QLabel*>(b.widget.data());
    if (label->text() != Plain(b.control->Caption())) label->setText(Plain(b.control->Caption()));
  }
};

class BevelBinding : public Decoration {
 public:
  void Create(Renderer&, Binding& b, QWidget* parent) const override {
    auto* line = new QFrame(parent);
    auto* bevel = static_cast<TBevel*>(b.control);
    line->setFrameShape(bevel->Shape() == bsTopLine || bevel->Shape() == bsBottomLine
                            ? QFrame::HLine
                        : bevel->Shape() == bsLeftLine || bevel->Shape() == bsRightLine
                            ? QFrame::VLine
                            : QFrame::Box);
    line->setFrameShadow(QFrame::Sunken);
    b.widget = line;
  }
};

// The picture's bytes, decoded again only when they change.
class ImageBinding : public Decoration {
 public:
  void Create(Renderer&, Binding& b, QWidget* parent) const override {
    auto* image = new QLabel(parent);
    image->setAlignment(Qt::AlignCenter);
    b.widget = image;
  }
  void Sync(Renderer&, Binding& b) const override {
    auto* image = static_cast<TImage*>(b.control);
    const std::string& bytes = image->Picture().Bytes();
    if (bytes == b.picture) return;
    b.picture = bytes;
    QPixmap pixmap;
    pixmap.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<uint>(bytes.size()));
    auto* label = static_cast<QLabel*>(b.widget.data());
    label->setScaledContents(image->Stretch());
    label->setPixmap(pixmap);
  }
};

const LabelBinding kLabel{};
const BevelBinding kBevel{};
const ImageBinding kImage{};

}  // namespace

const Binder& LabelBinder() { return kLabel; }
const Binder& BevelBinder() { return kBevel; }
const Binder& ImageBinder() { return kImage; }

}  // namespace qtforms
