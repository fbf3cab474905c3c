// attach: the bare protocol (load, DBSync, LibExit, unload).
// call: a registry export (ex_entidade2, ex_tipo_cliente), modal or modeless.
// Print exports take the host's forms and printer components, not a flag:
// `call` refuses them rather than hand them the wrong arguments.
// print: an outgoing-invoice print export, given the host's TF_Nota_Faturada
// (the service loose-invoice export: its TF_Nota_Avulsa and printer; a
// return export: its TF_Devolucao_Nota_Saida and printer).
// fretes: a freight-waybill export, given the address of the host's variable
// holding its TF_Fretes_CTRC with the waybills selected in its grid.
// certificado: a sanitary-certificate or transit-guide export, given the address of the
// host's variable holding its TF_Rel_Nota_Avulsa_Certificado_Inspecao, made
// ready for one loose invoice, with the report open around the call.
#include "host/host_commands.h"

#include <memory>
#include <utility>
#include <ostream>

#include "host/bank_slips.h"
#include "host/forms/certificado_inspecao.h"
#include "host/forms/certificado_print_run.h"
#include "host/forms/devolucao_nota_saida.h"
#include "host/forms/devolucao_print_run.h"
#include "host/forms/fretes_ctrc.h"
#include "host/forms/fretes_ctrc_print_run.h"
#include "host/forms/host_form_session.h"
#include "host/forms/nota_avulsa.h"
#include "host/forms/nota_avulsa_mercadoria_print_run.h"
#include "host/forms/nota_avulsa_print_run.h"
#include "host/forms/nota_faturada.h"
#include "host/forms/nota_faturada_detalhe_impressao.h"
#include "host/forms/nota_print_run.h"
#include "host/forms/title_print_run.h"
#include "host/host_session.h"
#include "platform/forms/edit_controls.h"
#include "platform/forms/file_dialogs.h"
#include "platform/forms/grids.h"
#include "platform/forms/scripted_ui.h"
#include "platform/print/rdprint.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace host {
namespace {

void RunAttach(HostSession& session, const std::vector<std::string>&) {
  session.Out() << "Bibliotecas ligadas à sessão de " << session.Database().UserName() << ".\n";
}

bool IsPrintExport(const std::string& name) {
  const std::string lower = LowerCase(name);
  return lower.rfind("ex_impress", 0) == 0 || lower.rfind("ex_imprime", 0) == 0;
}

void RunCall(HostSession& session, const std::vector<std::string>& args) {
  const std::string& name = args[0];
  bool modal = true;
  if (args.size() > 1) {
    if (args[1] == "modeless") {
      modal = false;
    } else if (args[1] != "modal") {
      throw Exception("Modo inválido: " + args[1] + " (use modal ou modeless).");
    }
  }
  if (name == "DBSync" || name == "LibExit")
    throw Exception(name + " é chamada pelo próprio host.");
  // An export that no library has is reported as missing, whatever its name.
  PluginLibrary* library = session.FindExport(name);
  if (library == nullptr)
    throw Exception("Nenhuma biblioteca carregada exporta '" + name + "'.");
  if (IsPrintExport(name))
    throw Exception("A exportação " + name + " é de impressão e não recebe o argumento Modal.");
  session.Out() << "Chamando " << name << " (" << (modal ? "modal" : "modeless") << ")\n";
  session.Out().flush();
  library->CallRegistry(name, modal);
  // A modeless form stays on screen until the person closes it, before LibExit.
  if (!modal) GetUserInterface()->RunModelessForms();
  session.Out() << name << ": concluída\n";
}

// Opens one party from the entity list, as a person would: the list's
// search by "id_entidade" = the key (active parties, then inactive ones) and
// "&Altera" on the row found, or "&Novo" for 0. The master then belongs to the
// person; once it is closed the list closes too. Every other window and
// dialog goes to the person's interface unchanged.
class TEntidadePelaLista : public UserInterface, public OpenDialogProvider {
 public:
  TEntidadePelaLista(UserInterface* pessoa, int64_t id) : pessoa_(pessoa), id_(id) {}

