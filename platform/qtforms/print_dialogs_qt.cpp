// The printer dialogs and previews of the window user interface: the
// printer component's setup dialog, the system's print dialog, the page
// preview of a dot-matrix report (its text on the page grid, with its print
// button), and the preview of a report rendered to PDF.
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QUrl>
#include <QScrollArea>
#include <QVBoxLayout>

#include <poppler-qt6.h>

#include <memory>

#include "platform/qtforms/qt_ui.h"

namespace {

// Builds the printer setup, print and preview windows on the stack and runs them modally, so a
// call returns only once the person closes the window. The two settings dialogs fill their widgets
// from the request, run through a shared OK/Cancel helper and copy the widgets back into the
// request only after OK, so cancelling leaves it unchanged. The previews share a helper that
// renders a PDF into a scrollable column of page images. When that helper yields nothing, one
// preview still has its text tabs and the other shows a warning instead.
QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }
std::string S(const QString& s) { return s.toUtf8().toStdString(); }

// Runs `dialog` with `form` above OK and Cancel; true on OK.
bool RunOkCancel(QDialog& dialog, QFormLayout* form) {
  // Child widgets are created with new but belong to the dialog once its layout takes them in. The
  // caller's dialog outlives this function, so its widget pointers can still be read after exec()
  // returns.
  auto* buttons = new QDialogButtonBox(&dialog);
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setObjectName("OK");
  buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole)->setObjectName("Cancel");
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* box = new QVBoxLayout(&dialog);
  box->addLayout(form);
  box->addWidget(buttons);
  return dialog.exec() == QDialog::Accepted;
}

// The range is set before the value because a spin box clamps to its current range, which by
// default ends at 99: 150 copies would become 99. A request of 0 shows as 1.
QSpinBox* CopiesBox(int copies) {
  auto* box = new QSpinBox;
  box->setRange(1, 999);
  box->setValue(copies);
  return box;
}

// The pages of a PDF file one under the other, or nullptr when it cannot be read.
QWidget* PdfPages(const std::string& path) {
  // The document is needed only during this call: the pages are rendered up front into pixmaps
  // held by the labels. The widget returned has no parent, so the caller must place it in a layout
  // or tab that takes ownership.
  std::unique_ptr<Poppler::Document> document = Poppler::Document::load(Q(path));
  // A missing or damaged file, one that still needs a password and one without pages all give
  // nullptr, so callers have a single failure to test.
  if (!document || document->isLocked() || document->numPages() == 0) return nullptr;
  // Render hints apply to later renderings, so they are set before the loop.
  document->setRenderHint(Poppler::Document::Antialiasing);
  document->setRenderHint(Poppler::Document::TextAntialiasing);
  auto* pages = new QWidget;
  pages->setObjectName("PdfPages");
  auto* column = new QVBoxLayout(pages);
  column->setSpacing(12);
  for (int i = 0; i < document->numPages(); ++i) {
    std::unique_ptr<Poppler::Page> page = document->page(i);
    auto* label = new QLabel;
    // Poppler counts pages from 0, the object names from 1: the first page is "Page1".
    label->setObjectName(QStringLiteral("Page%1").arg(i + 1));
    // 96 dots per inch on both axes: a page of 8.5 by 11 inches becomes 816 by 1056 pixels.
    label->setPixmap(QPixmap::fromImage(page->renderToImage(96, 96)));
    label->setFrameShape(QFrame::Box);
    column->addWidget(label, 0, Qt::AlignHCenter);
  }
  auto* scroll = new QScrollArea;
  // Done after the column is filled, because the scroll area sizes the widget from its size hint
  // when it receives it. It also takes ownership of the widget.
  scroll->setWidget(pages);
  scroll->setBackgroundRole(QPalette::Dark);
  return scroll;
}

}  // namespace

