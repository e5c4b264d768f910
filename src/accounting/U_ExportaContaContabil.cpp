/*
 * Drives the export of a chart of accounts to a text file. PrepararExportacao settles the target
 * path, then GerarConteudo lends a local TExpContaContabilPrincipal the connection, the filters,
 * the progress pointers and a callback that sends each line back to EscreverLinha. The two static
 * helpers supply the establishment list and the default file name.
 */
#include "U_ExportaContaContabil.h"

#include <QDir>

#include "U_ConexaoServidor.h"
#include "U_ExpContaContabilPrincipal.h"

TExportaContaContabil::TExportaContaContabil(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TImportaExportaBase(ConexaoServidor, parent) {}

QString TExportaContaContabil::CaminhoCompleto() const {
    return FCaminhoArquivo.isEmpty() ? FNomeArquivo : QDir(FCaminhoArquivo).filePath(FNomeArquivo);
}

void TExportaContaContabil::PrepararExportacao() {
    // The driver joins folder and name as they stand, and a folder typed without its final
    // separator would be glued to the name: the whole path goes into the name instead.
    if (FCaminhoArquivo.isEmpty())
        return;
    // Folder "/tmp/saida" and name "a.csv" become the name "/tmp/saida/a.csv" with an empty
    // folder. CaminhoCompleto therefore gives the same path before and after this step, and a
    // second call changes nothing.
    FNomeArquivo = QDir(FCaminhoArquivo).filePath(FNomeArquivo);
    FCaminhoArquivo.clear();
}

void TExportaContaContabil::GerarConteudo() {
    // Zeroed first and filled only after Processar returns, so a run that raises leaves 0.
    numlinhasprocessadas = 0;
    TExpContaContabilPrincipal principal(FConexaoServidor);
    principal.Arquivo = [this](const QString& Linha) { EscreverLinha(Linha); };
    principal.CodEstabelecimento = codEstabelecimento;
    principal.Exercicio = exercicio;
    principal.Separadores = separador;
    principal.PontoProcessamento = PontoProcessamento;
    principal.PercProcessamento = PercProcessamento;
    principal.Processar();
    numlinhasprocessadas = principal.NumLinhasProcessadas;
}

QString TExportaContaContabil::SQLComboEstabelecimento(const QString& Contribuinte) {
    return QStringLiteral(
               "select cod_festabelecimento as chave_combo, "
               "concat('Estabelecimento(CNPJ): ', cod_festabelecimento, ' - (IE): ', "
               "num_ie_estabelecimento, ' - ', nom_estabelecimento) as desc_combo "
               "from tab_festabelecimento where (cod_fcontribuinte = ") +
           TConexaoServidor::Texto(Contribuinte) +
           QStringLiteral(") order by cod_festabelecimento");
}

QString TExportaContaContabil::NomeArquivoPadrao(const QString& Exercicio,
                                                 const QString& Contribuinte) {
    return QStringLiteral("PlanoContaContabil_") + Exercicio + QLatin1Char('_') + Contribuinte +
           QStringLiteral(".csv");
}
