// Files of the registry read from the user or shown to the user: the bytes
// of signature cards and documents kept in the database, and result files
// fetched from an outside service. What a file holds is told by its first
// bytes, never by its name, and only PDF and pictures are written out for
// the desktop's opener. Names from the database or a service never become
// paths: files are written under generated names inside the user's private
// folder (in the folder of the setting "pasta_arquivos_temporarios", else
// the temporary folder), and removed when their owner goes.
#pragma once

#include <cstddef>
#include <memory>
#include <set>
#include <string>

class UserPrivateFolder;

enum class TTipoConteudo { Outro, Pdf, Png, Jpeg, Gif, Tiff, Bmp };

// The largest file read from the user or fetched from a service.
inline constexpr size_t kTamanhoMaximoArquivo = 20u * 1024 * 1024;

// The type by the first bytes.
TTipoConteudo TipoConteudo(const std::string& bytes);
// The type a file name claims by its extension (any case); Outro for others.
TTipoConteudo TipoPeloNome(const std::string& nome);
// ".pdf", ".png", ...; empty for Outro.
std::string ExtensaoConteudo(TTipoConteudo tipo);

// The last part of `nome` (after "/" or "\"), with control characters and
// those a file name should not hold made "_", no leading dots or dashes, at
// most 80 bytes (whole UTF-8 characters); "arquivo" when nothing is left.
std::string NomeArquivoSeguro(const std::string& nome);
// The name of a chosen file without its folder, as the database keeps it.
std::string NomeSemPasta(const std::string& caminho);

// The extension a stored file is written under for the desktop's opener:
// that of its content for PDF and pictures; for plain text (".txt", ".csv")
// and office documents (".doc", ".xls", ".ppt", ".rtf" and the Office Open
// and OpenDocument formats) the extension of `nome`, when the content is of
// that family too. Empty for anything else: it is never opened.
std::string ExtensaoDocumento(const std::string& nome, const std::string& bytes);

// The bytes of the file the user chose: a regular file of at most
// kTamanhoMaximoArquivo bytes whose content is what its name claims when the
// name claims PDF or a picture. EFOpenError with the reason otherwise.
std::string LeArquivoEscolhido(const std::string& caminho);

// The files written for viewing, removed when this goes.
class TArquivosTemporarios {
 public:
  TArquivosTemporarios();
  ~TArquivosTemporarios();
  TArquivosTemporarios(const TArquivosTemporarios&) = delete;
  TArquivosTemporarios& operator=(const TArquivosTemporarios&) = delete;

  // Writes `bytes` as "<prefixo>_<safe name without extension><extension of
  // the content>" and returns its path. Content other than PDF or a picture
  // is refused (EFOpenError) and nothing is written.
  std::string Grava(const std::string& prefixo, const std::string& nome, const std::string& bytes);
  // Writes a stored file for the user. A document (ExtensaoDocumento) goes
  // as "<prefixo>_<safe name without extension><its extension>" and
  // `documento` says the desktop may open it; anything else goes as
  // "<prefixo>_<safe name>.bin", only for the user to take, never opened.
  std::string GravaParaUsuario(const std::string& prefixo, const std::string& nome, const std::string& bytes,
                               bool& documento);
  // Fetches `url` (https only, status 200, at most kTamanhoMaximoArquivo
  // bytes, PDF or a picture) and writes it as Grava does. ENetError or
  // EFOpenError with the reason; nothing is written on failure.
  std::string Baixa(const std::string& prefixo, const std::string& nome, const std::string& url);

  // The folder, with its final "/".
  const std::string& Pasta() const;

 private:
  std::unique_ptr<UserPrivateFolder> pasta_;
  std::set<std::string> nomes_;
};