bool QtUserInterface::ShowPrinterSetup(PrinterSetupRequest& request) {
  QDialog dialog;
  dialog.setWindowTitle(Q(request.caption));
  auto* form = new QFormLayout;
  auto* printer = new QComboBox;
  for (const std::string& p : request.printers) printer->addItem(Q(p));
  // Without a list of printers the name can be typed freely. This comes before setCurrentText,
  // which sets the text of an editable box but in a fixed list only selects a matching entry; with
  // no match the first printer stays selected.
  printer->setEditable(request.printers.empty());
  printer->setCurrentText(Q(request.printer));
  form->addRow(QStringLiteral("Impressora:"), printer);
  auto* copies = CopiesBox(request.copies);
  form->addRow(QStringLiteral("Cópias:"), copies);
  auto* all = new QRadioButton(QStringLiteral("Todas"));
  auto* current = new QRadioButton(QStringLiteral("Página atual (%1)").arg(request.current_page));
  auto* list = new QRadioButton(QStringLiteral("Páginas:"));
  auto* pages = new QLineEdit(Q(request.page_list));
  (request.range == PrintPageRange::All ? all : request.range == PrintPageRange::Current ? current : list)
      ->setChecked(true);
  // Nested layouts create no widgets of their own, so the three radio buttons all end up as
  // children of the dialog, and sharing a parent is what makes them exclusive.
  auto* range = new QVBoxLayout;
  range->addWidget(all);
  range->addWidget(current);
  auto* list_row = new QHBoxLayout;
  list_row->addWidget(list);
  list_row->addWidget(pages);
  range->addLayout(list_row);
  form->addRow(QStringLiteral("Intervalo:"), range);
  auto* parity = new QComboBox;
  // The position in this list is cast to and from PrintPageParity, so the captions must keep the
  // order of the enumerators' values.
  parity->addItems({QStringLiteral("Todas"), QStringLiteral("Ímpares"), QStringLiteral("Pares")});
  parity->setCurrentIndex(static_cast<int>(request.parity));
  form->addRow(QStringLiteral("Imprimir:"), parity);
  auto* collate = new QCheckBox(QStringLiteral("Agrupar cópias"));
  collate->setChecked(request.collate);
  auto* reverse = new QCheckBox(QStringLiteral("Ordem inversa"));
  reverse->setChecked(request.reverse);
  auto* preview = new QCheckBox(QStringLiteral("Visualizar"));
  preview->setChecked(request.preview);
  form->addRow(collate);
  form->addRow(reverse);
  form->addRow(preview);
  if (!RunOkCancel(dialog, form)) return false;
  request.printer = S(printer->currentText());
  request.copies = copies->value();
  // The third choice is the fallback: whatever is neither all nor current is stored as a page
  // list. The list text is stored whichever choice is made.
  request.range = all->isChecked() ? PrintPageRange::All
                  : current->isChecked() ? PrintPageRange::Current
                                         : PrintPageRange::List;
  request.page_list = S(pages->text());
  request.parity = static_cast<PrintPageParity>(parity->currentIndex());
  request.collate = collate->isChecked();
  request.reverse = reverse->isChecked();
  request.preview = preview->isChecked();
  return true;
}

bool QtUserInterface::ShowPrintDialog(PrintDialogRequest& request) {
  QDialog dialog;
  dialog.setWindowTitle(Q(request.caption));
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Impressora:"), new QLabel(Q(request.printer)));
  auto* copies = CopiesBox(request.copies);
  form->addRow(QStringLiteral("Cópias:"), copies);
  auto* collate = new QCheckBox(QStringLiteral("Agrupar cópias"));
  collate->setChecked(request.collate);
  form->addRow(collate);
  auto* some = new QCheckBox(QStringLiteral("Páginas de/até"));
  some->setChecked(request.print_range_pages);
  auto* from = new QSpinBox;
  auto* to = new QSpinBox;
  // A limit of zero or less counts as not given: with both at 0 the boxes accept 1 to 9999.
  int low = request.min_page > 0 ? request.min_page : 1;
  int high = request.max_page > 0 ? request.max_page : 9999;
  from->setRange(low, high);
  to->setRange(low, high);
  // Unset pages default to the whole span. Values outside it are clamped by the range set above:
  // from page 12 with limits 1 to 10 shows 10.
  from->setValue(request.from_page > 0 ? request.from_page : low);
  to->setValue(request.to_page > 0 ? request.to_page : high);
  auto* range = new QHBoxLayout;
  range->addWidget(some);
  range->addWidget(from);
  range->addWidget(to);
  form->addRow(range);
  if (!RunOkCancel(dialog, form)) return false;
  request.copies = copies->value();
  request.collate = collate->isChecked();
  request.print_range_pages = some->isChecked();
  // The page numbers are stored even when the box is unticked; print_range_pages tells whether
  // they apply.
  request.from_page = from->value();
  request.to_page = to->value();
  return true;
}

