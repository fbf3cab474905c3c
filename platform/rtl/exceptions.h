// Exception types of the run-time library: the base `Exception` with its
// `Message`, the silent abort `EAbort`, conversion errors and database errors.
// Database errors keep our text, the engine's text and its native code apart;
// translation errors also carry the position of what was refused.
#pragma once

#include <exception>
#include <string>

class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : Message(std::move(message)) {}
  const char* what() const noexcept override { return Message.c_str(); }

  std::string Message;
};

// The silent abort: stops an action without any message to the user.
class EAbort : public Exception {
 public:
  EAbort() : Exception("Operação cancelada") {}
  explicit EAbort(std::string message) : Exception(std::move(message)) {}
};

// A value that cannot be converted (text to number, text to date, ...).
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// A list index out of range, or an operation a list refuses (duplicates, insert into a sorted list).
class EListError : public Exception {
 public:
  using Exception::Exception;
};

// A file that cannot be opened or created.
class EFOpenError : public Exception {
 public:
  using Exception::Exception;
};

// A failure of the database layer or of the engine below it.
// `Message` is what the user sees (Oracle style, e.g. "ORA-00001: unique
// constraint (SALES.UK_ORDER_NUMBER) violated"); `EngineMessage` is the
// engine's own text, `NativeCode` its error code (0 when the layer itself failed).
class EDatabaseError : public Exception {
 public:
  explicit EDatabaseError(std::string message, std::string engine_message = {},
                          int native_code = 0)
      : Exception(std::move(message)),
        EngineMessage(std::move(engine_message)),
        NativeCode(native_code) {}

  std::string EngineMessage;
  int NativeCode = 0;
};

// A statement that the SQL translator refuses: names the construct, the
// 1-based line and column where it stands and a snippet of the text.
class ESqlTranslateError : public EDatabaseError {
 public:
  ESqlTranslateError(std::string message, int line, int column, std::string snippet)
      : EDatabaseError(std::move(message)), Line(line), Column(column),
        Snippet(std::move(snippet)) {}

  int Line = 0;
  int Column = 0;
  std::string Snippet;
};
