// Writes one EFD file from the program's database (the INI of the application folder: the
// executable's, or LEDRAVON_APP_DIR; a BD section without host and database is the private
// cluster), with the file driver's inputs as options:
//   efd_gerar --tipo II --inicio 01/12/2023 --fim 31/12/2023 --contribuinte <CNPJ>
//             [--estabelecimento <CNPJ>] --contabilista <código> [--versao 017]
//             [--escrituracao 0|1] [--situacao <código>] [--recibo <número>] [--perfil A]
//             [--data-inventario 31/12/2023] [--motivo-inventario 01] [--ecf] [--somente-ecf]
//             [--extemporaneo] [--sem-movimento] [--licenca <CNPJ>] --saida <arquivo>
// Without --versao the file is written in the version in force for the period, by the table of
// versions; a version the table does not give for the period is refused.
// On failure the system's message goes to the standard error and the exit code is 1 (2 for
// bad options); an earlier file at the path stays as it was.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_ErroServidor.h"
#include "U_ExportaSPED.h"

namespace {

QDate LerData(const QString& texto) {
    QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        d = QDate::fromString(texto, Qt::ISODate);
    return d;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Gera um arquivo EFD a partir do banco de dados."));
    p.addHelpOption();
    const auto valor = [&p](const char* nome, const char* descricao) {
        const QCommandLineOption o(QString::fromLatin1(nome), QString::fromUtf8(descricao),
                                   QStringLiteral("valor"));
        p.addOption(o);
        return o;
    };
    const auto chave = [&p](const char* nome, const char* descricao) {
        const QCommandLineOption o(QString::fromLatin1(nome), QString::fromUtf8(descricao));
        p.addOption(o);
        return o;
    };
    const auto tipo = valor("tipo", "PC (EFD Contribuições), II (EFD ICMS/IPI) ou IF.");
    const auto inicio = valor("inicio", "Primeiro dia do período (dd/mm/aaaa).");
    const auto fim = valor("fim", "Último dia do período (dd/mm/aaaa).");
    const auto contribuinte = valor("contribuinte", "Código do contribuinte.");
    const auto estabelecimento = valor("estabelecimento", "Código do estabelecimento.");
    const auto contabilista = valor("contabilista", "Código do contabilista.");
    const auto versao =
        valor("versao", "Código da versão do leiaute (vazio: a vigente no período).");
    const auto escrituracao = valor("escrituracao", "0 original, 1 retificadora.");
    const auto situacao = valor("situacao", "Situação especial (vazio: nenhuma).");
    const auto recibo = valor("recibo", "Número do recibo do arquivo retificado.");
    const auto perfil = valor("perfil", "Perfil do contribuinte (EFD ICMS/IPI).");
    const auto dataInventario = valor("data-inventario", "Data do inventário (dd/mm/aaaa).");
    const auto motivoInventario = valor("motivo-inventario", "Motivo do inventário.");
    const auto licenca = valor("licenca", "Licença (CNPJ) cujos dados são lidos.");
    const auto saida = valor("saida", "Caminho do arquivo gerado.");
    const auto ecf = chave("ecf", "Gera os registros de ECF.");
    const auto somenteEcf = chave("somente-ecf", "Gera o movimento de ECF mesmo sem movimento.");
    const auto extemporaneo = chave("extemporaneo", "Gera as informações extemporâneas.");
    const auto semMovimento = chave("sem-movimento", "Gera o arquivo sem movimento.");
    p.process(app);
    if (!p.isSet(tipo) || !p.isSet(saida) || !p.isSet(contribuinte)) {
        err << "uso: efd_gerar --tipo PC|II|IF --contribuinte <código> --saida <arquivo> ..."
            << Qt::endl;
        return 2;
    }
    TDM_Dados dm;
    if (dm.ErroCriacao()) {
        try {
            std::rethrow_exception(dm.ErroCriacao());
        } catch (const std::exception& e) {
            err << MensagemExcecao(e) << Qt::endl;
        }
        return 1;
    }
    if (!dm.ConexaoOk || dm.ConexaoServidor() == nullptr) {
        err << "Sem conexão com o banco de dados; veja o log do dia." << Qt::endl;
        return 1;
    }
    try {
        if (p.isSet(licenca))
            dm.DadosLogin.chave_licenca = p.value(licenca);
        dm.DadosLogin.cod_contribuinte = p.value(contribuinte);
        TExportaSPED d(dm.ConexaoServidor());
        const QFileInfo alvo(p.value(saida));
        d.SetCaminhoArquivo(alvo.absolutePath() + QLatin1Char('/'));
        d.SetNomeArquivo(alvo.fileName());
        d.TipoProcessamentoSPED = TLayOutSPED::StringToTipoProcessamentoSPED(p.value(tipo));
        d.DataInicial = LerData(p.value(inicio));
        d.DataFinal = LerData(p.value(fim));
        d.CodContribuinte = p.value(contribuinte);
        d.CodEstabelecimento = p.value(estabelecimento);
        d.CodContabilista = p.value(contabilista);
        d.Versao = p.value(versao);
        d.TipoEscrituracao = TiposFiscais::StringToTipoEscrituracao(
            p.isSet(escrituracao) ? p.value(escrituracao) : QStringLiteral("0"));
        d.TipoSituacaoEspecial = TiposFiscais::StringToTipoSituacaoEspecial(p.value(situacao));
        d.NumReciboAnterior = p.value(recibo);
        d.Perfil = p.value(perfil);
        d.DtaInventario = LerData(p.value(dataInventario));
        d.MotivoInventario = p.value(motivoInventario);
        d.GeraECF = p.isSet(ecf);
        d.GeraSomenteECF = p.isSet(somenteEcf);
        d.GeraInfExtemporanea = p.isSet(extemporaneo);
        d.GerarSPEDSemMovimento = p.isSet(semMovimento);
        d.ExportarArquivo();
        if (dm.ConexaoServidor()->InTransaction())
            dm.ConexaoServidor()->RollBackTransaction();
    } catch (const std::exception& e) {
        err << MensagemExcecao(e) << Qt::endl;
        return 1;
    }
    return 0;
}