bool QtUserInterface::ShowPrintPreview(const PrintPreviewRequest& request) {
  QDialog dialog;
  dialog.setWindowTitle(Q(request.title));
  // The page as printed (the preview's PDF) when it can be read; its text otherwise.
  QWidget* pdf = request.pdf_path.empty() ? nullptr : PdfPages(request.pdf_path);
  auto* tabs = new QTabWidget;
  // Added first, so it is the tab shown on opening. The text tabs follow whether or not the PDF
  // could be read.
  if (pdf) tabs->addTab(pdf, QStringLiteral("Páginas"));
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  for (size_t i = 0; i < request.pages.size(); ++i) {
    auto* page = new QPlainTextEdit(Q(request.pages[i]));
    page->setReadOnly(true);
    page->setFont(fixed);
    // Wrapping would break the report's lines; together with the fixed-width font this keeps its
    // columns aligned.
    page->setLineWrapMode(QPlainTextEdit::NoWrap);
    tabs->addTab(page, QStringLiteral("Página %1").arg(i + 1));
  }
  auto* buttons = new QDialogButtonBox;
  QPushButton* print = buttons->addButton(QStringLiteral("Imprimir"), QDialogButtonBox::AcceptRole);
  print->setObjectName("Print");
  print->setEnabled(request.print_button_enabled);
  buttons->addButton(QStringLiteral("Fechar"), QDialogButtonBox::RejectRole)->setObjectName("Close");
  // Depends on the path alone, so the button is offered even when the pages could not be rendered
  // here. Its action role leaves the preview open when clicked.
  if (!request.pdf_path.empty()) {
    QPushButton* pdf = buttons->addButton(QStringLiteral("Abrir PDF"), QDialogButtonBox::ActionRole);
    // Capturing the request by reference holds because exec() below returns before the request can
    // go out of scope.
    QObject::connect(pdf, &QPushButton::clicked, &dialog, [&request] {
      QDesktopServices::openUrl(QUrl::fromLocalFile(Q(request.pdf_path)));
    });
  }
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* box = new QVBoxLayout(&dialog);
  box->addWidget(tabs);
  box->addWidget(buttons);
  dialog.resize(900, 700);
  // Nothing is printed here: true tells the caller that Print was chosen, and it is never returned
  // while printing is disabled.
  return dialog.exec() == QDialog::Accepted && request.print_button_enabled;
}

void QtUserInterface::ShowReportPreview(const std::string& pdf_path, const std::string& title) {
  // Rendered before the dialog is built, so a failure shows only the warning.
  QWidget* pages = PdfPages(pdf_path);
  if (!pages) {
    QMessageBox box;
    box.setWindowTitle(Q(title));
    box.setIcon(QMessageBox::Warning);
    box.setText(QStringLiteral("Não foi possível abrir a visualização:\n%1").arg(Q(pdf_path)));
    box.exec();
    return;
  }
  QDialog dialog;
  dialog.setObjectName("ReportPreview");
  dialog.setWindowTitle(Q(title));
  auto* buttons = new QDialogButtonBox;
  QPushButton* open = buttons->addButton(QStringLiteral("Abrir PDF"), QDialogButtonBox::ActionRole);
  QObject::connect(open, &QPushButton::clicked, &dialog,
                   [&pdf_path] { QDesktopServices::openUrl(QUrl::fromLocalFile(Q(pdf_path))); });
  // The only button that ends this dialog; there is no accept button, and the result of exec() is
  // not used.
  buttons->addButton(QStringLiteral("Fechar"), QDialogButtonBox::RejectRole)->setObjectName("Close");
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* box = new QVBoxLayout(&dialog);
  box->addWidget(pages);
  box->addWidget(buttons);
  dialog.resize(900, 700);
  dialog.exec();
}
