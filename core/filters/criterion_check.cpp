// Tokenizer and recursive-descent reader of a typed selection criterion.
// Every token is rebuilt from what was read (columns from the list, literals
// re-quoted, numbers and dates normalised), so the text that reaches the
// statement is what was checked, never the raw input.
#include "core/filters/criterion_check.h"

#include <algorithm>
#include <cctype>

#include "core/filters/criterion_values.h"
#include "platform/rtl/sysutils.h"

namespace filtros {
namespace {

// Turns a typed filter into SQL text in two passes: Tokenize cuts the input into tokens, then
// Reader walks them once from left to right and writes its own version of what it recognises. The
// accepted form is a chain of comparisons joined by AND or OR, with parentheses, where the left
// side is a listed column and the right side a literal. Anything else ends in Refuse, which throws
// ECriterioInvalido, so a caller gets either a complete criterion or an exception. Positions are
// kept zero-based in the tokens and reported from one.
enum class Tok { kEnd, kQuotedName, kWord, kText, kNumber, kSymbol };

struct Token {
  Tok kind = Tok::kEnd;
  std::string text;  // names and texts unquoted; words upper case
  size_t pos = 0;
};

// Being noreturn, it lets functions such as Term, Column and Value end in a refusal without a
// return statement.
[[noreturn]] void Refuse(const std::string& detail) {
  throw ECriterioInvalido("Critério de seleção inválido: " + detail);
}

std::vector<Token> Tokenize(const std::string& s) {
  std::vector<Token> out;
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c <= ' ') { ++i; continue; }
    Token t;
    t.pos = i;
    if (c == '"' || c == '\'') {
      t.kind = c == '"' ? Tok::kQuotedName : Tok::kText;
      size_t j = i + 1;
      while (true) {
        if (j >= s.size()) Refuse(c == '"' ? "nome de campo sem aspas de fechamento"
                                           : "texto sem apóstrofo de fechamento");
        if (s[j] == static_cast<char>(c)) {
          // A doubled quote stands for one quote inside the text: 'a''b' is read as a'b.
          // TextLiteral later quotes it again.
          if (j + 1 < s.size() && s[j + 1] == static_cast<char>(c)) { t.text += s[j]; j += 2; continue; }
          break;
        }
        t.text += s[j++];
      }
      i = j + 1;
    } else if (std::isdigit(c)) {
      // Collects digits and points loosely, so 1.2.3 is a single token here and Value refuses it.
      // A number must start with a digit: .5 fails as a character that is not allowed.
      t.kind = Tok::kNumber;
      size_t j = i;
      while (j < s.size() && (std::isdigit(static_cast<unsigned char>(s[j])) || s[j] == '.')) ++j;
      t.text = s.substr(i, j - i);
      i = j;
    } else if (std::isalpha(c) || c == '_') {
      t.kind = Tok::kWord;
      size_t j = i;
      while (j < s.size() && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '_' ||
                              s[j] == '$' || s[j] == '#'))
        ++j;
      t.text = UpperCase(s.substr(i, j - i));
      i = j;
    } else {
      // Two-character symbols come first, since the first match wins; otherwise <= would be cut
      // into < and =.
      static const char* const kSymbols[] = {"<>", "<=", ">=", "=", "<", ">", "(", ")", ",", "-"};
      t.kind = Tok::kSymbol;
      for (const char* sym : kSymbols)
        if (s.compare(i, std::char_traits<char>::length(sym), sym) == 0) { t.text = sym; break; }
      // Two adjacent hyphens would open an SQL comment, so they are refused here and not read as
      // two minus signs.
      if (t.text.empty() || (t.text == "-" && i + 1 < s.size() && s[i + 1] == '-'))
        Refuse("caractere não permitido \"" + s.substr(i, 1) + "\" na posição " +
               std::to_string(i + 1));
      i += t.text.size();
    }
    out.push_back(std::move(t));
  }
  // The end marker lets Peek work without a bounds check. The cursor moves only after a token of
  // another kind was matched, so it never passes this one.
  out.push_back(Token{Tok::kEnd, "", s.size()});
  return out;
}

// Recursive descent with one token of lookahead; at_ is the next token to read. The column list is
// held by reference and must outlive the reader.
class Reader {
 public:
  Reader(std::vector<Token> tokens, const std::vector<ListColumn>& columns)
      : toks_(std::move(tokens)), columns_(columns) {}

  std::string Criterion() {
    std::string out = Expression();
    // A complete expression may still leave tokens behind, such as a surplus closing parenthesis;
    // without this test they would be dropped silently.
    if (Peek().kind != Tok::kEnd) Unexpected();
    return out;
  }

