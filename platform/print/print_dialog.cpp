// TPrintDialog.Execute: hands the dialog's settings to the installed user
// interface and keeps what the user chose when confirmed. Printing is left
// to the printer components.
#include "platform/print/print_dialog.h"

bool TPrintDialog::Execute() {
  PrintDialogRequest request;
  request.printer = PrinterName;
  request.copies = Copies;
  request.collate = Collate;
  request.print_range_pages = PrintRangePages;
  request.from_page = FromPage;
  request.to_page = ToPage;
  request.min_page = MinPage;
  request.max_page = MaxPage;
  if (!GetUserInterface()->ShowPrintDialog(request)) return false;
  PrinterName = request.printer;
  Copies = request.copies < 1 ? 1 : request.copies;
  Collate = request.collate;
  PrintRangePages = request.print_range_pages;
  FromPage = request.from_page;
  ToPage = request.to_page;
  return true;
}
