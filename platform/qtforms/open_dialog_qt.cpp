// The open-file dialog of the window interface: Qt's file dialog with the
// system's filter ("Descrição|*.pdf|...") turned into Qt's name filters.
#include <QFileDialog>
#include <QStringList>

#include "platform/qtforms/qt_ui.h"

namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

// "Desc|*.a;*.b|Other|*.c" -> "Desc (*.a *.b);;Other (*.c)"; a pair without
// a description is named by its patterns.
QString FiltroQt(const std::string& filtro) {
  const QStringList partes = Q(filtro).split(QLatin1Char('|'));
  QStringList filtros;
  for (qsizetype i = 0; i + 1 < partes.size(); i += 2) {
    const QString padroes = partes[i + 1].trimmed().replace(QLatin1Char(';'), QLatin1Char(' '));
    if (padroes.isEmpty()) continue;
    const QString nome = partes[i].trimmed().isEmpty() ? padroes : partes[i].trimmed();
    filtros << (nome.contains(QLatin1Char('(')) ? nome : nome + QStringLiteral(" (") + padroes + QLatin1Char(')'));
  }
  return filtros.join(QStringLiteral(";;"));
}

}  // namespace

bool QtUserInterface::ShowOpenDialog(OpenDialogRequest& request) {
  const QString escolhido = QFileDialog::getOpenFileName(
      nullptr, request.title.empty() ? QStringLiteral("Abrir") : Q(request.title), Q(request.file_name),
      FiltroQt(request.filter));
  if (escolhido.isEmpty()) return false;
  request.file_name = escolhido.toUtf8().toStdString();
  return true;
}
