// Format: Delphi's printf-like routine with the Brazilian settings. Supports
// %d %u %e %f %g %n %m %s %x %% with "index:", "-", width and ".precision"
// ("*" reads them from the arguments). A missing argument or an unknown type
// raises EConvertError naming the format.
#include <cctype>

#include "platform/rtl/decimal_digits.h"
#include "platform/rtl/sysutils.h"
#include "platform/rtl/variant.h"

namespace {

// Expands a printf-like mask from left to right into one string. Each specifier is parsed into
// index, alignment, width and precision, its argument is converted to text by type, and PadTo fits
// that text to the width. The position `next_arg` is shared by values, '*' and "index:", so the
// order in which they are read decides which argument each one gets.
[[noreturn]] void BadFormat(const std::string& format) {
  throw EConvertError("Formato '" + format + "' inválido ou incompatível com o argumento");
}

// Text longer than the width is never cut, and the default width of -1 adds nothing.
std::string PadTo(const std::string& text, int width, bool left_align) {
  const int len = Length(text);
  if (width <= len) return text;
  const std::string blanks(width - len, ' ');
  return left_align ? text + blanks : blanks + text;
}

}  // namespace

std::string Format(const std::string& format, const std::vector<Variant>& args) {
  std::string out;
  size_t next_arg = 0;
  auto take = [&]() -> const Variant& {
    if (next_arg >= args.size()) BadFormat(format);
    return args[next_arg++];
  };
  // Returns false when there is neither a digit nor '*', with `value` set to 0.
  auto read_int = [&](size_t& i, int& value) {
    if (i < format.size() && format[i] == '*') {
      value = static_cast<int>(take().AsInteger());
      ++i;
      return true;
    }
    bool any = false;
    value = 0;
    while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) {
      value = value * 10 + (format[i++] - '0');
      any = true;
    }
    return any;
  };
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      out += format[i];
      continue;
    }
    ++i;
    if (i < format.size() && format[i] == '%') {
      out += '%';
      continue;
    }
    // [index:] [-] [width] [.prec] type
    int width = -1, precision = -1;
    bool left = false;
    // Leading digits may be an index or a width; only a ':' after them tells, so they are scanned
    // before anything is consumed.
    size_t digits_end = i;
    while (digits_end < format.size() && std::isdigit(static_cast<unsigned char>(format[digits_end])))
      ++digits_end;
    if (digits_end > i && digits_end < format.size() && format[digits_end] == ':') {
      // Six digits at most keep stoul within range.
      if (digits_end - i > 6) BadFormat(format);
      // Indexes start at 0 and later specifiers go on from there: "%1:s %s" takes arguments 1 and
      // 2.
      next_arg = std::stoul(format.substr(i, digits_end - i));
      i = digits_end + 1;
    }
    if (i < format.size() && format[i] == '-') left = true, ++i;
    read_int(i, width);
    if (i < format.size() && format[i] == '.') {
      ++i;
      if (!read_int(i, precision)) precision = 0;
    }
    if (i >= format.size()) BadFormat(format);
    const char type = static_cast<char>(std::tolower(static_cast<unsigned char>(format[i])));
    // Taken after width and precision, so '*' values precede the value itself: "%*.*f" reads
    // width, precision, number.
    const Variant& arg = take();
    std::string text;
    switch (type) {
      case 'd':
      case 'u': {
        const int64_t v = arg.AsInteger();
        // The sign is set aside so that zeros pad the digits only: "%.5d" with -42 gives "-00042".
        const std::string digits = IntToStr(v).substr(v < 0 ? 1 : 0);
        text = (v < 0 ? "-" : "") + rtl_detail::ZeroPad(digits, precision);
        break;
      }
      case 'f': text = FloatToStrF(arg.AsFloat(), ffFixed, 15, precision < 0 ? 2 : precision); break;
      case 'n': text = FloatToStrF(arg.AsFloat(), ffNumber, 15, precision < 0 ? 2 : precision); break;
      case 'm': text = FloatToStrF(arg.AsFloat(), ffCurrency, 15, precision < 0 ? 2 : precision); break;
      // For "e" and "g" the precision goes in as the digit count, 15 by default, not as decimal
      // places.
      case 'e': text = FloatToStrF(arg.AsFloat(), ffExponent, precision < 0 ? 15 : precision, 3); break;
      case 'g': text = FloatToStrF(arg.AsFloat(), ffGeneral, precision < 0 ? 15 : precision, 3); break;
      case 's':
        text = arg.AsString();
        if (precision >= 0) text = Copy(text, 1, precision);
        break;
      case 'x': text = IntToHex(arg.AsInteger(), precision < 0 ? 0 : precision); break;
      default: BadFormat(format);
    }
    out += PadTo(text, width, left);
  }
  return out;
}
