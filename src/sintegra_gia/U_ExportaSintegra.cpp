#include "U_ExportaSintegra.h"

#include <QDir>

#include "U_BlocoSintegraUnico.h"
#include "U_Win1252.h"

TExportaSintegra::TExportaSintegra(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TImportaExportaBase(ConexaoServidor, parent) {}

TExportaSintegra::~TExportaSintegra() = default;

QString TExportaSintegra::SQLComboEstabelecimento(const QString& CodContribuinte) {
    return QStringLiteral(
               "SELECT cod_festabelecimento AS chave_combo,"
               " concat('Estabelecimento(CNPJ): ', cod_festabelecimento, ' - (IE): ',"
               " nom_estabelecimento, ' - ', num_ie_estabelecimento) AS desc_combo"
               " FROM tab_festabelecimento WHERE cod_fcontribuinte = %1"
               " ORDER BY cod_festabelecimento")
        .arg(TDialetoSQL::Texto(CodContribuinte));
}

QString TExportaSintegra::CaminhoCompleto() const {
    return FCaminhoArquivo.isEmpty() ? FNomeArquivo : QDir(FCaminhoArquivo).filePath(FNomeArquivo);
}

void TExportaSintegra::PrepararExportacao() {
    TImportaExportaBase::PrepararExportacao();
    // The driver joins folder and name as they are: a folder typed without its final
    // separator still receives the file inside it.
    if (!FCaminhoArquivo.isEmpty() && !FCaminhoArquivo.endsWith(u'/') &&
        !FCaminhoArquivo.endsWith(QDir::separator()))
        FCaminhoArquivo += u'/';
    FLinhasGravadas = 0;
}

void TExportaSintegra::GerarConteudo() {
    TBlocoSintegraPrincipal principal(FConexaoServidor);
    principal.CodContribuinte = CodContribuinte;
    principal.CodEstabelecimento = CodEstabelecimento;
    principal.DataInicial = DataInicial;
    principal.DataFinal = DataFinal;
    principal.TipoEstrutura = TipoEstrutura;
    principal.TipoNaturezaOperacao = TipoNaturezaOperacao;
    principal.TipoFinalidade = TipoFinalidade;
    principal.FlgGerarMovtoECF = FlgGerarMovtoECF;
    principal.FlgGerarInventario = FlgGerarInventario;
    principal.PontoProcessamento = PontoProcessamento;
    principal.PercProcessamento = PercProcessamento;
    principal.Arquivo = [this](const QString& Linha) { EscreverLinha(Linha); };
    principal.Processar();
    FLinhasGravadas = principal.NumLinhasProcessadas;
}

QByteArray TExportaSintegra::CodificarLinha(const QString& Texto) {
    return Win1252::CodificarLatin1(Texto);
}