  int ShowMessageDialog(const MessageRequest& request) override { return pessoa_->ShowMessageDialog(request); }
  void RunModal(TForm& form) override {
    if (usada_ || form.Name() != "F_Entidade2") {
      pessoa_->RunModal(form);
      return;
    }
    usada_ = true;
    if (id_ == 0) {
      ClickOn(form, "B_Novo");
    } else {
      Procura(form, 0);
      if (Lista(form).IsEmpty()) Procura(form, 1);
      if (Lista(form).IsEmpty()) {
        form.UserClose();
        throw Exception("Entidade " + std::to_string(id_) + " não encontrada.");
      }
      ClickOn(form, "B_Altera");
    }
    form.UserClose();
  }
  bool ShowPrinterSetup(PrinterSetupRequest& request) override { return pessoa_->ShowPrinterSetup(request); }
  bool ShowPrintPreview(const PrintPreviewRequest& request) override {
    return pessoa_->ShowPrintPreview(request);
  }
  bool ShowPrintDialog(PrintDialogRequest& request) override { return pessoa_->ShowPrintDialog(request); }
  void ShowReportPreview(const std::string& pdf_path, const std::string& title) override {
    pessoa_->ShowReportPreview(pdf_path, title);
  }
  void RunModelessForms() override { pessoa_->RunModelessForms(); }
  bool ShowOpenDialog(OpenDialogRequest& request) override {
    auto* provider = dynamic_cast<OpenDialogProvider*>(pessoa_);
    if (!provider) throw EInvalidOperation("Esta interface não oferece a escolha de arquivos.");
    return provider->ShowOpenDialog(request);
  }

 private:
  static TDataSet& Lista(TForm& form) {
    TDataSet* lista = FindControl<TDBGrid>(form, "ListaEntidades").DataSource()->DataSet();
    if (!lista) throw EUserInterfaceScriptError("A lista de entidades não tem dados.");
    return *lista;
  }
  // The list's search for the key among the parties of state `estado`
  // (0 "Ativas", 1 "Inativas").
  void Procura(TForm& form, int estado) {
    auto& estados = FindControl<TCustomRadioGroup>(form, "cxRGAtivas");
    if (estados.ItemIndex() != estado) estados.UserSelect(estado);
    for (auto [nome, valor] : {std::pair<const char*, const char*>{"ComboBox1", "id_entidade"},
                               std::pair<const char*, const char*>{"ComboBox2", "="}}) {
      auto& lista = FindControl<TComboBox>(form, nome);
      lista.UserSelect(lista.Items().IndexOf(valor));
    }
    auto& conteudo = FindControl<TCustomEdit>(form, "Word_Search");
    InvokeEvent(&conteudo, [&conteudo] { conteudo.SetText(""); });
    TypeInto(form, "Word_Search", std::to_string(id_));
    ClickOn(form, "B_Pesquisa");
  }

