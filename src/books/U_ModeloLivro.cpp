/*
 * Locates a book's template under the application's folder and loads it into a report. The file's
 * existence is tested first, so a missing template ends in a log line and false, which the report
 * holders turn into an empty result.
 */
#include "U_ModeloLivro.h"

#include <QFileInfo>

#include "U_Aplicacao.h"
#include "U_ClasseBasica.h"
#include "U_Relatorio.h"

namespace ModeloLivro {

QString Caminho(const QString& NomeModelo) {
    return Aplicacao::Pasta() + QStringLiteral("Relatorios/Ledravon/") + NomeModelo;
}

bool Carregar(TRelatorio& Relatorio, const QString& NomeModelo, TClasseBasica& Quem) {
    const QString caminho = Caminho(NomeModelo);
    if (!QFileInfo::exists(caminho)) {
        // className() gives the run-time class, so the line tells which holder asked for the
        // template.
        Quem.GravarLog(tlAlerta,
                       QStringLiteral("[%1] Modelo de relatório não encontrado: %2")
                           .arg(QString::fromLatin1(Quem.metaObject()->className()), caminho),
                       true);
        return false;
    }
    Relatorio.LoadFromFile(caminho);
    return true;
}

}  // namespace ModeloLivro
