// Content types by magic bytes, safe names, the reading of a chosen file and
// the private copies for viewing (written whole or not at all).
#include "core/dbhelpers/document_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>

#include "platform/rtl/private_files.h"
#include "platform/rtl/private_folder.h"
#include "core/library/installation_settings.h"
#include "platform/net/http_client.h"
#include "platform/rtl/exceptions.h"

namespace {

// Compares at most marca.size() bytes from the start; bytes shorter than the mark compare unequal,
// so empty or cut-off content needs no length check first.
bool ComecaCom(const std::string& bytes, const std::string& marca) {
  return bytes.compare(0, marca.size(), marca) == 0;
}

std::string Minusculas(std::string texto) {
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which bytes of accented letters have where char is signed.
  for (char& c : texto) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return texto;
}

// Integer division drops the fraction: 20971520 bytes give "20 MB", and anything under one
// megabyte would give "0 MB".
std::string MegaBytes(size_t bytes) { return std::to_string(bytes / (1024 * 1024)) + " MB"; }

}  // namespace

TTipoConteudo TipoConteudo(const std::string& b) {
  if (ComecaCom(b, "%PDF-")) return TTipoConteudo::Pdf;
  if (ComecaCom(b, std::string("\x89PNG\r\n\x1a\n", 8))) return TTipoConteudo::Png;
  if (ComecaCom(b, "\xFF\xD8\xFF")) return TTipoConteudo::Jpeg;
  if (ComecaCom(b, "GIF87a") || ComecaCom(b, "GIF89a")) return TTipoConteudo::Gif;
  // The explicit length 4 keeps the NUL inside each mark. Built from the bare literal, the second
  // mark would end after "MM", and any text starting with those letters would pass for a TIFF.
  if (ComecaCom(b, std::string("II*\0", 4)) || ComecaCom(b, std::string("MM\0*", 4))) return TTipoConteudo::Tiff;
  // "BM" and the file size field: a text starting "BM" is not taken for a bitmap.
  if (b.size() >= 26 && ComecaCom(b, "BM") && b[6] == 0 && b[7] == 0 && b[8] == 0 && b[9] == 0)
    return TTipoConteudo::Bmp;
  return TTipoConteudo::Outro;
}

TTipoConteudo TipoPeloNome(const std::string& nome) {
  // Only the last dot counts: "nota.pdf.txt" is judged as ".txt" and gives Outro.
  const size_t ponto = nome.rfind('.');
  if (ponto == std::string::npos) return TTipoConteudo::Outro;
  const std::string ext = Minusculas(nome.substr(ponto));
  if (ext == ".pdf") return TTipoConteudo::Pdf;
  if (ext == ".png") return TTipoConteudo::Png;
  if (ext == ".jpg" || ext == ".jpeg") return TTipoConteudo::Jpeg;
  if (ext == ".gif") return TTipoConteudo::Gif;
  if (ext == ".tif" || ext == ".tiff") return TTipoConteudo::Tiff;
  if (ext == ".bmp") return TTipoConteudo::Bmp;
  return TTipoConteudo::Outro;
}

std::string ExtensaoConteudo(TTipoConteudo tipo) {
  switch (tipo) {
    case TTipoConteudo::Pdf: return ".pdf";
    case TTipoConteudo::Png: return ".png";
    case TTipoConteudo::Jpeg: return ".jpg";
    case TTipoConteudo::Gif: return ".gif";
    case TTipoConteudo::Tiff: return ".tif";
    case TTipoConteudo::Bmp: return ".bmp";
    case TTipoConteudo::Outro: break;
  }
  return {};
}

namespace {

std::string ExtensaoDoNome(const std::string& nome) {
  const size_t ponto = nome.rfind('.');
  return ponto == std::string::npos ? std::string() : Minusculas(nome.substr(ponto));
}

// Text a viewer shows as it is: no NUL and no control characters but tab,
// line and page breaks (and the old end-of-file mark).
bool PareceTexto(const std::string& bytes) {
  // Bytes from 0x80 up pass, so accented text is accepted in UTF-8 and in single-byte encodings
  // alike. Empty content passes too, which lets an empty ".txt" count as a document.
  for (unsigned char c : bytes)
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != 0x1a) return false;
  return true;
}