  UserInterface* pessoa_;
  int64_t id_;
  bool usada_ = false;
};

// The entity master on one party (0: a new party), reached through the
// entity list's own export.
void RunEntidade(HostSession& session, const std::vector<std::string>& args) {
  const std::string name = "ex_entidade2";
  const int64_t id = StrToIntDef(args[0], -1);
  if (id < 0) throw Exception("Chave de entidade inválida: " + args[0]);
  PluginLibrary* library = session.FindExport(name);
  if (library == nullptr) throw Exception("Nenhuma biblioteca carregada exporta '" + name + "'.");
  session.Out() << "Abrindo a entidade " << id << "\n";
  session.Out().flush();
  TEntidadePelaLista pela_lista(GetUserInterface(), id);
  {
    TUserInterfaceScope scope(&pela_lista);
    library->CallRegistry(name, true);
  }
  session.Out() << name << ": concluída\n";
}

// The print exports take one argument: the address of the host's form.
using PrintExport = void (*)(void* form);

// The service loose-invoice and return exports take two arguments: the
// host's form (the loose-invoice form with its service queries open on the
// CHAVE 3 selection, or the return form with its list open on the selected
// returns) and the printer component it prints on.
using FormPrinterPrintExport = void (*)(void* form, void* printer);

// `what`: the documents of the call, for its first line (" nota(s) de serviço").
template <class Form, class Selection>
void RunFormPrinterPrint(HostSession& session, PluginLibrary& library,
                         const hostforms::PrintRequest& request, const char* what) {
  auto print = reinterpret_cast<FormPrinterPrintExport>(library.Require(request.export_name));
  THostFormSession data(session.Database().Handle());
  std::unique_ptr<Form> form(new Form(nullptr, data));
  std::shared_ptr<PrintSink> sink = hostforms::MakePrintSink(request, session.Out());
  Selection selection(*form, data, request, sink);
  session.Out() << "Chamando " << request.export_name << " para " << selection.Keys().size() << what
                << (request.preview ? " (pré-visualização)" : "") << "\n";
  session.Out().flush();
  hostforms::PrintDialogsInterface dialogs(GetUserInterface(), request.preview, session.Out());
  {
    TUserInterfaceScope scope(&dialogs);
    try {
      print(form.get(), &selection.Printer());
    } catch (const EAbort&) {
      sink->Finish();
      session.Out() << request.export_name << ": encerrada sem mensagem\n" << selection.Report();
      return;
    } catch (...) {
      session.Out() << selection.Report();
      throw;
    }
  }
  sink->Finish();
  session.Out() << request.export_name << ": concluída\n" << selection.Report();
}

// Bank slips (the print-detail form's titles query, opened with the first
// slip's number, and its printer) or the Zulmaret trade bill (the
// invoiced-notes form) on the titles given, under CHAVE 2.
void RunTitlePrint(HostSession& session, PluginLibrary& library, const hostforms::PrintRequest& request) {
  THostFormSession data(session.Database().Handle());
  hostforms::TitleSelection selection(data, request.titulos);
  std::shared_ptr<PrintSink> sink = hostforms::MakePrintSink(request, session.Out());
  session.Out() << "Chamando " << request.export_name << " para " << request.titulos.size() << " título(s)"
                << (request.preview ? " (pré-visualização)" : "") << "\n";
  session.Out().flush();
  hostforms::PrintDialogsInterface dialogs(GetUserInterface(), request.preview, session.Out());
  TUserInterfaceScope scope(&dialogs);
  try {
    if (hostforms::IsSlipExport(request.export_name)) {
      TF_Nota_Faturada_Detalhe_Impressao form(nullptr, data);
      form.RDprint->SetSink(sink);
      form.RDprint->OpcoesPreview.Preview = request.preview;
      form.Q_Impressao_Boleto->ParamByName("numero_primeiro_boleto")
          ->SetAsFloat(request.inicio > 0 ? request.inicio : 1);
      auto print = reinterpret_cast<FormPrinterPrintExport>(library.Require(request.export_name));
      print(static_cast<TDataSet*>(form.Q_Impressao_Boleto), form.RDprint);
    } else {
      if (LowerCase(request.export_name) != "ex_impressao_duplicata_zulmaret")
        throw Exception("A exportação " + request.export_name + " não imprime títulos.");
      TF_Nota_Faturada form(nullptr, data);
      form.RDPrintDup->SetSink(sink);
      form.RDPrintDup->OpcoesPreview.Preview = request.preview;
      auto print = reinterpret_cast<PrintExport>(library.Require(request.export_name));
      print(&form);
    }
  } catch (const EAbort&) {
    sink->Finish();
    session.Out() << request.export_name << ": encerrada sem mensagem\n" << selection.Report();
    return;
  } catch (...) {
    session.Out() << selection.Report();
    throw;
  }
  sink->Finish();
  session.Out() << request.export_name << ": concluída\n" << selection.Report();
}

void RunPrint(HostSession& session, const std::vector<std::string>& args) {
  hostforms::PrintRequest request;
  try {
    request = hostforms::ParsePrintArguments(args);
  } catch (const hostforms::EPrintArguments& e) {
    throw Exception(e.Message);
  }
  if (!IsPrintExport(request.export_name))
    throw Exception("A exportação " + request.export_name + " não é de impressão.");
  PluginLibrary* library = session.FindExport(request.export_name);
  if (library == nullptr)
    throw Exception("Nenhuma biblioteca carregada exporta '" + request.export_name + "'.");
  if (!request.titulos.empty()) {
    RunTitlePrint(session, *library, request);
    return;
  }
  if (hostforms::IsSlipExport(request.export_name))
    throw Exception("A exportação " + request.export_name + " imprime títulos: informe --titulos.");
  if (hostforms::IsServiceInvoiceExport(request.export_name)) {
    RunFormPrinterPrint<TF_Nota_Avulsa, hostforms::ServiceInvoiceSelection>(session, *library, request,
                                                                           " nota(s) de serviço");
    return;
  }
  if (hostforms::IsLooseInvoiceExport(request.export_name)) {
    RunFormPrinterPrint<TF_Nota_Avulsa, hostforms::LooseInvoiceSelection>(session, *library, request,
                                                                         " nota(s) avulsa(s)");
    return;
  }
  if (hostforms::IsReturnExport(request.export_name)) {
    RunFormPrinterPrint<TF_Devolucao_Nota_Saida, hostforms::ReturnSelection>(session, *library, request,
                                                                            " devolução(ões)");
    return;
  }
  if (!request.devolucoes.empty())
    throw Exception("A exportação " + request.export_name + " não imprime devoluções.");
  auto print = reinterpret_cast<PrintExport>(library->Require(request.export_name));

  THostFormSession data(session.Database().Handle());
  std::unique_ptr<TF_Nota_Faturada> form(new TF_Nota_Faturada(nullptr, data));
  hostforms::PrintSelection selection(*form, data, request,
                                      hostforms::MakePrintSink(request, session.Out()));
  session.Out() << "Chamando " << request.export_name << " para " << selection.Keys().size()
                << " nota(s): " << form->ListaNotasSelecionadas
                << (request.preview ? " (pré-visualização)" : "") << "\n";
  session.Out().flush();
  hostforms::PrintDialogsInterface dialogs(GetUserInterface(), request.preview, session.Out());
  {
    TUserInterfaceScope scope(&dialogs);
    try {
      try {
        print(form.get());
      } catch (const EAbort&) {
        selection.FinishOutput();
        throw;
      }
      selection.FinishOutput();  // the run's document (PDF) is complete only now
    } catch (const EAbort&) {
      // A layout's silent end (hand-over, item limit, cancelled setup): no error.
      session.Out() << request.export_name << ": encerrada sem mensagem\n"
                    << hostforms::PrintSelection::Report(selection.Outcomes());
      return;
    } catch (...) {
      session.Out() << hostforms::PrintSelection::Report(selection.Outcomes());
      throw;
    }
  }
  session.Out() << request.export_name << ": concluída\n"
                << hostforms::PrintSelection::Report(selection.Outcomes());
}

// The certificate dialog of one loose invoice, its report opened before the
// export and closed after it (discarded when the export ends silently).
void RunCertificate(HostSession& session, const std::vector<std::string>& args) {
  hostforms::CertificateRequest request;
  try {
    request = hostforms::ParseCertificateArguments(args);
  } catch (const hostforms::EPrintArguments& e) {
    throw Exception(e.Message);
  }
  if (!hostforms::IsCertificateExport(request.export_name))
    throw Exception("A exportação " + request.export_name + " não imprime certificados nem guias.");
  PluginLibrary* library = session.FindExport(request.export_name);
  if (library == nullptr)
    throw Exception("Nenhuma biblioteca carregada exporta '" + request.export_name + "'.");
  auto print = reinterpret_cast<PrintExport>(library->Require(request.export_name));
  THostFormSession data(session.Database().Handle());
  std::unique_ptr<TF_Nota_Avulsa> avulsa(new TF_Nota_Avulsa(nullptr, data));
  std::unique_ptr<TF_Rel_Nota_Avulsa_Certificado_Inspecao> form(
      new TF_Rel_Nota_Avulsa_Certificado_Inspecao(nullptr, data));
  std::shared_ptr<PrintSink> sink = hostforms::MakePrintSink(request.saida, session.Out());
  hostforms::PrepareCertificate(*avulsa, *form, data, request, sink);
  session.Out() << "Chamando " << request.export_name << " para a nota avulsa " << request.nota
                << (request.saida.preview ? " (pré-visualização)" : "") << "\n";
  session.Out().flush();
  hostforms::PrintDialogsInterface dialogs(GetUserInterface(), request.saida.preview, session.Out());
  TUserInterfaceScope scope(&dialogs);
  TF_Rel_Nota_Avulsa_Certificado_Inspecao* variable = form.get();
  form->RDprint1->Abrir();
  try {
    print(&variable);
  } catch (const EAbort&) {
    form->RDprint1->Abortar();
    sink->Finish();
    session.Out() << request.export_name << ": encerrada sem mensagem\n";
    return;
  } catch (...) {
    form->RDprint1->Abortar();
    throw;
  }
  form->RDprint1->Fechar();
  sink->Finish();
  session.Out() << request.export_name << ": concluída\n";
}

// The waybill list form on the waybills given, selected in its grid; the
// export gets the address of the host's variable holding the form.
void RunFretes(HostSession& session, const std::vector<std::string>& args) {
  hostforms::WaybillRequest request;
  try {
    request = hostforms::ParseWaybillArguments(args);
  } catch (const hostforms::EPrintArguments& e) {
    throw Exception(e.Message);
  }
  if (!hostforms::IsWaybillExport(request.export_name))
    throw Exception("A exportação " + request.export_name + " não imprime conhecimentos.");
  PluginLibrary* library = session.FindExport(request.export_name);
  if (library == nullptr)
    throw Exception("Nenhuma biblioteca carregada exporta '" + request.export_name + "'.");
  auto print = reinterpret_cast<PrintExport>(library->Require(request.export_name));
  THostFormSession data(session.Database().Handle());
  std::unique_ptr<TF_Fretes_CTRC> form(new TF_Fretes_CTRC(nullptr, data));
  std::shared_ptr<PrintSink> sink = hostforms::MakePrintSink(request.saida, session.Out());
  hostforms::PrepareWaybills(*form, data, request, sink);
  session.Out() << "Chamando " << request.export_name << " para " << request.fretes.size() << " conhecimento(s)"
                << (request.saida.preview ? " (pré-visualização)" : "") << "\n";
  session.Out().flush();
  hostforms::PrintDialogsInterface dialogs(GetUserInterface(), request.saida.preview, session.Out());
  TUserInterfaceScope scope(&dialogs);
  TF_Fretes_CTRC* variable = form.get();
  try {
    print(&variable);
  } catch (...) {
    sink->Finish();
    session.Out() << hostforms::WaybillReport(data, request.fretes);
    throw;
  }
  sink->Finish();
  session.Out() << request.export_name << ": concluída\n" << hostforms::WaybillReport(data, request.fretes);
}

}  // namespace

