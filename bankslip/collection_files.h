// The remittance and return operations of the banks that have them (341 and
// 653 in CNAB400, 104 in CNAB240 and CNAB400), as the bank table calls them,
// and the steps their generators and readers share.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bankslip/record_fields.h"
#include "bankslip/slip_model.h"

bool GerarRemessa341(TbkCobranca& ACobranca, std::vector<std::string>& Remessa);
bool LerRetorno341(TbkCobranca& ACobranca, const std::vector<std::string>& Retorno);
bool GerarRemessa653(TbkCobranca& ACobranca, std::vector<std::string>& Remessa);
bool LerRetorno653(TbkCobranca& ACobranca, const std::vector<std::string>& Retorno);
bool GerarRemessa104(TbkCobranca& ACobranca, std::vector<std::string>& Remessa);
bool LerRetorno104(TbkCobranca& ACobranca, const std::vector<std::string>& Retorno);
// Bank 104's CNAB400 files, which its two operations choose.
bool GerarRemessaCaixa400(TbkCobranca& ACobranca, std::vector<std::string>& Remessa);
bool LerRetornoCaixa400(TbkCobranca& ACobranca, const std::vector<std::string>& Retorno);
// Bank 104's command code of the title (refuses a command it has no code
// for) and species code, the same in both of its layouts.
std::string CodigoMovimentoCaixa(const TbkTitulo& titulo);
std::string CodigoEspecieCaixa(TEspecieDocumento especie);

// The title's bank number: its beneficiary's account's bank, three digits.
std::string NumeroBancoTitulo(const TbkTitulo& titulo);
// Street, number and complement joined by single blanks.
std::string EnderecoRemessa(const TbkEndereco& endereco);
// How a generator names a title in its refusals.
std::string IdentificaTitulo(const TbkTitulo& titulo);
[[noreturn]] void RecusaOcorrencia(const TbkTitulo& titulo);
// The file's lines from the second to the last but one must each begin with
// a digit (the record kind) and the last be a trailer ("9" at `posicao`).
void ConfereTiposRegistro(const std::vector<std::string>& linhas, int posicao);
// The titles read, added to the collection once the whole file was read.
void EntregaTitulos(TbkCobranca& cobranca, std::vector<std::unique_ptr<TbkTitulo>>& lidos);

// Reads a CNAB400 return whose header the bank has checked: every line's
// length and kind, the header (NomeCedente, DataArquivo, NumeroArquivo of
// `header`) and each detail (a line beginning "1" from the second to the
// last but one) into a title of bank `banco` with the fields both banks'
// details share at the same positions; `proprios` reads the bank's own.
// Nothing reaches the collection unless every line was read.
void LeRetorno400(TbkCobranca& cobranca, const std::vector<std::string>& retorno, const std::string& banco,
                  TTabelaRegistro header, TTabelaRegistro detalhe,
                  void (*proprios)(const TLinhaRetorno& linha, TbkTitulo& titulo));

// The kind of tax number in CNAB400 records: "01", "02", "03"; and as read.
std::string CodigoInscricao400(TTipoInscricao tipo);
TTipoInscricao Inscricao400Lida(const std::string& codigo);
// The CNAB400 remittance trailer: "9", blanks and the number of titles plus 2.
std::string TrailerRemessa400(const TbkCobranca& cobranca);
