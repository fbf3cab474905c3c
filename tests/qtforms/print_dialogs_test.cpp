// The printer dialogs and previews as windows: the setup dialog hands back
// what the person set, the dot-matrix preview's print button answers only
// when enabled, and a report preview shows each page of its PDF.
#include <cairo-pdf.h>
#include <cairo.h>
#include <unistd.h>

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <filesystem>

#include "qt_fixture.h"

namespace {

using namespace qttest;

// Null when no modal window is up, or when the active one is not a QDialog, because qobject_cast
// passes a null pointer through.
QDialog* ModalDialog() { return qobject_cast<QDialog*>(QApplication::activeModalWidget()); }

// A button is found by its caption or by its object name, whichever equals the text. The first
// match in findChildren order wins, and null comes back when there is none.
QPushButton* ButtonOf(QDialog* dialog, const QString& text_or_name) {
  for (QPushButton* b : dialog->findChildren<QPushButton*>())
    if (b->text() == text_or_name || b->objectName() == text_or_name) return b;
  return nullptr;
}

class PrintDialogsTest : public QtFormsTest {};

TEST_F(PrintDialogsTest, SetupDialogHandsBackWhatWasSet) {
  PrinterSetupRequest request;
  request.printers = {"EPSON-FX", "OKI-ML"};
  request.printer = "OKI-ML";
  // The script has to be queued before the call below. ShowPrinterSetup blocks until the dialog
  // closes, so only a timer firing inside its modal loop can reach the dialog.
  WhenShown([] {
    QDialog* dialog = ModalDialog();
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ("Imprimir", dialog->windowTitle().toStdString());
    dialog->findChild<QSpinBox*>()->setValue(3);
    for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
      if (box->text() == "Visualizar") box->setChecked(true);
    ButtonOf(dialog, "OK")->click();
  });
  EXPECT_TRUE(Windows().ShowPrinterSetup(request));
  EXPECT_EQ(3, request.copies);
  EXPECT_TRUE(request.preview);
  EXPECT_EQ("OKI-ML", request.printer);

  WhenShown([] { ButtonOf(ModalDialog(), "Cancelar")->click(); });
  // The request still carries the 3 copies set in the first round, so the count is put back before
  // the cancelled round.
  request.copies = 1;
  EXPECT_FALSE(Windows().ShowPrinterSetup(request));
}

TEST_F(PrintDialogsTest, DotMatrixPreviewPrintsOnlyWithItsButtonEnabled) {
  PrintPreviewRequest request;
  request.title = "Nota fiscal";
  request.pages = {"NOTA 000123\nCLIENTE BOI GORDO", "PAGINA 2"};
  WhenShown([] {
    QDialog* dialog = ModalDialog();
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ("Nota fiscal", dialog->windowTitle().toStdString());
    ButtonOf(dialog, "Print")->click();
  });
  EXPECT_TRUE(Windows().ShowPrintPreview(request));

  // The same request is shown again with only the button changed. The dialog is then left through
  // Close, for which the call returns false.
  request.print_button_enabled = false;
  WhenShown([] {
    QDialog* dialog = ModalDialog();
    EXPECT_FALSE(ButtonOf(dialog, "Print")->isEnabled());
    ButtonOf(dialog, "Close")->click();
  });
  EXPECT_FALSE(Windows().ShowPrintPreview(request));
}

TEST_F(PrintDialogsTest, ReportPreviewShowsEachPageOfThePdf) {
  std::string path =
      (std::filesystem::temp_directory_path() / ("quillet_preview_" + std::to_string(::getpid()) + ".pdf"))
          .string();
  // A cairo PDF surface is measured in points, and 595 x 842 is an A4 portrait page.
  cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), 595, 842);
  cairo_t* cr = cairo_create(surface);
  for (const char* text : {"Listagem de clientes", "Página 2"}) {
    cairo_set_font_size(cr, 24);
    cairo_move_to(cr, 72, 100);
    cairo_show_text(cr, text);
    // Ends the current page, so the two texts of the loop become two PDF pages, the number
    // expected from the preview.
    cairo_show_page(cr);
  }
  // The context holds its own reference to the surface. Both must be released before the PDF is
  // complete on disk, and so before the preview opens it.
  cairo_destroy(cr);
  cairo_surface_destroy(surface);

  int pages = 0;
  bool drawn = false;
  // Capturing by reference works because the script runs while ShowReportPreview is still
  // blocking, with both counters alive. If the script never ran, pages would stay 0 and the test
  // would fail.
  WhenShown([&] {
    QDialog* dialog = ModalDialog();
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ("Clientes", dialog->windowTitle().toStdString());
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
      if (!label->objectName().startsWith("Page")) continue;
      ++pages;
      QImage image = label->pixmap().toImage();
      // Every second pixel is compared with the corner one. The first difference ends both loops,
      // and later pages are then counted but not scanned, so one page with ink is enough.
      for (int y = 0; y < image.height() && !drawn; y += 2)
        for (int x = 0; x < image.width() && !drawn; x += 2)
          drawn = image.pixel(x, y) != image.pixel(0, 0);
    }
    ButtonOf(dialog, "Close")->click();
  });
  Windows().ShowReportPreview(path, "Clientes");
  EXPECT_EQ(2, pages);
  EXPECT_TRUE(drawn) << "the pages' text is drawn";
  std::filesystem::remove(path);
}

}  // namespace