const std::vector<HostCommand>& Commands() {
  static const std::vector<HostCommand> table = {
      {"attach", "attach", "carrega, chama DBSync e LibExit e descarrega cada biblioteca", 0, 0,
       &RunAttach},
      {"call", "call EXPORTAÇÃO [modal|modeless]",
       "chama uma exportação de cadastro (ex_entidade2, ex_tipo_cliente); padrão: modal", 1, 2,
       &RunCall},
      {"entidade", "entidade ID_ENTIDADE",
       "abre o cadastro de uma entidade pela chave (0: nova entidade)", 1, 1, &RunEntidade},
      {"print", hostforms::kPrintUsage,
       "imprime notas fiscais de saída, devoluções, duplicatas ou boletos por uma exportação de "
       "impressão; mostra o que foi numerado e gravado", 1, 12, &RunPrint},
      {"certificado", hostforms::kCertificateUsage,
       "imprime o certificado sanitário ou a guia de trânsito de uma nota avulsa pela exportação do cliente, "
       "com os dados do diálogo de certificado", 1, 40, &RunCertificate},
      {"fretes", hostforms::kWaybillUsage,
       "imprime conhecimentos de transporte (CTRC) escolhidos na lista de fretes pela exportação do cliente", 1,
       12, &RunFretes},
      {"boletos", kBankSlipsUsage,
       "boletos dos títulos de demonstração de vários bancos: PDF numa pasta, visualização ou impressão "
       "(na impressora do usuário ou na fila dada); arquivo remessa dos títulos de um banco; leitura de um "
       "arquivo retorno com o relatório da cobrança (no terminal ou em PDF)", 1, 5, &RunBankSlips},
  };
  return table;
}

const HostCommand* FindCommand(std::string_view name) {
  for (const HostCommand& command : Commands())
    if (command.name == name) return &command;
  return nullptr;
}

}  // namespace host