std::string NomeSemExtensao(const std::string& seguro) {
  const size_t ponto = seguro.rfind('.');
  // Cuts at the last dot only, "ata.v2.pdf" giving "ata.v2". A dot in first place is not taken as
  // the start of an extension, as the name would then become empty.
  return ponto == std::string::npos || ponto == 0 ? seguro : seguro.substr(0, ponto);
}

}  // namespace

std::string ExtensaoDocumento(const std::string& nome, const std::string& bytes) {
  // Recognised content wins over the name: PNG bytes stored as "foto.txt" get ".png". The name is
  // consulted only when the first bytes give Outro.
  const TTipoConteudo tipo = TipoConteudo(bytes);
  if (tipo != TTipoConteudo::Outro) return ExtensaoConteudo(tipo);
  const std::string ext = ExtensaoDoNome(NomeArquivoSeguro(nome));
  // The old office formats share this one container mark, and the newer ones share the ZIP mark
  // below. The bytes can only confirm the family; the name picks the member. A ".docx" holding the
  // old container, or a plain ".zip", falls through to the empty result.
  const bool ole = ComecaCom(bytes, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
  const bool zip = ComecaCom(bytes, std::string("PK\x03\x04", 4));
  if ((ext == ".doc" || ext == ".xls" || ext == ".ppt") && ole) return ext;
  if ((ext == ".docx" || ext == ".xlsx" || ext == ".pptx" || ext == ".odt" || ext == ".ods" || ext == ".odp") && zip)
    return ext;
  if (ext == ".rtf" && ComecaCom(bytes, "{\\rtf")) return ext;
  if ((ext == ".txt" || ext == ".csv") && PareceTexto(bytes)) return ext;
  return {};
}

std::string NomeArquivoSeguro(const std::string& nome) {
  // Both separators are searched whatever the platform, since a stored name may come from a
  // Windows path: "C:\docs\a.pdf" gives "a.pdf".
  const size_t barra = nome.find_last_of("/\\");
  const std::string base = barra == std::string::npos ? nome : nome.substr(barra + 1);
  std::string seguro;
  for (unsigned char c : base) {
    // Bytes from 0x80 up are kept as they are, because replacing them one by one would break the
    // multi-byte characters of UTF-8 names.
    const bool permitido = c >= 0x80 || std::isalnum(c) || c == ' ' || c == '.' || c == '-' || c == '_' ||
                           c == '(' || c == ')' || c == '+' || c == ',';
    seguro += permitido ? static_cast<char>(c) : '_';
  }
  const size_t inicio = seguro.find_first_not_of(".- ");
  seguro = inicio == std::string::npos ? std::string() : seguro.substr(inicio);
  while (!seguro.empty() && seguro.back() == ' ') seguro.pop_back();
  if (seguro.size() > 80) {
    // Steps back while the first byte to be dropped is a UTF-8 continuation byte, so no character
    // is split. With 79 ASCII bytes followed by a two-byte "é", byte 80 is its second half; corte
    // moves to 79 and the whole letter goes.
    size_t corte = 80;
    while (corte > 0 && (static_cast<unsigned char>(seguro[corte]) & 0xC0) == 0x80) --corte;
    seguro.resize(corte);
  }
  return seguro.empty() ? "arquivo" : seguro;
}

std::string NomeSemPasta(const std::string& caminho) {
  // Unlike NomeArquivoSeguro, splits on "/" alone and replaces nothing, so a backslash stays part
  // of the name.
  const size_t barra = caminho.find_last_of('/');
  return barra == std::string::npos ? caminho : caminho.substr(barra + 1);
}

std::string LeArquivoEscolhido(const std::string& caminho) {
  // This cleaned name appears only in messages and in the extension check; the file itself is
  // opened by the untouched path.
  const std::string nome = NomeArquivoSeguro(NomeSemPasta(caminho));
  // O_NONBLOCK keeps the open from hanging on a named pipe that has no writer; the fstat check
  // below then turns it away.
  const int fd = ::open(caminho.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) throw EFOpenError("Não foi possível abrir o arquivo \"" + nome + "\".");
  struct stat st {};
  // Asks about the open descriptor rather than the path, so the file checked is the very one read,
  // even if the path is replaced meanwhile.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw EFOpenError("\"" + nome + "\" não é um arquivo comum.");
  }
  std::string bytes;
  const bool lido = ReadAll(fd, bytes, kTamanhoMaximoArquivo);
  ::close(fd);
  if (!lido) throw EFOpenError("Não foi possível ler o arquivo \"" + nome + "\".");
  if (bytes.size() > kTamanhoMaximoArquivo)
    throw EFOpenError("O arquivo \"" + nome + "\" tem mais de " + MegaBytes(kTamanhoMaximoArquivo) +
                      " e não pode ser anexado.");
  const TTipoConteudo pelo_nome = TipoPeloNome(nome);
  // Names that claim neither PDF nor a picture skip this test. PNG bytes named "foto.jpg" are
  // refused, while ".jpg" and ".jpeg" both stand for Jpeg.
  if (pelo_nome != TTipoConteudo::Outro && TipoConteudo(bytes) != pelo_nome)
    throw EFOpenError("O conteúdo do arquivo \"" + nome + "\" não é o que o seu nome indica (" +
                      ExtensaoConteudo(pelo_nome) + ").");
  return bytes;
}

