// A title's slip out of the component: preview, print, PDF, and the slip
// (or its compensation slip) as a black-and-white picture. Each call builds
// the form the title takes, fills it and lets it go before returning.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bankslip/slip_model.h"
#include "bankslip/slip_pdf.h"
#include "platform/reports/prepared_report.h"

// The title's slip laid out on its form (the form its bank takes).
TQRPreparedReport PrepararBoleto(TbkTitulo& titulo);

// Shows the slip in the report preview.
void Visualizar(TbkTitulo& titulo);
// Prints the slip on the user's printer (the report output's), never on a
// printer chosen by its name; "Nenhuma impressora configurada" without one.
void Imprimir(TbkTitulo& titulo);

// Writes the slip's PDF (a private file that lives as long as the result),
// puts the slip's instruction lines in MensagemInstrucao (replacing what it
// held), then prints it when Operacao starts with "I" or previews it with
// "V". OrigemGeracao chooses no printer: a print goes to the user's printer.
std::unique_ptr<TArquivoPDFBoleto> GerarPDF(TbkTitulo& titulo, const std::string& Operacao,
                                            const std::string& OrigemGeracao,
                                            std::vector<std::string>& MensagemInstrucao);

// Page 1 of the common form filled with the title (whatever its bank), as a
// black-and-white PNG at 96 pixels per inch (794 x 1123 for A4).
std::string ImagemBoleto(TbkTitulo& titulo);
// The compensation slip of the common form: from its top to the page's
// bottom, the columns 35 to 762 stretched to the page picture's width.
std::string ImagemFichaCompensacao(TbkTitulo& titulo);