 private:
  const Token& Peek() const { return toks_[at_]; }
  const Token& Take() { return toks_[at_++]; }
  bool IsWord(const char* w) const { return Peek().kind == Tok::kWord && Peek().text == w; }
  bool IsSymbol(const char* s) const { return Peek().kind == Tok::kSymbol && Peek().text == s; }
  void Expect(bool ok, const char* what) { if (!ok) Unexpected(what); else ++at_; }

  [[noreturn]] void Unexpected(const char* wanted = nullptr) {
    const Token& t = Peek();
    std::string found = t.kind == Tok::kEnd ? "o fim do texto" : "\"" + t.text + "\"";
    Refuse((wanted ? std::string("esperado ") + wanted + ", encontrado " : "encontrado ") +
           found + " na posição " + std::to_string(t.pos + 1));
  }

  // AND and OR are treated alike because nothing is evaluated here: the terms keep their order and
  // parentheses, and the database applies its own precedence.
  std::string Expression() {
    std::string out = Term();
    while (IsWord("AND") || IsWord("OR")) {
      std::string joiner = Take().text;
      out += " " + joiner + " " + Term();
    }
    return out;
  }

  std::string Term() {
    if (IsSymbol("(")) {
      ++at_;
      std::string inner = Expression();
      Expect(IsSymbol(")"), "\")\"");
      return "( " + inner + " )";
    }
    const ListColumn& column = Column();
    std::string out = QuotedColumn(column.name);
    if (IsWord("LIKE")) {
      ++at_;
      if (Peek().kind != Tok::kText) Unexpected("um texto entre apóstrofos");
      return out + " LIKE " + TextLiteral(Take().text);
    }
    // Takes its own AND before returning, so in BETWEEN 1 AND 5 AND ... only the second AND
    // reaches Expression as a joiner.
    if (IsWord("BETWEEN")) {
      ++at_;
      std::string low = Value();
      Expect(IsWord("AND"), "AND");
      return out + " BETWEEN " + low + " AND " + Value();
    }
    // Symbols are compared as whole tokens, so the order of this list does not matter.
    for (const char* op : {"=", "<>", "<", ">", "<=", ">="})
      if (IsSymbol(op)) {
        ++at_;
        return out + " " + op + " " + Value();
      }
    Unexpected("um operador do filtro");
  }

  // Accepts the name quoted or bare, in any case, but returns the list's entry, so the output
  // carries the list's spelling and not the typed one.
  const ListColumn& Column() {
    const Token& t = Peek();
    if (t.kind != Tok::kQuotedName && t.kind != Tok::kWord) Unexpected("um campo disponível");
    for (const ListColumn& c : columns_)
      if (UpperCase(c.name) == UpperCase(t.text)) {
        ++at_;
        return c;
      }
    Refuse("o campo \"" + t.text + "\" não é um dos campos disponíveis");
  }

  std::string Value() {
    const Token& t = Peek();
    if (t.kind == Tok::kText) return TextLiteral(Take().text);
    // The minus is a token of its own and is joined to the number here, so "- 5" and "-5" give the
    // same result.
    if (t.kind == Tok::kNumber || IsSymbol("-")) {
      std::string typed = IsSymbol("-") ? Take().text : "";
      if (Peek().kind != Tok::kNumber) Unexpected("um número");
      typed += Take().text;
      std::string literal;
      // In SQL text the point is the decimal separator: no thousands groups.
      if (std::count(typed.begin(), typed.end(), '.') > 1 || typed.back() == '.' ||
          !NormaliseNumber(typed, literal))
        Refuse("número inválido \"" + typed + "\"");
      return literal;
    }
    // The only function call accepted. It is not copied: the date is read and written anew by
    // DateLiteral, and the typed format only has to be one of the two styles tested below.
    if (IsWord("TO_DATE")) {
      ++at_;
      Expect(IsSymbol("("), "\"(\"");
      if (Peek().kind != Tok::kText) Unexpected("uma data entre apóstrofos");
      std::string typed = Take().text;
      Expect(IsSymbol(","), "\",\"");
      if (Peek().kind != Tok::kText) Unexpected("o formato da data");
      std::string format = UpperCase(Take().text);
      Expect(IsSymbol(")"), "\")\"");
      TDateTime date;
      if ((format != "DD-MM-YYYY" && format != "DD/MM/YYYY") || !ReadDate(typed, date))
        Refuse("data inválida \"" + typed + "\" (estilo válido: DD/MM/AAAA)");
      return DateLiteral(date);
    }
    Unexpected("um valor");
  }

  std::vector<Token> toks_;
  const std::vector<ListColumn>& columns_;
  size_t at_ = 0;
};

}  // namespace

std::string NormalizaCriterio(const std::string& text, const std::vector<ListColumn>& columns) {
  // Blank input means no filter and gives an empty string; it would otherwise be refused for
  // lacking a column.
  if (Trim(text).empty()) return {};
  return Reader(Tokenize(text), columns).Criterion();
}

}  // namespace filtros
