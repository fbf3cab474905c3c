// The sinks of finished print jobs: the plain-text page file (the golden form
// of the tests), the printer's ESC/P byte stream (to a file or to a print
// queue through `lp`), and the PDF preview. The component and the job model
// are in rdprint.h; choosing a sink is the host's business.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/print/rdprint.h"

// Appends each job to a text file: for each sheet a line "--- Página N ---"
// then the page's lines (RenderPageLines). Several jobs in one run append.
class TextPageFileSink : public PrintSink {
 public:
  explicit TextPageFileSink(std::string path) : path_(std::move(path)) {}
  void Print(const PrintJob& job) override;
  void CheckDestination(const PrintJob& job) const override;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// Appends `bytes` to an output file, created for its owner only
// (private_files.h); raises EFOpenError when it cannot be opened or written.
void AppendToOutputFile(const std::string& path, const std::string& bytes);

// The page file's text of a job (what TextPageFileSink appends).
std::string RenderPageFileText(const PrintJob& job);

// The printer's byte stream of a job: ESC @, line spacing, pitch, the lines
// placed by blanks with style switches, CR LF per line, FF after each sheet.
std::string RenderEscP(const PrintJob& job);

// Sends the ESC/P stream of each job to a file (appended) or to a print queue
// through `lp -d QUEUE -o raw` (started with an argument list, fed on its
// standard input). ForJob: the queue chosen in the job's setup dialog (else
// `queue`) when the job uses the print manager, else the job's port as a file.
class EscPSink : public PrintSink {
 public:
  enum class Destination { File, Queue, ForJob };
  static EscPSink ToFile(std::string path) { return EscPSink(Destination::File, std::move(path)); }
  static EscPSink ToQueue(std::string queue) {
    return EscPSink(Destination::Queue, std::move(queue));
  }
  static EscPSink ForJob(std::string default_queue = {}) {
    return EscPSink(Destination::ForJob, std::move(default_queue));
  }
  EscPSink(Destination destination, std::string target)
      : destination_(destination), target_(std::move(target)) {}

  void Print(const PrintJob& job) override;
  void CheckDestination(const PrintJob& job) const override;

 private:
  // Where `job` goes: a queue (true) or a file, and its name.
  std::pair<bool, std::string> Target(const PrintJob& job) const;
  Destination destination_;
  std::string target_;
};

// Raises EFOpenError ("Não foi possível gravar o arquivo PATH: why") when
// `path` cannot be written: an existing file must open for appending (it is
// not emptied), a new one must be created in its folder (it is removed
// again). Opens nothing for long and leaves nothing behind.
void CheckWritableFile(const std::string& path);

// Raises Exception ("Falha ao enviar para a impressora QUEUE: ...") when `lp`
// is not found where SendToPrintQueue starts it.
void CheckPrintQueue(const std::string& queue);

// Runs `lp -d queue -o raw [-t title]` and writes `bytes` to its standard
// input; raises Exception "Falha ao enviar para a impressora QUEUE: ..." when
// it cannot be started or ends with an error.
void SendToPrintQueue(const std::string& queue, const std::string& title,
                      const std::string& bytes);

// Renders jobs to one PDF file: a page per sheet sized by the page's lines
// and columns at the default pitch and line spacing, each character on its
// column in DejaVu Sans Mono; bold, italic, underline and double width shown.
// The file is created (or emptied) by Open or the first Print, for its owner
// only; every job adds its pages; Finish completes it (a document without
// pages gets one empty page). Failing to create or write it raises EFOpenError.
class PdfPreviewSink : public PrintSink {
 public:
  explicit PdfPreviewSink(std::string path);
  ~PdfPreviewSink() override;  // completes a file left open, errors ignored
  void Open();
  void Print(const PrintJob& job) override;
  void Finish() override;  // nothing to do when never opened
  void CheckDestination(const PrintJob& job) const override;
  const std::string& Path() const { return path_; }

 private:
  struct Document;
  std::string path_;
  std::unique_ptr<Document> document_;
};

// Page size in points (1/72 inch) of a job's page.
double PageWidthPoints(const PrintJob& job);
double PageHeightPoints(const PrintJob& job);