TArquivosTemporarios::TArquivosTemporarios() {
  const std::string base = ConfiguracaoInstalacao("pasta_arquivos_temporarios");
  // An empty setting selects the folder class's own default location instead of passing it an
  // empty base.
  pasta_ = base.empty() ? std::make_unique<UserPrivateFolder>() : std::make_unique<UserPrivateFolder>(base);
}

TArquivosTemporarios::~TArquivosTemporarios() {
  // Removes just the names recorded by Grava and GravaParaUsuario; other files in the folder are
  // left alone.
  for (const std::string& nome : nomes_) pasta_->Remove(nome);
}

const std::string& TArquivosTemporarios::Pasta() const { return pasta_->Path(); }

std::string TArquivosTemporarios::Grava(const std::string& prefixo, const std::string& nome,
                                        const std::string& bytes) {
  const std::string seguro = NomeArquivoSeguro(nome);
  const TTipoConteudo tipo = TipoConteudo(bytes);
  if (tipo == TTipoConteudo::Outro)
    throw EFOpenError("O arquivo \"" + seguro + "\" não é um PDF nem uma imagem e não será aberto.");
  // The extension comes from the content, not the name: prefix "R1" with PDF bytes called
  // "nota.jpg" gives "R1_nota.pdf".
  const std::string gerado = prefixo + "_" + NomeSemExtensao(seguro) + ExtensaoConteudo(tipo);
  // Recorded before the write, so the destructor also tries to remove the file when Replace
  // throws. Being a set, it holds a name written twice only once.
  nomes_.insert(gerado);
  pasta_->Replace(gerado, bytes);
  return pasta_->Path() + gerado;
}

std::string TArquivosTemporarios::GravaParaUsuario(const std::string& prefixo, const std::string& nome,
                                                   const std::string& bytes, bool& documento) {
  const std::string seguro = NomeArquivoSeguro(nome);
  const std::string ext = ExtensaoDocumento(seguro, bytes);
  documento = !ext.empty();
  // Other content keeps its full name before ".bin", its old extension included: "x.exe" under
  // prefix "R1" becomes "R1_x.exe.bin".
  const std::string gerado = prefixo + "_" + (documento ? NomeSemExtensao(seguro) + ext : seguro + ".bin");
  nomes_.insert(gerado);
  pasta_->Replace(gerado, bytes);
  return pasta_->Path() + gerado;
}

std::string TArquivosTemporarios::Baixa(const std::string& prefixo, const std::string& nome,
                                        const std::string& url) {
  if (Minusculas(url.substr(0, 8)) != "https://")
    throw ENetError("O endereço do arquivo não é seguro (use https://).");
  THTTPRequisicao requisicao;
  requisicao.url = url;
  requisicao.tempo_limite_ms = 60000;
  requisicao.ca_file = ConfiguracaoInstalacao("certificados_ca");
  requisicao.tamanho_maximo = kTamanhoMaximoArquivo;
  const THTTPResposta resposta = ExecutaHTTP(requisicao);
  if (resposta.status != 200)
    throw ENetError("O servidor respondeu com o código " + std::to_string(resposta.status) + ".");
  // Without this test an empty body would reach Grava and be reported as neither PDF nor picture,
  // hiding that nothing was sent.
  if (resposta.corpo.empty()) throw ENetError("O servidor respondeu sem o arquivo.");
  return Grava(prefixo, nome, resposta.corpo);
}
