// The customer form's "Endereços" page: the main address (the party's, read
// only, with its reference point and coordinates), the billing address
// filled from its postal code (the local tables or the postal-code service,
// as the company's configuration says), the delivery hours, the map of a
// pair of coordinates, and the box the delivery places are laid in.
#pragma once

#include <optional>
#include <string>

#include "platform/forms/db_controls.h"
#include "platform/forms/std_controls.h"
#include "registry/entities/f_cep.h"

class TF_Entidade2_Cliente;

// The coordinate edits' key filter: Ctrl+C, Ctrl+V and Ctrl+X pass; of the
// rest only backspace, Enter, 15, the digits, "-" (first, in an empty text)
// and one "." are kept; `Key` becomes 0 when suppressed.
void FiltraTeclaCoordenada(const std::string& Texto, char32_t& Key);

// The public map page of a pair of coordinates: both decimal numbers ("-",
// digits, one "."), the latitude within -90..90 and the longitude within
// -180..180, URL-encoded into the page's query; nothing otherwise.
std::optional<std::string> EnderecoMapa(const std::string& latitude, const std::string& longitude);

// Opens the map of the pair in the browser (started through exec, no
// shell). An empty value or one that is not a coordinate is told to the user
// and opens nothing.
void AbreMapa(const std::string& latitude, const std::string& longitude);

// Street and district open (window colour) or shut (menu colour); city and
// state always come from the postal code.
void HabilitaCamposEndereco(TDBEdit* endereco, TDBEdit* bairro, TDBEdit* cidade, TDBEdit* uf, bool habilita);

class TAbaEnderecos {
 public:
  explicit TAbaEnderecos(TF_Entidade2_Cliente* form);

  TGroupBox* gbPrincipal;
  TDBEdit* dbeLatitude;
  TDBEdit* dbeLongitude;
  TSpeedButton* btnMapsPrincipal;
  TGroupBox* gbCobranca;
  TSpeedButton* sbPesquisaCEP;
  TSpeedButton* btnPesquisaCEPCobranca;
  TDBEdit* dbeEndereco;
  TDBEdit* DBENUMERO;
  TDBEdit* dbeBairro;
  TDBEdit* dbeCidade;
  TDBEdit* dbeUF;
  TDBEdit* dbeLatitudeCobranca;
  TDBEdit* dbeLongitudeCobranca;
  TSpeedButton* btnMapsCobranca;
  // The delivery places' list and buttons are laid in this box.
  TGroupBox* gbLocalEntrega;

  // Leaving the billing postal code (also run by the page change while a
  // new customer is inserted and by the searches). A postal code the
  // service does not find, or a failed call, raises EAbort after its message.
  void dbeCEPExit();
  void HabilitaEnderecoCobranca(bool Habilita);
  void sbPesquisaCEPClick();
  void btnPesquisaCEPCobrancaClick();

 private:
  bool ServicoCEP() const;
  void EscreveCEP(const std::string& cep);
  // Street, district, city and state from the postal-code service.
  void PreencheDoServico(const TDadosCEP& d);

  TF_Entidade2_Cliente* f_;
};
